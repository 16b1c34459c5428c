#include "turnoverfilterdialog.h"

#include "cashbook/vouchereditorsettings.h"
#include "context/runtimecontext.h"
#include "gui/cashbook/periodmenu.h"
#include "gui/common/dateedit.h"
#include "gui/common/lookupedit.h"
#include "gui/common/matchmodecombo.h"
#include "gui/common/periodfields.h"
#include "masterdata/masternames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
    const auto textRow = [&](const QString& caption, QComboBox* mode, QWidget* field) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(mode, row, 1);
        grid->addWidget(field, row, 2);
        ++row;
    };
    const auto lookup = [this](const QString& name, int maxLength) {
        auto* e = new LookupEdit(this);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->setMinimumWidth(180);
        return e;
    };
    partnerMode = MakeMatchModeCombo(this, QStringLiteral("ugyfelnevszurmod"));
    partnerEdit = lookup(QStringLiteral("ugyfelnev"), kTurnoverPartnerLength);
    textRow(QStringLiteral("Partner neve:"), partnerMode, partnerEdit);
    numberMode = MakeMatchModeCombo(this, QStringLiteral("bizonylatszamszurmod"));
    numberEdit = new QLineEdit(this);
    numberEdit->setObjectName(QStringLiteral("bizonylatszam"));
    numberEdit->setMaxLength(kTurnoverNumberLength);
    textRow(QStringLiteral("Bizonylatszám:"), numberMode, numberEdit);
    titleMode = MakeMatchModeCombo(this, QStringLiteral("jogcimszurmod"));
    titleEdit = lookup(QStringLiteral("Jogcim"), kTurnoverTitleLength);
    textRow(QStringLiteral("Jogcím:"), titleMode, titleEdit);
    textMode = MakeMatchModeCombo(this, QStringLiteral("szovegszurmod"));
    textEdit = lookup(QStringLiteral("szoveg"), kTurnoverTextLength);
    textRow(QStringLiteral("Szöveg:"), textMode, textEdit);
    grid->setRowStretch(row, 1);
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
    partnerEdit->setEntries(MasterNames(db, MasterNameTable::Partners));
    titleEdit->setEntries(MasterNames(db, MasterNameTable::Titles));
    textEdit->setEntries(MasterNames(db, MasterNameTable::Texts));
    const LookupMode mode = LookupModeFromSetting(context().settings->read(vouchereditorkeys::lookupMode));
    for (LookupEdit* e : {partnerEdit, titleEdit, textEdit}) {
        e->setMode(mode);
    }
    const TurnoverCriteria& c = m_criteria;
    dateFrom->setDate(c.from);
    dateTo->setDate(c.to);
    partnerMode->setCurrentIndex(c.partnerMode);
    partnerEdit->setText(c.partner);
    numberMode->setCurrentIndex(c.numberMode);
    numberEdit->setText(c.number);
    titleMode->setCurrentIndex(c.titleMode);
    titleEdit->setText(c.title);
    textMode->setCurrentIndex(c.textMode);
    textEdit->setText(c.text);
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
    c.partnerMode = partnerMode->currentIndex();
    c.partner = partnerEdit->text().trimmed();
    c.numberMode = numberMode->currentIndex();
    c.number = numberEdit->text().trimmed();
    c.titleMode = titleMode->currentIndex();
    c.title = titleEdit->text().trimmed();
    c.textMode = textMode->currentIndex();
    c.text = textEdit->text().trimmed();
}

void TurnoverFilterDialog::clearFilter()
{
    m_criteria.clear();
    RegisterFilterDialog::clearFilter();
    loadFields();
}

} // namespace kasszel
