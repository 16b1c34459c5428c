/*
 * Binds the controls of VoucherLayout to a VoucherEditor and runs the editor as a modal dialog.
 * The constructor gives the editor its rate recording and printing callbacks and wires the signals
 * in bind(); load() then opens the editor, sets the controls up from the register settings and
 * fills them. Edits flow into the editor through the pushed wrapper, which redisplays the computed
 * labels after each one. fillFields() flows the other way and sets m_filling, so signals that also
 * fire on programmatic changes, such as the spin box's valueChanged, are not pushed back. Saving
 * re-reads every field, and RunVoucherEditor checks the requested action before any window is
 * built.
 */
#include "voucherwindow.h"

#include "cashbook/voucheractions.h"
#include "cashbook/vouchereditorsettings.h"
#include "common/amountformat.h"
#include "common/datelimits.h"
#include "common/lookupmode.h"
#include "context/runtimecontext.h"
#include "gui/common/amountedit.h"
#include "gui/common/dateedit.h"
#include "gui/common/help.h"
#include "gui/common/lookupedit.h"
#include "gui/masterdata/masterrecordwindow.h"
#include "gui/print/voucherprintdialog.h"
#include "print/output/printjob.h"
#include "voucherlayout.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace kasszel {

namespace {

// Keeps the entry order; an empty list gives an empty name list.
QStringList namesOf(const QList<LookupEntry>& entries)
{
    QStringList names;
    names.reserve(entries.size());
    for (const LookupEntry& e : entries) {
        names << e.name;
    }
    return names;
}

} // namespace

VoucherWindow::VoucherWindow(RuntimeContext& ctx, int registerId, VoucherType type, qint64 voucherId,
                             qint64 copySourceId, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("KasszelszerkForm"), Sizing::Fixed, helptopics::voucherEditor,
                    parent),
      m_editor(ctx, registerId, type, voucherId, copySourceId), m_view(new VoucherLayout(this))
{
    // Rate recording opens with this window as parent, and its result goes back to the editor
    // unchanged.
    m_editor.setRateRecorder([this](const QDate& date, const QString& currency, double rate) {
        return RecordExchangeRate(context(), this, date, currency, rate);
    });
    // Whether any printer is installed is read once, here, and handed to the editor with the
    // callback.
    m_editor.setPrinter([this](qint64 id, bool preview) { PrintVoucherSingly(context(), id, preview, this); },
                        AnyPrinterInstalled());
    auto* layout = new QVBoxLayout(this);
    // No margins, so the layout widget fills the dialog.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    bind();
}

bool VoucherWindow::load()
{
    // When opening fails, nothing is configured and the caller must not show the window.
    if (!m_editor.open()) {
        return false;
    }
    const RegisterSettings& r = m_editor.registerSettings();
    m_view->registerName->setText(m_editor.registerName());
    // Only the item amounts follow the register's decimals and currency; the rate keeps its four
    // decimals.
    for (AmountEdit* a : m_view->amountEdits) {
        a->setDecimals(r.decimals);
        a->setCurrency(r.currency);
    }
    m_view->setRateRowVisible(m_editor.rateRowVisible());
    m_view->setRoundingVisible(r.isBaseCurrency());
    m_view->rateCaption->setText(m_editor.rateCaption());
    m_view->dateEdit->setDateRange(kEarliestAllowedDate, m_editor.latestAllowedDate());
    // A date that cannot be changed is made both read-only and disabled, and widgetOf() then sends
    // focus for the date to the name.
    m_view->dateEdit->setReadOnly(!m_editor.dateEnabled());
    m_view->dateEdit->setEnabled(m_editor.dateEnabled());
    m_view->viewButton->setVisible(m_editor.viewToggleVisible());
    // The save button answers Enter as the default button only when context().enterNavigation is
    // false.
    m_view->saveButton->setDefault(!context().enterNavigation);
    // One lookup mode from the settings applies to the name, titles and texts; the document
    // numbers are plain line edits.
    const LookupMode mode = LookupModeFromSetting(context().settings->read(vouchereditorkeys::lookupMode));
    m_view->nameEdit->setMode(mode);
    for (int i = 0; i < 3; ++i) {
        m_view->titleEdits[i]->setMode(mode);
        m_view->textEdits[i]->setMode(mode);
    }
    fillFields();
    focusFirstField();
    return true;
}

