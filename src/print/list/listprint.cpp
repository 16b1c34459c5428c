#include "listprint.h"

#include "common/amountformat.h"
#include "db/companysettings.h"
#include "print/output/printfont.h"
#include "print/voucher/voucherprintsettings.h"
#include "settings/settingkeys.h"

namespace kasszel {

namespace {
constexpr double kHeaderLine = 4.2;
} // namespace

ListPrintHeader ReadListPrintHeader(Database& companyDb, const SettingsStore& settings,
                                    MessageInterface& messages)
{
    ListPrintHeader h;
    h.line1 = ReadCompanySetting(companyDb, settingkeys::listLine1);
    h.line2 = ReadCompanySetting(companyDb, settingkeys::listLine2);
    h.fontFamily = ListPrintFont(settings, messages);
    h.shading = StoredColour(settings.read(settingkeys::colourListBrush));
    return h;
}

QString ListAmount(int decimals, Money amount)
{
    return FormatAmount(decimals, amount);
}

QString ListCount(qint64 count)
{
    return FormatAmount(0, Money::fromWhole(count)) + QStringLiteral(" db");
}

void AddListHeaderLines(ReportBand& band, const ListPrintHeader& header, double width)
{
    const double w = width * 0.34;
    band.addText(QStringLiteral("header1"), header.line1, QRectF(0, 0, w, 0), 9).shrinkToFit = true;
    band.addText(QStringLiteral("header2"), header.line2, QRectF(0, kHeaderLine, w, 0), 9).shrinkToFit = true;
}

ReportBand ListColumnHeader(const QList<QList<ListColumn>>& captionLines, double width,
                            const ListRowStyle& style)
{
    ReportBand band;
    band.name = QStringLiteral("oszlopfejléc");
    double y = 1.0;
    for (const QList<ListColumn>& line : captionLines) {
        for (const ListColumn& c : line) {
            ReportText& t = band.addText(QStringLiteral("caption"), c.caption, c.box(y), 9, c.alignment);
            t.bold = true;
            t.shrinkToFit = true;
        }
        y += kHeaderLine;
    }
    band.height = y + 1.2;
    if (!style.rowLines) {
        band.addLine(QStringLiteral("underline"), QPointF(0, band.height - 0.4),
                     QPointF(width, band.height - 0.4), 0.3);
    }
    return band;
}

ReportBand ListPageFooter(double width)
{
    ReportBand band;
    band.name = QStringLiteral("oldalszám");
    band.height = 6;
    band.addText(QStringLiteral("page"), kPageOfPages, QRectF(width - 40, 2, 40, 0), 8, kAlignRight);
    return band;
}

void MarkListRow(ReportBand& band, double width, const ListRowStyle& style, bool struck, double strikeY)
{
    band.listRow = true;
    if (style.rowLines) {
        band.addLine(QStringLiteral("rowline"), QPointF(0, 0), QPointF(width, 0), 0.15);
    }
    if (struck) {
        band.addLine(QStringLiteral("strike"), QPointF(0, strikeY), QPointF(width, strikeY), 0.25);
    }
}

ReportDocument NewListReport(const QString& documentName, QPageLayout::Orientation orientation,
                             const QMarginsF& margins, const ListPrintHeader& header,
                             const ListRowStyle& style)
{
    ReportDocument report;
    report.documentName = documentName;
    report.fontFamily = header.fontFamily;
    report.page.paper = QPageSize::A4;
    report.page.orientation = orientation;
    report.page.margins = margins;
    if (style.shading) {
        report.rowShading = header.shading;
    }
    report.pageFooter = ListPageFooter(report.page.printableArea().width());
    return report;
}

} // namespace kasszel
