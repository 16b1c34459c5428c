/*
 * Shows one master-data record in a dialog whose body depends on the table: a register panel, a
 * rate panel, or a name panel shared by partners, titles and texts. Only the chosen panel's
 * controls are created; every other control pointer stays null, and the methods test those
 * pointers to tell which panel is on screen. Values pass from MasterRecordEditor into the widgets
 * through showFields and back through takeFields, while the editor applies the rules and does the
 * storing. A caller builds the window, may call setRatePreset, then must call load and only exec
 * when it returns true.
 */
#include "masterrecordwindow.h"

#include "common/datelimits.h"
#include "context/runtimecontext.h"
#include "gui/common/amountedit.h"
#include "gui/common/dateedit.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/headerband.h"
#include "gui/common/help.h"
#include "gui/common/windowpersistence.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

namespace kasszel {

namespace {

// Gives the table's part of the object names, e.g. Partners yields "UgyfelPanel" in the
// constructor and "DBUgyfelMegnevezes" in buildNamePanel; a value outside the switch yields an
// empty part.
QString panelTableName(MasterTable table)
{
    switch (table) {
    case MasterTable::Registers:
        return QStringLiteral("Penztarak");
    case MasterTable::Rates:
        return QStringLiteral("Arfolyam");
    case MasterTable::Partners:
        return QStringLiteral("Ugyfel");
    case MasterTable::Titles:
        return QStringLiteral("Jogcim");
    case MasterTable::Texts:
        return QStringLiteral("Szovegtorzs");
    }
    return QString();
}

// Picks the help topic handed to KasszelDialog; an unlisted table gets an empty topic.
QString helpTopicOf(MasterTable table)
{
    switch (table) {
    case MasterTable::Registers:
        return helptopics::registerRecord;
    case MasterTable::Rates:
        return helptopics::exchangeRate;
    case MasterTable::Partners:
        return helptopics::partnerRecord;
    case MasterTable::Titles:
        return helptopics::titleRecord;
    case MasterTable::Texts:
        return helptopics::textRecord;
    }
    return QString();
}

// The offer combo's items in their order with the TIPUS each one stands for.
const QList<QPair<QChar, QString>>& offerItems()
{
    // Built on the first call and returned by reference. The item data is the QChar: showFields
    // finds it with findData and takeFields reads it back with toChar, so the list order only
    // decides the display order.
    static const QList<QPair<QChar, QString>> items{
        {QLatin1Char('M'), QStringLiteral("Bevétel és kiadás esetén is látható")},
        {QLatin1Char('B'), QStringLiteral("Csak bevétel esetén látható")},
        {QLatin1Char('K'), QStringLiteral("Csak kiadás esetén látható")},
    };
    return items;
}

// The numbering combo's texts. Joint numbering is index 0 and separate numbering is index 1, and
// showFields, takeFields and numberingChanged test that index rather than the text.
const QString kJointNumbering = QStringLiteral("mozgástól független folytonos sorszámozás");
const QString kSeparateNumbering = QStringLiteral("bevétel és kiadás külön sorszámon");
const QString kFreeMode =
    QStringLiteral("Szabad üzemmód (módosítás, törlés, dátum állítása, adatfogadás engedélyezve)");
// Strict mode is index 1 of modeCombo, which showFields sets and takeFields reads as strictMode.
const QString kStrictMode =
    QStringLiteral("Szigorú üzemmód (módosítás, törlés, dátum állítása, adatfogadás letiltva)");

// A grey explanatory label placed beside or below a field.
QLabel* hint(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #555;"));
    return label;
}

// Packs a field and its hint into one zero-margin widget, so a QFormLayout row takes both as its
// field. The hint gets the stretch, so the field keeps its fixed width. The returned widget is
// what numberingChanged hides for the payment row.
QWidget* withHint(QWidget* field, const QString& text, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field);
    row->addWidget(hint(text, box), 1);
    return box;
}

// The validator is parented to the edit and is deleted with it. The maximum length repeats the
// limit of the pattern, e.g. 3 for the prefix and the currency, and 255 for the denominations.
QLineEdit* maskedEdit(const QString& objectName, const QString& pattern, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

// Shared setup for amount fields: typing limited through setMaxTyped to 14 and a fixed width.
// Callers set decimals, currency and limits afterwards.
AmountEdit* amountEdit(const QString& objectName, QWidget* parent)
{
    auto* edit = new AmountEdit(parent);
    edit->setObjectName(objectName);
    edit->setMaxTyped(14);
    edit->setFixedWidth(170);
    return edit;
}

} // namespace

MasterRecordWindow::MasterRecordWindow(RuntimeContext& ctx, MasterTable table, qint64 id, const QString& noun,
                                       QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("TorzsModForm"), Sizing::Fixed, helpTopicOf(table), parent),
      m_editor(ctx, table, id, noun)
{
    // One window name for five panels of different sizes: a rate's place would put a
    // register's buttons below the screen.
    setProperty(kCentredEveryTime, true);
    // The editor gets today's date before any panel is built and before load runs.
    m_editor.setToday(QDate::currentDate());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    m_header = new HeaderBand(QString(), this);
    layout->addWidget(m_header);

    // Registers and Rates get their own panels, and every other table uses the name panel. The
    // pointers of the panels not built stay null for the window's lifetime.
    m_panel = table == MasterTable::Registers ? buildRegisterPanel()
              : table == MasterTable::Rates   ? buildRatePanel()
                                              : buildNamePanel();
    // E.g. Rates gives "ArfolyamPanel".
    m_panel->setObjectName(panelTableName(table) + QStringLiteral("Panel"));
    layout->addWidget(m_panel);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 6, 16, 0);
    buttons->addWidget(makeHelpLink());
    buttons->addStretch(1);
    saveButton = MakeDialogButton(this, QStringLiteral("&Mentés"), QStringLiteral("MentesBtn"),
                                  QStringLiteral("[ F10 ]"), 110);
    cancelButton = MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"),
                                    QStringLiteral("[ Esc ]"), 110);
    // A QDialog's default button is pressed by Enter, so Save takes Enter only when
    // ctx.enterNavigation is false.
    saveButton->setDefault(!ctx.enterNavigation);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    // The dialog takes the size hint of its contents, so each table's window fits its own panel,
    // and hiding a form row shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(saveButton, &QPushButton::clicked, this, &MasterRecordWindow::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // F10 clicks the button, so it passes through the same clicked connection to save as a mouse
    // press.
    connect(f10, &QShortcut::activated, saveButton, &QPushButton::click);
}

