/*
 * Edits a HistoryCriteria owned by the caller and held by reference, and formats one as text
 * lines. showEvent copies the criteria into the fields each time the dialog appears; confirm
 * checks the dates and writes the fields back only on OK, so a cancelled dialog leaves the
 * caller's criteria as they were. The action combo stores each action as a one-letter string, the
 * same letter showEvent looks up and confirm turns back into an action.
 */
#include "historyfilterdialog.h"

#include "common/hungarianformat.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "gui/common/confirmbuttons.h"
#include "gui/common/dateedit.h"
#include "gui/common/help.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kasszel {

namespace {
const QString kPeriodReversed =
    QStringLiteral("A dátum intervallum kezdő dátuma nem lehet nagyobb, mint az intervallum záró dátuma!");
}

HistoryFilterDialog::HistoryFilterDialog(RuntimeContext& ctx, HistoryCriteria& criteria, QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("TortenetSzuresForm"), Sizing::Fixed, helptopics::history, parent),
      m_criteria(criteria)
{
    setWindowTitle(QStringLiteral("Pénztár története – szűrés"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    fromEdit = new DateEdit(this);
    fromEdit->setObjectName(QStringLiteral("DatumTol"));
    toEdit = new DateEdit(this);
    toEdit->setObjectName(QStringLiteral("DatumIg"));
    userEdit = new QLineEdit(this);
    userEdit->setObjectName(QStringLiteral("Felhasznalo"));
    // User names longer than 30 characters cannot be typed.
    userEdit->setMaxLength(30);
    actionCombo = new QComboBox(this);
    actionCombo->setObjectName(QStringLiteral("Muvelet"));
    // The first entry has no data, so it reads back as an empty string and means no action filter.
    actionCombo->addItem(QStringLiteral("(mind)"));
    for (HistoryAction a : AllHistoryActions()) {
        // The data is the action's value cast to char as a one-letter string; showEvent's findData
        // and confirm's HistoryActionFromLetter depend on this same encoding.
        actionCombo->addItem(HistoryActionName(a), QString(QChar(char(a))));
    }
    form->addRow(QStringLiteral("Változás napja ettől:"), fromEdit);
    form->addRow(QStringLiteral("eddig:"), toEdit);
    form->addRow(QStringLiteral("Felhasználó:"), userEdit);
    form->addRow(QStringLiteral("Művelet:"), actionCombo);
    layout->addLayout(form);
    layout->addLayout(MakeConfirmButtons(this, &okButton));
    connect(okButton, &QPushButton::clicked, this, &HistoryFilterDialog::confirm);
}

void HistoryFilterDialog::showEvent(QShowEvent* event)
{
    // Refilled on every show, so edits left unconfirmed in an earlier showing are discarded.
    fromEdit->setDate(m_criteria.from);
    toEdit->setDate(m_criteria.to);
    userEdit->setText(m_criteria.user);
    actionCombo->setCurrentIndex(
        m_criteria.action ? actionCombo->findData(QString(QChar(char(*m_criteria.action)))) : 0);
    KasszelDialog::showEvent(event);
    fromEdit->setFocus();
}

void HistoryFilterDialog::confirm()
{
    // The order is checked only when both dates are given, so a range open at either end is
    // accepted.
    if (!fromEdit->isEmpty() && !toEdit->isEmpty() && fromEdit->date() > toEdit->date()) {
        context().messages->showWarning(kPeriodReversed);
        fromEdit->setFocus();
        return;
    }
    m_criteria.from = fromEdit->date();
    m_criteria.to = toEdit->date();
    // The user name is stored trimmed, so a name of only blanks sets no user filter.
    m_criteria.user = userEdit->text().trimmed();
    const QString letter = actionCombo->currentData().toString();
    // An empty letter, from the "(mind)" entry, clears the action filter.
    m_criteria.action = letter.isEmpty() ? std::nullopt : HistoryActionFromLetter(letter.at(0));
    accept();
}

QStringList HistoryFilterDialog::describe(const HistoryCriteria& c)
{
    QStringList lines;
    // Either end alone is enough for a period line; the missing end is left blank after the " - ".
    if (c.from.isValid() || c.to.isValid()) {
        lines << QStringLiteral("Változás napja: ") + (c.from.isValid() ? FormatDate(c.from) : QString()) +
                     QStringLiteral(" - ") + (c.to.isValid() ? FormatDate(c.to) : QString());
    }
    if (!c.user.isEmpty()) {
        lines << QStringLiteral("Felhasználó: ") + c.user;
    }
    if (c.action) {
        lines << QStringLiteral("Művelet: ") + HistoryActionName(*c.action);
    }
    // Criteria with nothing set give an empty list.
    return lines;
}

} // namespace kasszel
