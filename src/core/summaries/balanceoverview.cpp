/*
 * Builds the cash-register balance overview in three stages. LoadBalanceFilterLists fills the
 * filter dialog's check lists. ComputeBalanceOverview turns the checked entries into SQL criteria
 * and runs one statement that reads each passing register with its valid-voucher sum and latest
 * rate up to the cut-off, then derives each register's forint value and the totals.
 * BalanceOverviewTable formats that result into the grid's columns, rows and footer, keeping raw
 * values as sort keys.
 */
#include "balanceoverview.h"

#include "common/amountformat.h"
#include "common/hungarianformat.h"
#include "db/database.h"
#include "db/filterchecklists.h"
#include "db/rowcursor.h"
#include "registers/rates.h"

namespace kasszel {

void BalanceFilter::clear()
{
    // Walking both lists through pointers lets one loop clear registers and currencies alike.
    for (QList<FilterGroupEntry>* list : {&registers, &currencies}) {
        for (FilterGroupEntry& e : *list) {
            e.checked = false;
        }
    }
}

BalanceOverview ComputeBalanceOverview(Database& db, const QDate& cutoff, const BalanceFilter& filter,
                                       const std::function<QList<int>()>& deniedRegisterIds)
{
    FilterSql criteria(db.engine());
    // Only the register group gets the denied-ID callback, so registers the user may not see are
    // excluded even when nothing is checked.
    bool filtered = FilterGroup(criteria, filter.registers, kRegisterNameLabel, QStringLiteral("p.id"),
                                deniedRegisterIds);
    // The FilterGroup call comes first in the || so the currency criteria are always added, even
    // when the register group already filtered.
    filtered = FilterGroup(criteria, filter.currencies, QStringLiteral("a pénztár pénzneme"),
                           QStringLiteral("p.penznem")) ||
               filtered;

    // The rate and its date come from the same latest row of the currency up to the cut-off.
    const QString latestRate = QStringLiteral("from arfolyam a where a.devizanem=p.penznem and a.datum<=? "
                                              "order by a.datum desc limit 1");
    const QString sql =
        QStringLiteral("select p.id,p.megnevezes,p.penznem,p.tizedesekszama,p.lezartidoszak,p.nyitoegyenleg,"
                       "p.nyitoegyenlegbase,"
                       "(select cast(sum(pm.bevetel-pm.kiadas) as bigint) from penzmozgasok pm "
                       "where pm.penztarid=p.id and pm.rontott is null and pm.datum<=?),"
                       "(select a.datum ") +
        latestRate + QStringLiteral("),(select a.ertek ") + latestRate +
        QStringLiteral(") from penztarak p where p.id>0") + criteria.sql() +
        QStringLiteral(" order by p.megnevezes,p.id");
    // The three cut-offs fill the select list's placeholders in order (voucher sum, rate date,
    // rate value); the criteria values follow because the filter's text comes after them in the
    // statement.
    QVariantList params{cutoff, cutoff, cutoff};
    params += criteria.values;

    BalanceOverview result;
    result.cutoff = cutoff;
    result.filtered = filtered;
    result.description = criteria.description;
    FinishDescription(result.description);
    QStringList currencies;
    RowCursor q(db, sql, params);
    while (q.next()) {
        BalanceRow r;
        r.id = int(q.int64(0));
        r.name = q.text(1);
        r.currency = q.text(2);
        r.decimals = int(q.int64(3));
        r.closedUntil = q.date(4);
        const Money opening = Money::fromUnits(q.int64(5));
        const Money openingBase = Money::fromUnits(q.int64(6));
        // A register without valid vouchers gets a null sum, read as 0, so its balance is just the
        // opening one.
        r.balance = opening + Money::fromUnits(q.isNull(7) ? 0 : q.int64(7));
        r.rateDate = q.date(8);
        if (!q.isNull(9)) {
            r.rate = RoundTo(4, q.real(9));
        }
        // A missing rate counts as 0 here. For example, a foreign register with no vouchers and no
        // rate keeps its stored opening forint value, while one with vouchers but no rate is
        // converted at 0.
        const double rate = r.rate.value_or(0.0);
        if (IsBaseCurrency(r.currency)) {
            r.baseValue = r.balance;
        } else if (rate == 0.0 && r.balance == opening) {
            r.baseValue = openingBase;
        } else {
            r.baseValue = ForintValue(r.balance, rate);
        }
        currencies << r.currency;
        result.rows << r;
    }

    // The own-currency total is summed only when all rows share one currency, so it stays 0 for
    // mixed currencies; the forint total is always summed.
    result.commonCurrency = CommonCurrency(currencies);
    for (const BalanceRow& r : std::as_const(result.rows)) {
        if (!result.commonCurrency.isEmpty()) {
            result.ownTotal += r.balance;
        }
        result.baseTotal += r.baseValue;
    }
    return result;
}

SummaryTable BalanceOverviewTable(const BalanceOverview& overview)
{
    SummaryTable t;
    t.fields = {
        {QStringLiteral("MEGNEVEZES"), QStringLiteral("Pénztár neve"), 36},
        {QStringLiteral("EGYENLEG"), QStringLiteral("Pénztár egyenleg"), 18, true, false, false, true},
        {QStringLiteral("PENZNEM"), QStringLiteral("Pénznem"), 7, true, false, true},
        {QStringLiteral("CALCARFOLYAM"), QStringLiteral("Árfolyam"), 10, true, false, false, true},
        {QStringLiteral("ARFOLYAMDATUM"), QStringLiteral("Árfolyam dátuma"), 17, true, false, true},
        {QStringLiteral("EGYENLEGBASE"), QStringLiteral("Átszámolt érték"), 18, true, false, false, true},
        {QStringLiteral("LEZARTIDOSZAK"), QStringLiteral("Pénztár lezárva"), 17, true, false, true},
    };
    for (const BalanceRow& r : overview.rows) {
        SummaryRow row;
        row.id = r.id;
        // The rate is shown to four decimals through Money, and as an empty cell when none is
        // known.
        row.texts = {r.name,
                     FormatAmount(2, r.balance),
                     r.currency,
                     r.rate ? FormatAmount(4, Money::fromDoubleRounded(*r.rate)) : QString(),
                     DateText(r.rateDate),
                     ForintText(r.baseValue),
                     DateText(r.closedUntil)};
        // Keys hold raw units and dates, with null QVariants for missing ones, so columns sort by
        // value rather than by their formatted text.
        row.keys = {r.name,
                    qint64(r.balance.units()),
                    r.currency,
                    r.rate ? QVariant(*r.rate) : QVariant(),
                    r.rateDate.isValid() ? QVariant(r.rateDate) : QVariant(),
                    qint64(r.baseValue.units()),
                    r.closedUntil.isValid() ? QVariant(r.closedUntil) : QVariant()};
        t.rows << row;
    }
    // Each footer slot lines up with a column: the own-currency total under the balance, the
    // forint total under the converted value.
    t.footer = {kTotalCaption,
                CurrencyTotalText(overview.ownTotal, overview.commonCurrency),
                {},
                {},
                {},
                ForintText(overview.baseTotal),
                {}};
    return t;
}

QString BalanceOverviewCaption(const QDate& cutoff)
{
    return QStringLiteral("Pénztár egyenlegek (") + FormatDate(cutoff) + QLatin1Char(')');
}

BalanceFilter LoadBalanceFilterLists(Database& db)
{
    BalanceFilter f;
    // Only registers with a positive ID are listed, matching the overview statement's p.id>0.
    f.registers = FillCheckList(db, QStringLiteral("penztarak"), QStringLiteral("id>0"), false,
                                QStringLiteral("megnevezes"), QStringLiteral("id"));
    f.currencies = FillCheckList(db, QStringLiteral("(select distinct penznem from penztarak) t"), {}, false,
                                 QStringLiteral("penznem"), QStringLiteral("penznem"));
    return f;
}

} // namespace kasszel