// The panel for partners, titles and texts: a name limited to the table's length, where the record
// is offered, and the default flag. The prefix makes names like "DBJogcimMegnevezes".
QWidget* MasterRecordWindow::buildNamePanel()
{
    const MasterTable table = m_editor.table();
    const QString prefix = QStringLiteral("DB") + panelTableName(table);
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(16, 10, 16, 4);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameEdit = new QLineEdit(panel);
    nameEdit->setObjectName(prefix + QStringLiteral("Megnevezes"));
    nameEdit->setMaxLength(MasterNameLength(table));
    nameEdit->setMinimumWidth(380);
    offerCombo = new QComboBox(panel);
    offerCombo->setObjectName(QStringLiteral("FelajanlasCombo"));
    for (const auto& [type, text] : offerItems()) {
        offerCombo->addItem(text, type);
    }
    defaultBox = new QCheckBox(QStringLiteral("Alapértelmezett felajánlásnak kijelöl"), panel);
    defaultBox->setObjectName(QStringLiteral("CB") + panelTableName(table) +
                              QStringLiteral("Alapertelmezett"));
    // Texts, and any other table that reaches this panel, get the generic label.
    const QString label = table == MasterTable::Partners ? QStringLiteral("Partner neve:")
                          : table == MasterTable::Titles ? QStringLiteral("Jogcím neve:")
                                                         : QStringLiteral("Megnevezés:");
    form->addRow(label, nameEdit);
    form->addRow(QStringLiteral("Felajánlás helye:"), offerCombo);
    form->addRow(QString(), defaultBox);
    return panel;
}

