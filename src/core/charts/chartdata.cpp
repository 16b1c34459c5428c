/*
 * Turns a chart request into yearly series of points over the cash movements (penzmozgasok) and
 * registers (penztarak). BuildChartData normalises the request, picks the covered registers and
 * the unit, builds the shared SQL conditions once, then asks voucherSeries or balanceSeries for
 * each year from the first compared year to the requested one. Voucher series are grouped by X
 * value in SQL, read either from whole vouchers or from one row per item line. Balance series sum
 * each register's movements up to each point's date and add its opening balance. ChartMarkText and
 * ChartValuesTable turn finished data into mark texts and a tab-separated table.
 */
#include "chartdata.h"

#include "common/amountformat.h"
#include "common/hungarianformat.h"
#include "common/money.h"
#include "db/database.h"
#include "registers/rates.h"

#include <QMap>
#include <map>

namespace kasszel {

// The dates and text criteria are always reset; the register and currency ticks are cleared only
// when clearChecks is set, otherwise the group selections stay.
void ChartFilter::clear(bool clearChecks)
{
    from = QDate();
    to = QDate();
    texts = VoucherTextCriteria();
    if (clearChecks) {
        for (FilterGroupEntry& e : registers) {
            e.checked = false;
        }
        for (FilterGroupEntry& e : currencies) {
            e.checked = false;
        }
    }
}

namespace {

const QString kDateLabel = QStringLiteral("a dátum");
const QString kCurrencyLabel = QStringLiteral("a pénztár pénzneme");
// The null branch is needed because a null rontott makes the comparison null, which would drop a
// voucher that was never voided.
const QString kValidOnly = QStringLiteral(" AND (sz.rontott<>'T' or sz.rontott is null)");

// SQLite gets strftime format codes, any other engine extract fields; for example ("%m", "month")
// on SQLite gives cast(strftime('%m',sz.datum) as integer).
QString datePart(DbEngine engine, const char* sqlitePart, const char* postgresPart, const QString& column)
{
    if (engine == DbEngine::Sqlite) {
        return QStringLiteral("cast(strftime('%1',%2) as integer)").arg(QLatin1String(sqlitePart), column);
    }
    return QStringLiteral("cast(extract(%1 from %2) as integer)").arg(QLatin1String(postgresPart), column);
}

// The X value of a voucher: weekdays count from Sunday 1, and Sunday is moved to the end (8).
QString xExpression(DbEngine engine, ChartBreakdown breakdown)
{
    const QString column = QStringLiteral("sz.datum");
    switch (breakdown) {
    case ChartBreakdown::Weekday: {
        const QString dow = datePart(engine, "%w", "dow", column);
        // Both engines give Sunday 0 and Saturday 6, so Monday 1 becomes 2, Saturday 6 becomes 7
        // and Sunday 0 becomes 8, and the week runs 2 to 8.
        return QStringLiteral("case %1 when 0 then 8 else %1+1 end").arg(dow);
    }
    case ChartBreakdown::DayOfMonth:
        return datePart(engine, "%d", "day", column);
    case ChartBreakdown::Month:
        return datePart(engine, "%m", "month", column);
    case ChartBreakdown::Quarter:
        // Integer division groups the months by three: January to March give 1, and November gives
        // (11+2)/3 = 4.
        return QStringLiteral("(%1+2)/3").arg(datePart(engine, "%m", "month", column));
    case ChartBreakdown::Year:
        return datePart(engine, "%Y", "year", column);
    }
    return QString();
}

QString amountExpression(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Receipts:
        return QStringLiteral("sz.bevetel");
    case ChartKind::Payments:
        return QStringLiteral("sz.kiadas");
    // Every other kind, Turnover included, reads the net movement.
    default:
        return QStringLiteral("(sz.bevetel-sz.kiadas)");
    }
}

// Voucher number, title and text name item lines: with one of them given, only the matching
// lines' amounts count, so the amounts come from the item lines instead of the vouchers.
bool usesItemLines(const ChartRequest& r)
{
    // Count and balance kinds always read whole vouchers, even when an item-line text is given.
    const bool amountKind =
        r.kind == ChartKind::Receipts || r.kind == ChartKind::Payments || r.kind == ChartKind::Turnover;
    return amountKind && r.filter.texts.anyItemText();
}

// One row per item line with an amount. UNION ALL: two equal lines of a voucher both count.
QString itemLineSource()
{
    QStringList blocks;
    for (int n = 1; n <= 3; ++n) {
        // Line n's amount goes to bevetel on a 'B' voucher and to kiadas on a 'K' one, with 0 on
        // the other side, so amountExpression reads this source the same way as penzmozgasok;
        // lines with a zero amount are left out.
        blocks << QStringLiteral("select id,penztarid,arfolyam,tipus,datum,ugyfelnev,rontott,"
                                 "bizonylatszam%1 as bizonylatszam,jogcim%1 as jogcim,szoveg%1 as szoveg,"
                                 "(case when tipus='B' then osszeg%1 else 0 end) as bevetel,"
                                 "(case when tipus='K' then osszeg%1 else 0 end) as kiadas "
                                 "from penzmozgasok where osszeg%1<>0")
                      .arg(n);
    }
    // The union is parenthesised so that voucherSeries can alias it as sz in its from clause.
    return QLatin1Char('(') + blocks.join(QStringLiteral(" union all ")) + QLatin1Char(')');
}

// A covered register with its opening balance, the base its balance points start from.
struct RegisterRow {
    int id = 0;
    QString currency;
    Money opening;
};

// The registers a main-window chart covers: the filter's checks and the user's rights.
QList<RegisterRow> chartRegisters(Database& db, const ChartRequest& r)
{
    FilterSql f(db.engine());
    FilterGroup(f, r.filter.registers, kRegisterNameLabel, QStringLiteral("id"),
                [&r] { return r.deniedRegisterIds; });
    FilterGroup(f, r.filter.currencies, kCurrencyLabel, QStringLiteral("penznem"));
    // The order by currency, then id, decides which foreign currency chooseUnit meets first.
    QSqlQuery q = db.exec(QStringLiteral("select id,penznem,nyitoegyenleg from penztarak where id>0") +
                              f.sql() + QStringLiteral(" order by penznem,id"),
                          f.values);
    QList<RegisterRow> rows;
    while (q.next()) {
        rows << RegisterRow{q.value(0).toInt(), q.value(1).toString(),
                            Money::fromUnits(q.value(2).toLongLong())};
    }
    return rows;
}

// Forint alone or a single foreign register keep their own currency; any mix is converted
// into forints at each voucher's rate. The unit is the forint register's own currency text.
void chooseUnit(const QList<RegisterRow>& registers, ChartData& data)
{
    // Tracing the loop: EUR and USD registers make foreign EUR, the second non-forint register
    // sets forint to "Ft", so the unit is Ft and converted is true; a lone EUR register leaves
    // forint empty, so EUR stays unconverted; with no register, the unit is empty.
    QString forint;
    QString foreign;
    for (const RegisterRow& reg : registers) {
        if (IsBaseCurrency(reg.currency)) {
            forint = reg.currency;
        } else if (foreign.isEmpty()) {
            foreign = reg.currency;
        } else if (forint.isEmpty()) {
            forint = QStringLiteral("Ft");
        }
    }
    if (!forint.isEmpty()) {
        data.unit = forint;
        data.converted = !foreign.isEmpty();
    } else {
        data.unit = foreign;
        data.converted = false;
    }
}

// Only the first character is uppercased; an empty word is returned as it is.
QString capitalised(const QString& word)
{
    return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1);
}

