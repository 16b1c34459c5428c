/*
 * Checks the chart data built from the database against values computed in C++ from the same
 * voucher rows that the fixture inserts. The covered ground is sums and counts for every kind,
 * breakdown and number of compared years, balances against RegisterBalance, currency units and
 * conversion, the text, date and register filters, the quick filter mapping, labels, mark texts
 * and the tab-separated values table. Row describes one voucher. addRow inserts it and marks it
 * voided through SQL when asked, and expectedSeries recounts a year's series from the rows.
 * request fixes today at 2026-12-13, so the yearly breakdown's range never depends on the date the
 * tests run.
 */
#include "cashbookfixture.h"
#include "charts/chartdata.h"
#include "charts/quickfilter.h"
#include "registers/balances.h"
#include "registers/rates.h"

#include <QTest>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {

// A voucher of the fixture as the expected values are computed from it, without SQL.
struct Row {
    // Register id as returned by the fixture's addRegister.
    int reg;
    VoucherType type;
    QDate date;
    qint64 amount; // whole units
    // Voided rows are inserted like the others but marked afterwards, and the expected values skip
    // them.
    bool voided = false;
};

// Maps a date to the point's x value in the same numbering the chart data uses. For example, a
// date in month 5 lands in quarter (5 - 1) / 3 + 1 = 2, and December in quarter 4.
int expectedX(ChartBreakdown b, const QDate& date)
{
    switch (b) {
    case ChartBreakdown::Weekday:
        return date.dayOfWeek() + 1; // Monday 2 … Sunday 8
    case ChartBreakdown::DayOfMonth:
        return date.day();
    case ChartBreakdown::Month:
        return date.month();
    case ChartBreakdown::Quarter:
        return (date.month() - 1) / 3 + 1;
    case ChartBreakdown::Year:
        return date.year();
    }
    // Reached only for a value outside the enum's cases.
    return 0;
}

// X value -> value of one year's series, walking the rows one by one.
QMap<int, qint64> expectedSeries(const QList<Row>& rows, ChartKind kind, ChartBreakdown b, int year)
{
    // Every fixed x starts at zero, so weekdays or months without vouchers appear as 0. The whole
    // maps are compared, so the built series must carry those zero points too.
    QMap<int, qint64> values;
    for (int x : ChartFixedXRange(b)) {
        values[x] = 0;
    }
    // Without a voucher type the kind covers receipts and payments alike, and no row is skipped
    // for its type.
    const std::optional<VoucherType> type = ChartVoucherType(kind);
    for (const Row& r : rows) {
        // Voided rows never count. The yearly breakdown spans every year of the rows, so only the
        // other breakdowns keep to the series' own year.
        if (r.voided || (type && r.type != *type) || (b != ChartBreakdown::Year && r.date.year() != year)) {
            continue;
        }
        // Receipts add and payments subtract. A payment-only kind flips the sign back, so a
        // payment of 250 gives -250 × -1 = 250, while turnover in March 2023 gives 1000 - 250 =
        // 750. Count kinds add 1 per voucher whatever the amount. An empty optional never equals
        // Payment, so turnover keeps the signed amount.
        const qint64 signedAmount = r.type == VoucherType::Receipt ? r.amount : -r.amount;
        values[expectedX(b, r.date)] +=
            IsCountKind(kind) ? 1 : signedAmount * (type == VoucherType::Payment ? -1 : 1);
    }
    return values;
}

// x to value. If two points shared an x, the later one would win.
QMap<int, qint64> seriesValues(const ChartSeries& s)
{
    QMap<int, qint64> values;
    for (const ChartPoint& p : s.points) {
        values[p.x] = p.value;
    }
    return values;
}

// -1 marks a missing point, so a genuine zero value is not mistaken for an absent one.
qint64 valueAt(const ChartSeries& s, int x)
{
    return seriesValues(s).value(x, -1);
}

