/*
 * Prints cash receipt and payment vouchers as fixed forms. LoadVoucherPrintData gathers a voucher
 * with its register's number format, currency and decimals, the company name and optionally the
 * recorder's full name; BuildVoucherBand lays one voucher out as a single band of texts, lines and
 * a frame at fixed positions and colours it by type; BuildVoucherReport picks the sheet, A4
 * portrait or A5 landscape, and repeats each band once per copy. Texts and lines share the
 * position constants, so moving a field means checking the rules drawn around it.
 */
#include "voucherform.h"

#include "cashbook/numbering.h"
#include "common/amountformat.h"
#include "common/amountwords.h"
#include "context/runtimecontext.h"
#include "db/systemqueries.h"
#include "registers/registersettings.h"

#include <QLocale>
#include <cmath>

namespace kasszel {

namespace {
// Three 99-high bands fill the 297 height of an A4 sheet, which gets no top or bottom margin here;
// a one-per-sheet band takes the whole sheet height instead.
constexpr double kBandHeight = 99.0;
constexpr double kBandWidth = 196.0;
constexpr double kSideMargin = 7.0;
constexpr double kFrameTop = 18.8;
constexpr double kFrameBottom = 88.4;
constexpr double kTableTop = 42.9;
constexpr double kTableHeaderBottom = 47.2;
constexpr double kTableBottom = 72.0;
constexpr double kRightColumn = 171.45;
constexpr double kRightText = 172.5;
constexpr double kRightWidth = 22.2;
constexpr double kSignatureColumn = 96.6;
// Tops of the three item rows; each row may grow down to the next top, the last down to
// kTableBottom.
constexpr double kItemTops[3] = {47.6, 55.8, 64.0};
const QColor kVoidedColour(192, 192, 192); // silver

// Amounts are printed the Hungarian way whatever the machine's regional settings.
QString amountText(int decimals, Money amount)
{
    // The locale is fixed, so grouping and decimal separators do not follow the machine.
    return FormatAmount(decimals, amount, QLocale(QLocale::Hungarian, QLocale::Hungary));
}

QString rateText(double rate)
{
    // Rates show four decimals after rounding into Money.
    return amountText(4, Money::fromDoubleRounded(rate));
}

void addTexts(ReportBand& band, const VoucherPrintData& d, const VoucherPrintSettings& s)
{
    const Voucher& v = d.voucher;
    // Within the texts, receipts and payments differ only in wording: the title, the payer or
    // receiver captions and the signature caption.
    const bool receipt = d.isReceipt();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;

    QString company = d.companyName;
    // The tax number is appended only when one is set.
    if (!s.taxNumber.isEmpty()) {
        company += QStringLiteral(" (Adószám: ") + s.taxNumber + QLatin1Char(')');
    }
    band.addText(QStringLiteral("company"), company, QRectF(0, 6.9, 177, 0), 10).shrinkToFit = true;
    band.addText(QStringLiteral("register"), d.registerName, QRectF(kBandWidth - 80, 9.3, 80, 0), 8, right)
        .shrinkToFit = true;

    QString title;
    // Institutions get a longer mixed-case title at 11 points, others the capitals at 14.
    if (s.institution) {
        title = receipt ? QStringLiteral("Bevételi pénztárbizonylat költségvetési szervek részére")
                        : QStringLiteral("Kiadási pénztárbizonylat költségvetési szervek részére");
    } else {
        title = receipt ? QStringLiteral("BEVÉTELI PÉNZTÁRBIZONYLAT")
                        : QStringLiteral("KIADÁSI PÉNZTÁRBIZONYLAT");
    }
    ReportText& titleText =
        band.addText(QStringLiteral("title"), title, QRectF(0, 11.4, 108, 0), s.institution ? 11 : 14);
    titleText.bold = true;
    titleText.shrinkToFit = true;
    band.addText(QStringLiteral("number"), QStringLiteral("No. ") + d.number,
                 QRectF(kBandWidth - 45, 12.4, 45, 0), 12, right)
        .bold = true;
    band.addText(QStringLiteral("stamp"), QStringLiteral("bélyegző helye"), QRectF(109.3, 14.0, 40, 0), 7,
                 Qt::AlignHCenter | Qt::AlignTop);

    // The name row.
    band.addText(QStringLiteral("caption"),
                 receipt ? QStringLiteral("Összeg befizetőjének neve:")
                         : QStringLiteral("Összeg átvevőjének neve:"),
                 QRectF(2.4, 20.6, 100, 0), 8);
    AsData(band.addText(QStringLiteral("name"), v.partner, QRectF(2.4, 24.9, 168, 0), 10));
    band.addText(QStringLiteral("caption"), QStringLiteral("Kelt:"), QRectF(kRightText, 20.6, kRightWidth, 0),
                 8);
    AsData(band.addText(QStringLiteral("date"), v.date.toString(QStringLiteral("yyyy.MM.dd.")),
                        QRectF(kRightText, 24.9, kRightWidth, 0), 10));

    // The amount row.
    band.addText(QStringLiteral("caption"),
                 receipt ? QStringLiteral("Befizetett összeg:") : QStringLiteral("Átvett összeg:"),
                 QRectF(2.1, 31.75, 28, 0), 8);
    AsData(band.addText(QStringLiteral("amount"), amountText(d.decimals, v.total()),
                        QRectF(2.4, 36.0, 27.6, 0), 10, right))
        .bold = true;
    band.addText(QStringLiteral("caption"), QStringLiteral("Összeg szöveggel:"), QRectF(32.3, 31.75, 60, 0),
                 8);
    ReportText& words =
        band.addText(QStringLiteral("words"), QLatin1Char('*') + AmountInWords(v.total()) + QLatin1Char('*'),
                     QRectF(32.3, 36.0, 138.5, 6.0), 10);
    words.wrap = true;
    words.shrinkToFit = true;
    // The rate appears only for a register not in the base currency, when rates are to be printed
    // and the voucher carries a positive rate.
    if (!d.baseCurrency && s.printRates && v.rate > 0) {
        band.addText(QStringLiteral("caption"), QStringLiteral("Árfolyam:"), QRectF(145, 31.75, 13, 0), 8);
        AsData(band.addText(QStringLiteral("rate"), rateText(v.rate), QRectF(155, 31.6, 16, 0), 8, right));
    }
    band.addText(QStringLiteral("caption"), QStringLiteral("Pénznem:"),
                 QRectF(kRightText, 31.75, kRightWidth, 0), 8);
    band.addText(QStringLiteral("currency"), d.currency, QRectF(kRightText, 36.0, kRightWidth, 0), 10);

    // The item table.
    const double headerY = 43.1;
    band.addText(QStringLiteral("caption"), QStringLiteral("Kp. forg. jogcím"), QRectF(1.3, headerY, 29.4, 0),
                 8);
    band.addText(QStringLiteral("caption"), QStringLiteral("Bizonylatszám"), QRectF(32.3, headerY, 31.75, 0),
                 8);
    band.addText(QStringLiteral("caption"), QStringLiteral("Kontírsz."), QRectF(65.6, headerY, 14.3, 0), 8);
    band.addText(QStringLiteral("caption"), QStringLiteral("Szöveg"), QRectF(81.2, headerY, 89.7, 0), 8);
    band.addText(QStringLiteral("caption"), QStringLiteral("Összeg (") + d.currency + QLatin1Char(')'),
                 QRectF(kRightText, headerY, kRightWidth, 0), 8, right);
    for (int i = 0; i < 3; ++i) {
        // v.lines must hold at least three lines; all three rows get their texts whether filled or
        // not.
        const VoucherLine& line = v.lines[i];
        const double top = kItemTops[i];
        // A wrapped text may use its row up to the next one (or the table's end): two lines
        // of a 100-character text still fit there.
        const double itemHeight = (i < 2 ? kItemTops[i + 1] : kTableBottom) - top;
        const QString n = QString::number(i + 1);
        ReportText& title = AsData(
            band.addText(QStringLiteral("title") + n, line.title, QRectF(1.3, top, 29.4, itemHeight), 8));
        title.wrap = true;
        AsData(band.addText(QStringLiteral("document") + n, line.documentNumber,
                            QRectF(32.3, top, 31.75, itemHeight), 8))
            .wrap = true;
        AsData(band.addText(QStringLiteral("text") + n, line.text, QRectF(81.2, top, 89.7, itemHeight), 8))
            .wrap = true;
        // An empty line gets no amount text.
        if (!line.isEmpty()) {
            AsData(band.addText(QStringLiteral("amount") + n, amountText(d.decimals, line.amount),
                                QRectF(kRightText, top, kRightWidth, 0), 8, right));
        }
    }

    // Attachments, signatures and totals.
    band.addText(QStringLiteral("caption"), QStringLiteral("Melléklet (db):"), QRectF(1.1, 72.8, 20, 0), 8);
    AsData(band.addText(QStringLiteral("attachments"), QString::number(v.attachments),
                        QRectF(20, 72.4, 10, 0), 10, right));
    band.addText(QStringLiteral("caption"),
                 s.institution ? QStringLiteral("Érvényesítő:") : QStringLiteral("Kiállító:"),
                 QRectF(32.0, 72.8, 32, 0), 8);
    band.addText(QStringLiteral("caption"),
                 s.institution ? QStringLiteral("Ellenőr (ellenjegyző:)") : QStringLiteral("Ellenőr:"),
                 QRectF(65.9, 72.8, 30, 0), 8);
    // A long name takes two smaller lines, set close, above "Könyvelő:".
    ReportText& recorder =
        band.addText(QStringLiteral("recorder"), d.recorder, QRectF(32.0, 75.9, 32.9, 5.2), 8);
    recorder.wrap = true;
    recorder.shrinkToFit = true;
    recorder.lineSpacing = 0.75;
    recorder.breakAnywhere = true;
    band.addText(QStringLiteral("caption"), QStringLiteral("Utalványozó:"), QRectF(1.1, 81.0, 29, 0), 8);
    band.addText(QStringLiteral("caption"), QStringLiteral("Könyvelő:"), QRectF(32.0, 81.0, 32, 0), 8);
    band.addText(QStringLiteral("caption"), QStringLiteral("Pénztáros:"), QRectF(65.9, 81.0, 30, 0), 8);
    band.addText(QStringLiteral("caption"),
                 receipt ? QStringLiteral("Befizető aláírása, személyi azonosító száma")
                         : QStringLiteral("Átvevő aláírása, személyi azonosító száma"),
                 QRectF(97.6, 83.1, 72.8, 0), 7, Qt::AlignHCenter | Qt::AlignTop);

    // Rounding is shown only for base-currency registers, as the whole part of the total minus the
    // line sum: lines of 1998 against a total of 2000 print 2, and a zero difference prints
    // nothing.
    if (d.baseCurrency) {
        const qint64 rounding = (v.total() - v.lineSum()).wholePart();
        if (rounding != 0) {
            band.addText(QStringLiteral("caption"), QStringLiteral("Kerekítés:"),
                         QRectF(kRightText, 72.8, 15, 0), 8);
            band.addText(QStringLiteral("rounding"), QString::number(rounding),
                         QRectF(kRightText + 12, 72.8, kRightWidth - 12, 0), 8, right);
        }
    }
    band.addText(QStringLiteral("caption"), QStringLiteral("Összesen:"),
                 QRectF(kRightText, 76.7, kRightWidth, 0), 8);
    AsData(band.addText(QStringLiteral("total"), amountText(d.decimals, v.total()),
                        QRectF(kRightText, 81.8, kRightWidth, 0), 10, right))
        .bold = true;

    // The mark spans the frame from 18.8 to 88.4; clearing label keeps colour() from recolouring
    // it, so it stays silver.
    if (v.voided) {
        ReportText& mark =
            band.addText(QStringLiteral("voided"), QStringLiteral("LERONTVA"),
                         QRectF(0, kFrameTop, kBandWidth, kFrameBottom - kFrameTop), 72, Qt::AlignCenter);
        mark.label = false;
        mark.colour = kVoidedColour;
        // A watermark under the data: every field stays legible through it.
        mark.behind = true;
    }
}

void addLines(ReportBand& band, bool perforation)
{
    const QString rule = QStringLiteral("rule");
    band.addLine(rule, QPointF(109.3, 13.8), QPointF(149.3, 13.8), 0.2); // the stamp's place
    band.addBox(QStringLiteral("frame"), QRectF(0, kFrameTop, kBandWidth, kFrameBottom - kFrameTop), 0.35);
    band.addLine(rule, QPointF(2.4, 29.6), QPointF(169.4, 29.6), 0.15); // under the name
    band.addLine(rule, QPointF(0, 31.0), QPointF(kBandWidth, 31.0));
    band.addLine(rule, QPointF(31.2, 31.0), QPointF(31.2, kTableTop));
    band.addLine(rule, QPointF(kRightColumn, kFrameTop), QPointF(kRightColumn, kFrameBottom));
    band.addLine(rule, QPointF(0, kTableTop), QPointF(kBandWidth, kTableTop));
    band.addLine(rule, QPointF(0, kTableHeaderBottom), QPointF(kBandWidth, kTableHeaderBottom), 0.15);
    band.addLine(rule, QPointF(0, kTableBottom), QPointF(kBandWidth, kTableBottom));
    // The item table's dividers run from kTableTop to kTableBottom; below it the dividers at 31.2
    // and 65.1 continue and the third moves to kSignatureColumn to mark off the signature area.
    for (double x : {31.2, 65.1, 80.2}) {
        band.addLine(rule, QPointF(x, kTableTop), QPointF(x, kTableBottom));
    }
    for (double x : {31.2, 65.1, kSignatureColumn}) {
        band.addLine(rule, QPointF(x, kTableBottom), QPointF(x, kFrameBottom));
    }
    band.addLine(rule, QPointF(0, 80.4), QPointF(kSignatureColumn, 80.4), 0.15);
    band.addLine(rule, QPointF(97.6, 82.3), QPointF(97.6 + 72.8, 82.3), 0.15); // the customer's signature
    // The dashed cut line is drawn only for A4, just above the 99 band height.
    if (perforation) {
        band.addLine(QStringLiteral("perforation"), QPointF(0, 98.4), QPointF(kBandWidth, 98.4), 0.1).dashed =
            true;
    }
}

// Captions, fixed texts and lines take the voucher's colour; the amount in words, the
// currency, the rounding and the recorder stay black, as every data field does.
void colour(ReportBand& band, const QColor& c)
{
    // These roles keep the label flag yet stay black; texts whose label flag is cleared, such as
    // the voided mark, are never recoloured.
    static const QStringList black{QStringLiteral("words"), QStringLiteral("currency"),
                                   QStringLiteral("rounding"), QStringLiteral("recorder")};
    for (ReportText& t : band.texts) {
        if (t.label && !black.contains(t.role)) {
            t.colour = c;
        }
    }
    for (ReportLine& l : band.lines) {
        l.colour = c;
    }
}
} // namespace

std::optional<VoucherPrintData> LoadVoucherPrintData(RuntimeContext& ctx, qint64 voucherId,
                                                     const VoucherPrintSettings& settings)
{
    // Needs an open company database in ctx; a voucher that cannot be loaded gives nullopt.
    const std::optional<Voucher> v = LoadVoucher(*ctx.companyDb, voucherId);
    if (!v) {
        return std::nullopt;
    }
    const RegisterSettings r = OpenRegisterSettings(*ctx.companyDb, v->registerId);
    VoucherPrintData d;
    d.voucher = *v;
    d.number = FormatVoucherNumber(v->type, v->number, r.prefix, r.separateNumbering, v->date);
    d.registerName = r.name;
    d.currency = r.currency;
    d.decimals = r.decimals;
    d.baseCurrency = r.isBaseCurrency();
    // The system database's company name comes first; without that database, or when it yields an
    // empty name, the name held in the context is used.
    d.companyName =
        ctx.systemDb ? ReadCompanyName(*ctx.systemDb, ctx.currentCompanyId) : ctx.currentCompanyName;
    if (d.companyName.isEmpty()) {
        d.companyName = ctx.currentCompanyName;
    }
    // The full name is looked up only when the recorder is to be printed and the voucher has a
    // login; without a system database the login name itself is printed.
    if (settings.printRecorder && !v->userName.isEmpty()) {
        d.recorder = ctx.systemDb ? FullNameOfLogin(*ctx.systemDb, v->userName) : v->userName;
    }
    return d;
}

QString VoucherDocumentName(const VoucherPrintData& data)
{
    const QString title = data.isReceipt() ? QStringLiteral("Bevételi pénztárbizonylat")
                                           : QStringLiteral("Kiadási pénztárbizonylat");
    // Without a number the title stands alone; with number N it becomes the title followed by "
    // (N)".
    return data.number.isEmpty() ? title : title + QStringLiteral(" (") + data.number + QLatin1Char(')');
}

ReportBand BuildVoucherBand(const VoucherPrintData& data, const VoucherPrintSettings& settings)
{
    ReportBand band;
    band.name = QStringLiteral("bizonylat ") + data.number;
    // One voucher per sheet applies only on A4; on A5 the band is always 99 high.
    const bool onePerSheet = settings.a4 && settings.onePerSheet;
    band.height = onePerSheet ? QPageSize(QPageSize::A4).size(QPageSize::Millimeter).height() : kBandHeight;
    // Texts, then lines, then colour: colour() walks every text and line already in the band, so
    // it has to run last.
    addTexts(band, data, settings);
    addLines(band, settings.a4);
    colour(band, data.isReceipt() ? settings.receiptColour : settings.paymentColour);
    return band;
}

ReportDocument BuildVoucherReport(const QList<VoucherPrintData>& vouchers,
                                  const VoucherPrintSettings& settings, const QString& documentName)
{
    ReportDocument report;
    report.documentName = documentName;
    // An empty font setting keeps the report's default family.
    report.fontFamily = settings.fontFamily.isEmpty() ? report.fontFamily : settings.fontFamily;
    if (settings.a4) {
        report.page.paper = QPageSize::A4;
        report.page.orientation = QPageLayout::Portrait;
        // No top or bottom margin on A4, so the 99-high bands stack from the sheet's top edge.
        report.page.margins = QMarginsF(kSideMargin, 0, kSideMargin, 0);
    } else {
        report.page.paper = QPageSize::A5;
        report.page.orientation = QPageLayout::Landscape;
        // The voucher sits in the middle of the sheet: (148 - 99) / 2, to whole millimetres.
        const double top = std::nearbyint((148.0 - kBandHeight) / 2);
        report.page.margins = QMarginsF(kSideMargin, top, kSideMargin, 0);
    }
    for (const VoucherPrintData& d : vouchers) {
        // Each band is built once and appended copies times in a row, so the copies of a voucher
        // print together; zero copies leaves the voucher out.
        const ReportBand band = BuildVoucherBand(d, settings);
        const int copies = settings.copiesOf(d.isReceipt());
        for (int i = 0; i < copies; ++i) {
            report.bands.append(band);
        }
    }
    return report;
}

} // namespace kasszel
