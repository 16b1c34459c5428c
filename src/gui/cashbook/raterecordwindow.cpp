#include "raterecordwindow.h"
#include "gui/common/dialogbutton.h"

#include "common/runtimecontext.h"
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

    DBArfolyamDatum = new DateEdit(this);
    DBArfolyamDatum->setObjectName(QStringLiteral("DBArfolyamDatum"));
    DBArfolyamDatum->setDateRange(QDate(1980, 1, 1), QDate::currentDate());
    DBArfolyamDevizanem = new QComboBox(this);
    DBArfolyamDevizanem->setObjectName(QStringLiteral("DBArfolyamDevizanem"));
    ArfolyamEdit = new AmountEdit(this);
    ArfolyamEdit->setObjectName(QStringLiteral("ArfolyamEdit"));
    ArfolyamEdit->setDecimals(4);
    ArfolyamEdit->setNegativeAllowed(false);
    ArfolyamEdit->setMaximum(Money::fromWhole(999999));
    ArfolyamEdit->setMaxTyped(14);
    ArfolyamEdit->setFixedWidth(160);

    MentesBtn = MakeDialogButton(this, QStringLiteral("&Mentés"), QStringLiteral("MentesBtn"),
                                 QStringLiteral("[F10]"));
    MegseBtn =
        MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"), QStringLiteral("[Esc]"));
    auto* help = MakeDialogButton(this, QStringLiteral("Segítség [F1]"), {}, {});
    MentesBtn->setDefault(!ctx.enterNavigation);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ArfolyamPanel"));
    auto* form = new QFormLayout(panel);
    form->addRow(QStringLiteral("Dátum:"), DBArfolyamDatum);
    form->addRow(QStringLiteral("Pénznem:"), DBArfolyamDevizanem);
    form->addRow(QStringLiteral("Árfolyam:"), ArfolyamEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(MentesBtn);
    buttons->addWidget(MegseBtn);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(MentesBtn, &QPushButton::clicked, this, &RateRecordWindow::save);
    connect(MegseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { OpenHelpTopic(context(), QStringLiteral("torzsadat_arfolyam.htm")); });
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, MentesBtn, &QPushButton::click);
    connect(DBArfolyamDatum, &DateEdit::editingFinished, this, [this] {
        // An emptied date means today.
        if (DBArfolyamDatum->isEmpty()) {
            DBArfolyamDatum->setDate(QDate::currentDate());
        }
    });
}

bool RateRecordWindow::load()
{
    if (!m_editor.open()) {
        return false;
    }
    setWindowTitle(m_editor.caption());
    const MasterRecordFields& f = m_editor.fields();
    DBArfolyamDevizanem->addItems(m_editor.currencies());
    DBArfolyamDevizanem->setCurrentText(f.currency);
    DBArfolyamDatum->setDate(f.date);
    ArfolyamEdit->setValue(Money::fromDoubleRounded(f.rate));
    // With a rate typed in the voucher there is nothing left but to confirm it.
    if (f.rate != 0.0) {
        MentesBtn->setFocus();
    } else {
        ArfolyamEdit->setFocus();
    }
    return true;
}

void RateRecordWindow::focusField(MasterRecordEditor::Field field)
{
    switch (field) {
    case MasterRecordEditor::Field::Date:
        DBArfolyamDatum->setFocus();
        break;
    case MasterRecordEditor::Field::Currency:
        DBArfolyamDevizanem->setFocus();
        break;
    case MasterRecordEditor::Field::Rate:
        ArfolyamEdit->setFocus();
        break;
    default:
        break;
    }
}

void RateRecordWindow::save()
{
    MentesBtn->setFocus(Qt::OtherFocusReason);
    MasterRecordFields& f = m_editor.fields();
    f.date = DBArfolyamDatum->isEmpty() ? QDate::currentDate() : DBArfolyamDatum->date();
    f.currency = DBArfolyamDevizanem->currentText();
    f.rate = ArfolyamEdit->value().toDouble();
    const MasterRecordEditor::SaveOutcome outcome = m_editor.save();
    if (outcome.saved) {
        accept();
        return;
    }
    focusField(outcome.focus);
}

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