// Count kinds start with the kind's caption and amount kinds with the measure word; the yearly
// title has no year bracket, since its single series spans every year.
QString chartTitle(const ChartRequest& r, const QString& yearLabel)
{
    const QString word = ChartMeasureWord(r.kind);
    const QString caption = ChartKindCaption(r.kind);
    const bool count = IsCountKind(r.kind);
    const QString bracket = QStringLiteral(" (") + yearLabel + QLatin1Char(')');
    switch (r.breakdown) {
    case ChartBreakdown::Weekday:
        return (count ? caption : capitalised(word)) + QStringLiteral(" a hét napjai szerint") + bracket;
    case ChartBreakdown::DayOfMonth:
        return (count ? caption : capitalised(word)) + QStringLiteral(" a hónap napjai szerint") + bracket;
    case ChartBreakdown::Month:
        return count ? caption + QStringLiteral(" havi bontásban") + bracket
                     : QStringLiteral("Havi ") + word + bracket;
    case ChartBreakdown::Quarter:
        return count ? caption + QStringLiteral(" negyedéves bontásban") + bracket
                     : QStringLiteral("Negyedéves ") + word + bracket;
    case ChartBreakdown::Year:
        return count ? caption + QStringLiteral(" éves bontásban") : QStringLiteral("Éves ") + word;
    }
    return QString();
}

