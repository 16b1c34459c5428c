#include "monthlyaverage.h"

#include "common/amountformat.h"
#include "common/calendarnames.h"
#include "db/database.h"
#include "db/rowcursor.h"
#include "registers/balances.h"
#include "summarytable.h"

namespace kasszel {

QList<int> MonthlyAverageYears(Database& db, int currentYear)
{
    const QString year = db.isSqlite() ? QStringLiteral("cast(strftime('%Y',datum) as integer)")
                                       : QStringLiteral("cast(extract(year from datum) as integer)");
    QList<int> years;
    RowCursor q(db, QStringLiteral("select distinct ") + year +
                        QStringLiteral(" as evek from penzmozgasok where rontott is null order by evek"));
    while (q.next()) {
        years << int(q.int64(0));
    }
    if (years.isEmpty()) {
        years << currentYear;
    }
    return years;
}

QString MissingRateWarning(int year, const QStringList& registers)
{
    QString text = QStringLiteral("Az alábbi valutás ") +
                   (registers.size() == 1 ? QStringLiteral("pénztárban") : QStringLiteral("pénztárakban")) +
                   QLatin1Char(' ') + QString::number(year) +
                   QStringLiteral(", illetve azelőtti időszakban egy vagy több tételhez nem lett árfolyam "
                                  "megadva!\r\r");
    for (const QString& name : registers) {
        text += name + QLatin1Char('\r');
    }
    return text;
}

MonthlyAverage ComputeMonthlyAverage(Database& db, int year)
{
    MonthlyAverage result;
    result.year = year;
    const QDate start(year, 1, 1);
    const QDate end(year, 12, 31);

    QSqlQuery missing = db.exec(QStringLiteral("select distinct p.megnevezes from penzmozgasok pm join penztarak p "
                                               "on p.id=pm.penztarid where pm.rontott is null and pm.arfolyam=0 "
                                               "and pm.datum<=? order by p.megnevezes"),
                                {end});
    while (missing.next()) {
        result.registersWithoutRate << missing.value(0).toString();
    }
    if (!result.registersWithoutRate.isEmpty()) {
        result.warning = MissingRateWarning(year, result.registersWithoutRate);
        return result;
    }

    // Each voucher counts with its own forint value; equal vouchers of a day at equal rates
    // are read once.
    RowCursor q(db,
                QStringLiteral("select datum,arfolyam,bevetel-kiadas,count(*) from penzmozgasok where rontott is null "
                               "and datum>=? and datum<=? group by datum,arfolyam,bevetel-kiadas order by datum"),
                {start, end});
    QList<Money> dayChange(start.daysTo(end) + 1);
    bool any = false;
    while (q.next()) {
        any = true;
        const qint64 day = start.daysTo(q.date(0));
        dayChange[day] += ForintValue(Money::fromUnits(q.int64(2)), q.real(1)) * q.int64(3);
    }
    if (!any) {
        result.warning = kNoDataForYear;
        return result;
    }

    Money balance = RoundHalfAway(RegisterBalance(db, 0, start.addDays(-1)));
    Money monthSum;
    int days = 0;
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        balance += dayChange[start.daysTo(d)];
        monthSum += balance;
        ++days;
        if (d.day() == d.daysInMonth()) {
            // The division keeps four decimals, rounded half away from zero.
            const qint64 units = monthSum.units();
            const qint64 q = units / days;
            const qint64 r = units % days;
            const qint64 rounded = q + ((2 * (r < 0 ? -r : r) >= days) ? (units < 0 ? -1 : 1) : 0);
            result.months << MonthlyAverageRow{d.month(), Money::fromUnits(rounded)};
            monthSum = Money();
            days = 0;
        }
    }
    return result;
}

QString MonthlyAverageMonthText(int year, int month)
{
    return QString::number(year) + QStringLiteral(". ") + MonthName(month);
}

QStringList MonthlyAverageLines(const MonthlyAverage& result)
{
    QStringList lines{QStringLiteral("Hónap\tÁtlag napi záró egyenleg")};
    for (const MonthlyAverageRow& m : result.months) {
        lines << MonthlyAverageMonthText(result.year, m.month) + QLatin1Char('\t') + ForintText(m.average);
    }
    return lines;
}

} // namespace kasszel