// Returns the new id, so callers can set further columns of the voucher with SQL.
qint64 addRow(CashbookFixture& f, const Row& r)
{
    const qint64 id = f.insertRawVoucher(r.reg, r.type, r.date, 1, ft(r.amount));
    if (r.voided) {
        // Voiding is done by updating the inserted row directly.
        f.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {id});
    }
    return id;
}

ChartRequest request(ChartKind kind, ChartBreakdown b, int year, int compared = 0)
{
    ChartRequest r;
    r.kind = kind;
    r.breakdown = b;
    r.year = year;
    r.comparedYears = compared;
    // A fixed today keeps the yearly range and the current year the same on every run.
    r.today = d(2026, 12, 13);
    return r;
}

} // namespace

class TestChartData : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every voucher measure by every breakdown, with and without earlier years, against the
    // rows counted one by one: weekdays Monday to Sunday with zeros, the leap day under day 29,
    // a voided voucher left out, every year of the vouchers under "Éves".
    void everyMeasureAndBreakdown_data() { test::addEngineRows(); }
    void everyMeasureAndBreakdown()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister();
        // The rows span 2023 to 2026, so with three compared years every series has data. The
        // repeated Monday voucher checks that two identical vouchers both count.
        const QList<Row> rows{
            {reg, VoucherType::Receipt, d(2023, 3, 5), 1000},      // Sunday
            {reg, VoucherType::Payment, d(2023, 3, 29), 250},      // Wednesday
            {reg, VoucherType::Receipt, d(2024, 2, 29), 700},      // the leap day, a Thursday
            {reg, VoucherType::Receipt, d(2024, 12, 31), 40},      // Tuesday
            {reg, VoucherType::Payment, d(2024, 7, 6), 90},        // Saturday
            {reg, VoucherType::Receipt, d(2025, 1, 6), 5000},      // Monday
            {reg, VoucherType::Receipt, d(2025, 1, 6), 5000},      // the same day and amount again
            {reg, VoucherType::Payment, d(2025, 5, 31), 1200},     // Saturday
            {reg, VoucherType::Payment, d(2025, 9, 30), 333},      // Tuesday
            {reg, VoucherType::Receipt, d(2025, 10, 1), 77, true}, // voided
            {reg, VoucherType::Receipt, d(2026, 3, 1), 20000},     // Sunday
            {reg, VoucherType::Payment, d(2026, 3, 2), 4321},      // Monday
        };
        for (const Row& r : rows) {
            addRow(f, r);
        }
        for (ChartKind kind : AllChartKinds()) {
            // expectedSeries cannot compute running balances; those are checked in balances().
            if (kind == ChartKind::Balances) {
                continue;
            }
            for (ChartBreakdown b : ChartBreakdownsFor(kind)) {
                for (int compared = 0; compared <= 3; ++compared) {
                    const ChartData data = BuildChartData(f.db(), request(kind, b, 2026, compared));
                    // The yearly breakdown ignores the comparison and gives one series. Any other
                    // gives the requested year plus compared earlier years, e.g. 4 series for
                    // compared 3.
                    const int expectedSeriesCount = b == ChartBreakdown::Year ? 1 : compared + 1;
                    const QString where = ChartKindName(kind) + QLatin1Char('/') + ChartBreakdownName(b) +
                                          QStringLiteral(" compared ") + QString::number(compared);
                    QVERIFY2(data.series.size() == expectedSeriesCount, qPrintable(where));
                    for (const ChartSeries& s : data.series) {
                        QVERIFY2(seriesValues(s) == expectedSeries(rows, kind, b, s.year),
                                 qPrintable(where + QStringLiteral(" year ") + QString::number(s.year)));
                        QCOMPARE(s.title, ChartSeriesTitle(s.year));
                    }
                    // The requested year is always the last series, so compared years come before
                    // it.
                    QCOMPARE(data.series.constLast().year, 2026);
                }
            }
        }
    }

    // Titles, axis titles and labels as the window shows them.
    void titlesAndLabels_data()
    {
        QTest::addColumn<ChartKind>("kind");
        QTest::addColumn<ChartBreakdown>("breakdown");
        QTest::addColumn<int>("compared");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("axis");
        QTest::addRow("monthly receipts")
            << ChartKind::Receipts << ChartBreakdown::Month << 0 << "Havi bevétel (2026)"
            << "Bevétel (Ft)";
        QTest::addRow("weekday payments, two earlier years") << ChartKind::Payments << ChartBreakdown::Weekday
                                                             << 2 << "Kiadás a hét napjai szerint (2024-2026)"
                                                             << "Kiadás (Ft)";
        QTest::addRow("days of the month, turnover") << ChartKind::Turnover << ChartBreakdown::DayOfMonth << 0
                                                     << "Forgalom a hónap napjai szerint (2026)"
                                                     << "Forgalom (Ft)";
        QTest::addRow("quarterly balances")
            << ChartKind::Balances << ChartBreakdown::Quarter << 1 << "Negyedéves egyenleg (2025-2026)"
            << "Egyenleg (Ft)";
        QTest::addRow("yearly turnover ignores the comparison")
            << ChartKind::Turnover << ChartBreakdown::Year << 3 << "Éves forgalom"
            << "Forgalom (Ft)";
        QTest::addRow("receipt count by month") << ChartKind::ReceiptCount << ChartBreakdown::Month << 0
                                                << "Bevételi bizonylatok darabszáma havi bontásban (2026)"
                                                << "Bizonylatok (db)";
        QTest::addRow("all vouchers by weekday") << ChartKind::Count << ChartBreakdown::Weekday << 0
                                                 << "Összes bizonylat darabszáma a hét napjai szerint (2026)"
                                                 << "Bizonylatok (db)";
        QTest::addRow("payment count by year") << ChartKind::PaymentCount << ChartBreakdown::Year << 0
                                               << "Kiadási bizonylatok darabszáma éves bontásban"
                                               << "Bizonylatok (db)";
    }
    void titlesAndLabels()
    {
        QFETCH(ChartKind, kind);
        QFETCH(ChartBreakdown, breakdown);
        QFETCH(int, compared);
        QFETCH(QString, title);
        QFETCH(QString, axis);
        // Titles depend only on the request, so one engine and no vouchers are enough.
        CashbookFixture f(DbEngine::Sqlite);
        const ChartData data = BuildChartData(f.db(), request(kind, breakdown, 2026, compared));
        QCOMPARE(data.title, title);
        QCOMPARE(data.axisTitle, axis);
        // No filter was set, so the data must not report itself as filtered.
        QVERIFY(!data.filtered());
    }

    void xLabels()
    {
        // Weekday x values follow the same Monday 2 to Sunday 8 numbering as expectedX.
        QCOMPARE(ChartXLabel(ChartBreakdown::Weekday, 2), QStringLiteral("hétfő"));
        QCOMPARE(ChartXLabel(ChartBreakdown::Weekday, 8), QStringLiteral("vasárnap"));
        QCOMPARE(ChartXLabel(ChartBreakdown::DayOfMonth, 29), QStringLiteral("29. "));
        QCOMPARE(ChartXLabel(ChartBreakdown::Month, 3), QStringLiteral("márc."));
        QCOMPARE(ChartXLabel(ChartBreakdown::Month, 9), QStringLiteral("szept."));
        QCOMPARE(ChartXLabel(ChartBreakdown::Quarter, 1), QStringLiteral("1. negyedév"));
        QCOMPARE(ChartXLabel(ChartBreakdown::Year, 2025), QStringLiteral("2025. "));
    }

    // Monthly, quarterly and yearly balances: the opening balance plus every valid voucher up
    // to the point's day, as RegisterBalance gives it, in journal and in main-window mode.
    void balances_data() { test::addEngineRows(); }
    void balances()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.opening = ft(500);
        // Worked balances: opening 500; after the May 2024 receipt 1500; after the January 2025
        // payment 1200; after the February receipt 1280. The voided 9000 is ignored, and the
        // November payment of 45 leaves 1235.
        const int reg = f.addRegister(setup);
        for (const Row& r : QList<Row>{{reg, VoucherType::Receipt, d(2024, 5, 10), 1000},
                                       {reg, VoucherType::Payment, d(2025, 1, 31), 300},
                                       {reg, VoucherType::Receipt, d(2025, 2, 1), 80},
                                       {reg, VoucherType::Receipt, d(2025, 6, 30), 9000, true},
                                       {reg, VoucherType::Payment, d(2025, 11, 15), 45}}) {
            addRow(f, r);
        }
        // With a single register, the journal of that register and the main window (0) must give
        // the same balances.
        for (int journalRegister : {reg, 0}) {
            ChartRequest monthly = request(ChartKind::Balances, ChartBreakdown::Month, 2025, 1);
            monthly.journalRegisterId = journalRegister;
            const ChartData m = BuildChartData(f.db(), monthly);
            // One compared year gives a 2024 series and a 2025 series, the latter last with twelve
            // monthly points.
            QCOMPARE(m.series.size(), 2);
            QCOMPARE(m.series.constLast().points.size(), 12);
            for (int month = 1; month <= 12; ++month) {
                // The month's last day is the first of the next month minus one day, e.g. month 2
                // gives 2025-02-28.
                const QDate last = QDate(2025, month, 1).addMonths(1).addDays(-1);
                QCOMPARE(valueAt(m.series.constLast(), month),
                         RegisterBalance(f.db(), reg, last).units() / 10000);
            }
            QCOMPARE(valueAt(m.series.constFirst(), 4), 500); // 2024: the opening balance until May
            QCOMPARE(valueAt(m.series.constFirst(), 5), 1500);

            ChartRequest quarterly = request(ChartKind::Balances, ChartBreakdown::Quarter, 2025);
            quarterly.journalRegisterId = journalRegister;
            const ChartSeries q = BuildChartData(f.db(), quarterly).series.constLast();
            // Quarter ends: March, June and September all hold 1280, because the June voucher is
            // voided. December holds 1235.
            QCOMPARE(seriesValues(q), (QMap<int, qint64>{{1, 1280}, {2, 1280}, {3, 1280}, {4, 1235}}));

            // One point per year from the first voucher's year to this year.
            ChartRequest yearly = request(ChartKind::Balances, ChartBreakdown::Year, 2025);
            yearly.journalRegisterId = journalRegister;
            const ChartSeries y = BuildChartData(f.db(), yearly).series.constLast();
            // today is in 2026, so the range runs to 2026 and carries the 2025 balance on.
            QCOMPARE(seriesValues(y), (QMap<int, qint64>{{2024, 1500}, {2025, 1235}, {2026, 1235}}));
        }
    }

    // Units and conversion: forint alone or one foreign register keep their currency; any mix
    // is converted into forints at each voucher's own rate, each voucher rounded on its own.
    void currencies_data()
    {
        // Traced values: a receipt of 10.50 kept in its own currency rounds to 11. At 400.5 it
        // becomes 4205.25 Ft, rounded to 4205. Mixing a forint and a euro register gives 11 + 4205
        // = 4216. Two euro registers give 4205 + 4205 = 8410, each voucher rounded before adding.
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QStringList>("currencies"); // of the registers, each with one receipt
        QTest::addColumn<QString>("unit");
        QTest::addColumn<qint64>("value");
        // Each register gets a receipt of 10.50 at the rate 400.5 (4205.25 Ft -> 4205).
        const QList<std::tuple<const char*, QStringList, QString, qint64>> cases{
            {"forint alone", {"HUF"}, "HUF", 11},
            {"one euro register", {"EUR"}, "EUR", 11},
            {"forint and euro", {"HUF", "EUR"}, "HUF", 11 + 4205},
            {"two euro registers", {"EUR", "EUR"}, "Ft", 4205 * 2},
        };
        for (const char* engine : {"sqlite", "postgres"}) {
            for (const auto& [name, currencies, unit, value] : cases) {
                QTest::addRow("%s: %s", engine, name)
                    << (qstrcmp(engine, "sqlite") == 0 ? DbEngine::Sqlite : DbEngine::Postgres) << currencies
                    << unit << value;
            }
        }
    }
    void currencies()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QStringList, currencies);
        QFETCH(QString, unit);
        QFETCH(qint64, value);
        CashbookFixture f(e);
        // The seeded register would count as a forint register: not in this company.
        f.db().exec(QStringLiteral("delete from penztarak"));
        int n = 0;
        for (const QString& currency : currencies) {
            RegisterSetup setup;
            setup.name = QStringLiteral("Pénztár %1").arg(++n);
            setup.currency = currency;
            // Two decimals make the 105000 units a receipt of 10.50.
            setup.decimals = 2;
            const int reg = f.addRegister(setup);
            const qint64 id =
                f.insertRawVoucher(reg, VoucherType::Receipt, d(2026, 4, 7), 1, Money::fromUnits(105000));
            f.db().exec(QStringLiteral("update penzmozgasok set arfolyam=? where id=?"),
                        {IsBaseCurrency(currency) ? 1.0 : 400.5, id});
        }
        const ChartData data =
            BuildChartData(f.db(), request(ChartKind::Receipts, ChartBreakdown::Month, 2026));
        QCOMPARE(data.unit, unit);
        // The axis title carries the same unit that the data reports.
        QCOMPARE(data.axisTitle, QStringLiteral("Bevétel (") + unit + QLatin1Char(')'));
        // The vouchers are dated in April, so they land on month x 4.
        QCOMPARE(valueAt(data.series.constLast(), 4), value);
    }

    // Voucher number, title and text count only the matching item lines; a register denied
    // to the user is left out and says so in the description.
    void filters_data() { test::addEngineRows(); }
    void filters()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister();
        RegisterSetup second;
        second.name = QStringLiteral("Második");
        const int other = f.addRegister(second);
        // This voucher of 150 splits into a 100 line and a 50 line with different titles and
        // carries a partner name.
        const qint64 mixed = addRow(f, {reg, VoucherType::Receipt, d(2026, 2, 3), 150});
        f.db().exec(QStringLiteral("update penzmozgasok set jogcim1='Bérleti díj',osszeg1=?,jogcim2='Posta',"
                                   "osszeg2=?,ugyfelnev='Kovács Béla' where id=?"),
                    {qint64(ft(100).units()), qint64(ft(50).units()), mixed});
        // Two equal lines both count.
        const qint64 twice = addRow(f, {reg, VoucherType::Receipt, d(2026, 2, 10), 60});
        f.db().exec(
            QStringLiteral("update penzmozgasok set jogcim1='Bérleti díj',osszeg1=?,jogcim2='Bérleti díj',"
                           "osszeg2=?,bizonylatszam2='SZ-1' where id=?"),
            {qint64(ft(30).units()), qint64(ft(30).units()), twice});
        // The second register's 9000 shows whether a filter or a denial leaves that register in or
        // out.
        addRow(f, {other, VoucherType::Receipt, d(2026, 2, 11), 9000});

        ChartRequest byTitle = request(ChartKind::Receipts, ChartBreakdown::Month, 2026);
        byTitle.filter.texts.title.text = QStringLiteral("bérleti DÍJ");
        ChartData data = BuildChartData(f.db(), byTitle);
        // The title match ignores case. It takes the 100 line of the first voucher and both 30
        // lines of the second: 100 + 30 + 30 = 160. The 50 line and the other register's voucher
        // are left out.
        QCOMPARE(valueAt(data.series.constLast(), 2), 160);
        QVERIFY(data.filtered());
        QCOMPARE(data.description, QStringList{QStringLiteral("a jogcím: \"bérleti DÍJ\" .")});
        QCOMPARE(data.title, QStringLiteral("Havi bevétel (2026)\na jogcím: \"bérleti DÍJ\""));

        // A count counts vouchers with any matching line.
        byTitle.kind = ChartKind::ReceiptCount;
        // Counting gives 2, the two vouchers with a matching line, not the 3 matching lines.
        QCOMPARE(valueAt(BuildChartData(f.db(), byTitle).series.constLast(), 2), 2);

        ChartRequest byTitleStart = request(ChartKind::Turnover, ChartBreakdown::Quarter, 2026);
        byTitleStart.filter.texts.title.text = QStringLiteral("pos");
        byTitleStart.filter.texts.title.mode = TextMatch::StartsWith;
        // Only the 50 line starts with the text. It falls in February, so in quarter 1.
        QCOMPARE(valueAt(BuildChartData(f.db(), byTitleStart).series.constLast(), 1), 50);

        ChartRequest byPartner = request(ChartKind::Receipts, ChartBreakdown::Month, 2026);
        byPartner.filter.texts.partner.text = QStringLiteral("kovács");
        byPartner.filter.texts.partner.mode = TextMatch::Contains;
        // The partner is set on the first voucher only, and a partner match counts its whole 150.
        QCOMPARE(valueAt(BuildChartData(f.db(), byPartner).series.constLast(), 2), 150);

        ChartRequest byDate = request(ChartKind::Receipts, ChartBreakdown::Month, 2026);
        byDate.filter.from = d(2026, 2, 4);
        byDate.filter.to = d(2026, 2, 10);
        // The 4th-to-10th range leaves out the 3 February and 11 February vouchers, so only the 60
        // voucher remains.
        QCOMPARE(valueAt(BuildChartData(f.db(), byDate).series.constLast(), 2), 60);

        ChartRequest denied = request(ChartKind::Receipts, ChartBreakdown::Month, 2026);
        denied.deniedRegisterIds = {other};
        data = BuildChartData(f.db(), denied);
        // Without the denied register, February holds 150 + 60 = 210.
        QCOMPARE(valueAt(data.series.constLast(), 2), 210);
        QCOMPARE(data.description, QStringList{QStringLiteral("csak a kezelésre jogosult pénztárak.")});
        denied.kind = ChartKind::Balances;
        // Balances leave the denied register out too, giving the same 210 for February.
        QCOMPARE(valueAt(BuildChartData(f.db(), denied).series.constLast(), 2), 210);

        ChartRequest checked = request(ChartKind::Receipts, ChartBreakdown::Month, 2026);
        checked.filter.registers = {{QString::number(other), QStringLiteral("Második"), true}};
        // Checking only the second register keeps just its 9000.
        QCOMPARE(valueAt(BuildChartData(f.db(), checked).series.constLast(), 2), 9000);

        ChartRequest journal = request(ChartKind::Count, ChartBreakdown::Year, 2026);
        journal.journalRegisterId = other;
        // In journal mode only that register's single 2026 voucher is counted.
        QCOMPARE(seriesValues(BuildChartData(f.db(), journal).series.constLast()),
                 (QMap<int, qint64>{{2026, 1}}));
    }

    // The quick filter's list follows the kind's voucher type; its choice becomes an exact
    // criterion of its type, and the filter dialog's criterion picks it back only when exact.
    void quickFilter()
    {
        CashbookFixture f(DbEngine::Sqlite);
        // The title table is emptied, so the lists hold only the three titles inserted below.
        f.db().exec(QStringLiteral("delete from jogcim"));
        for (const auto& [type, name] :
             QList<std::pair<QString, QString>>{{"B", "Bevét"}, {"K", "Kiadás"}, {"M", "Kölcsön"}}) {
            f.db().exec(QStringLiteral("insert into jogcim (tipus,megnevezes) values (?,?)"), {type, name});
        }
        // The receipt kind lists the first and third titles, the payment count kind the second and
        // third, and turnover lists all three.
        QCOMPARE(QuickFilterNames(f.db(), QuickFilterType::Title, ChartKind::Receipts),
                 (QStringList{QStringLiteral("Bevét"), QStringLiteral("Kölcsön")}));
        QCOMPARE(QuickFilterNames(f.db(), QuickFilterType::Title, ChartKind::PaymentCount),
                 (QStringList{QStringLiteral("Kiadás"), QStringLiteral("Kölcsön")}));
        QCOMPARE(QuickFilterNames(f.db(), QuickFilterType::Title, ChartKind::Turnover).size(), 3);

        ChartFilter filter;
        ApplyQuickFilter(filter, QuickFilterType::Title, QStringLiteral("Kölcsön"));
        QCOMPARE(filter.texts.title.text, QStringLiteral("Kölcsön"));
        QCOMPARE(filter.texts.title.mode, TextMatch::Equals);
        const QStringList names{QStringLiteral("Bevét"), QStringLiteral("Kölcsön")};
        QCOMPARE(QuickFilterChoice(filter, QuickFilterType::Title, names), QStringLiteral("Kölcsön"));
        filter.texts.title.text = QStringLiteral("KÖLCSÖN");
        // The match ignores case, and the choice is returned in the list's own spelling.
        QCOMPARE(QuickFilterChoice(filter, QuickFilterType::Title, names), QStringLiteral("Kölcsön"));
        filter.texts.title.mode = TextMatch::Contains; // another mode empties the quick filter
        QCOMPARE(QuickFilterChoice(filter, QuickFilterType::Title, names), QString());
        filter.texts.title.mode = TextMatch::Equals;
        filter.texts.title.text = QStringLiteral("Kölcsö"); // a text not in the list too
        QCOMPARE(QuickFilterChoice(filter, QuickFilterType::Title, names), QString());
        // Clearing the quick filter empties the text and sets the mode to StartsWith.
        ApplyQuickFilter(filter, QuickFilterType::Title, QString());
        QCOMPARE(filter.texts.title.text, QString());
        QCOMPARE(filter.texts.title.mode, TextMatch::StartsWith);
        // A partner choice sets only the partner text, and the title stays empty.
        ApplyQuickFilter(filter, QuickFilterType::Partner, QStringLiteral("Kovács"));
        QCOMPARE(filter.texts.partner.text, QStringLiteral("Kovács"));
        QCOMPARE(filter.texts.title.text, QString());
    }

    void markTexts()
    {
        // Thousands are grouped with spaces.
        QCOMPARE(ChartMarkText(1234567, 0, false), QStringLiteral("1 234 567"));
        QCOMPARE(ChartMarkText(-45, 0, false), QStringLiteral("-45"));
        // In percent mode the first value is taken of the second: 1 of 8 gives 12,5 %, with one
        // decimal and a comma.
        QCOMPARE(ChartMarkText(1, 8, true), QStringLiteral("12,5 %"));
        // A zero total gives 0,0 % rather than a division by zero.
        QCOMPARE(ChartMarkText(5, 0, true), QStringLiteral("0,0 %"));
    }

    void valuesTable()
    {
        ChartData data;
        data.xCaption = QStringLiteral("Negyedéves");
        for (int year : {2025, 2026}) {
            ChartSeries s;
            s.year = year;
            s.title = ChartSeriesTitle(year);
            for (int x = 1; x <= 4; ++x) {
                // Values are (year - 2024) × x, so the 2025 column reads 1 to 4 and the 2026
                // column 2 to 8.
                s.points << ChartPoint{x, qint64(year - 2024) * x, ChartXLabel(ChartBreakdown::Quarter, x)};
            }
            data.series << s;
        }
        // The header is the x caption, then each series title. Each row is the x label, then the
        // values, all tab-separated, with no newline after the last row.
        QCOMPARE(ChartValuesTable(data), QStringLiteral("Negyedéves\t2025. év\t2026. év\n"
                                                        "1. negyedév\t1\t2\n"
                                                        "2. negyedév\t2\t4\n"
                                                        "3. negyedév\t3\t6\n"
                                                        "4. negyedév\t4\t8"));
    }
};

QTEST_GUILESS_MAIN(TestChartData)
#include "tst_chartdata.moc"
