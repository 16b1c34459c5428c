/*
 * Checks the summary printouts for balances, turnover and monthly averages by rendering each
 * report as plain text and comparing it with an expected file, and checks that row shading
 * restarts on every page. Small local helpers build rows, overviews and list options. The two
 * paginating helpers walk the pages from PaginateReport and take each band's first text as the
 * name of its row. The shading test builds a long turnover report, finds the first row of each
 * page, and from those rows works out which rows must be shaded, so it holds wherever the margins
 * make the pages break.
 */
#include "goldentext.h"
#include "print/report/reportpainter.h"
#include "print/summaries/summaryreports.h"

#include <QTest>

using namespace kasszel;

// Lets BalanceOverview be a column of the data-driven balances test.
Q_DECLARE_METATYPE(BalanceOverview)

namespace {
Money ft(qint64 whole)
{
    return Money::fromWhole(whole);
}

// The print time is fixed so the rendered header comes out the same on every run and still matches
// the expected files.
ListPrintOptions options(bool rules, bool shading, bool showDate = true)
{
    ListPrintOptions o;
    o.rules = rules;
    o.shading = shading;
    o.showDate = showDate;
    o.printedAt = QDateTime(QDate(2026, 3, 5), QTime(14, 30));
    o.header.line1 = QStringLiteral("Példa Kereskedelmi Kft.");
    o.header.line2 = QStringLiteral("1111 Budapest, Fő utca 1.");
    return o;
}

// The rate and its date stay absent unless they are given, as for the forint rows below.
BalanceRow balanceRow(int id, const QString& name, const QString& currency, Money balance, Money base,
                      std::optional<double> rate = std::nullopt, QDate rateDate = {})
{
    BalanceRow r;
    r.id = id;
    r.name = name;
    r.currency = currency;
    r.balance = balance;
    r.baseValue = base;
    r.rate = rate;
    r.rateDate = rateDate;
    return r;
}

// The cutoff is fixed, and the base total always sums every row's base value.
BalanceOverview overviewOf(QList<BalanceRow> rows, const QString& common, bool filtered)
{
    BalanceOverview o;
    o.cutoff = QDate(2026, 3, 5);
    o.rows = rows;
    o.commonCurrency = common;
    for (const BalanceRow& r : rows) {
        o.baseTotal += r.baseValue;
        // Balances in different currencies cannot be added, so the own total keeps its default
        // unless a common currency is given.
        if (!common.isEmpty()) {
            o.ownTotal += r.balance;
        }
    }
    o.filtered = filtered;
    // Only a filtered overview gets a description line.
    if (filtered) {
        o.description = {QStringLiteral("a pénztár pénzneme \"EUR\", \"Ft\".")};
    }
    return o;
}

// The names of the shaded rows of each page, as the preview and the printer shade them.
QList<QStringList> shadedRowsByPage(const ReportDocument& doc)
{
    QList<QStringList> shaded;
    for (const ReportPage& page : PaginateReport(doc)) {
        // A new RowShading for each page is what makes the count start again on every page, which
        // the test below requires.
        RowShading shading(doc);
        QStringList names;
        for (const PlacedBand& placed : page.bands) {
            const ReportBand band = doc.bandAt(placed.band);
            // next() is given every band placed on the page, in order, and answers whether that
            // band is shaded.
            if (shading.next(band)) {
                names << band.texts.first().text;
            }
        }
        shaded << names;
    }
    return shaded;
}

// The first row of every page, by the name in its first column.
QStringList firstRows(const ReportDocument& doc)
{
    QStringList names;
    for (const ReportPage& page : PaginateReport(doc)) {
        for (const PlacedBand& placed : page.bands) {
            const ReportBand band = doc.bandAt(placed.band);
            // Only list-row bands count, so headers above the first row are skipped. A page with
            // no row adds no name, so this list can be shorter than the list of pages.
            if (band.listRow) {
                names << band.texts.first().text;
                break;
            }
        }
    }
    return names;
}
} // namespace

