/*
 * A dialog that edits a ChartFilter held by reference: the date range, the text criteria and, only
 * in main-window mode, the register and currency check lists. The fields are loaded from the
 * filter when the dialog is built and again each time it is shown. They are written back only on
 * accept once CheckPeriodFields passes, so cancelling leaves the filter as it was. The clear
 * button resets only the fields; the filter changes only if the dialog is then accepted.
 */
#include "chartfilterdialog.h"

#include "context/runtimecontext.h"
#include "gui/common/checklistgroup.h"
#include "gui/common/dateedit.h"
#include "gui/common/dialogbutton.h"
#include "gui/common/help.h"
#include "gui/common/periodfields.h"
#include "gui/common/periodmenu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace kasszel {

ChartFilterDialog::ChartFilterDialog(RuntimeContext& ctx, ChartFilter& filter, bool mainWindowMode,
                                     QWidget* parent)
    : KasszelDialog(ctx, QStringLiteral("GrafikonSzuresForm"), Sizing::Fixed, helptopics::filter, parent),
      m_filter(filter), m_mainWindowMode(mainWindowMode)
{
    setWindowTitle(QStringLiteral("Szűrés"));
    buildLayout();
    loadFields();
}

void ChartFilterDialog::buildLayout()
{
    criteriaPanel = new QWidget(this);
    auto* criteria = new QGridLayout(criteriaPanel);
    criteria->setContentsMargins(0, 0, 0, 0);
    int row = 0;

    dateFrom = new DateEdit(criteriaPanel);
    dateFrom->setObjectName(QStringLiteral("datumtol"));
    dateTo = new DateEdit(criteriaPanel);
    dateTo->setObjectName(QStringLiteral("datumig"));
    periodButton = new QToolButton(criteriaPanel);
    periodButton->setObjectName(QStringLiteral("IdoszakBtn1"));
    periodButton->setText(QStringLiteral("…"));
    periodButton->setToolTip(QStringLiteral("Gyakran használt időszakok"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(dateFrom);
    dates->addWidget(new QLabel(QStringLiteral("-tól")));
    dates->addWidget(dateTo);
    dates->addWidget(new QLabel(QStringLiteral("-ig")));
    dates->addWidget(periodButton);
    dates->addStretch();
    criteria->addWidget(new QLabel(QStringLiteral("Dátum:")), row, 0);
    criteria->addLayout(dates, row++, 1, 1, 2);

    texts = std::make_unique<VoucherTextFields>(criteriaPanel, 200);
    // addRows returns the next free grid row.
    row = texts->addRows(criteria, row);
    criteria->setColumnStretch(2, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(criteriaPanel, 1);
    // Outside main-window mode the check lists are never created, and every use of them checks the
    // mode first.
    if (m_mainWindowMode) {
        registerGroup = new CheckListGroup(QStringLiteral("Pénztárak"), QStringLiteral("PenztarCLB"), this);
        currencyGroup = new CheckListGroup(QStringLiteral("Pénznemek"), QStringLiteral("PenznemCLB"), this);
        for (CheckListGroup* g : {registerGroup, currencyGroup}) {
            g->setMinimumWidth(170);
            g->setMaximumHeight(260);
            top->addWidget(g);
        }
    }

    filterOffButton = MakeDialogButton(this, QStringLiteral("Szűrés KI"), QStringLiteral("SzuresKiBtn"),
                                       QStringLiteral("Szűrés kikapcsolása [Shift+F4]"));
    okButton = MakeDialogButton(this, QStringLiteral("&Rendben"), QStringLiteral("RendbenBtn"),
                                QStringLiteral("[F10]"));
    cancelButton =
        MakeDialogButton(this, QStringLiteral("Mégse"), QStringLiteral("MegseBtn"), QStringLiteral("[Esc]"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(filterOffButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(buttons);
    // The dialog takes the size its layout needs, and the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(periodButton, &QToolButton::clicked, this, &ChartFilterDialog::showPeriodMenu);
    connect(filterOffButton, &QPushButton::clicked, this, &ChartFilterDialog::clearFilter);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // F10 clicks the OK button, so it takes the same checked path through done.
    connect(f10, &QShortcut::activated, okButton, &QPushButton::click);
    auto* off = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this);
    // Shift+F4 clicks the clear button, so it resets the fields just as a mouse click does.
    connect(off, &QShortcut::activated, filterOffButton, &QPushButton::click);
}

void ChartFilterDialog::setLookupLists(const QStringList& partners, const QStringList& titles,
                                       const QStringList& textNames)
{
    texts->setLookupLists(partners, titles, textNames);
}

void ChartFilterDialog::setCriteriaVisible(bool visible)
{
    criteriaPanel->setVisible(visible);
}

void ChartFilterDialog::showPeriodMenu()
{
    // The chosen period is written into both date fields.
    ShowPeriodMenu(*periodButton, *dateFrom, *dateTo);
}

void ChartFilterDialog::loadFields()
{
    const ChartFilter& f = m_filter;
    dateFrom->setDate(f.from);
    dateTo->setDate(f.to);
    texts->load(f.texts);
    if (m_mainWindowMode) {
        registerGroup->setEntries(f.registers);
        currencyGroup->setEntries(f.currencies);
    }
}

void ChartFilterDialog::clearFilter()
{
    ChartFilter cleared = m_filter;
    // Gets cleared with the mode flag, so in main-window mode the check lists can be reset as
    // well.
    cleared.clear(m_mainWindowMode);
    const ChartFilter kept = m_filter;
    // loadFields reads m_filter, so the cleared copy is swapped in only while the fields are
    // loaded. The stored filter is then restored, and the reset reaches it only through accept.
    m_filter = cleared;
    loadFields();
    m_filter = kept;
}

void ChartFilterDialog::showEvent(QShowEvent* event)
{
    // Reloading on each show drops edits left from an earlier cancel when the dialog is reused.
    loadFields();
    KasszelDialog::showEvent(event);
}

void ChartFilterDialog::done(int result)
{
    // When the period check fails, the base done is not called, so the dialog stays open for a
    // correction.
    if (result == QDialog::Accepted && !CheckPeriodFields(*context().messages, *dateFrom, *dateTo)) {
        return;
    }
    if (result == QDialog::Accepted) {
        // Only an accepted dialog writes the fields back; any other result leaves the filter
        // untouched.
        ChartFilter& f = m_filter;
        f.from = dateFrom->date();
        f.to = dateTo->date();
        texts->store(f.texts);
        if (m_mainWindowMode) {
            f.registers = registerGroup->entries();
            f.currencies = currencyGroup->entries();
        }
    }
    // Reached on accept once the fields are stored, and on every other result without a write.
    KasszelDialog::done(result);
}

} // namespace kasszel
