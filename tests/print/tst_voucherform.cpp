/*
 * Checks the voucher form. Whole vouchers are rendered as plain text and compared with expected
 * files. Single bands from BuildVoucherBand are looked up by text role to check the rounding, the
 * rate, the colours and the voided mark. Other tests build the whole report to count bands and
 * pages, to check margins and orientation for A4 and A5, to check the order of copies by kind, and
 * to check that texts of maximum length stay inside their boxes. The example vouchers and settings
 * come from the shared test helpers, and each test changes only the fields it is about.
 */
#include "goldentext.h"
#include "print/report/reportpainter.h"
#include "print/report/reportplaintext.h"
#include "print/voucher/voucherform.h"
#include "testsupport.h"
#include "voucherexamples.h"

#include <QFile>
#include <QTest>

using namespace kasszel;
using test::ft;

// The voucher form as plain data: its texts against expected files, the sheets it takes, the
// rules for rounding, rates, colours and voided vouchers, and texts that fit their boxes.
class TestVoucherForm : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void goldenRenderings_data()
    {
        QTest::addColumn<QString>("name");
        // Each row of test data holds a list with a single voucher.
        QTest::addColumn<QList<VoucherPrintData>>("vouchers");
        QTest::addColumn<bool>("a4");
        QTest::addColumn<bool>("institution");
        // Lines 1 000 + 231 + 2 give 1 233, cash-rounded to 1 235: rounding 2.
        const VoucherPrintData receipt = test::ExampleVoucher(
            VoucherType::Receipt, QStringLiteral("2024-00012"), {ft(1000), ft(231), ft(2)}, ft(1235));
        // 12 000 + 500 + 80 = 12 580 exactly, so this payment has no rounding.
        const VoucherPrintData payment = test::ExampleVoucher(
            VoucherType::Payment, QStringLiteral("2024-00013"), {ft(12000), ft(500), ft(80)}, ft(12580));
        QTest::addRow("forint receipt, A4") << "receipt_forint" << QList{receipt} << true << false;
        QTest::addRow("forint payment, A5") << "payment_forint_a5" << QList{payment} << false << false;
        QTest::addRow("euro receipt with rate")
            << "receipt_euro" << QList{test::ExampleEuroVoucher(392.15)} << true << false;
        // This is the same payment as the A5 case, but on A4 and in the institution layout.
        QTest::addRow("budgetary institution") << "payment_institution" << QList{payment} << true << true;
    }
    void goldenRenderings()
    {
        QFETCH(QString, name);
        QFETCH(QList<VoucherPrintData>, vouchers);
        QFETCH(bool, a4);
        QFETCH(bool, institution);
        VoucherPrintSettings s = test::ExampleSettings();
        s.a4 = a4;
        s.institution = institution;
        // The document name is taken from the first voucher in the list.
        test::CompareGolden(BuildVoucherReport(vouchers, s, VoucherDocumentName(vouchers.first())), name);
    }

    // Both kinds and layouts with every text as long as its column holds: nothing spills
    // out of its box.
    void textsFitTheirBoxes_data()
    {
        QTest::addColumn<bool>("institution");
        QTest::addColumn<VoucherType>("type");
        QTest::addRow("receipt") << false << VoucherType::Receipt;
        QTest::addRow("payment") << false << VoucherType::Payment;
        QTest::addRow("institution receipt") << true << VoucherType::Receipt;
        QTest::addRow("institution payment") << true << VoucherType::Payment;
    }
    void textsFitTheirBoxes()
    {
        QFETCH(bool, institution);
        QFETCH(VoucherType, type);
        // Repeats the words and cuts the result to exactly length characters, so each field is
        // filled to its full length.
        const auto longest = [](const QString& words, int length) {
            return words.repeated(length).left(length);
        };
        // The lines add up to 888 888 888 + 777 777 + 2 = 889 666 667 against a total of 889 666
        // 665, so the amounts are wide and the rounding is -2.
        VoucherPrintData d = test::ExampleVoucher(type, QStringLiteral("2024-HP-K00007"),
                                                  {ft(888888888), ft(777777), ft(2)}, ft(889666665));
        d.companyName = longest(QStringLiteral("Építőipari és Kereskedelmi Kft. "), 100);  // CEGNEV
        d.voucher.partner = longest(QStringLiteral("Szentgyörgyi-Kovács Erzsébet "), 100); // UGYFELNEV
        d.recorder = longest(QStringLiteral("Dr. Szentgyörgyi-Kovács Erzsébet "), 50);     // FULLNAME
        d.registerName = longest(QStringLiteral("Központi házipénztár "), 30);
        // Every line of the voucher gets the longest texts, so that every line is checked.
        for (VoucherLine& line : d.voucher.lines) {
            line.title = longest(QStringLiteral("Anyagbeszerzés "), 20);                    // JOGCIMn
            line.documentNumber = longest(QStringLiteral("SZ-2024/000123-"), 22);           // BIZONYLATSZAMn
            line.text = longest(QStringLiteral("Szolgáltatási díj karbantartásért "), 100); // SZOVEGn
        }
        VoucherPrintSettings s = test::ExampleSettings();
        s.institution = institution;
        const ReportDocument report = BuildVoucherReport({d}, s, VoucherDocumentName(d));
        const QStringList overflowing = OverflowingTexts(report);
        // The failure message lists each overflowing text on a line of its own.
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QLatin1Char('\n'))));
    }

    // Copies and sheets: A4 holds three 99 mm vouchers with perforations, or one a sheet; A5
    // holds one in the middle of a landscape sheet.
    void sheets_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<bool>("onePerSheet");
        QTest::addColumn<int>("pages");
        QTest::addColumn<double>("topMargin");
        QTest::addColumn<bool>("perforation");
        QTest::addRow("A4, three a sheet") << true << false << 1 << 0.0 << true;
        QTest::addRow("A4, one a sheet") << true << true << 3 << 0.0 << true;
        QTest::addRow("A5") << false << false << 3 << 24.0 << false;
    }
    void sheets()
    {
        QFETCH(bool, a4);
        QFETCH(bool, onePerSheet);
        QFETCH(int, pages);
        QFETCH(double, topMargin);
        QFETCH(bool, perforation);
        VoucherPrintSettings s = test::ExampleSettings();
        s.a4 = a4;
        s.onePerSheet = onePerSheet;
        // Three receipt copies of one voucher give the three bands counted below, whatever the
        // layout.
        s.receiptCopies = 3;
        const VoucherPrintData d =
            test::ExampleVoucher(VoucherType::Receipt, QStringLiteral("2024-00001"), {ft(100)}, ft(100));
        const ReportDocument report = BuildVoucherReport({d}, s, VoucherDocumentName(d));
        QCOMPARE(report.bands.size(), 3);
        const QList<ReportPage> placed = PaginateReport(report);
        QCOMPARE(placed.size(), pages);
        // A5 has a top margin of 24 so the voucher sits in the middle of the landscape sheet; A4
        // has none.
        QCOMPARE(report.page.margins.top(), topMargin);
        QCOMPARE(report.page.orientation, a4 ? QPageLayout::Portrait : QPageLayout::Landscape);
        if (pages == 1) {
            QCOMPARE(placed.first().bands.size(), 3);
            // The third voucher starts at 198 = 2 × 99 mm, right below the first two.
            QCOMPARE(placed.first().bands.at(2).top, 198.0);
        }
        bool hasPerforation = false;
        // Perforation lines are looked for by their role, in the first band only.
        for (const ReportLine& l : report.bands.first().lines) {
            hasPerforation = hasPerforation || l.role == QLatin1String("perforation");
        }
        QCOMPARE(hasPerforation, perforation);
    }

    // Receipts and payments take their own copy counts, in the order given.
    void copiesPerKind()
    {
        VoucherPrintSettings s = test::ExampleSettings();
        s.receiptCopies = 1;
        s.paymentCopies = 2;
        const VoucherPrintData r =
            test::ExampleVoucher(VoucherType::Receipt, QStringLiteral("2024-00001"), {ft(10)}, ft(10));
        const VoucherPrintData p =
            test::ExampleVoucher(VoucherType::Payment, QStringLiteral("2024-00002"), {ft(10)}, ft(10));
        // The payment is passed first and so prints first, with its two copies, before the
        // receipt's single copy.
        const ReportDocument report = BuildVoucherReport({p, r}, s, kBulkVoucherDocumentName);
        QStringList numbers;
        for (const ReportBand& b : report.bands) {
            numbers << b.text(QStringLiteral("number"))->text;
        }
        QCOMPARE(numbers, (QStringList{"No. 2024-00002", "No. 2024-00002", "No. 2024-00001"}));
    }

    // Forint vouchers show the whole-forint rounding when it is not 0; foreign ones never.
    void rounding_data()
    {
        QTest::addColumn<Money>("lineSum");
        QTest::addColumn<Money>("total");
        QTest::addColumn<bool>("base");
        QTest::addColumn<QString>("shown");
        // The shown rounding is the total minus the line sum: 1 233 to 1 235 shows 2, and 1 232 to
        // 1 230 shows -2.
        QTest::addRow("up to 5") << ft(1233) << ft(1235) << true << "2";
        QTest::addRow("down to 0") << ft(1232) << ft(1230) << true << "-2";
        QTest::addRow("none") << ft(1235) << ft(1235) << true << "";
        QTest::addRow("foreign currency") << ft(1233) << ft(1235) << false << "";
    }
    void rounding()
    {
        QFETCH(Money, lineSum);
        QFETCH(Money, total);
        QFETCH(bool, base);
        QFETCH(QString, shown);
        VoucherPrintData d =
            test::ExampleVoucher(VoucherType::Receipt, QStringLiteral("2024-00001"), {lineSum}, total);
        // A baseCurrency of false stands for a foreign-currency voucher, which shows no rounding
        // even when the total differs from the line sum.
        d.baseCurrency = base;
        const ReportBand band = BuildVoucherBand(d, test::ExampleSettings());
        const ReportText* r = band.text(QStringLiteral("rounding"));
        // A missing rounding text counts the same as an empty one.
        QCOMPARE(r ? r->text : QString(), shown);
    }

    // The rate is printed for a foreign-currency voucher recorded with one, when asked.
    void rateLine_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("printRates");
        QTest::addColumn<QString>("shown");
        // The rate is printed with four decimals and a decimal comma.
        QTest::addRow("with rate") << 392.15 << true << "392,1500";
        // A rate of 0 stands for a voucher recorded without a rate.
        QTest::addRow("recorded without rate") << 0.0 << true << "";
        QTest::addRow("rates not printed") << 392.15 << false << "";
    }
    void rateLine()
    {
        QFETCH(double, rate);
        QFETCH(bool, printRates);
        QFETCH(QString, shown);
        VoucherPrintSettings s = test::ExampleSettings();
        s.printRates = printRates;
        const ReportBand band = BuildVoucherBand(test::ExampleEuroVoucher(rate), s);
        const ReportText* r = band.text(QStringLiteral("rate"));
        QCOMPARE(r ? r->text : QString(), shown);
    }

    // A receipt colour paints captions and lines; the amount in words, the currency, the
    // rounding, the recorder and the data stay black.
    void colourOfTheKind()
    {
        VoucherPrintSettings s = test::ExampleSettings();
        s.receiptColour = StoredColour(QStringLiteral("16711680")); // Windows 0x00FF0000: blue
        // The colour conversion is checked on its own before the band relies on it.
        QCOMPARE(s.receiptColour, QColor(Qt::blue));
        VoucherPrintData d =
            test::ExampleVoucher(VoucherType::Receipt, QStringLiteral("2024-00001"), {ft(1233)}, ft(1235));
        // A recorder is set so that the recorder text exists for the black check below.
        d.recorder = QStringLiteral("Nagy Éva");
        const ReportBand band = BuildVoucherBand(d, s);
        // Each role must exist, because the pointer is dereferenced without a check.
        for (const char* role : {"title", "company", "number", "caption", "register"}) {
            QCOMPARE(band.text(role)->colour, QColor(Qt::blue));
        }
        for (const char* role : {"words", "currency", "rounding", "recorder", "amount", "name", "total"}) {
            QCOMPARE(band.text(role)->colour, QColor(Qt::black));
        }
        // Every line of the band takes the receipt colour.
        for (const ReportLine& l : band.lines) {
            QCOMPARE(l.colour, QColor(Qt::blue));
        }
        // A payment keeps the payment colour (black by default).
        const ReportBand payment = BuildVoucherBand(
            test::ExampleVoucher(VoucherType::Payment, QStringLiteral("2024-00002"), {ft(10)}, ft(10)), s);
        QCOMPARE(payment.text(QStringLiteral("title"))->colour, QColor(Qt::black));
    }

    void voidedVoucher()
    {
        VoucherPrintData d =
            test::ExampleVoucher(VoucherType::Receipt, QStringLiteral("2024-00001"), {ft(10)}, ft(10));
        // A voucher that is not voided has no voided text at all.
        QVERIFY(!BuildVoucherBand(d, test::ExampleSettings()).text(QStringLiteral("voided")));
        d.voucher.voided = true;
        const ReportBand band = BuildVoucherBand(d, test::ExampleSettings());
        const ReportText* mark = band.text(QStringLiteral("voided"));
        QVERIFY(mark);
        QCOMPARE(mark->text, QStringLiteral("LERONTVA"));
        // The mark is checked for its text, its size and its light grey colour.
        QCOMPARE(mark->pointSize, 72.0);
        QCOMPARE(mark->colour, QColor(192, 192, 192));
    }

    void documentNames()
    {
        const VoucherPrintData r =
            test::ExampleVoucher(VoucherType::Receipt, QStringLiteral("2024-00012"), {ft(10)}, ft(10));
        QCOMPARE(VoucherDocumentName(r), QStringLiteral("Bevételi pénztárbizonylat (2024-00012)"));
        // Without a number, the name has no part in brackets.
        VoucherPrintData p = test::ExampleVoucher(VoucherType::Payment, QString(), {ft(10)}, ft(10));
        QCOMPARE(VoucherDocumentName(p), QStringLiteral("Kiadási pénztárbizonylat"));
    }

    void storedOptions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("copies");
        // A single non-zero digit gives that many copies. Empty text, zero, two digits and letters
        // each give one copy.
        QTest::addRow("digit") << "3" << 3;
        QTest::addRow("empty") << "" << 1;
        QTest::addRow("zero") << "0" << 1;
        QTest::addRow("two digits") << "12" << 1;
        QTest::addRow("letters") << "x" << 1;
    }
    void storedOptions()
    {
        QFETCH(QString, text);
        QFETCH(int, copies);
        QCOMPARE(VoucherCopies(text), copies);
    }
};

QTEST_MAIN(TestVoucherForm)
#include "tst_voucherform.moc"
