/*
 * The turnover filter dialog, built on the register filter dialog: a date row with the period menu
 * and the voucher text fields go into the criteria row, left of the check lists. The fields work
 * on the TurnoverCriteria the window owns. loadFields fills them, with lookup lists from the
 * company database, checkFields validates the period, and storeFields writes the values back.
 * clearFilter empties the criteria, then the lists, then reloads the fields so they show the
 * emptied values.
 */
#include "turnoverfilterdialog.h"

#include "cashbook/vouchereditorsettings.h"
#include "context/runtimecontext.h"
#include "gui/common/dateedit.h"
#include "gui/common/periodfields.h"
#include "gui/common/periodmenu.h"
#include "masterdata/masternames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kasszel {

TurnoverFilterDialog::TurnoverFilterDialog(RuntimeContext& ctx, TurnoverCriteria& criteria, QWidget* parent)
    : RegisterFilterDialog(ctx, QStringLiteral("KimutForgalomSzuresForm"),
                           QStringLiteral("Pénztárforgalom szűrése"), QStringLiteral("Pénztárak"),
                           QStringLiteral("Pénznemek"), criteria.registers, criteria.currencies, parent),
      m_criteria(criteria)
{
    auto* grid = new QGridLayout;
    dateFrom = new DateEdit(this);
    dateFrom->setObjectName(QStringLiteral("datumtol"));
    dateTo = new DateEdit(this);
    dateTo->setObjectName(QStringLiteral("datumig"));
    periodButton = MakePeriodButton(this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(dateFrom);
    dates->addWidget(new QLabel(QStringLiteral("-tól"), this));
    dates->addWidget(dateTo);
    dates->addWidget(new QLabel(QStringLiteral("-ig"), this));
    dates->addWidget(periodButton);
    dates->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Dátum:"), this), 0, 0);
    grid->addLayout(dates, 0, 1, 1, 2);

    int row = 1;
    // addRows returns the next free grid row, and that row gets the stretch, so any extra height
    // goes below the fields.
    texts = std::make_unique<VoucherTextFields>(this, 180);
    row = texts->addRows(grid, row);
    grid->setRowStretch(row, 1);
    // Inserted at index 0 with stretch 2, so these criteria come before anything the base dialog
    // already put in the row.
    criteriaRow()->insertLayout(0, grid, 2);

    connect(periodButton, &QToolButton::clicked, this,
            [this] { ShowPeriodMenu(*periodButton, *dateFrom, *dateTo); });
}

void TurnoverFilterDialog::applyPeriod(const QString& code)
{
    ApplyPeriodToDates(code, *dateFrom, *dateTo);
}

QWidget* TurnoverFilterDialog::firstField() const
{
    return dateFrom;
}

void TurnoverFilterDialog::loadFields()
{
    Database& db = *context().companyDb;
    // The lookup lists are read again at each load, so names added since the dialog was built are
    // offered too.
    texts->setLookupLists(MasterNames(db, MasterNameTable::Partners),
                          MasterNames(db, MasterNameTable::Titles), MasterNames(db, MasterNameTable::Texts));
    texts->setLookupMode(LookupModeFromSetting(context().settings->read(vouchereditorkeys::lookupMode)));
    const TurnoverCriteria& c = m_criteria;
    dateFrom->setDate(c.from);
    dateTo->setDate(c.to);
    texts->load(c.texts);
}

bool TurnoverFilterDialog::checkFields()
{
    return CheckPeriodFields(*context().messages, *dateFrom, *dateTo);
}

void TurnoverFilterDialog::storeFields()
{
    TurnoverCriteria& c = m_criteria;
    c.from = dateFrom->date();
    c.to = dateTo->date();
    texts->store(c.texts);
}

void TurnoverFilterDialog::clearFilter()
{
    // The order matters: the criteria are emptied here, the base then clears the lists, and
    // loadFields last shows the emptied dates and texts in the fields.
    m_criteria.clear();
    RegisterFilterDialog::clearFilter();
    loadFields();
}

} // namespace kasszel