// The conditions every series shares, with the filter's description.
FilterSql chartConditions(Database& db, const ChartRequest& r, bool itemLines, bool* needsRegisterJoin)
{
    FilterSql f(db.engine());
    *needsRegisterJoin = false;
    // A register's own chart is limited to that register and skips the register and currency
    // groups below.
    const bool journal = r.journalRegisterId > 0;
    if (journal) {
        f.lines << QStringLiteral(" AND (sz.penztarid=?)");
        f.values << r.journalRegisterId;
    }
    if (r.kind == ChartKind::Balances) {
        // The balance points cover only the filtered registers already: just the description.
        if (!journal) {
            FilterSql described(db.engine());
            FilterGroup(described, r.filter.registers, kRegisterNameLabel, QStringLiteral("id"),
                        [&r] { return r.deniedRegisterIds; });
            FilterGroup(described, r.filter.currencies, kCurrencyLabel, QStringLiteral("penznem"));
            f.description = described.description;
        }
        return f;
    }
    // Voided vouchers never count in a voucher series.
    f.lines << kValidOnly;
    // Kinds tied to one voucher type bind its letter as a parameter.
    if (const std::optional<VoucherType> type = ChartVoucherType(r.kind)) {
        f.lines << QStringLiteral(" AND sz.tipus=?");
        f.values << QString(VoucherTypeLetter(*type));
    }
    const ChartFilter& c = r.filter;
    FilterDateRange(f, c.from, c.to, kDateLabel, QStringLiteral("sz.datum"));
    // The item-line source has one set of text columns, while a whole voucher matches when any of
    // its three lines does.
    FilterVoucherTexts(f, c.texts, QStringLiteral("sz"),
                       itemLines ? ItemColumns::Single : ItemColumns::AnyOfThree);
    // Here the denied register ids are handed to the register group; the currency condition names
    // p.penznem, so its return value tells voucherSeries to join penztarak as p.
    if (!journal) {
        FilterGroup(f, c.registers, kRegisterNameLabel, QStringLiteral("sz.penztarid"),
                    [&r] { return r.deniedRegisterIds; });
        *needsRegisterJoin = FilterGroup(f, c.currencies, kCurrencyLabel, QStringLiteral("p.penznem"));
    }
    return f;
}

// X value -> value, with the breakdown's fixed positions present as zeros.
using SeriesValues = std::map<int, qint64>;

// Pre-filling keeps the breakdown's positions on the axis as zeros where no voucher falls.
SeriesValues withFixedRange(ChartBreakdown breakdown)
{
    SeriesValues values;
    for (int x : ChartFixedXRange(breakdown)) {
        values[x] = 0;
    }
    return values;
}

