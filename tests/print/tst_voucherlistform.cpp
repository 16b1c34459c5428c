/*
 * Checks the voucher list printout that BuildVoucherList makes from list data and rows, in the
 * detailed and the simple layout. The voucher helper makes a row with up to three item lines and
 * works out its rounding as the total minus the sum of the lines. build wraps the rows in a
 * ListedVoucherListRows and fixes the margins. The tests compare whole renderings with expected
 * files, look at the text roles of the first row band to see which item amounts, rounding and rate
 * appear, and check that a long text makes its row taller without spilling out of its box.
 */
#include "cashbookfixture.h"
#include "goldentext.h"
#include "print/report/reportpainter.h"
#include "print/voucherlist/voucherlistform.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;

// Lets VoucherListRow be a column of itemLines_data.
Q_DECLARE_METATYPE(kasszel::VoucherListRow)

// The voucher list as plain data: both layouts against expected files, the rules for the item
// amounts, the rate line and the filter, and rows that wrap taking the height they need.
class TestVoucherListForm : public QObject {
    Q_OBJECT

    static VoucherListRow voucher(const QString& number, bool receipt, QList<Money> lines, Money total,
                                  Money balance)
    {
        VoucherListRow r;
        r.date = d(2024, 3, 5);
        r.number = number;
        r.partner = QStringLiteral("Kovács Béla");
        r.attachments = 2;
        const QStringList titles{QStringLiteral("Áru eladás"), QStringLiteral("Szolgáltatás"),
                                 QStringLiteral("Egyéb")};
        // Each given line fills its slot with a title, a document number (SZ-101, SZ-102 and so
        // on) and a text.
        for (int i = 0; i < lines.size(); ++i) {
            r.title[i] = titles.at(i);
            r.document[i] = QStringLiteral("SZ-") + QString::number(101 + i);
            r.text[i] = QStringLiteral("Tétel ") + QString::number(i + 1);
            r.amount[i] = lines.at(i);
        }
        (receipt ? r.receipt : r.payment) = total;
        r.receiptType = receipt;
        r.balance = balance;
        Money sum;
        for (Money m : lines) {
            sum += m;
        }
        // The rounding is derived from the lines: 1 000 + 231 + 2 = 1 233 against 1 235 gives 2,
        // and a total below the sum gives a negative rounding.
        r.rounding = total - sum;
        return r;
    }

    static VoucherListData forint()
    {
        VoucherListData data;
        data.registerName = QStringLiteral("Főpénztár");
        data.currency = QStringLiteral("Ft");
        data.header.line1 = QStringLiteral("Példa Kft.");
        data.printedAt = QDateTime(d(2024, 4, 2), QTime(9, 30));
        return data;
    }

    static ReportDocument build(const VoucherListData& data, const QList<VoucherListRow>& rows, bool detailed)
    {
        VoucherListOptions o;
        o.detailed = detailed;
        // The margins are fixed so the layout stays the same from run to run.
        return BuildVoucherList(data, std::make_shared<ListedVoucherListRows>(rows), o,
                                QMarginsF(8, 8, 8, 8));
    }

    static QStringList rolesOfRow(const ReportDocument& report, int row)
    {
        QStringList roles;
        // Collects the roles of all texts in the band at index row, in the band's own order.
        for (const ReportText& t : report.bandAt(row).texts) {
            roles << t.role;
        }
        return roles;
    }

  private Q_SLOTS:
    void goldenRenderings()
    {
        VoucherListData data = forint();
        // 1 000 + 231 + 2 = 1 233, cash-rounded to 1 235; 12 000 + 500 + 80 = 12 580.
        const QList<VoucherListRow> rows{
            voucher(QStringLiteral("2024-00012"), true, {ft(1000), ft(231), ft(2)}, ft(1235), ft(51235)),
            voucher(QStringLiteral("2024-00013"), false, {ft(12000), ft(500), ft(80)}, ft(12580), ft(38655)),
            voucher(QStringLiteral("2024-00014"), true, {ft(700)}, ft(700), ft(39355))};
        // Receipts are 1 235 + 700 = 1 935, and the only rounding is the 2 from the first voucher.
        data.totals.receipts = ft(1935);
        data.totals.payments = ft(12580);
        data.totals.rounding = ft(2);
        test::CompareGolden(build(data, rows, true), QStringLiteral("voucherlist_detailed"));
        // The simple layout is rendered with filter lines added; the detailed one is rendered
        // without them.
        data.filter = QStringList{QStringLiteral("Dátum: 2024.03.01. - 2024.03.31."),
                                  QStringLiteral("Partner neve: Kovács Béla")};
        test::CompareGolden(build(data, rows, false), QStringLiteral("voucherlist_simple"));
    }