QWidget* MasterRecordWindow::buildRatePanel()
{
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(16, 10, 16, 4);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rateDateEdit = new DateEdit(panel);
    rateDateEdit->setObjectName(QStringLiteral("DBArfolyamDatum"));
    // The upper bound is the day the window was built, so a future rate date cannot be chosen.
    rateDateEdit->setDateRange(kEarliestAllowedDate, QDate::currentDate());
    // Left empty here; load fills it from the editor's currencies once the editor is open.
    currencyCombo = new QComboBox(panel);
    currencyCombo->setObjectName(QStringLiteral("DBArfolyamDevizanem"));
    rateValueEdit = amountEdit(QStringLiteral("ArfolyamEdit"), panel);
    rateValueEdit->setDecimals(4);
    rateValueEdit->setNegativeAllowed(false);
    // Rates carry four decimals, are never negative and stay at or below 999999.
    rateValueEdit->setMaximum(Money::fromWhole(999999));
    form->addRow(QStringLiteral("Dátum:"), rateDateEdit);
    form->addRow(QStringLiteral("Pénznem:"), currencyCombo);
    form->addRow(QStringLiteral("Árfolyam:"), rateValueEdit);
    connect(rateDateEdit, &DateEdit::editingFinished, this, [this] {
        // An emptied date means today.
        if (rateDateEdit->isEmpty()) {
            rateDateEdit->setDate(QDate::currentDate());
        }
    });
    return panel;
}

QWidget* MasterRecordWindow::buildRegisterPanel()
{
    auto* panel = new QWidget(this);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(16, 10, 16, 4);

    auto* nameForm = new QFormLayout;
    nameEdit = new QLineEdit(panel);
    nameEdit->setObjectName(QStringLiteral("DBPenztarakMegnevezes"));
    nameEdit->setMaxLength(MasterNameLength(MasterTable::Registers));
    nameEdit->setMinimumWidth(300);
    nameForm->addRow(QStringLiteral("Pénztár neve:"), nameEdit);
    outer->addLayout(nameForm);

    auto* numbering = new QGroupBox(QStringLiteral("Sorszámozásra vonatkozó beállítások"), panel);
    auto* nf = new QFormLayout(numbering);
    nf->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Up to three letters or digits from any script, because \p{L} and \p{N} are Unicode classes.
    prefixEdit =
        maskedEdit(QStringLiteral("ElotagEdit"), QStringLiteral("[\\p{L}\\p{N}]{0,3}"), 3, numbering);
    prefixEdit->setFixedWidth(60);
    nf->addRow(QStringLiteral("Sorszám előtt látható általános előtag:"),
               withHint(prefixEdit, QStringLiteral("(max. 3 karakter)"), numbering));
    numberingCombo = new QComboBox(numbering);
    numberingCombo->setObjectName(QStringLiteral("SorszamozasCombo"));
    numberingCombo->addItems({kJointNumbering, kSeparateNumbering});
    nf->addRow(QStringLiteral("Bizonylatok sorszámozása:"), numberingCombo);
    startReceiptEdit =
        maskedEdit(QStringLiteral("IndSorszamBevEdit"), QStringLiteral("[0-9]{0,4}"), 4, numbering);
    startPaymentEdit =
        maskedEdit(QStringLiteral("IndSorszamKiaEdit"), QStringLiteral("[0-9]{0,4}"), 4, numbering);
    // The text is set by numberingChanged: one wording for joint numbering and another for the
    // receipt series.
    m_startReceiptLabel = new QLabel(numbering);
    m_startReceiptLabel->setObjectName(QStringLiteral("IndSorszamBevLabel"));
    nf->addRow(m_startReceiptLabel,
               withHint(startReceiptEdit, QStringLiteral("(állítható 1-9999-ig)"), numbering));
    // Kept as a member so numberingChanged can hide this whole row under joint numbering.
    m_paymentRow = withHint(startPaymentEdit, QStringLiteral("(állítható 1-9999-ig)"), numbering);
    nf->addRow(QStringLiteral("Első kiadási bizonylat sorszáma:"), m_paymentRow);
    for (QLineEdit* e : {startReceiptEdit, startPaymentEdit}) {
        e->setFixedWidth(60);
        // An empty or zero first number becomes 1 when the field is left.
        connect(e, &QLineEdit::editingFinished, this, [e] {
            // toInt gives 0 for an empty text as well as for "0" or "0000", so each of these
            // becomes "1" when the field is left.
            if (e->text().toInt() == 0) {
                e->setText(QStringLiteral("1"));
            }
        });
    }
    outer->addWidget(numbering);

    auto* other = new QGroupBox(QStringLiteral("Egyéb beállítások"), panel);
    auto* of = new QFormLayout(other);
    of->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    modeCombo = new QComboBox(other);
    modeCombo->setObjectName(QStringLiteral("UzemmodCombo"));
    modeCombo->addItems({kFreeMode, kStrictMode});
    of->addRow(QStringLiteral("Kasszel használatának módja:"), modeCombo);
    maxDailyEdit = amountEdit(QStringLiteral("MaxNapiZaroEdit"), other);
    openingEdit = amountEdit(QStringLiteral("NyitoEgyenlegEdit"), other);
    openingBaseEdit = amountEdit(QStringLiteral("NyitoEgyenlegBaseEdit"), other);
    // The base opening balance is always whole forints. The other two amount fields get their
    // decimals and currency from showAmountFormats.
    openingBaseEdit->setDecimals(0);
    openingBaseEdit->setCurrency(QStringLiteral("Ft"));
    of->addRow(QStringLiteral("Maximum napi záró egyenleg:"), maxDailyEdit);
    of->addRow(QStringLiteral("Nyitó egyenleg:"), openingEdit);
    of->addRow(QStringLiteral("Ft-ban kifejezve:"), openingBaseEdit);
    outer->addWidget(other);

    auto* money = new QGroupBox(QStringLiteral("Pénznem és címletek"), panel);
    auto* mf = new QFormLayout(money);
    mf->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Up to three letters, e.g. "Ft" or "EUR".
    currencyEdit = maskedEdit(QStringLiteral("PenznemEdit"), QStringLiteral("\\p{L}{0,3}"), 3, money);
    currencyEdit->setFixedWidth(60);
    mf->addRow(QStringLiteral("Pénznem:"),
               withHint(currencyEdit, QStringLiteral("(pl. Ft, EUR, USD, stb.)"), money));
    smallChangeBox = new QCheckBox(QStringLiteral("Váltópénz kezelése"), money);
    smallChangeBox->setObjectName(QStringLiteral("ValtopenzCB"));
    mf->addRow(QString(), smallChangeBox);
    // Only digits, commas and dots can be typed, up to 255 characters.
    denominationsEdit =
        maskedEdit(QStringLiteral("CimletekEdit"), QStringLiteral("[0-9,.]{0,255}"), 255, money);
    denominationsEdit->setMinimumWidth(380);
    mf->addRow(QStringLiteral("Címletek:"), denominationsEdit);
    mf->addRow(
        QString(),
        hint(QStringLiteral("(Sorolja fel a címleteket vesszővel elválasztva! pl.: 1000,500,200)"), money));
    outer->addWidget(money);

    defaultBox = new QCheckBox(QStringLiteral("Alapértelmezett felajánlásnak kijelöl"), panel);
    defaultBox->setObjectName(QStringLiteral("CBPenztarakAlapertelmezett"));
    outer->addWidget(defaultBox);

    // textEdited fires only on user typing, not on setText, and clicked fires only on user clicks,
    // not on setChecked. So showFields and showAmountFormats can write these controls without
    // triggering currencyChanged or smallChangeToggled again.
    connect(numberingCombo, &QComboBox::currentIndexChanged, this, &MasterRecordWindow::numberingChanged);
    connect(currencyEdit, &QLineEdit::textEdited, this, &MasterRecordWindow::currencyChanged);
    connect(smallChangeBox, &QCheckBox::clicked, this, &MasterRecordWindow::smallChangeToggled);
    return panel;
}