SeriesValues voucherSeries(Database& db, const ChartRequest& r, int year, const FilterSql& conditions,
                           bool itemLines, bool registerJoin, bool converted)
{
    const QString x = xExpression(db.engine(), r.breakdown);
    const bool count = IsCountKind(r.kind);
    QString sql = QStringLiteral("select ") + x;
    if (count) {
        sql += QStringLiteral(",count(sz.id)");
    } else {
        // Each voucher is rounded to whole units on its own (at its own rate when converted),
        // so equal amounts at equal rates are counted together.
        sql += (converted ? QStringLiteral(",sz.arfolyam,") : QStringLiteral(",1,")) +
               amountExpression(r.kind) + QStringLiteral(",count(*)");
    }
    sql += QStringLiteral(" from ") + (itemLines ? itemLineSource() : QStringLiteral("penzmozgasok")) +
           QStringLiteral(" sz");
    if (registerJoin) {
        sql += QStringLiteral(" join penztarak p on p.id=sz.penztarid");
    }
    sql += QStringLiteral(" where sz.id>0");
    QVariantList params;
    // The yearly breakdown spans all years in one series, so it gets no date window; the others
    // take 1 January to 31 December of the series' year.
    if (r.breakdown != ChartBreakdown::Year) {
        sql += QStringLiteral(" AND sz.datum between ? and ?");
        params << QDate(year, 1, 1) << QDate(year, 12, 31);
    }
    // Counts are grouped by X alone; amounts are grouped by X, rate (or the constant 1) and
    // amount, so the last column counts the vouchers sharing them.
    sql += conditions.sql() + (count ? QStringLiteral(" group by 1") : QStringLiteral(" group by 1,2,3"));
    // The window's two dates come first in the statement, so they must precede the conditions'
    // values in the parameter list.
    params << conditions.values;

    SeriesValues values = withFixedRange(r.breakdown);
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        const int xValue = q.value(0).toInt();
        if (count) {
            values[xValue] += q.value(1).toLongLong();
            continue;
        }
        // Each distinct amount is rounded once to whole units at its rate and then multiplied by
        // its voucher count; three vouchers of 10.40 at the same rate give 3 × 10 = 30, not 31.
        const double rate = converted ? q.value(1).toDouble() : 1.0;
        const Money each = ForintValue(Money::fromUnits(q.value(2).toLongLong()), rate, 0);
        values[xValue] += (each * q.value(3).toLongLong()).units() / Money::kScale;
    }
    return values;
}

// Any breakdown other than Quarter or Year uses the month number as X.
int balanceX(ChartBreakdown breakdown, const QDate& d)
{
    switch (breakdown) {
    case ChartBreakdown::Quarter:
        return (d.month() + 2) / 3;
    case ChartBreakdown::Year:
        return d.year();
    default:
        return d.month();
    }
}

// The dates a balance series has a point at.
QList<QDate> balanceDates(Database& db, const ChartRequest& r, int year, const QDate& today)
{
    QList<QDate> dates;
    if (r.breakdown == ChartBreakdown::Year) {
        // ChartYears never returns an empty list, so constFirst always has a year to start from.
        const int first = ChartYears(db, today).constFirst();
        for (int y = first; y <= today.year(); ++y) {
            dates << QDate(y, 12, 31);
        }
    } else {
        const int step = r.breakdown == ChartBreakdown::Quarter ? 3 : 1;
        for (int m = step; m <= 12; m += step) {
            // The first of the month plus one month minus one day is that month's last day; with
            // step 3 only months 3, 6, 9 and 12 are taken, the quarter ends.
            dates << QDate(year, m, 1).addMonths(1).addDays(-1);
        }
    }
    return dates;
}

