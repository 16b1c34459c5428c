/*
 * Shows a fixed-size dialog for entering one exchange rate (date, currency and rate), backed by a
 * MasterRecordEditor for the rates table. The constructor presets the editor with the caller's
 * values and builds the widgets. load opens the editor and fills the widgets from its fields, and
 * it must succeed before the dialog is shown. save copies the widgets back into the fields and
 * lets the editor decide: the dialog closes on success, or focuses the field the editor names.
 * RecordExchangeRate runs this whole sequence and returns the stored rate.
 */
#include "raterecordwindow.h"
#include "gui/common/dialogbutton.h"

#include "context/runtimecontext.h"
#include "gui/common/amountedit.h"
#include "gui/common/dateedit.h"
#include "gui/common/help.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kasszel {

RateRecordWindow::RateRecordWindow(RuntimeContext& ctx, const QDate& date, const QString& currency,
                                   double rate, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("TorzsModForm"), Sizing::Fixed,
                    QStringLiteral("torzsadat_arfolyam.htm"), parent),
      m_editor(ctx, MasterTable::Rates, 0, QStringLiteral("árfolyam"))
{
    m_editor.setRatePreset(date, currency, rate);

    rateDateEdit = new DateEdit(this);
    rateDateEdit->setObjectName(QStringLiteral("DBArfolyamDatum"));
    // Dates run from 1 January 1980 up to today, so a future date cannot be entered.
    rateDateEdit->setDateRange(QDate(1980, 1, 1), QDate::currentDate());
    currencyCombo = new QComboBox(this);
    currencyCombo->setObjectName(QStringLiteral("DBArfolyamDevizanem"));
    rateValueEdit = new AmountEdit(this);
    rateValueEdit->setObjectName(QStringLiteral("ArfolyamEdit"));
    // The rate has four decimals, cannot be negative, tops out at 999999 whole units, and accepts
    // at most 14 typed characters.
    rateValueEdit->setDecimals(4);
    rateValueEdit->setNegativeAllowed(false);
    rateValueEdit->setMaximum(Money::fromWhole(999999));
    rateValueEdit->setMaxTyped(14);
    rateValueEdit->setFixedWidth(160);

    saveButton = MakeDialogButton(this, QStringLiteral("&Mentés"), QStringLiteral("MentesBtn"),
                                  QStringLiteral("[F10]"));
    cancelButton =
        MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"), QStringLiteral("[Esc]"));
    auto* help = MakeDialogButton(this, QStringLiteral("Segítség [F1]"), {}, {});
    // When ctx.enterNavigation is set, Save is not the default button, so Enter does not press it.
    saveButton->setDefault(!ctx.enterNavigation);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ArfolyamPanel"));
    auto* form = new QFormLayout(panel);
    form->addRow(QStringLiteral("Dátum:"), rateDateEdit);
    form->addRow(QStringLiteral("Pénznem:"), currencyCombo);
    form->addRow(QStringLiteral("Árfolyam:"), rateValueEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(buttons);
    // SetFixedSize ties the dialog's size to the layout's size hint, so the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(saveButton, &QPushButton::clicked, this, &RateRecordWindow::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { OpenHelpTopic(context(), QStringLiteral("torzsadat_arfolyam.htm")); });
    // F10 clicks the button, so the key goes through the same clicked-to-save path as the mouse.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, saveButton, &QPushButton::click);
    connect(rateDateEdit, &DateEdit::editingFinished, this, [this] {
        // An emptied date means today.
        if (rateDateEdit->isEmpty()) {
            rateDateEdit->setDate(QDate::currentDate());
        }
    });
}

// Returns false without filling anything when the editor cannot be opened. The currency list is
// filled before setCurrentText, because that call only selects an item already in the list.
bool RateRecordWindow::load()
{
    if (!m_editor.open()) {
        return false;
    }
    setWindowTitle(m_editor.caption());
    const MasterRecordFields& f = m_editor.fields();
    currencyCombo->addItems(m_editor.currencies());
    currencyCombo->setCurrentText(f.currency);
    rateDateEdit->setDate(f.date);
    // The stored double is rounded into Money for the edit. save converts it back to a double.
    rateValueEdit->setValue(Money::fromDoubleRounded(f.rate));
    // With a rate typed in the voucher there is nothing left but to confirm it.
    if (f.rate != 0.0) {
        saveButton->setFocus();
    } else {
        rateValueEdit->setFocus();
    }
    return true;
}

// Moves focus to the field the editor pointed at after a failed save. Any value not listed leaves
// focus where it is.
void RateRecordWindow::focusField(MasterRecordEditor::Field field)
{
    switch (field) {
    case MasterRecordEditor::Field::Date:
        rateDateEdit->setFocus();
        break;
    case MasterRecordEditor::Field::Currency:
        currencyCombo->setFocus();
        break;
    case MasterRecordEditor::Field::Rate:
        rateValueEdit->setFocus();
        break;
    default:
        break;
    }
}

void RateRecordWindow::save()
{
    // Focus moves to the button first, which takes it out of the field being edited before the
    // values are read.
    saveButton->setFocus(Qt::OtherFocusReason);
    MasterRecordFields& f = m_editor.fields();
    // An empty date is stored as today here as well, in case the editingFinished rule has not
    // filled it in.
    f.date = rateDateEdit->isEmpty() ? QDate::currentDate() : rateDateEdit->date();
    f.currency = currencyCombo->currentText();
    f.rate = rateValueEdit->value().toDouble();
    const MasterRecordEditor::SaveOutcome outcome = m_editor.save();
    if (outcome.saved) {
        accept();
        return;
    }
    focusField(outcome.focus);
}

// Returns nothing when load fails or the dialog is cancelled. Otherwise it returns the rate from
// the editor's fields after a successful save. The dialog lives on the stack and runs modally.
std::optional<double> RecordExchangeRate(RuntimeContext& ctx, QWidget* parent, const QDate& date,
                                         const QString& currency, double rate)
{
    RateRecordWindow window(ctx, date, currency, rate, parent);
    if (!window.load() || window.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return window.editor().fields().rate;
}

} // namespace kasszel
