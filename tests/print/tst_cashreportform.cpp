/*
 * Tests the cash report's building blocks without a database: joining a row's texts, the report ID
 * and period text, parsing and counting denominations, automatic filling for small and very large
 * balances, golden text renderings, the summary totals and the pagination of a long period.
 * Helpers make CashReportData with a fixed header, rows with the voided text put in, and totals
 * summed independently by sumInto. Each test hands data and rows to BuildCashReport, or calls a
 * single function, and reads back texts by role, bands, pages or the plain text.
 */
#include "cashbookfixture.h"
#include "goldentext.h"
#include "print/cashreport/cashreportform.h"
#include "print/report/reportpainter.h"

#include <QRandomGenerator>
#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;

// The cash report as plain data: its texts against expected files, the row texts and the
// report ID, the denomination table with its automatic filling, and long periods paginated
// from the heights alone.
class TestCashReportForm : public QObject {
    Q_OBJECT

    static CashReportRow row(const QDate& date, const QString& number, const QString& partner,
                             const QString& text, Money receipt, Money payment, Money balance,
                             bool voided = false)
    {
        // A voided row carries kVoidedRowText in place of its own text, the way the report prints
        // it.
        return CashReportRow{date,    number,  partner, voided ? kVoidedRowText : text,
                             receipt, payment, balance, voided};
    }

    static CashReportData forintData(const QDate& from, const QDate& to, bool daily)
    {
        CashReportData data;
        data.registerName = QStringLiteral("Főpénztár");
        data.currency = QStringLiteral("Ft");
        data.from = from;
        data.to = to;
        data.daily = daily;
        data.header.line1 = QStringLiteral("Példa Kft.");
        data.header.line2 = QStringLiteral("1111 Budapest, Fő utca 1.");
        return data;
    }

    // The same margins for every built report, so the golden files and page counts stay stable.
    static const QMarginsF margins() { return QMarginsF(7, 8, 7, 8); }

    // The totals as the report must show them, summed here independently of the report.
    static void sumInto(CashReportData& data, const QList<CashReportRow>& rows)
    {
        // The walk starts at the opening balance; a row with zero receipt counts as a payment, any
        // other as a receipt, and voided rows are skipped entirely. Example: 50000 + 12000 - 1500,
        // voided 9999 skipped, - 20000 gives 40500.
        Money balance = data.opening;
        for (const CashReportRow& r : rows) {
            if (r.voided) {
                continue;
            }
            if (r.receipt.isZero()) {
                ++data.totals.paymentCount;
            } else {
                ++data.totals.receiptCount;
            }
            data.totals.receipts += r.receipt;
            data.totals.payments += r.payment;
            balance = balance + r.receipt - r.payment;
        }
        data.closing = balance;
    }

    static QString textOf(const ReportDocument& report, const QString& role)
    {
        // Searching from the last band backward makes a role found in several bands yield its last
        // one.
        for (int i = report.bandCount() - 1; i >= 0; --i) {
            if (const ReportText* t = report.bandAt(i).text(role)) {
                return t->text;
            }
        }
        return QString();
    }

