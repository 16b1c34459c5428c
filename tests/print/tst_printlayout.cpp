/*
 * Builds every printout from the longest values the program accepts and checks the drawn pages
 * with LayoutFaults. Each wanted text must appear whole, inside the page, apart from the others
 * and at least 7 pt in size. The anonymous-namespace helpers build cash reports, voucher lists,
 * summaries and voucher forms from shared maximal constants. The data function pairs each builder
 * with the texts that must appear, once for each list font; voucher forms appear only in the
 * Palatino pass. Two further tests confirm that the voided stamp is drawn first and that the
 * checker itself catches each kind of fault.
 */
#include "cashbookfixture.h"
#include "drawnpage.h"
#include "print/cashreport/cashreportform.h"
#include "print/summaries/summaryreports.h"
#include "print/voucher/voucherform.h"
#include "print/voucherlist/voucherlistform.h"
#include "voucherexamples.h"

#include <QDir>
#include <QFontDatabase>
#include <QPdfWriter>
#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;

namespace {
// Texts exactly `length` characters long made of ordinary words, as a bookkeeper types them.
QString ofLength(const QString& words, int length)
{
    // Repeats the words until the text is at least the required length, then cuts it there.
    QString text;
    while (text.size() < length) {
        text += words;
    }
    text.truncate(length);
    // If the cut leaves a space at the end, trimming loses a character, so the last one is
    // replaced by 'x'. The result is exactly length characters with no trailing blank.
    return text.trimmed().size() == length ? text : text.left(length - 1) + QLatin1Char('x');
}

// The longest values the program accepts for each field.
const QString kPartner =
    ofLength(QStringLiteral("Hosszúnevű Kereskedelmi, Szolgáltató és Tanácsadó Korlátolt "
                            "Felelősségű Társaság "),
             100);
// The three line texts each run to the 100-character maximum.
const QString kTexts[3] = {
    ofLength(QStringLiteral("Irodaszerek, tisztítószerek, festékpatronok és egyéb fogyóeszközök "), 100),
    ofLength(QStringLiteral("Kiküldetési költségtérítés és napidíj a vidéki telephelyek ellenőrzéséhez "),
             100),
    ofLength(QStringLiteral("Postaköltség, csomagküldés, futárszolgálat és illetékbélyegek beszerzése "),
             100)};
// Document numbers 22 characters long, which initTestCase checks for the third.
const QString kDocuments[3] = {QStringLiteral("I-77-2026-000000012345"),
                               QStringLiteral("I-80-2026-000000067890"),
                               QStringLiteral("SZLA/2026/KÖZP/0004711")};
const QString kTitles[3] = {QStringLiteral("Anyagbeszerzés kp-ben"), QStringLiteral("Kiküldetési költségek"),
                            QStringLiteral("Postai és futárdíjak")};
// Two header lines of 80 characters, the longest the list header takes.
const QString kHeader1 =
    ofLength(QStringLiteral("Hosszúnevű Kereskedelmi és Szolgáltató Korlátolt Felelősségű "
                            "Társaság "),
             80);
const QString kHeader2 =
    ofLength(QStringLiteral("1111 Budapest, Szentendrei út 123-125. B épület 4. emelet 12. ajtó, "), 80);
const QString kRegister = ofLength(QStringLiteral("Budapesti Központi Házipénztár "), 30);
// Balances and totals of twelve digits; a voucher itself is at most 99 999 999.
const Money kBig = Money::fromWhole(987'654'321'098);
const Money kVoucherMax = Money::fromWhole(99'999'999);

// What every printout with the long voucher must show whole.
QStringList longValues()
{
    return {kPartner, kTexts[0], kTexts[1], kTexts[2], kDocuments[0], kDocuments[1], kDocuments[2]};
}

ListPrintHeader header(const QString& font)
{
    ListPrintHeader h;
    h.line1 = kHeader1;
    h.line2 = kHeader2;
    h.fontFamily = font;
    return h;
}

// The serial is padded to five digits, so serial 2 gives "2026-B00002". A voided row shows
// kVoidedRowText instead of its joined texts and documents.
CashReportRow cashRow(int serial, bool voided = false)
{
    CashReportRow r;
    r.date = d(2026, 3, 5);
    r.number = QStringLiteral("2026-B%1").arg(serial, 5, 10, QLatin1Char('0'));
    r.partner = kPartner;
    QString texts[3] = {kTexts[0], kTexts[1], kTexts[2]};
    QString documents[3] = {kDocuments[0], kDocuments[1], kDocuments[2]};
    r.text = voided ? kVoidedRowText : CashReportRowText(texts, documents, true);
    r.receipt = kVoucherMax;
    r.balance = kBig;
    r.voided = voided;
    return r;
}

ReportDocument cashReport(const QString& font, bool daily, bool denominations, int rows)
{
    CashReportData data;
    data.registerName = kRegister;
    data.currency = QStringLiteral("Ft");
    data.from = daily ? d(2026, 3, 5) : d(2026, 3, 1);
    data.to = d(2026, 3, 5);
    data.daily = daily;
    data.header = header(font);
    // The opening balance is chosen so that opening plus receipts equals closing. For 3 rows that
    // is 987 654 321 098 − 3 × 99 999 999 = 987 354 321 101.
    data.opening = kBig - kVoucherMax * rows;
    data.closing = kBig;
    data.totals.receiptCount = rows;
    data.totals.receipts = kVoucherMax * rows;
    QList<CashReportRow> list;
    for (int i = 1; i <= rows; ++i) {
        // Row 2 is voided, so every cash report with two or more rows has one voided row among
        // full ones.
        list << cashRow(i, i == 2);
    }
    // Without denominations the list is empty and no counts are set, matching withoutDenominations
    // below.
    DenominationCount count(
        denominations ? QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5") : QString(), 0);
    if (denominations) {
        // Counts in the tens of millions stretch the denomination columns to their widest.
        count.setCount(0, 49'382'716);
        count.setCount(5, 196);
    }
    CashReportOptions options;
    options.withoutDenominations = !denominations;
    return BuildCashReport(data, std::make_shared<ListedCashReportRows>(list), count, options,
                           QMarginsF(7, 8, 7, 8));
}

VoucherListRow listRow(int serial, bool foreign)
{
    VoucherListRow r;
    r.date = d(2026, 3, 5);
    r.number = QStringLiteral("2026-B%1").arg(serial, 5, 10, QLatin1Char('0'));
    r.partner = kPartner;
    for (int i = 0; i < 3; ++i) {
        r.title[i] = kTitles[i];
        r.document[i] = kDocuments[i];
        r.text[i] = kTexts[i];
        // Three amounts of 33 333 333 add up to 99 999 999, the voucher maximum held in receipt.
        r.amount[i] = Money::fromWhole(33'333'333);
    }
    r.attachments = 999;
    r.receipt = kVoucherMax;
    r.balance = kBig;
    // Base-currency rows carry a rounding of −4 and no rate; foreign rows carry the rate 412.3456
    // and no rounding.
    r.rounding = foreign ? Money() : Money::fromWhole(-4);
    r.rate = foreign ? 412.3456 : 0;
    return r;
}

ReportDocument voucherList(const QString& font, bool detailed, bool foreign)
{
    VoucherListData data;
    data.registerName = kRegister;
    data.currency = foreign ? QStringLiteral("EUR") : QStringLiteral("Ft");
    // The foreign list prints two decimals; the forint list prints none.
    data.decimals = foreign ? 2 : 0;
    data.baseCurrency = !foreign;
    data.header = header(font);
    // The filter description quotes the full partner name, so the filter lines are long as well.
    data.filter = {QStringLiteral("a partner neve tartalmazza: \"") + kPartner + QStringLiteral("\","),
                   QStringLiteral("a dátum 2026.01.01. - 2026.12.31.")};
    data.printedAt = QDateTime(d(2026, 3, 5), QTime(14, 30));
    data.totals.receipts = kBig;
    data.totals.payments = kBig;
    VoucherListOptions options;
    options.detailed = detailed;
    return BuildVoucherList(data,
                            std::make_shared<ListedVoucherListRows>(QList<VoucherListRow>{
                                listRow(1, foreign), listRow(2, foreign), listRow(3, foreign)}),
                            options, QMarginsF(8, 8, 8, 8));
}

ListPrintOptions summaryOptions(const QString& font)
{
    ListPrintOptions o;
    o.printedAt = QDateTime(d(2026, 3, 5), QTime(14, 30));
    o.header = header(font);
    return o;
}

ReportDocument balances(const QString& font)
{
    BalanceOverview o;
    o.cutoff = d(2026, 3, 5);
    for (int i = 1; i <= 3; ++i) {
        BalanceRow r;
        r.id = i;
        // The first 29 characters of the register plus a digit keep each name at 30 characters and
        // different from the others.
        r.name = kRegister.left(29) + QString::number(i);
        r.currency = i == 1 ? QStringLiteral("Ft") : QStringLiteral("EUR");
        r.balance = kBig;
        r.baseValue = kBig;
        if (i > 1) {
            r.rate = 412.3456;
            r.rateDate = d(2026, 3, 4);
        }
        r.closedUntil = d(2026, 2, 28);
        o.rows << r;
        // Three balances of 987 654 321 098 make a base total of 2 962 962 963 294, one digit
        // wider than each row.
        o.baseTotal += r.baseValue;
    }
    o.filtered = true;
    o.description = {QStringLiteral("a pénztár neve: \"") + kRegister + QStringLiteral("\".")};
    return BuildBalanceReport(o, BalanceOverviewTable(o), summaryOptions(font));
}

ReportDocument turnover(const QString& font)
{
    TurnoverSummary s;
    for (int i = 1; i <= 3; ++i) {
        s.rows << TurnoverRow{i, kRegister.left(29) + QString::number(i), QStringLiteral("Ft"), kBig, kBig};
    }
    s.commonCurrency = QStringLiteral("Ft");
    s.receiptsTotal = kBig;
    s.paymentsTotal = kBig;
    s.filtered = true;
    s.description = {QStringLiteral("a partner neve tartalmazza: \"") + kPartner + QStringLiteral("\".")};
    return BuildTurnoverReport(s, TurnoverSummaryTable(s), summaryOptions(font));
}

ReportDocument monthlyAverage(const QString& font)
{
    MonthlyAverage m;
    m.year = 2026;
    for (int month = 1; month <= 12; ++month) {
        // Twelve months, each with the twelve-digit average.
        m.months << MonthlyAverageRow{month, kBig};
    }
    return BuildMonthlyAverageReport(m, summaryOptions(font));
}

VoucherPrintData longVoucher(VoucherType type, bool voided)
{
    // An example voucher for the maximum amount, whose partner, lines, attachments and recorder
    // are then replaced by the longest values.
    VoucherPrintData v = test::ExampleVoucher(type, QStringLiteral("2026-B00001"), {}, kVoucherMax);
    v.voucher.partner = kPartner;
    v.voucher.attachments = 999;
    v.voucher.voided = voided;
    for (int i = 0; i < 3; ++i) {
        v.voucher.lines[i].title = kTitles[i];
        v.voucher.lines[i].documentNumber = kDocuments[i];
        v.voucher.lines[i].text = kTexts[i];
        v.voucher.lines[i].amount = Money::fromWhole(33'333'333);
    }
    v.registerName = kRegister;
    // The recorder name is cut to 50 characters.
    v.recorder = ofLength(QStringLiteral("Dr. Kovácsné Nagy-Szabó Erzsébet Katalin "), 50);
    return v;
}

// Builds two vouchers: a receipt, voided when asked, followed by a valid payment. The recorder is
// always printed so its long name is checked too.
ReportDocument voucherForm(const QString& font, bool a4, bool onePerSheet, bool institution, bool voided)
{
    VoucherPrintSettings s = test::ExampleSettings();
    s.fontFamily = font;
    s.a4 = a4;
    s.onePerSheet = onePerSheet;
    s.institution = institution;
    s.printRecorder = true;
    return BuildVoucherReport(
        {longVoucher(VoucherType::Receipt, voided), longVoucher(VoucherType::Payment, false)}, s,
        QStringLiteral("Pénztárbizonylat"));
}
} // namespace

using Build = std::function<ReportDocument(const QString& font)>;
// Registers the builder type so it can be a QTest data column.
Q_DECLARE_METATYPE(Build)

// Every printout with the longest values the program accepts, read back from the drawn pages:
// each text whole, inside the printable area, clear of the others and no smaller than 7 pt, in
// the default list font and in a second one.
class TestPrintLayout : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase()
    {
        // The second font must be installed, otherwise every DejaVu row would test the fallback
        // font instead.
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")));
        // Confirms that ofLength produced the exact maximum lengths that the layout checks rely
        // on.
        QCOMPARE(kPartner.size(), 100);
        QCOMPARE(kTexts[2].size(), 100);
        QCOMPARE(kDocuments[2].size(), 22);
        QCOMPARE(kHeader1.size(), 80);
        QCOMPARE(kRegister.size(), 30);
    }

    void wholeAndLegible_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<Build>("build");
        QTest::addColumn<QStringList>("whole");
        const QStringList headers{kHeader1, kHeader2};
        const QStringList report = longValues() + headers + QStringList{kRegister};
        for (const QString& font : {QStringLiteral("Palatino Linotype"), QStringLiteral("DejaVu Sans")}) {
            // Captures font by reference, so each row gets the font of the current pass; the tag
            // joins the case name and the font.
            const auto row = [&](const char* name, Build build, const QStringList& whole) {
                QTest::addRow("%s, %s", name, qPrintable(font)) << font << build << whole;
            };
            row(
                "cash report, period, denominations",
                [](const QString& f) { return cashReport(f, false, true, 3); }, report);
            row(
                "cash report, daily, no denominations",
                [](const QString& f) { return cashReport(f, true, false, 3); },
                report + QStringList{QStringLiteral("Napi pénztárjelentés")});
            row(
                "cash report, a page of rows",
                [](const QString& f) { return cashReport(f, false, true, 14); },
                report + QStringList{QStringLiteral("Időszaki pénztárjelentés")});
            // The simple list is only required to show the first title, document and text whole.
            row(
                "simple voucher list", [](const QString& f) { return voucherList(f, false, false); },
                QStringList{kPartner, kTexts[0], kDocuments[0], kTitles[0]} + headers);
            row(
                "detailed voucher list", [](const QString& f) { return voucherList(f, true, false); },
                longValues() + headers + QStringList{kTitles[2], kRegister});
            row(
                "detailed voucher list, euro", [](const QString& f) { return voucherList(f, true, true); },
                longValues() + QStringList{QStringLiteral("Árfolyam: 412,3456")});
            row(
                "balance overview", [](const QString& f) { return balances(f); },
                headers + QStringList{QStringLiteral("Árfolyam dátuma"), kRegister});
            row(
                "turnover summary", [](const QString& f) { return turnover(f); },
                headers + QStringList{kPartner});
            row(
                "monthly average", [](const QString& f) { return monthlyAverage(f); }, headers);
            // The voucher form has a font of its own: the list font does not change it.
            if (font != QLatin1String("Palatino Linotype")) {
                continue;
            }
            const QStringList voucher = longValues() + QStringList{kRegister, kTitles[0]};
            row(
                "voucher form, A4 three a sheet",
                [](const QString& f) { return voucherForm(f, true, false, false, false); }, voucher);
            row(
                "voucher form, A4 one a sheet",
                [](const QString& f) { return voucherForm(f, true, true, false, false); }, voucher);
            row(
                "voucher form, A5",
                [](const QString& f) { return voucherForm(f, false, false, false, false); }, voucher);
            row(
                "voucher form, institutions",
                [](const QString& f) { return voucherForm(f, true, false, true, false); }, voucher);
            row(
                "voucher form, voided",
                [](const QString& f) { return voucherForm(f, true, false, false, true); }, voucher);
        }
    }
    void wholeAndLegible()
    {
        QFETCH(QString, font);
        QFETCH(Build, build);
        QFETCH(QStringList, whole);
        const ReportDocument report = build(font);
        // Every builder must pass the requested font through to the document.
        QCOMPARE(report.fontFamily, font);
        // For a look at the pages: KASSZEL_LAYOUT_PDF=folder writes each case as a PDF file.
        const QString folder = qEnvironmentVariable("KASSZEL_LAYOUT_PDF");
        // Writing PDFs happens only when the variable names a folder; otherwise the test renders
        // nothing to disk.
        if (!folder.isEmpty()) {
            QPdfWriter pdf(
                QDir(folder).filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf")));
            QVERIFY(RenderReport(report, pdf));
        }
        // The 7.0 is the smallest allowed point size, and the grey is the colour of the voided
        // stamp, as checked in voidedStampUnderTheData.
        const QStringList faults = test::LayoutFaults(report, whole, 7.0, QColor(192, 192, 192));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The voided voucher's "LERONTVA" is drawn first, under every field of its voucher.
    void voidedStampUnderTheData()
    {
        const QList<QList<test::DrawnText>> pages =
            test::DrawnPages(voucherForm(QStringLiteral("Palatino Linotype"), true, false, false, true));
        // Only the first page is checked; it holds the receipt's copies.
        const QList<test::DrawnText>& texts = pages.constFirst();
        QVERIFY(!texts.isEmpty());
        // Being first in drawing order puts the stamp beneath every field drawn after it.
        QCOMPARE(texts.constFirst().text, QStringLiteral("LERONTVA"));
        QCOMPARE(texts.constFirst().colour, QColor(192, 192, 192));
        int stamps = 0;
        for (const test::DrawnText& t : texts) {
            stamps += t.text == QLatin1String("LERONTVA");
        }
        // Counting every stamp on the page ensures the valid payment carries none.
        QCOMPARE(stamps, 3); // the receipt's three copies; the payment is valid
    }

    // The recorder itself sees what the checks look for: a clipped, a tiny and an overlapping
    // text are each found.
    void faultsAreSeen()
    {
        // Each text is set up to trip exactly one check: a 10-wide box for a long text, a 5 pt
        // size, two equal texts half a unit apart, and a box starting at 185 that is 40 wide.
        ReportDocument report;
        report.page.margins = QMarginsF(10, 10, 10, 10);
        ReportBand band;
        band.name = QStringLiteral("b");
        band.height = 50;
        band.addText(QStringLiteral("clipped"), QStringLiteral("Kereskedelmi és Szolgáltató"),
                     QRectF(0, 0, 10, 0), 9);
        band.addText(QStringLiteral("tiny"), QStringLiteral("apró"), QRectF(0, 10, 40, 0), 5);
        band.addText(QStringLiteral("a"), QStringLiteral("Egymáson"), QRectF(0, 20, 40, 0), 9);
        band.addText(QStringLiteral("b"), QStringLiteral("Egymáson"), QRectF(1, 20.5, 40, 0), 9);
        band.addText(QStringLiteral("out"), QStringLiteral("Kilóg"), QRectF(185, 30, 40, 0), 9);
        report.bands << band;
        // The wanted text "Nincs rajta" is drawn nowhere, so it must be reported as not printed
        // whole.
        const QStringList faults = test::LayoutFaults(report, {QStringLiteral("Nincs rajta")});
        QCOMPARE(faults.filter(QStringLiteral("cut off")).size(), 1);
        QCOMPARE(faults.filter(QStringLiteral("too small")).size(), 1);
        QCOMPARE(faults.filter(QStringLiteral("over each other")).size(), 1);
        QCOMPARE(faults.filter(QStringLiteral("outside")).size(), 1);
        QCOMPARE(faults.filter(QStringLiteral("not printed whole")).size(), 1);
    }
};

QTEST_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