// Balances at the end of each point's day, summed over the registers; converted balances are
// in forints at the rate of the point's day.
SeriesValues balanceSeries(Database& db, const ChartRequest& r, int year, const QList<RegisterRow>& registers,
                           bool converted, const QDate& today)
{
    const QList<QDate> dates = balanceDates(db, r, year, today);
    SeriesValues values;
    // Without registers the points are still laid out, all at zero.
    if (registers.isEmpty() || dates.isEmpty()) {
        for (const QDate& d : dates) {
            values[balanceX(r.breakdown, d)] = 0;
        }
        return values;
    }
    // One statement: each register's movements up to each point's day.
    QString sql = QStringLiteral("select penztarid");
    QVariantList params;
    for (const QDate& d : dates) {
        // One column per point date, each summing receipts minus payments up to that date; the
        // dates are bound in the same order as the columns.
        sql += QStringLiteral(",cast(sum(case when datum<=? then bevetel-kiadas else 0 end) as bigint)");
        params << d;
    }
    QStringList marks;
    for (const RegisterRow& reg : registers) {
        marks << QStringLiteral("?");
        params << reg.id;
    }
    sql += QStringLiteral(
               " from penzmozgasok where (rontott is null or rontott<>'T') and datum<=? and penztarid in (") +
           marks.join(QLatin1Char(',')) + QStringLiteral(") group by penztarid");
    // The datum<=? placeholder follows the select's date parameters and precedes the register ids,
    // so its value goes in at index dates.size(); the dates ascend, so the last one bounds the
    // scan.
    params.insert(dates.size(), dates.constLast());
    QMap<int, QList<qint64>> moved;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        // A register without any counted movement returns no row and gets no entry here.
        QList<qint64>& sums = moved[q.value(0).toInt()];
        for (int i = 0; i < dates.size(); ++i) {
            sums << q.value(i + 1).toLongLong();
        }
    }
    for (int i = 0; i < dates.size(); ++i) {
        qint64 total = 0;
        for (const RegisterRow& reg : registers) {
            const QList<qint64> sums = moved.value(reg.id);
            // A register with no entry keeps its opening balance at every point.
            const Money balance = reg.opening + Money::fromUnits(sums.isEmpty() ? 0 : sums.at(i));
            // Each point is converted at the rate of its own date, so an unchanged foreign balance
            // can still move in forints from point to point.
            const double rate = converted ? ExchangeRateFor(db, reg.currency, true, dates.at(i)) : 1.0;
            total += ForintValue(balance, rate, 0).units() / Money::kScale;
        }
        values[balanceX(r.breakdown, dates.at(i))] = total;
    }
    return values;
}

} // namespace

// Voided movements count too; with no movement at all the list holds the current year (today or
// the system date), so it is never empty.
QList<int> ChartYears(Database& db, const QDate& today)
{
    const QString year = db.isSqlite() ? QStringLiteral("cast(strftime('%Y',datum) as integer)")
                                       : QStringLiteral("cast(extract(year from datum) as integer)");
    QSqlQuery q =
        db.exec(QStringLiteral("select distinct ") + year + QStringLiteral(" from penzmozgasok order by 1"));
    QList<int> years;
    while (q.next()) {
        years << q.value(0).toInt();
    }
    if (years.isEmpty()) {
        years << (today.isValid() ? today : QDate::currentDate()).year();
    }
    return years;
}