// The editor keeps the preset. RecordExchangeRate sets it before load, so the editor's open
// already sees it.
void MasterRecordWindow::setRatePreset(const QDate& date, const QString& currency, double rate)
{
    m_editor.setRatePreset(date, currency, rate);
}

bool MasterRecordWindow::load()
{
    // On failure no widget has been filled and the caller must not show the window.
    if (!m_editor.open()) {
        return false;
    }
    setWindowTitle(m_editor.caption());
    m_header->setCaption(m_editor.caption());
    // Only the rate panel has the combo. The currencies are added once, after open, because they
    // come from the editor.
    if (currencyCombo) {
        currencyCombo->addItems(m_editor.currencies());
    }
    showFields();
    if (rateValueEdit) {
        // With a rate typed in the voucher there is nothing left but to confirm it.
        (m_editor.fields().rate != 0.0 ? static_cast<QWidget*>(saveButton) : rateValueEdit)->setFocus();
    } else {
        nameEdit->setFocus();
    }
    return true;
}

// Fills the widgets from the editor's fields. The rate panel returns after its three fields, and
// the name panel returns after the name, offer and default flag. Only registers go on to the
// numbering, mode and amount controls.
void MasterRecordWindow::showFields()
{
    const MasterRecordFields& f = m_editor.fields();
    if (defaultBox) {
        defaultBox->setChecked(f.isDefault);
    }
    if (offerCombo) {
        // findData returns -1 for an offer not among the items, and qMax turns that into the first
        // item.
        offerCombo->setCurrentIndex(qMax(0, offerCombo->findData(f.offer)));
    }
    if (nameEdit) {
        nameEdit->setText(f.name);
    }
    if (rateValueEdit) {
        // On a non-editable combo setCurrentText only selects an existing item, so an unknown
        // currency leaves the selection unchanged.
        currencyCombo->setCurrentText(f.currency);
        rateDateEdit->setDate(f.date);
        rateValueEdit->setValue(Money::fromDoubleRounded(f.rate));
        return;
    }
    if (m_editor.table() != MasterTable::Registers) {
        return;
    }
    currencyEdit->setText(f.currency);
    denominationsEdit->setText(f.denominations);
    prefixEdit->setText(f.prefix);
    numberingCombo->setCurrentIndex(f.separateNumbering ? 1 : 0);
    startReceiptEdit->setText(QString::number(f.startReceipt));
    startPaymentEdit->setText(QString::number(f.startPayment));
    modeCombo->setCurrentIndex(f.strictMode ? 1 : 0);
    // A locked numbering disables the currency, the prefix, the numbering choice and both first
    // numbers. save then does not move focus to them either.
    const bool locked = m_editor.numberingLocked();
    for (QWidget* w : {static_cast<QWidget*>(currencyEdit), static_cast<QWidget*>(prefixEdit),
                       static_cast<QWidget*>(numberingCombo), static_cast<QWidget*>(startReceiptEdit),
                       static_cast<QWidget*>(startPaymentEdit)}) {
        w->setEnabled(!locked);
    }
    // Called directly because setCurrentIndex emits no signal when the index is already the same.
    // E.g. joint numbering on a fresh window would otherwise leave the first-number label empty
    // and the payment row shown.
    numberingChanged();
    showAmountFormats();
}