void VoucherWindow::focusFirstField()
{
    // The date is focused when it can be changed, otherwise the name.
    focusField(m_editor.dateEnabled() ? VoucherField::Date : VoucherField::Partner);
}

void VoucherWindow::bind()
{
    VoucherLayout* v = m_view;
    // Wraps an editor setter into a slot with a generic value, so the same wrapper serves QDate,
    // QString, Money and int signals; each user edit is applied and the derived labels are
    // refreshed, while edits made during filling are dropped.
    const auto pushed = [this](auto apply) {
        return [this, apply](auto value) {
            if (!m_filling) {
                apply(value);
                showComputed();
            }
        };
    };
    connect(v->dateEdit, &DateEdit::dateEdited, this,
            pushed([this](const QDate& d) { m_editor.editDate(d); }));
    // dateEdited only previews the typed date; leaving the field commits it through dateLeft().
    connect(v->dateEdit, &DateEdit::editingFinished, this, &VoucherWindow::dateLeft);
    // The balance belongs to the date: hidden while another date is being typed.
    connect(v->dateEdit->lineEdit(), &QLineEdit::textEdited, v->balanceLabel, &QLabel::hide);
    connect(v->dateEdit, &DateEdit::dateEdited, v->balanceLabel, &QLabel::hide);
    connect(v->nameEdit, &LookupEdit::textEdited, this,
            pushed([this](const QString& t) { m_editor.setPartner(t); }));
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        connect(v->titleEdits[i], &LookupEdit::textEdited, this,
                pushed([this, n](const QString& t) { m_editor.setTitle(n, t); }));
        connect(v->documentEdits[i], &QLineEdit::textEdited, this,
                pushed([this, n](const QString& t) { m_editor.setDocumentNumber(n, t); }));
        connect(v->textEdits[i], &LookupEdit::textEdited, this,
                pushed([this, n](const QString& t) { m_editor.setText(n, t); }));
        connect(v->amountEdits[i], &AmountEdit::valueEdited, this,
                pushed([this, n](Money m) { m_editor.setAmount(n, m); }));
    }
    connect(v->rateEdit, &AmountEdit::valueEdited, this,
            pushed([this](Money m) { m_editor.setRate(m.toDouble()); }));
    // The filter watches the rate field's focus changes, handled in eventFilter().
    v->rateEdit->installEventFilter(this);
    // valueChanged also fires on setValue in fillFields(), which is where the m_filling guard
    // matters.
    connect(v->attachmentsEdit, &QSpinBox::valueChanged, this,
            pushed([this](int n) { m_editor.setAttachments(n); }));
    connect(v->newRateButton, &QToolButton::clicked, this, [this] {
        m_editor.recordRate();
        // Recording a rate can change more than the rate field, so every field is shown again.
        fillFields();
    });
    connect(v->saveButton, &QPushButton::clicked, this, &VoucherWindow::save);
    connect(v->cancelButton, &QPushButton::clicked, this, &VoucherWindow::reject);
    connect(v->viewButton, &QPushButton::clicked, this, &VoucherWindow::toggleView);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // F10 goes through the button's click, so it runs the same save() as a mouse click.
    connect(f10, &QShortcut::activated, v->saveButton, &QPushButton::click);
    auto* altN = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_N), this);
    // Alt+N does nothing while the view button is hidden.
    connect(altN, &QShortcut::activated, this, [this] {
        if (m_view->viewButton->isVisible()) {
            m_view->viewButton->click();
        }
    });
}

