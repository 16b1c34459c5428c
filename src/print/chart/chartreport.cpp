/*
 * Builds the printout of a chart as a one-page A4 report. The options set the orientation, the
 * margins and whether the drawing is centred. The printable area left by those margins sizes the
 * single band and the picture box inside it.
 */
#include "chartreport.h"

#include "common/filehelpers.h"

namespace kasszel {

ReportDocument ChartReport(const QPicture& picture, const QSizeF& size, const QString& documentName,
                           const ChartPage& options)
{
    ReportDocument report;
    report.documentName = CleanFileName(documentName);
    report.page.paper = QPageSize::A4;
    report.page.orientation = options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Each side is clamped on its own: a negative margin from the options becomes zero, and any
    // other margin is kept.
    report.page.margins =
        QMarginsF(std::max(0.0, options.margins.left()), std::max(0.0, options.margins.top()),
                  std::max(0.0, options.margins.right()), std::max(0.0, options.margins.bottom()));
    const QRectF area = report.page.printableArea();
    ReportBand band;
    band.name = QStringLiteral("title");
    // A millimetre less each way keeps the drawing inside the page's last printable row.
    band.height = std::max(0.0, area.height() - 1);
    ReportPicture chart;
    chart.role = QStringLiteral("chart");
    chart.picture = picture;
    chart.size = size;
    chart.box = QRectF(0, 0, std::max(0.0, area.width() - 1), band.height);
    chart.centred = options.centred;
    band.pictures << chart;
    report.bands << band;
    return report;
}

} // namespace kasszel
