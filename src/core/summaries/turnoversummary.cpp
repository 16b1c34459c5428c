/*
 * Computes the turnover summary. ComputeTurnoverSummary turns the criteria into SQL conditions
 * through the filter builders, runs one grouped statement that sums receipts and payments per
 * register, and collects rows and totals. TurnoverSummaryTable then formats them into the shared
 * SummaryTable. InitialTurnoverCriteria seeds the register and currency lists from the balance
 * filter lists plus a period code, and clear() resets everything except those lists.
 */
#include "turnoversummary.h"

#include "balanceoverview.h"
#include "common/amountformat.h"
#include "common/periodcodes.h"
#include "db/database.h"
#include "db/rowcursor.h"

namespace kasszel {

void TurnoverCriteria::clear()
{
    // The lists are copied out because assigning a default-constructed value empties them. They
    // are restored afterwards with every entry unchecked.
    const QList<FilterGroupEntry> keptRegisters = registers;
    const QList<FilterGroupEntry> keptCurrencies = currencies;
    *this = TurnoverCriteria{};
    registers = keptRegisters;
    currencies = keptCurrencies;
    for (QList<FilterGroupEntry>* list : {&registers, &currencies}) {
        for (FilterGroupEntry& e : *list) {
            e.checked = false;
        }
    }
}

TurnoverSummary ComputeTurnoverSummary(Database& db, const TurnoverCriteria& c,
                                       const std::function<QList<int>()>& deniedRegisterIds)
{
    FilterSql f(db.engine());
    // Each builder reports whether it added a condition. |= does not short-circuit, so every
    // builder runs even after an earlier one returns true.
    bool filtered = false;
    filtered |= FilterDateRange(f, c.from, c.to, QStringLiteral("a dátum"), QStringLiteral("pm.datum"));
    filtered |= FilterVoucherTexts(f, c.texts, QStringLiteral("pm"));
    // Only the register filter gets the denied-IDs callable; the currency filter has no such
    // exclusion.
    filtered |= FilterGroup(f, c.registers, kRegisterNameLabel, QStringLiteral("p.id"), deniedRegisterIds);
    filtered |=
        FilterGroup(f, c.currencies, QStringLiteral("a pénztár pénzneme"), QStringLiteral("p.penznem"));

    // Grouped by the register's key alone (its name and currency follow from it): grouping by
    // the names would compare them in Hungarian order on every voucher.
    const QString sql =
        QStringLiteral(
            "select p.id,p.megnevezes,p.penznem,cast(sum(pm.bevetel) as bigint),"
            "cast(sum(pm.kiadas) as bigint) from penztarak p join penzmozgasok pm on p.id=pm.penztarid "
            "where pm.rontott is null") +
        f.sql() + QStringLiteral(" group by p.id order by p.megnevezes,p.id");

    TurnoverSummary s;
    s.filtered = filtered;
    s.description = f.description;
    FinishDescription(s.description);
    QStringList currencies;
    // f.values are bound to the placeholders that the builders put into f.sql().
    RowCursor q(db, sql, f.values);
    while (q.next()) {
        TurnoverRow r;
        // The bigint casts in the statement let the sums be read as 64-bit money units.
        r.id = int(q.int64(0));
        r.name = q.text(1);
        r.currency = q.text(2);
        r.receipts = Money::fromUnits(q.int64(3));
        r.payments = Money::fromUnits(q.int64(4));
        r.net(); // a net beyond the range fails here, not while it is shown
        currencies << r.currency;
        s.rows << r;
    }
    s.commonCurrency = CommonCurrency(currencies);
    // Rows in "EUR" and "eur" give common currency "EUR" and both totals are summed. "EUR" with
    // "HUF" gives an empty currency, so both totals stay at their default value.
    if (!s.commonCurrency.isEmpty()) {
        for (const TurnoverRow& r : std::as_const(s.rows)) {
            s.receiptsTotal += r.receipts;
            s.paymentsTotal += r.payments;
        }
    }
    return s;
}

SummaryTable TurnoverSummaryTable(const TurnoverSummary& summary)
{
    SummaryTable t;
    t.fields = {
        {QStringLiteral("MEGNEVEZES"), QStringLiteral("Pénztár neve"), 43},
        {QStringLiteral("SUMBEVETEL"), QStringLiteral("Bevétel"), 18, true, false, false, true},
        {QStringLiteral("SUMKIADAS"), QStringLiteral("Kiadás"), 18, true, false, false, true},
        {QStringLiteral("SUMFORGALOM"), QStringLiteral("Időszaki forgalom"), 18, true, false, false, true},
        {QStringLiteral("PENZNEM"), QStringLiteral("Pénznem"), 7, true, false, true},
    };
    for (const TurnoverRow& r : summary.rows) {
        SummaryRow row;
        row.id = r.id;
        row.texts = {r.name, FormatAmount(2, r.receipts), FormatAmount(2, r.payments),
                     FormatAmount(2, r.net()), r.currency};
        // Amounts are stored as qint64 units, so compareKeys compares them as integers and the
        // workbook export divides them back into real numbers.
        row.keys = {r.name, qint64(r.receipts.units()), qint64(r.payments.units()), qint64(r.net().units()),
                    r.currency};
        t.rows << row;
    }
    const QString& cur = summary.commonCurrency;
    // Five footer entries match the five fields, with the currency column left empty. Without a
    // common currency, CurrencyTotalText also leaves the three amount cells empty.
    t.footer = {kTotalCaption,
                CurrencyTotalText(summary.receiptsTotal, cur),
                CurrencyTotalText(summary.paymentsTotal, cur),
                CurrencyTotalText(summary.receiptsTotal - summary.paymentsTotal, cur),
                {}};
    return t;
}

QString TurnoverSummaryCaption(int rowCount)
{
    return QStringLiteral("Pénztár forgalom összesítő (%1 pénztár)").arg(rowCount);
}

TurnoverCriteria InitialTurnoverCriteria(Database& db, const QString& periodCode, const QDate& today)
{
    TurnoverCriteria c;
    const BalanceFilter lists = LoadBalanceFilterLists(db);
    c.registers = lists.registers;
    c.currencies = lists.currencies;
    // Writes the period's bounds into c.from and c.to through their references.
    ApplyPeriodCode(periodCode, c.from, c.to, today);
    return c;
}

} // namespace kasszel
