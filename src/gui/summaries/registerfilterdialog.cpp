/*
 * A filter dialog with two check lists, registers and currencies, backed by the entry lists it
 * receives. Each show refills both check lists from those lists, so ticks left from a cancelled
 * visit are lost. Only confirm writes the ticks back and accepts. "Szűrés KI", or Shift+F4, clears
 * every tick in both the lists and the check lists but leaves the dialog open.
 */
#include "registerfilterdialog.h"

#include "context/runtimecontext.h"
#include "gui/common/checklistgroup.h"
#include "gui/common/confirmbuttons.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/help.h"
#include "users/permissions.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kasszel {

RegisterFilterDialog::RegisterFilterDialog(RuntimeContext& ctx, const QString& windowName,
                                           const QString& caption, const QString& registerTitle,
                                           const QString& currencyTitle, QList<FilterGroupEntry>& registers,
                                           QList<FilterGroupEntry>& currencies, QWidget* parent)
    : KasszelDialog(ctx, windowName, Sizing::Fixed, helptopics::filter, parent), m_registers(registers),
      m_currencies(currencies)
{
    setWindowTitle(caption);
    registerGroup = new CheckListGroup(registerTitle, QStringLiteral("PenztarakCLB"), this);
    currencyGroup = new CheckListGroup(currencyTitle, QStringLiteral("PenznemekCLB"), this);
    registerGroup->setMinimumWidth(200);
    currencyGroup->setMinimumWidth(150);
    m_criteriaRow = new QHBoxLayout;
    m_criteriaRow->addWidget(registerGroup, 1);
    m_criteriaRow->addWidget(currencyGroup);

    filterOffButton = MakeDialogButton(this, QStringLiteral("Szűrés KI"), QStringLiteral("SzuresKiBtn"),
                                       QStringLiteral("Szűrés kikapcsolása [Shift+F4]"));
    auto* buttons = MakeConfirmButtons(this, &okButton);
    buttons->insertWidget(0, filterOffButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_criteriaRow);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton, &QPushButton::clicked, this, &RegisterFilterDialog::confirm);
    connect(filterOffButton, &QPushButton::clicked, this, &RegisterFilterDialog::clearFilter);
    auto* off = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this);
    connect(off, &QShortcut::activated, filterOffButton, &QPushButton::click);
}

void RegisterFilterDialog::clearFilter()
{
    // Both the backing lists and the shown check lists are cleared, so the result does not depend
    // on confirming.
    for (QList<FilterGroupEntry>* list : {&m_registers, &m_currencies}) {
        for (FilterGroupEntry& e : *list) {
            e.checked = false;
        }
    }
    registerGroup->uncheckAll();
    currencyGroup->uncheckAll();
}

QWidget* RegisterFilterDialog::firstField() const
{
    return registerGroup->list;
}

void RegisterFilterDialog::showEvent(QShowEvent* event)
{
    // Entries are set before loadFields and the base showEvent run, so both work on the current
    // lists.
    registerGroup->setEntries(m_registers);
    currencyGroup->setEntries(m_currencies);
    // The denied registers decide the register list, so it cannot be chosen.
    registerGroup->setEnabled(DeniedRegisterIdList(context()).isEmpty());
    // Enter makes OK the default only when it is not used to move between fields.
    okButton->setDefault(!context().enterNavigation);
    loadFields();
    KasszelDialog::showEvent(event);
    firstField()->setFocus();
}

void RegisterFilterDialog::confirm()
{
    // When checkFields refuses, nothing is written and the dialog stays open.
    if (!checkFields()) {
        return;
    }
    // The lists are written back only here; closing with cancel keeps the previous filter.
    m_registers = registerGroup->entries();
    m_currencies = currencyGroup->entries();
    storeFields();
    accept();
}

} // namespace kasszel