// The printouts of the summaries as plain text against expected files, and the row shading
// that counts again on every page.
class TestSummaryReports : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void balances_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<BalanceOverview>("overview");
        // The euro row's balance is given in raw units and its base value in whole forints, with a
        // rate and a rate date. The forint rows need neither.
        const BalanceRow euro = balanceRow(2, QStringLiteral("Euró"), QStringLiteral("EUR"),
                                           Money::fromUnits(2034700), ft(81639), 401.2345, QDate(2026, 3, 4));
        const BalanceRow forint =
            balanceRow(1, QStringLiteral("Házipénztár"), QStringLiteral("Ft"), ft(64834), ft(64834));
        const BalanceRow shop =
            balanceRow(3, QStringLiteral("Bolt"), QStringLiteral("Ft"), ft(2500), ft(2500));
        // Mixed currencies get no common currency, and so no own total, and this overview is
        // marked as filtered.
        QTest::addRow("mixed currencies, filtered")
            << QStringLiteral("summary_balances_mixed") << overviewOf({euro, forint}, {}, true);
        QTest::addRow("one currency") << QStringLiteral("summary_balances_forint")
                                      << overviewOf({shop, forint}, QStringLiteral("Ft"), false);
    }
    void balances()
    {
        QFETCH(QString, name);
        QFETCH(BalanceOverview, overview);
        // The table is built first and then passed to the report builder together with the
        // overview it came from.
        const SummaryTable table = BalanceOverviewTable(overview);
        test::CompareGolden(BuildBalanceReport(overview, table, options(true, true)), name);
    }

    void turnover_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("common");
        QTest::addRow("one currency") << QStringLiteral("summary_turnover_forint") << true;
        QTest::addRow("mixed currencies") << QStringLiteral("summary_turnover_mixed") << false;
    }
    void turnover()
    {
        QFETCH(QString, name);
        QFETCH(bool, common);
        TurnoverSummary s;
        // The second row's currency depends on the common flag, giving either one currency or a
        // mix.
        s.rows = {{1, QStringLiteral("Házipénztár"), QStringLiteral("Ft"), ft(17334), ft(2500)},
                  {3, QStringLiteral("Bolt"), common ? QStringLiteral("Ft") : QStringLiteral("EUR"), ft(1500),
                   ft(0)}};
        s.filtered = true;
        s.description = {QStringLiteral("a dátum 2024.01.01. - 2024.12.31.,"),
                         QStringLiteral("a név tartalmazza: \"Kft\".")};
        // Totals are set only when there is one currency: receipts are 17 334 + 1 500 = 18 834 and
        // payments are 2 500 + 0 = 2 500.
        if (common) {
            s.commonCurrency = QStringLiteral("Ft");
            s.receiptsTotal = ft(18834);
            s.paymentsTotal = ft(2500);
        }
        // This printout has no rules, no shading and no print date.
        test::CompareGolden(BuildTurnoverReport(s, TurnoverSummaryTable(s), options(false, false, false)),
                            name);
    }

    void monthlyAverage()
    {
        MonthlyAverage m;
        m.year = 2024;
        for (int month = 1; month <= 12; ++month) {
            // Each month's amount grows by 12345678 units, so January holds 1634990000 + 12345678
            // = 1647335678 units.
            m.months << MonthlyAverageRow{month, Money::fromUnits(1634990000 + month * 12345678)};
        }
        test::CompareGolden(BuildMonthlyAverageReport(m, options(false, true)),
                            QStringLiteral("summary_monthly"));
    }

    // Every second row of a page is shaded, the count starting again on each page, also when the
    // preview lays the pages out again with other margins.
    void shadingCountsPerPage_data()
    {
        QTest::addColumn<QMarginsF>("margins");
        QTest::addRow("as built") << QMarginsF(10, 10, 10, 10);
        QTest::addRow("margins changed in the preview") << QMarginsF(10, 40, 10, 30);
    }
    void shadingCountsPerPage()
    {
        QFETCH(QMarginsF, margins);
        TurnoverSummary s;
        // There are 75 rows, with numbers padded to two digits, so the last two characters of a
        // name give its row number.
        for (int i = 1; i <= 75; ++i) {
            s.rows << TurnoverRow{i, QStringLiteral("Pénztár %1").arg(i, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Ft"), ft(i), ft(0)};
        }
        ReportDocument doc = BuildTurnoverReport(s, TurnoverSummaryTable(s), options(false, true));
        // The margins are changed after the report is built, as the preview does, and pagination
        // then uses the new margins.
        doc.page.margins = margins;
        const QStringList firsts = firstRows(doc);
        const QList<QStringList> shaded = shadedRowsByPage(doc);
        // The 75 rows must span at least two pages, or the restart of the count would not be
        // tested.
        QVERIFY(shaded.size() >= 2);
        int first = 1;
        for (int page = 0; page < shaded.size(); ++page) {
            if (page >= firsts.size()) { // a page with the summary alone
                QVERIFY(shaded[page].isEmpty());
                continue;
            }
            // The first row of the next page ends this page. The last page with rows ends after
            // row 75, hence 76.
            const int next = page + 1 < firsts.size() ? firsts[page + 1].right(2).toInt() : 76;
            QCOMPARE(firsts[page], QStringLiteral("Pénztár %1").arg(first, 2, 10, QLatin1Char('0')));
            QStringList expected;
            // Rows first + 1, first + 3 and so on are shaded. For a page that starts at row 31,
            // that means rows 32, 34 and so on, up to the row before the next page's first row.
            for (int row = first + 1; row < next; row += 2) {
                expected << QStringLiteral("Pénztár %1").arg(row, 2, 10, QLatin1Char('0'));
            }
            QCOMPARE(shaded[page], expected);
            first = next;
        }
        // No text may overflow its box with the changed margins either.
        QVERIFY(OverflowingTexts(doc).isEmpty());
    }
};

QTEST_MAIN(TestSummaryReports)
#include "tst_summaryreports.moc"