ChartData BuildChartData(Database& db, const ChartRequest& request)
{
    ChartRequest r = request;
    // A yearly chart already covers every year, so it takes no compared years; the others compare
    // with at most 3 earlier years.
    if (r.breakdown == ChartBreakdown::Year) {
        r.comparedYears = 0;
    }
    r.comparedYears = std::clamp(r.comparedYears, 0, 3);
    // A breakdown the kind does not offer falls back to Month.
    if (!ChartBreakdownsFor(r.kind).contains(r.breakdown)) {
        r.breakdown = ChartBreakdown::Month;
    }
    const QDate today = r.today.isValid() ? r.today : QDate::currentDate();

    ChartData data;
    data.xCaption = ChartBreakdownCaption(r.breakdown);
    QList<RegisterRow> registers;
    // Counts are in pieces and need no register; a register's chart takes that register's currency
    // as the unit, left empty when no such register exists; the main window's chart picks the unit
    // from the covered registers.
    if (IsCountKind(r.kind)) {
        data.unit = QStringLiteral("db");
    } else if (r.journalRegisterId > 0) {
        QSqlQuery q = db.exec(QStringLiteral("select id,penznem,nyitoegyenleg from penztarak where id=?"),
                              {r.journalRegisterId});
        if (q.next()) {
            registers << RegisterRow{q.value(0).toInt(), q.value(1).toString(),
                                     Money::fromUnits(q.value(2).toLongLong())};
            data.unit = registers.constFirst().currency;
        }
    } else {
        registers = chartRegisters(db, r);
        chooseUnit(registers, data);
    }
    data.axisTitle = IsCountKind(r.kind) ? QStringLiteral("Bizonylatok (") + data.unit + QLatin1Char(')')
                                         : capitalised(ChartMeasureWord(r.kind)) + QStringLiteral(" (") +
                                               data.unit + QLatin1Char(')');

    const bool itemLines = usesItemLines(r);
    bool registerJoin = false;
    const FilterSql conditions = chartConditions(db, r, itemLines, &registerJoin);

    // For year Y with 2 compared years, the series are Y-2, Y-1 and Y, in that order.
    const int firstYear = r.year - r.comparedYears;
    for (int y = firstYear; y <= r.year; ++y) {
        const SeriesValues values =
            r.kind == ChartKind::Balances
                ? balanceSeries(db, r, y, registers, data.converted, today)
                : voucherSeries(db, r, y, conditions, itemLines, registerJoin, data.converted);
        ChartSeries series;
        series.year = y;
        series.title = ChartSeriesTitle(y);
        // std::map iteration gives the points in ascending X order.
        for (const auto& [x, value] : values) {
            series.points << ChartPoint{x, value, ChartXLabel(r.breakdown, x)};
        }
        data.series << series;
    }

    const QString yearLabel = firstYear == r.year
                                  ? QString::number(r.year)
                                  : QString::number(firstYear) + QLatin1Char('-') + QString::number(r.year);
    data.title = chartTitle(r, yearLabel);
    data.description = conditions.description;
    // The title takes the description with its trailing comma and spaces removed, before
    // FinishDescription changes the list itself.
    if (data.filtered()) {
        QString lines = data.description.join(QLatin1Char('\n'));
        lines.chop(1); // the last phrase's comma
        while (lines.endsWith(QLatin1Char(' '))) {
            lines.chop(1);
        }
        data.title += QLatin1Char('\n') + lines;
        FinishDescription(data.description);
    }
    return data;
}

// Either the value as a whole amount, or its share of the series total with one decimal in the
// Hungarian locale; a zero total shows a 0 share instead of dividing by zero.
QString ChartMarkText(qint64 value, qint64 seriesTotal, bool percent)
{
    if (!percent) {
        return FormatAmount(0, Money::fromWhole(value));
    }
    const double share = seriesTotal == 0 ? 0.0 : 100.0 * double(value) / double(seriesTotal);
    return HungarianLocale().toString(share, 'f', 1) + QStringLiteral(" %");
}

// The header holds the X caption and the series titles; then comes one row per X in ascending
// order, labelled from the first series that has that X, with 0 for any series without a point
// there.
QString ChartValuesTable(const ChartData& data)
{
    QStringList rows;
    QStringList header;
    for (const ChartSeries& s : data.series) {
        header << s.title;
    }
    rows << data.xCaption + QLatin1Char('\t') + header.join(QLatin1Char('\t'));
    // Every series of a chart has the same X values except yearly ones, which have one series.
    QList<int> xs;
    QMap<int, QString> labels;
    for (const ChartSeries& s : data.series) {
        for (const ChartPoint& p : s.points) {
            if (!labels.contains(p.x)) {
                labels.insert(p.x, p.label);
            }
        }
    }
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        QStringList row{it.value()};
        for (const ChartSeries& s : data.series) {
            qint64 value = 0;
            // A linear scan per cell, where the last point with that X wins.
            for (const ChartPoint& p : s.points) {
                if (p.x == it.key()) {
                    value = p.value;
                }
            }
            row << QString::number(value);
        }
        rows << row.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace kasszel