  private Q_SLOTS:
    void rowText_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<bool>("withDocuments");
        QTest::addColumn<QString>("expected");
        // Texts are trimmed, a document follows its text in parentheses, a document on an empty
        // line stands alone, "-" counts as no document, and lines are joined with "; " with empty
        // ones dropped.
        QTest::addRow("document alone on an empty line")
            << QStringList{"Posta", "", ""} << QStringList{"A12", "B7", ""} << true << "Posta (A12); B7";
        QTest::addRow("without document numbers")
            << QStringList{"Posta", "", ""} << QStringList{"A12", "B7", ""} << false << "Posta";
        QTest::addRow("three lines") << QStringList{" Posta ", "Bélyeg", "Tinta"}
                                     << QStringList{"A1", "-", "C3"} << true
                                     << "Posta (A1); Bélyeg; Tinta (C3)";
        QTest::addRow("first text empty")
            << QStringList{"", "Bélyeg", ""} << QStringList{"A1", "", ""} << true << "A1; Bélyeg";
        QTest::addRow("nothing at all") << QStringList{"", "", ""} << QStringList{"-", "", ""} << true << "";
        QTest::addRow("only a later document")
            << QStringList{"", "", ""} << QStringList{"", "", "C3"} << true << "C3";
    }
    void rowText()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, documents);
        QFETCH(bool, withDocuments);
        QFETCH(QString, expected);
        const QString t[3] = {texts[0], texts[1], texts[2]};
        const QString doc[3] = {documents[0], documents[1], documents[2]};
        QCOMPARE(CashReportRowText(t, doc, withDocuments), expected);
    }

    void reportIdAndTitle()
    {
        // The ending date, then N and the inclusive day count: 31 for March, 1 for a single day,
        // 31 + 10 = 41 across the year's end.
        QCOMPARE(CashReportId(d(2024, 3, 1), d(2024, 3, 31)), QStringLiteral("2024-3-31-N31"));
        QCOMPARE(CashReportId(d(2024, 5, 5), d(2024, 5, 5)), QStringLiteral("2024-5-5-N1"));
        QCOMPARE(CashReportId(d(2023, 12, 1), d(2024, 1, 10)), QStringLiteral("2024-1-10-N41"));
        // A daily period shows one date, a longer one both ends.
        QCOMPARE(CashReportPeriodText(d(2024, 5, 5), d(2024, 5, 5), true), QStringLiteral("( 2024.05.05. )"));
        QCOMPARE(CashReportPeriodText(d(2024, 3, 1), d(2024, 3, 31), false),
                 QStringLiteral("( 2024.03.01. - 2024.03.31. )"));
    }

    void parsesDenominations_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("forint") << "20000,10000,5000,2000,1000,500,200,100,50,20,10,5" << 0
                                << QStringList{"20000", "10000", "5000", "2000", "1000", "500",
                                               "200",   "100",   "50",   "20",   "10",   "5"};
        // Entries that do not parse, zero, negative, blank or above the limit (2000000000 dropped,
        // 1000000000 kept) are removed, and the rest sorted largest first.
        QTest::addRow("not a number, zero, too big, blanks ignored")
            << "1000, x,0,,2000000000, 500,-5,1000000000" << 0 << QStringList{"1000000000", "1000", "500"};
        QTest::addRow("sorted, euro cents kept")
            << "0.5,2,0.05,10" << 2 << QStringList{"10", "2", "0.5", "0.05"};
        // 0.5 rounds to 1 at zero decimals, and the resulting duplicate 1 is kept.
        QTest::addRow("rounded to the register's decimals") << "0.5,1" << 0 << QStringList{"1", "1"};
    }
    void parsesDenominations()
    {
        QFETCH(QString, list);
        QFETCH(int, decimals);
        QFETCH(QStringList, expected);
        QList<Money> want;
        for (const QString& e : expected) {
            want << *Money::parse(e, QLatin1Char('.'));
        }
        QCOMPARE(DenominationCount::Parse(list, decimals), want);
    }

    // The automatic filling always ends on the closing balance when the denominations can
    // make it up, with counts that differ from run to run; otherwise it stays short.
    void automaticFilling()
    {
        const QString forint = QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5");
        QSet<QList<qint64>> breakdowns;
        // Forty seeded generators: each run must reach 12345 exactly, and more than five distinct
        // breakdowns show the draws steer which notes are taken.
        for (int seed = 1; seed <= 40; ++seed) {
            QRandomGenerator random(seed);
            DenominationCount count(forint, 0);
            count.fillAutomatically(ft(12345), [&random] { return int(random.bounded(100)); });
            QCOMPARE(count.total(), ft(12345));
            QList<qint64> counts;
            for (const DenominationRow& r : count.rows()) {
                counts << r.count;
            }
            breakdowns.insert(counts);
        }
        QVERIFY2(breakdowns.size() > 5, "the counts should vary between runs");

        DenominationCount odd(forint, 0);
        // The smallest denomination is 5, so 12343 cannot be made; filling stops at 12340, 3
        // short.
        odd.fillAutomatically(ft(12343));
        QVERIFY(!odd.matches(ft(12343)));
        QCOMPARE(odd.total(), ft(12340));

        DenominationCount euro(QStringLiteral("500,200,100,50,20,10,5,2,1,0.5,0.2,0.1,0.05,0.02,0.01"), 2);
        // By the scale of the 100.00 comment below, 1234500 units are 123.45, which the cent
        // denominations can make up exactly.
        euro.fillAutomatically(Money::fromUnits(1234500));
        QVERIFY(euro.matches(Money::fromUnits(1234500)));
    }

    // A balance of billions is counted out in a bounded number of draws, exactly, with the
    // pieces spread over the denominations as the walk of a smaller balance spreads them.
    void automaticFillingOfLargeBalances()
    {
        const QString forint = QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5");
        // The share of all pieces that are of the largest denomination, used to compare how counts
        // are spread.
        const auto largestShare = [](const DenominationCount& count) {
            qint64 pieces = 0;
            for (const DenominationRow& r : count.rows()) {
                pieces += r.count;
            }
            return double(count.rows().first().count) / double(pieces);
        };
        QRandomGenerator random(7);
        qint64 draws = 0;
        const auto draw = [&] {
            ++draws;
            return int(random.bounded(100));
        };

        // Twenty million is walked draw by draw and serves as the reference spread for the larger
        // balances.
        DenominationCount walked(forint, 0);
        walked.fillAutomatically(ft(20000000), draw);
        QVERIFY(walked.matches(ft(20000000)));

        // 12600000005 ends in 5 so it needs the smallest denomination; each balance must match
        // exactly within 20000 draws, keep the largest share within 0.05 of the reference, and use
        // every denomination.
        for (const qint64 whole : {qint64(12600000005LL), qint64(987654321985LL)}) {
            draws = 0;
            DenominationCount large(forint, 0);
            large.fillAutomatically(ft(whole), draw);
            QVERIFY2(large.matches(ft(whole)), qPrintable(QString::number(whole)));
            QVERIFY2(draws < 20000, qPrintable(QStringLiteral("%1 draws").arg(draws)));
            QVERIFY2(qAbs(largestShare(large) - largestShare(walked)) < 0.05,
                     qPrintable(
                         QStringLiteral("%1 against %2").arg(largestShare(large)).arg(largestShare(walked))));
            for (const DenominationRow& r : large.rows()) {
                QVERIFY(r.count > 0);
            }
        }
    }

    void typedCounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("count");
        QTest::addRow("digits") << "12" << true << qint64(12);
        QTest::addRow("empty is zero") << "" << true << qint64(0);
        QTest::addRow("seven digits") << "1234567" << true << qint64(1234567);
        // Eight digits are accepted yet leave the count at zero, as this row fixes.
        QTest::addRow("eight digits are zero") << "12345678" << true << qint64(0);
        QTest::addRow("grouped digits") << "1 234" << true << qint64(1234);
        // A separator is read as one: no digits after it ever join the count.
        QTest::addRow("zero decimals are the whole count") << "12,00" << true << qint64(12);
        // A refused input keeps the 3 set beforehand and reports countNotWhole.
        QTest::addRow("a fraction is refused") << "12,5" << false << qint64(3);
        QTest::addRow("a fraction with a point is refused") << "1.5" << false << qint64(3);
        QTest::addRow("two separators are refused") << "1,2,0" << false << qint64(3);
        QTest::addRow("a letter is refused") << "1a" << false << qint64(3);
    }
    void typedCounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(qint64, count);
        DenominationCount c(QStringLiteral("20000,5"), 0);
        QVERIFY(c.setCount(0, 3));
        QString problem;
        QCOMPARE(c.setCountText(0, typed, &problem), accepted);
        QCOMPARE(c.rows().at(0).count, count);
        QCOMPARE(problem, accepted ? QString() : denominationmessages::countNotWhole);
    }

    // Counts whose amount the amount type could not hold are refused and the count kept.
    void countTooLargeForItsAmount()
    {
        DenominationCount c(QStringLiteral("1000000000"), 0);
        QString problem;
        QVERIFY(c.setCountText(0, QStringLiteral("5"), &problem));
        // 9999999 pieces of 1000000000 are too large an amount, so the text is refused and the
        // count stays 5, a total of 5000000000.
        QVERIFY(!c.setCountText(0, QStringLiteral("9999999"), &problem));
        QCOMPARE(problem, denominationmessages::countTooLarge);
        QCOMPARE(c.rows().at(0).count, qint64(5));
        QCOMPARE(c.total(), ft(5000000000));
    }

    void goldenRenderings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<bool>("denominations");
        QTest::addRow("period with opening balance and a voided voucher")
            << "cashreport_period" << false << false << false;
        QTest::addRow("daily report with denominations") << "cashreport_daily" << true << false << true;
        QTest::addRow("euro register") << "cashreport_euro" << false << true << false;
    }
    void goldenRenderings()
    {
        QFETCH(QString, name);
        QFETCH(bool, daily);
        QFETCH(bool, foreign);
        QFETCH(bool, denominations);
        CashReportData data = daily ? forintData(d(2024, 5, 5), d(2024, 5, 5), true)
                                    : forintData(d(2024, 3, 1), d(2024, 3, 31), false);
        QList<CashReportRow> rows;
        if (foreign) {
            data.registerName = QStringLiteral("Valutapénztár");
            data.currency = QStringLiteral("EUR");
            data.decimals = 2;
            data.opening = Money::fromUnits(1000000); // 100.00
            // Balances in units: 100.00 + 123.45 = 223.45, less 5.67 gives 217.78.
            rows << row(d(2024, 3, 4), "2024-V-B00001", "Kovács Béla", "Előleg (E-1)",
                        Money::fromUnits(1234500), Money(), Money::fromUnits(2234500))
                 << row(d(2024, 3, 9), "2024-V-K00001", "Posta", "Bélyeg", Money(), Money::fromUnits(56700),
                        Money::fromUnits(2177800));
        } else if (daily) {
            data.opening = ft(10000);
            rows << row(d(2024, 5, 5), "2024-00007", "Kovács Béla", "Befizetés (SZ-7)", ft(2345), Money(),
                        ft(12345));
        } else {
            data.opening = ft(50000);
            // Balances run 50000, 62000, 60500; the voided row keeps 60500, and the last payment
            // leaves 40500.
            rows << row(d(2024, 3, 1), "2024-00012", "Kovács Béla", "Áru eladás (SZ-101); Szolgáltatás",
                        ft(12000), Money(), ft(62000))
                 << row(d(2024, 3, 2), "2024-00013", "Posta", "Posta (A12); B7", Money(), ft(1500), ft(60500))
                 << row(d(2024, 3, 2), "2024-00014", "Hibás Kft.", "", ft(9999), Money(), ft(60500), true)
                 << row(d(2024, 3, 28), "2024-00015", "Nagy Éva", "Tiszteletdíj", Money(), ft(20000),
                        ft(40500));
        }
        sumInto(data, rows);
        data.seal =
            daily ? QString() : QStringLiteral("Zárási pecsét (lezárva 2024.03.31.-ig): 0A1B 2C3D 4E5F 6071");
        // The denomination list has no 20000; without denominations it is empty and the table is
        // switched off.
        DenominationCount count(
            denominations ? QStringLiteral("10000,5000,2000,1000,500,200,100,50,20,10,5") : QString(), 0);
        CashReportOptions options;
        options.withoutDenominations = !denominations;
        if (denominations) {
            count.fillAutomatically(data.closing, [] { return 0; }); // always take: the greedy breakdown
            QVERIFY(count.matches(data.closing));
        }
        const ReportDocument report =
            BuildCashReport(data, std::make_shared<ListedCashReportRows>(rows), count, options, margins());
        test::CompareGolden(report, name);
        // On failure the overflowing texts are listed in the message.
        QVERIFY2(OverflowingTexts(report).isEmpty(), qPrintable(OverflowingTexts(report).join('\n')));
    }

    // The voided row is struck through and counts nowhere; the summary's amounts agree with a
    // walk of the rows made here.
    void summaryAgreesWithTheRows()
    {
        CashReportData data = forintData(d(2024, 3, 1), d(2024, 3, 31), false);
        data.opening = ft(1000);
        QList<CashReportRow> rows;
        Money balance = data.opening;
        for (int i = 0; i < 30; ++i) {
            // i % 3 != 2 makes 20 receipts and 10 payments over the 30 rows.
            const bool receipt = i % 3 != 2;
            const Money amount = ft(100 + i * 7);
            // The voided rows are i = 4, 14 and 24: two receipts and one payment, so the summary
            // shows 18, 9 and 27 in all, and their balance stays unchanged.
            const bool voided = i % 10 == 4;
            if (!voided) {
                balance = receipt ? balance + amount : balance - amount;
            }
            rows << row(d(2024, 3, 1 + i), QStringLiteral("2024-%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                        QStringLiteral("Partner"), QStringLiteral("Szöveg"), receipt ? amount : Money(),
                        receipt ? Money() : amount, balance, voided);
        }
        sumInto(data, rows);
        QCOMPARE(data.closing, balance);
        CashReportOptions options;
        options.withoutDenominations = true;
        const ReportDocument report = BuildCashReport(data, std::make_shared<ListedCashReportRows>(rows),
                                                      DenominationCount({}, 0), options, margins());
        QCOMPARE(textOf(report, QStringLiteral("receiptCount")), QStringLiteral("18 db"));
        QCOMPARE(textOf(report, QStringLiteral("paymentCount")), QStringLiteral("9 db"));
        QCOMPARE(textOf(report, QStringLiteral("count")), QStringLiteral("27 db"));
        // Closing and turnover must equal the walk above, formatted by ListAmount at zero
        // decimals.
        QCOMPARE(textOf(report, QStringLiteral("closing")), ListAmount(0, balance));
        QCOMPARE(textOf(report, QStringLiteral("turnover")),
                 ListAmount(0, data.totals.receipts - data.totals.payments));
        int struck = 0;
        // The first bands are the rows in order, so band i is checked against row i; a line with
        // role strike marks a voided one.
        for (int i = 0; i < rows.size(); ++i) {
            const ReportBand band = report.bandAt(i);
            const bool strike = std::any_of(band.lines.begin(), band.lines.end(), [](const ReportLine& l) {
                return l.role == QLatin1String("strike");
            });
            QCOMPARE(strike, rows.at(i).voided);
            struck += strike;
            if (strike) {
                QCOMPARE(band.text(QStringLiteral("text"))->text, kVoidedRowText);
            }
        }
        QCOMPARE(struck, 3);
    }

    // A long period: pages planned from the row heights, each page's rows counted from its
    // header for the shading, the page count in every footer.
    void longPeriodPaginates()
    {
        CashReportData data = forintData(d(2024, 1, 1), d(2024, 12, 31), false);
        QList<CashReportRow> rows;
        for (int i = 0; i < 1000; ++i) {
            // Three rows per day, each a receipt of 1, so 1000 rows span about 334 days.
            rows << row(d(2024, 1, 1).addDays(i / 3), QString::number(i + 1), QStringLiteral("P"), QString(),
                        ft(1), Money(), ft(i + 1));
        }
        sumInto(data, rows);
        CashReportOptions options;
        options.withoutDenominations = true;
        const ReportDocument report = BuildCashReport(data, std::make_shared<ListedCashReportRows>(rows),
                                                      DenominationCount({}, 0), options, margins());
        // With a row source the bands are made on demand: the list is empty while bandCount still
        // counts them.
        QVERIFY(report.bands.isEmpty()); // nothing built ahead
        const QList<ReportPage> pages = PaginateReport(report);
        QVERIFY(pages.size() > 25);
        int placed = 0;
        for (const ReportPage& p : pages) {
            placed += int(p.bands.size());
        }
        // The pages' band counts must add up to the report's band count.
        QCOMPARE(placed, report.bandCount());
        const QString text = ReportPlainText(report);
        // The total page count must appear in a footer as N/N.
        QVERIFY(text.contains(QStringLiteral("page: %1/%1 oldal").arg(pages.size())));
        // Every page's second row is shaded, its first one not.
        const QStringList lines = text.split(QLatin1Char('\n'));
        int pagesChecked = 0;
        for (int i = 0; i < lines.size(); ++i) {
            // A line starting with "--- " opens a page; the row lines up to the next page marker
            // start with "  [tétel".
            if (lines[i].startsWith(QStringLiteral("--- ")) && i + 1 < lines.size()) {
                QStringList rowsOfPage;
                for (int j = i + 1; j < lines.size() && !lines[j].startsWith(QStringLiteral("--- ")); ++j) {
                    if (lines[j].startsWith(QStringLiteral("  [tétel"))) {
                        rowsOfPage << lines[j];
                    }
                }
                // Pages holding fewer than two rows cannot show the shading pattern and are
                // skipped.
                if (rowsOfPage.size() >= 2) {
                    QVERIFY(!rowsOfPage[0].endsWith(QStringLiteral("satírozva")));
                    QVERIFY(rowsOfPage[1].endsWith(QStringLiteral("satírozva")));
                    ++pagesChecked;
                }
            }
        }
        QVERIFY(pagesChecked >= int(pages.size()) - 1); // the last page may hold only the summary
    }
};

QTEST_MAIN(TestCashReportForm)
#include "tst_cashreportform.moc"
