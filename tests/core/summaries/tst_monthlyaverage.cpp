#include "summaries/monthlyaverage.h"
#include "summaryfixture.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;
using test::SummaryFixture;

namespace {
// Each day's closing balance of the whole company in forints, walked the plain way: every
// valid voucher up to that day at its own rate, on top of the opening forint values.
QList<Money> plainMonthlyAverages(const SummaryFixture& f, int year)
{
    QList<Money> months;
    Money opening;
    for (const SummaryFixture::Register& r : f.registers) {
        opening += r.openingBase;
    }
    qint64 sum = 0;
    int days = 0;
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
        Money balance = opening;
        for (const SummaryFixture::Entry& v : f.entries) {
            if (!v.voided && v.date <= day) {
                balance += SummaryFixture::forintValue(v);
            }
        }
        sum += balance.units();
        ++days;
        if (day.day() == day.daysInMonth()) {
            months << Money::fromUnits(std::llround(double(sum) / days));
            sum = 0;
            days = 0;
        }
    }
    return months;
}
} // namespace

// The monthly averages of the daily closing balances of a year, against a plain day-by-day
// walk of the fixture's vouchers.
class TestMonthlyAverage : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void agreesWithPlainWalk_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<int>("year");
        for (const char* engine : {"sqlite", "postgres"}) {
            // 2024: a leap year whose first voucher comes on 15 March; 2025 starts from 2024's end.
            for (int year : {2024, 2025}) {
                QTest::addRow("%s: %d", engine, year)
                    << (qstrcmp(engine, "sqlite") == 0 ? DbEngine::Sqlite : DbEngine::Postgres) << year;
            }
        }
    }
    void agreesWithPlainWalk()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(int, year);
        SummaryFixture f(e);
        const MonthlyAverage result = ComputeMonthlyAverage(f.db(), year);
        QVERIFY2(result.warning.isEmpty(), qPrintable(result.warning));
        const QList<Money> expected = plainMonthlyAverages(f, year);
        QCOMPARE(result.months.size(), 12);
        for (int m = 0; m < 12; ++m) {
            QCOMPARE(result.months[m].month, m + 1);
            QCOMPARE(result.months[m].average, expected[m]);
        }
        if (year == 2024) {
            // Before the first voucher every day carries the opening forint values.
            QCOMPARE(result.months[0].average, ft(50000 + 39000 + 1000 + 70000 + 3500));
            QCOMPARE(result.months[1].average, result.months[0].average);
        }
    }

    // February of a leap year has 29 days: a voucher on its last day weighs 1/29. A forint
    // amount with fillér counts rounded to whole forints, in its year and in later openings.
    void leapFebruary_data() { test::addEngineRows(); }
    void leapFebruary()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::CashbookFixture f(e);
        f.db().exec(QStringLiteral("delete from penztarak"));
        test::RegisterSetup s;
        s.decimals = 2;
        const int reg = f.addRegister(s);
        f.saveVoucher(reg, VoucherType::Receipt, d(2028, 2, 29), ft(2900));
        f.saveVoucher(reg, VoucherType::Receipt, d(2028, 4, 1), Money::fromUnits(1005000)); // 100.50 Ft
        f.saveVoucher(reg, VoucherType::Receipt, d(2029, 12, 31), ft(31));
        MonthlyAverage result = ComputeMonthlyAverage(f.db(), 2028);
        QCOMPARE(result.months.value(1).average, ft(100));
        QCOMPARE(result.months.value(2).average, ft(2900));
        QCOMPARE(result.months.value(3).average, ft(3001));
        QCOMPARE(ComputeMonthlyAverage(f.db(), 2029).months.value(11).average, ft(3002));
        QCOMPARE(MonthlyAverageLines(result).value(2), QStringLiteral("2028. február\t100 Ft"));
        QCOMPARE(MonthlyAverageLines(result).value(0), QStringLiteral("Hónap\tÁtlag napi záró egyenleg"));
    }

    // A valid voucher without a rate up to the end of the year blocks the report and names its
    // register; a voided one does not; a year without vouchers has nothing to show.
    void refusals_data() { test::addEngineRows(); }
    void refusals()
    {
        KASSZEL_FETCH_ENGINE(e);
        SummaryFixture f(e);
        QCOMPARE(MonthlyAverageYears(f.db(), 2026), (QList<int>{2024, 2025}));
        QCOMPARE(ComputeMonthlyAverage(f.db(), 2023).warning, kNoDataForYear);

        const int voided = f.add(f.franc, VoucherType::Receipt, d(2024, 5, 5), Money::fromWhole(5), 0.0,
                                 QStringLiteral("X"));
        f.voidEntry(voided);
        QVERIFY(ComputeMonthlyAverage(f.db(), 2024).warning.isEmpty());

        f.add(f.euro, VoucherType::Receipt, d(2025, 3, 3), Money::fromWhole(5), 0.0, QStringLiteral("X"));
        QVERIFY(ComputeMonthlyAverage(f.db(), 2024).warning.isEmpty()); // after the year's end
        MonthlyAverage r = ComputeMonthlyAverage(f.db(), 2025);
        QCOMPARE(r.registersWithoutRate, QStringList{"Euró"});
        QCOMPARE(r.warning,
                 QStringLiteral("Az alábbi valutás pénztárban 2025, illetve azelőtti időszakban egy vagy "
                                "több tételhez nem lett árfolyam megadva!\r\rEuró\r"));
        QVERIFY(r.months.isEmpty());

        f.add(f.franc, VoucherType::Receipt, d(2025, 3, 3), Money::fromWhole(5), 0.0, QStringLiteral("X"));
        r = ComputeMonthlyAverage(f.db(), 2025);
        QCOMPARE(r.registersWithoutRate, (QStringList{"Euró", "Frank"}));
        QVERIFY(r.warning.startsWith(QStringLiteral("Az alábbi valutás pénztárakban 2025,")));

        test::CashbookFixture empty(e);
        QCOMPARE(MonthlyAverageYears(empty.db(), 2026), QList<int>{2026});
    }
};

QTEST_GUILESS_MAIN(TestMonthlyAverage)
#include "tst_monthlyaverage.moc"