    // The first item's amount only where it differs from the total; later items only when
    // they have an amount; the rate of a foreign-currency voucher only when recorded.
    void itemLines_data()
    {
        QTest::addColumn<VoucherListRow>("row");
        QTest::addColumn<bool>("baseCurrency");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // With no rounding, the single item's amount equals the total and is not printed again.
        QTest::addRow("one line, no rounding")
            << voucher("1", true, {ft(700)}, ft(700), ft(700)) << true << QStringList{"title1", "rounding"}
            << QStringList{"amount1", "title2", "amount2", "rate"};
        // 702 paid as 700 gives a rounding of -2, so the item amount differs from the total and is
        // shown.
        QTest::addRow("one line with rounding") << voucher("2", false, {ft(702)}, ft(700), ft(0)) << true
                                                << QStringList{"amount1"} << QStringList{"title2"};
        QTest::addRow("two lines") << voucher("3", true, {ft(700), ft(300)}, ft(1000), ft(0)) << true
                                   << QStringList{"amount1", "amount2"} << QStringList{"title3", "amount3"};
        VoucherListRow euro =
            voucher("4", true, {Money::fromUnits(150000)}, Money::fromUnits(150000), Money());
        // Outside the base currency there is no rounding, and the single line equals the total, so
        // there is no amount1.
        QTest::addRow("euro without a rate")
            << euro << false << QStringList{"title1"} << QStringList{"rate", "rounding", "amount1"};
        // The same row with a rate gets the rate text.
        euro.rate = 392.15;
        QTest::addRow("euro with its rate")
            << euro << false << QStringList{"rate"} << QStringList{"rounding"};
    }
    void itemLines()
    {
        QFETCH(VoucherListRow, row);
        QFETCH(bool, baseCurrency);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        VoucherListData data = forint();
        data.baseCurrency = baseCurrency;
        const ReportDocument report = build(data, {row}, true);
        const QStringList roles = rolesOfRow(report, 0);
        for (const QString& r : present) {
            QVERIFY2(roles.contains(r), qPrintable(r));
        }
        for (const QString& r : absent) {
            QVERIFY2(!roles.contains(r), qPrintable(r));
        }
        // Every row with a rate uses 392.15, so the expected text can be fixed.
        if (row.rate > 0) {
            QCOMPARE(report.bandAt(0).text(QStringLiteral("rate"))->text,
                     QStringLiteral("Árfolyam: 392,1500"));
        }
        // A payment's amounts stand under "Kiadás", a receipt's under "Bevétel".
        if (const ReportText* amount = report.bandAt(0).text(QStringLiteral("amount1"))) {
            // The column heading is found among the texts of the same band, and this check runs
            // only when amount1 exists.
            const ReportText* column = report.bandAt(0).text(row.receiptType ? QStringLiteral("receipt")
                                                                             : QStringLiteral("payment"));
            QCOMPARE(amount->box.left(), column->box.left());
        }
    }

    // A long text wraps within its column and makes its row as high as it needs; nothing
    // spills out of its box.
    void longTextsWrap()
    {
        VoucherListRow plain = voucher("1", true, {ft(700)}, ft(700), ft(700));
        VoucherListRow wordy = plain;
        // 15 characters repeated twelve times gives 180 characters in the first item's text.
        wordy.text[0] = QStringLiteral("Hosszú szöveg, ").repeated(12);
        const ReportDocument report = build(forint(), {plain, wordy}, false);
        // The wordy row must be more than twice as high as the plain row.
        QVERIFY(report.bandHeight(1) > report.bandHeight(0) * 2);
        QVERIFY2(OverflowingTexts(report).isEmpty(), qPrintable(OverflowingTexts(report).join('\n')));
    }
};

QTEST_MAIN(TestVoucherListForm)
#include "tst_voucherlistform.moc"