void VoucherWindow::fillFields()
{
    // Raised for the whole fill so that value-change signals from the programmatic setters are not
    // pushed back into the editor.
    m_filling = true;
    const Voucher& v = m_editor.voucher();
    VoucherLayout* w = m_view;
    setWindowTitle(m_editor.caption());
    w->heading->setText(m_editor.caption());
    w->dateCaption->setText(m_editor.dateCaption());
    w->nameCaption->setText(m_editor.partnerCaption());
    w->nameEdit->setEntries(namesOf(m_editor.partners()));
    w->nameEdit->setText(v.partner);
    for (int i = 0; i < 3; ++i) {
        // The entry lists are rebuilt for each of the three lines on every fill.
        w->titleEdits[i]->setEntries(namesOf(m_editor.titles()));
        w->titleEdits[i]->setText(v.lines[i].title);
        w->documentEdits[i]->setText(v.lines[i].documentNumber);
        w->textEdits[i]->setEntries(namesOf(m_editor.texts()));
        w->textEdits[i]->setText(v.lines[i].text);
        w->amountEdits[i]->setValue(v.lines[i].amount);
    }
    w->dateEdit->setDate(v.date);
    w->attachmentsEdit->setValue(v.attachments);
    w->rateEdit->setValue(Money::fromDoubleRounded(m_editor.rate()));
    m_filling = false;
    // Arranging comes after the flag is cleared and may resize the window to the new arrangement.
    arrange();
    showComputed();
}

void VoucherWindow::showComputed()
{
    VoucherLayout* w = m_view;
    const RegisterSettings& r = m_editor.registerSettings();
    // Only derived labels are set here, never an input field, so it can run after every edit
    // without disturbing the text being typed.
    w->numberLabel->setText(m_editor.numberText());
    w->balanceLabel->setText(m_editor.balanceText());
    // The total is formatted with the register's decimals and followed by the editor's suffix.
    w->totalLabel->setText(FormatAmount(r.decimals, m_editor.total()) + m_editor.amountSuffix());
    w->roundingLabel->setText(m_editor.roundingText());
    w->singleRounding->setText(m_editor.singleLineRoundingText());
    w->forintLabel->setText(m_editor.forintText());
}

void VoucherWindow::arrange()
{
    m_view->viewButton->setText(m_editor.viewToggleCaption());
    m_view->setThreeLines(m_editor.threeLineLayout());
    // adjustSize() refits the fixed-size dialog after switching between one and three lines.
    adjustSize();
}

QWidget* VoucherWindow::widgetOf(VoucherField field) const
{
    const VoucherLayout* v = m_view;
    switch (field) {
    case VoucherField::None:
        return nullptr;
    case VoucherField::Date:
        // A disabled date hands its focus to the name.
        return v->dateEdit->isEnabled() ? static_cast<QWidget*>(v->dateEdit) : v->nameEdit;
    case VoucherField::Partner:
        return v->nameEdit;
    case VoucherField::Rate:
        return v->rateEdit;
    case VoucherField::Attachments:
        return v->attachmentsEdit;
    default:
        break;
    }
    // Item fields come in groups of four per line: title, document number, text, amount.
    const int offset = int(field) - int(VoucherField::Title1);
    const int line = offset / 4;
    switch (offset % 4) {
    case 0:
        return v->titleEdits[line];
    case 1:
        return v->documentEdits[line];
    case 2:
        return v->textEdits[line];
    default:
        return v->amountEdits[line];
    }
}

void VoucherWindow::focusField(VoucherField field)
{
    QWidget* w = widgetOf(field);
    // Fields hidden by the one-line arrangement are skipped, so focus stays where it was.
    if (w && !w->isHidden()) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

bool VoucherWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the rate field tells the editor; leaving it commits, except when focus only moved
    // to a popup such as a context menu.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_view->rateEdit) {
            m_editor.enterRate();
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_view->rateEdit &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Leaving a rate typed over 0 may open the rate recording at once.
        rateLeft();
    }
    // The base filter still sees every event, including the ones handled here.
    return KasszelDialog::eventFilter(watched, event);
}

void VoucherWindow::dateLeft()
{
    // The editor may correct the date, so the field and the rate are shown again from the editor
    // under m_filling, and the balance hidden while typing reappears.
    m_editor.setDate(m_view->dateEdit->date());
    m_filling = true;
    m_view->dateEdit->setDate(m_editor.voucher().date);
    m_view->rateEdit->setValue(Money::fromDoubleRounded(m_editor.rate()));
    m_filling = false;
    m_view->balanceLabel->setVisible(true);
    showComputed();
}

