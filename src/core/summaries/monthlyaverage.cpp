#include "monthlyaverage.h"

#include "common/amountformat.h"
#include "common/calendarnames.h"
#include "db/database.h"
#include "db/rowcursor.h"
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

namespace {
// A voucher whose forint value is its amount as it stands: whole forints at the rate 1.
const QString kWholeForints = QStringLiteral("(arfolyam=1 and (bevetel-kiadas)%10000=0)");

// Four decimals of a sum divided by a count, rounded half away from zero.
Money DividedRounded(Money sum, int count)
{
    const qint64 units = sum.units();
    const qint64 q = units / count;
    const qint64 r = units % count;
    return Money::fromUnits(q + ((2 * (r < 0 ? -r : r) >= count) ? (units < 0 ? -1 : 1) : 0));
}
} // namespace

MonthlyAverage ComputeMonthlyAverage(Database& db, int year)
{
    MonthlyAverage result;
    result.year = year;
    const QDate start(year, 1, 1);
    const QDate end(year, 12, 31);

    // One pass over the history before the year and one over the year, each summing every
    // voucher as it stands and counting those whose forint value is not their amount (which
    // include those without a rate): one test per row. The engine reads the year in the order
    // of its date index.
    const QString notWhole = QStringLiteral("sum(case when %1 then 0 else 1 end)").arg(kWholeForints);
    QSqlQuery history = db.exec(QStringLiteral("select cast(sum(bevetel-kiadas) as bigint),") + notWhole +
                                    QStringLiteral(" from penzmozgasok where rontott is null and datum<?"),
                                {start});
    history.next();
    QList<Money> dayChange(start.daysTo(end) + 1);
    bool any = false;
    bool othersToo = false;
    {
        RowCursor sums(db,
                       QStringLiteral("select datum,cast(sum(bevetel-kiadas) as bigint),") + notWhole +
                           QStringLiteral(" from penzmozgasok where rontott is null and datum>=? and "
                                          "datum<=? group by datum"),
                       {start, end});
        while (sums.next()) {
            any = true;
            dayChange[start.daysTo(sums.date(0))] += Money::fromUnits(sums.int64(1));
            othersToo = othersToo || sums.int64(2) > 0;
        }
    }

    // The vouchers summed as they stand that need their own rate: equal ones (of a day, in the
    // year) at equal rates read once, their amounts taken back and their forint values added.
    // A rate of 0 is a voucher without one.
    Money balance = Money::fromUnits(history.value(0).toLongLong());
    qint64 withoutRate = 0;
    if (history.value(1).toLongLong() > 0) {
        RowCursor earlier(
            db,
            QStringLiteral("select arfolyam,bevetel-kiadas,count(*) from penzmozgasok where rontott "
                           "is null and datum<? and not ") +
                kWholeForints + QStringLiteral(" group by arfolyam,bevetel-kiadas"),
            {start});
        while (earlier.next()) {
            const Money amount = Money::fromUnits(earlier.int64(1));
            const qint64 count = earlier.int64(2);
            withoutRate += earlier.real(0) == 0 ? count : 0;
            balance += (ForintValue(amount, earlier.real(0)) - amount) * count;
        }
    }
    if (othersToo) {
        RowCursor others(
            db,
            QStringLiteral("select datum,arfolyam,bevetel-kiadas,count(*) from penzmozgasok where "
                           "rontott is null and datum>=? and datum<=? and not ") +
                kWholeForints + QStringLiteral(" group by datum,arfolyam,bevetel-kiadas"),
            {start, end});
        while (others.next()) {
            const Money amount = Money::fromUnits(others.int64(2));
            const qint64 count = others.int64(3);
            withoutRate += others.real(1) == 0 ? count : 0;
            dayChange[start.daysTo(others.date(0))] += (ForintValue(amount, others.real(1)) - amount) * count;
        }
    }

    if (withoutRate > 0) {
        QSqlQuery missing =
            db.exec(QStringLiteral("select distinct p.megnevezes from penzmozgasok pm join penztarak p "
                                   "on p.id=pm.penztarid where pm.rontott is null and pm.arfolyam=0 "
                                   "and pm.datum<=? order by p.megnevezes"),
                    {end});
        while (missing.next()) {
            result.registersWithoutRate << missing.value(0).toString();
        }
        result.warning = MissingRateWarning(year, result.registersWithoutRate);
        return result;
    }

    // The company's forint balance before the year: the registers' opening forint values and
    // every earlier voucher at its own rate, rounded to whole forints.
    balance += Money::fromUnits(
        db.scalar(QStringLiteral("select cast(sum(nyitoegyenlegbase) as bigint) from penztarak"))
            .toLongLong());
    balance = RoundHalfAway(balance);

    if (!any) {
        result.warning = kNoDataForYear;
        return result;
    }

    Money monthSum;
    int days = 0;
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        balance += dayChange[start.daysTo(d)];
        monthSum += balance;
        ++days;
        if (d.day() == d.daysInMonth()) {
            result.months << MonthlyAverageRow{d.month(), DividedRounded(monthSum, days)};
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