// Shows the register's amounts in the format the small-change setting implies: two decimals with
// small change, e.g. 1500.50, and none without. Decimals and currency are set before the values,
// so the values appear in the new format. The editor decides whether the box can be changed and
// whether the base-currency row is shown.
void MasterRecordWindow::showAmountFormats()
{
    const MasterRecordFields& f = m_editor.fields();
    const int decimals = f.smallChange ? 2 : 0;
    smallChangeBox->setChecked(f.smallChange);
    smallChangeBox->setEnabled(m_editor.smallChangeEnabled());
    for (AmountEdit* e : {maxDailyEdit, openingEdit}) {
        e->setDecimals(decimals);
        e->setCurrency(f.currency);
    }
    maxDailyEdit->setValue(f.maxDailyClosing);
    openingEdit->setValue(f.openingBalance);
    openingBaseEdit->setValue(f.openingBalanceBase);
    // The field's parent is the "Egyéb beállítások" group, whose layout is the QFormLayout.
    // setRowVisible hides the label together with the field.
    if (auto* form = qobject_cast<QFormLayout*>(openingBaseEdit->parentWidget()->layout())) {
        form->setRowVisible(openingBaseEdit, m_editor.openingBaseVisible());
    }
}

// Index 1 means separate series: the first label names the receipt series and the payment row is
// shown. Under joint numbering one first number serves both directions and the payment row is
// hidden.
void MasterRecordWindow::numberingChanged()
{
    const bool separate = numberingCombo->currentIndex() == 1;
    m_startReceiptLabel->setText(separate ? QStringLiteral("Első bevételi bizonylat sorszáma:")
                                          : QStringLiteral("Első bizonylat sorszáma:"));
    if (auto* form = qobject_cast<QFormLayout*>(m_paymentRow->parentWidget()->layout())) {
        form->setRowVisible(m_paymentRow, separate);
    }
}

// takeFields runs first so the editor applies its rules to the typed currency and to every other
// current value. Only the denominations and the amount formats are written back, and the currency
// field keeps the text being typed.
void MasterRecordWindow::currencyChanged()
{
    takeFields();
    m_editor.applyCurrencyRules();
    denominationsEdit->setText(m_editor.fields().denominations);
    showAmountFormats();
}

// Same round trip as currencyChanged: the editor receives the new state, then the denominations
// and amount formats it derives are shown.
void MasterRecordWindow::smallChangeToggled(bool on)
{
    takeFields();
    m_editor.setSmallChange(on);
    denominationsEdit->setText(m_editor.fields().denominations);
    showAmountFormats();
}