void VoucherWindow::rateLeft()
{
    // The typed rate is committed before leaveRate(), and the field then shows the rate the editor
    // kept.
    m_editor.setRate(m_view->rateEdit->value().toDouble());
    m_editor.leaveRate();
    m_filling = true;
    m_view->rateEdit->setValue(Money::fromDoubleRounded(m_editor.rate()));
    m_filling = false;
    showComputed();
}

void VoucherWindow::save()
{
    // Leaving the field being edited commits it (the date's number and balance, the rate).
    m_view->saveButton->setFocus(Qt::OtherFocusReason);
    // A disabled date is not pushed, so the editor keeps its own date.
    if (m_view->dateEdit->isEnabled()) {
        m_editor.editDate(m_view->dateEdit->date());
    }
    m_editor.setRate(m_view->rateEdit->value().toDouble());
    // What is saved is what the fields show, however the text got there.
    m_editor.setPartner(m_view->nameEdit->text());
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        m_editor.setTitle(n, m_view->titleEdits[i]->text());
        m_editor.setDocumentNumber(n, m_view->documentEdits[i]->text());
        m_editor.setText(n, m_view->textEdits[i]->text());
        m_editor.setAmount(n, m_view->amountEdits[i]->value());
    }
    // Refused refills and focuses the faulty field; SavedNext announces the saved voucher and
    // refills for the next one; Saved announces it and closes with OK.
    const VoucherEditor::SaveOutcome outcome = m_editor.save();
    switch (outcome.status) {
    case VoucherEditor::SaveStatus::Refused:
        // The refused texts were cleaned up by the editor: show what will be stored.
        fillFields();
        focusField(outcome.focus);
        return;
    case VoucherEditor::SaveStatus::SavedNext:
        Q_EMIT voucherSaved(m_editor.lastSavedId());
        fillFields();
        focusFirstField();
        return;
    case VoucherEditor::SaveStatus::Saved:
        Q_EMIT voucherSaved(m_editor.lastSavedId());
        accept();
        return;
    }
}

void VoucherWindow::toggleView()
{
    // The editor names the field to focus in the new view; refilling rearranges before that focus
    // is given.
    const VoucherField next = m_editor.toggleView();
    fillFields();
    focusField(next);
}

void VoucherWindow::reject()
{
    // Esc also ends up here, so closing always asks the editor first, and the window stays open
    // when it says no.
    if (m_editor.confirmClose()) {
        KasszelDialog::reject();
    }
}

namespace {
// The check of the action the editor opens for: a new voucher, a copy or a modification.
ActionAnswer CheckEditorAction(const RuntimeContext& ctx, int registerId, VoucherType type, qint64 voucherId,
                               qint64 copySourceId)
{
    // Modification wins over copying, and copying over a new voucher; with both ids set, the
    // voucher is modified.
    if (voucherId > 0) {
        return CheckModifyVoucher(ctx, voucherId);
    }
    if (copySourceId > 0) {
        return CheckCopyVoucher(ctx, copySourceId);
    }
    return CheckNewVoucher(ctx, registerId, type);
}
} // namespace

VoucherEditorRun RunVoucherEditor(RuntimeContext& ctx, int registerId, VoucherType type, qint64 voucherId,
                                  qint64 copySourceId, QWidget* parent, const std::function<void()>& onSaved)
{
    // A refusal shows its message only when it has one, and returns a run with nothing accepted
    // and nothing saved.
    if (const ActionAnswer a = CheckEditorAction(ctx, registerId, type, voucherId, copySourceId);
        a.isRefused()) {
        if (!a.message.isEmpty()) {
            ctx.messages->showWarning(a.message);
        }
        return {};
    }
    VoucherWindow form(ctx, registerId, type, voucherId, copySourceId, parent);
    if (onSaved) {
        // The connection lives on the form, so it ends with it; the saved id is not passed to
        // onSaved.
        QObject::connect(&form, &VoucherWindow::voucherSaved, &form, [onSaved] { onSaved(); });
    }
    // A failed load returns before exec(), so the window is never shown.
    if (!form.load()) {
        return {};
    }
    VoucherEditorRun run;
    run.accepted = form.exec() == QDialog::Accepted;
    // The last saved id is read even after Cancel, so anySaved() is true once continuous recording
    // stored any voucher.
    run.lastSavedId = form.lastSavedId();
    return run;
}

} // namespace kasszel