// The reverse of showFields, with the same early returns per panel.
void MasterRecordWindow::takeFields()
{
    MasterRecordFields& f = m_editor.fields();
    if (nameEdit) {
        f.name = nameEdit->text();
    }
    if (defaultBox) {
        f.isDefault = defaultBox->isChecked();
    }
    if (offerCombo) {
        f.offer = offerCombo->currentData().toChar();
    }
    if (rateValueEdit) {
        // An empty date is taken as today, as the editingFinished handler in buildRatePanel does.
        f.date = rateDateEdit->isEmpty() ? QDate::currentDate() : rateDateEdit->date();
        f.currency = currencyCombo->currentText();
        f.rate = rateValueEdit->value().toDouble();
        return;
    }
    if (m_editor.table() != MasterTable::Registers) {
        return;
    }
    f.currency = currencyEdit->text();
    f.denominations = denominationsEdit->text();
    f.prefix = prefixEdit->text();
    f.separateNumbering = numberingCombo->currentIndex() == 1;
    // An empty field gives 0 here, because toInt returns 0 for an empty or non-numeric text.
    f.startReceipt = startReceiptEdit->text().toInt();
    f.startPayment = startPaymentEdit->text().toInt();
    f.strictMode = modeCombo->currentIndex() == 1;
    f.smallChange = smallChangeBox->isChecked();
    f.maxDailyClosing = maxDailyEdit->value();
    f.openingBalance = openingEdit->value();
    f.openingBalanceBase = openingBaseEdit->value();
}

// Maps the field the editor names to its control. Currency is the combo on the rate panel and the
// line edit on the register panel. Controls of panels not built are null, and None gives null.
QWidget* MasterRecordWindow::fieldWidget(MasterRecordEditor::Field field) const
{
    using F = MasterRecordEditor::Field;
    switch (field) {
    case F::Name:
        return nameEdit;
    case F::Offer:
        return offerCombo;
    case F::Date:
        return rateDateEdit;
    case F::Currency:
        return rateValueEdit ? static_cast<QWidget*>(currencyCombo) : currencyEdit;
    case F::Rate:
        return rateValueEdit;
    case F::Denominations:
        return denominationsEdit;
    case F::Prefix:
        return prefixEdit;
    case F::StartReceipt:
        return startReceiptEdit;
    case F::StartPayment:
        return startPaymentEdit;
    case F::Mode:
        return modeCombo;
    case F::MaxDailyClosing:
        return maxDailyEdit;
    case F::OpeningBalance:
        return openingEdit;
    case F::OpeningBalanceBase:
        return openingBaseEdit;
    case F::None:
        break;
    }
    return nullptr;
}

void MasterRecordWindow::save()
{
    // Moving focus to Save makes an edit in progress finish first. E.g. an emptied first number
    // fires editingFinished and becomes "1" before takeFields reads it.
    saveButton->setFocus(Qt::OtherFocusReason);
    takeFields();
    const MasterRecordEditor::SaveOutcome outcome = m_editor.save();
    if (outcome.saved) {
        // Set before accept, so a caller can read savedId once exec returns.
        m_savedId = outcome.id;
        accept();
        return;
    }
    // The trimmed name (and the currency and denominations of a register) are shown as checked.
    const MasterRecordFields& f = m_editor.fields();
    if (nameEdit) {
        nameEdit->setText(f.name);
    }
    if (currencyEdit) {
        currencyEdit->setText(f.currency);
        denominationsEdit->setText(f.denominations);
    }
    // Focus moves only to a control that exists, is enabled and is shown. A locked numbering field
    // or the hidden payment row is skipped.
    if (QWidget* w = fieldWidget(outcome.focus); w && w->isEnabled() && w->isVisible()) {
        w->setFocus();
    }
}

// Opens a new rate (id 0) with the voucher's values preset. It returns nothing when load refuses
// or the window is cancelled, and otherwise the rate held in the editor's fields after a
// successful save.
std::optional<double> RecordExchangeRate(RuntimeContext& ctx, QWidget* parent, const QDate& date,
                                         const QString& currency, double rate)
{
    MasterRecordWindow window(ctx, MasterTable::Rates, 0, QStringLiteral("árfolyam"), parent);
    window.setRatePreset(date, currency, rate);
    if (!window.load() || window.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return window.editor().fields().rate;
}

} // namespace kasszel
