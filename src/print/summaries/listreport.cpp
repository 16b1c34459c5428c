/*
 * Lays out a portrait A4 list printout from a report spec: a title band with header lines, print
 * time, title, centred lines and filter, a column header repeated per page, one band per row, an
 * optional summary band and a page-number footer. Column positions come from the columns' weights
 * spread over the printable width, and every band uses the same boxes, so header, rows and summary
 * line up. Shading is added last: the finished document is paginated once and every second row
 * band on each page gets a background line.
 */
#include "listreport.h"

#include "common/hungarianformat.h"

namespace kasszel {

namespace {
constexpr double kTextSize = 9;
constexpr double kRowHeight = 5;
constexpr double kLineHeight = 5;

// The left edges of the columns over the width, by their weights.
QList<std::pair<double, double>> columnBoxes(const QList<ListReportColumn>& columns, double width)
{
    // Each pair is a column's left edge and width, in proportion to its weight: weights 50 and 50
    // over a width of 180 give (0, 90) and (90, 90). No columns gives an empty list.
    double total = 0;
    for (const ListReportColumn& c : columns) {
        total += c.weight;
    }
    QList<std::pair<double, double>> boxes;
    double x = 0;
    for (const ListReportColumn& c : columns) {
        const double w = width * c.weight / total;
        boxes << std::pair{x, w};
        x += w;
    }
    return boxes;
}

// The box (90, 90) becomes a cell starting at 91 and 88 wide.
QRectF cell(const std::pair<double, double>& box, double top, double height)
{
    // A little air between neighbouring columns.
    return QRectF(box.first + 1, top, box.second - 2, height);
}
} // namespace

ReportDocument BuildListReport(const ListReportSpec& spec, const ListPrintOptions& options)
{
    ReportDocument doc;
    doc.documentName = spec.documentName;
    doc.fontFamily = options.fontFamily;
    doc.page.paper = QPageSize::A4;
    doc.page.orientation = QPageLayout::Portrait;
    doc.page.margins = options.margins;
    const double width = doc.page.printableArea().width();
    const QList<std::pair<double, double>> boxes = columnBoxes(spec.columns, width);

    ReportBand title;
    title.name = QStringLiteral("cím");
    // y walks down the title band: with no centred or filter lines it ends at 21, giving the band
    // a height of 24.
    double y = 0;
    title.addText(QStringLiteral("fejléc 1"), options.headerLine1, QRectF(0, y, width * 0.6, kLineHeight),
                  kTextSize);
    if (options.showDate) {
        title.addText(QStringLiteral("nyomtatás ideje"),
                      FormatDate(options.printedAt.date()) + QLatin1Char(' ') +
                          options.printedAt.time().toString(QStringLiteral("HH:mm")),
                      QRectF(width * 0.6, y, width * 0.4, kLineHeight), kTextSize,
                      Qt::AlignRight | Qt::AlignTop);
    }
    y += kLineHeight;
    title.addText(QStringLiteral("fejléc 2"), options.headerLine2, QRectF(0, y, width * 0.6, kLineHeight),
                  kTextSize);
    y += kLineHeight + 2;
    ReportText& t = title.addText(QStringLiteral("cím"), spec.title, QRectF(0, y, width, 8), 14,
                                  Qt::AlignHCenter | Qt::AlignTop);
    t.bold = true;
    y += 9;
    for (const QString& line : spec.centredLines) {
        title.addText(QStringLiteral("alcím"), line, QRectF(0, y, width, kLineHeight), 10,
                      Qt::AlignHCenter | Qt::AlignTop);
        y += kLineHeight + 1;
    }
    if (!spec.filterLines.isEmpty()) {
        ReportText& caption = title.addText(QStringLiteral("szűrés"), QStringLiteral("Szűrőfeltételek:"),
                                            QRectF(0, y, width, kLineHeight), kTextSize);
        caption.bold = true;
        y += kLineHeight;
        // The filter lines go into one wrapping text, one line height each, so three lines take
        // 15.
        const double height = kLineHeight * spec.filterLines.size();
        ReportText& memo =
            title.addText(QStringLiteral("szűrőfeltételek"), spec.filterLines.join(QLatin1Char('\n')),
                          QRectF(0, y, width, height), kTextSize);
        memo.wrap = true;
        memo.label = false;
        y += height;
    }
    title.height = y + 3;
    doc.bands << title;

    ReportBand header;
    header.name = QStringLiteral("oszlopfejléc");
    for (int c = 0; c < spec.columns.size(); ++c) {
        ReportText& h =
            header.addText(spec.columns[c].role, spec.columns[c].title, cell(boxes[c], 0, kRowHeight),
                           kTextSize, spec.columns[c].alignment | Qt::AlignTop);
        h.bold = true;
        h.shrinkToFit = true;
    }
    header.addLine(QStringLiteral("vonal"), QPointF(0, kRowHeight + 0.5), QPointF(width, kRowHeight + 0.5),
                   0.3);
    header.height = kRowHeight + 1.5;
    doc.pageHeader = header;

    // Only the title band precedes the rows, so row bands sit at indices firstRow to firstRow +
    // rows - 1; the shading pass uses this range to tell rows from the summary band.
    const int firstRow = int(doc.bands.size());
    for (const QStringList& row : spec.rows) {
        ReportBand band;
        band.name = QStringLiteral("sor");
        band.height = kRowHeight;
        for (int c = 0; c < spec.columns.size(); ++c) {
            ReportText& v =
                band.addText(spec.columns[c].role, row.value(c), cell(boxes[c], 0.5, kRowHeight - 0.5),
                             kTextSize, spec.columns[c].alignment | Qt::AlignTop);
            v.shrinkToFit = true;
            v.label = false;
        }
        if (options.rules) {
            band.addLine(QStringLiteral("rács"), QPointF(0, kRowHeight), QPointF(width, kRowHeight), 0.1);
        }
        doc.bands << band;
    }

    // The band exists when there are summary cells or a summary rule is asked for; its cells start
    // at 1.5, below the rule at 0.5.
    if (!spec.summary.isEmpty() || spec.summaryLine) {
        ReportBand summary;
        summary.name = QStringLiteral("összesítés");
        if (spec.summaryLine) {
            summary.addLine(QStringLiteral("vonal"), QPointF(0, 0.5), QPointF(width, 0.5), 0.3);
        }
        for (const auto& [column, text] : spec.summary) {
            ReportText& s =
                summary.addText(spec.columns[column].role, text, cell(boxes[column], 1.5, kRowHeight),
                                kTextSize, spec.columns[column].alignment | Qt::AlignTop);
            s.bold = true;
            s.shrinkToFit = true;
        }
        summary.height = kRowHeight + 2;
        doc.bands << summary;
    }

    ReportBand footer;
    footer.name = QStringLiteral("oldalszám");
    if (spec.footerLine) {
        footer.addLine(QStringLiteral("vonal"), QPointF(0, 0.5), QPointF(width, 0.5), 0.3);
    }
    footer.addText(QStringLiteral("oldal"), kPageOfPages, QRectF(0, 1.5, width, kLineHeight), kTextSize,
                   Qt::AlignRight | Qt::AlignTop);
    footer.height = kLineHeight + 2;
    doc.pageFooter = footer;

    // Every second row of a page is shaded, counting again on each page; a background line as
    // high as the row, drawn under its texts.
    if (options.shading) {
        // The shade lines added below change no band's height, so the page breaks found here still
        // hold.
        for (const ReportPage& page : PaginateReport(doc)) {
            int counter = 0;
            for (const PlacedBand& placed : page.bands) {
                // Only row bands are counted, so the title and summary bands never shift the
                // alternation: the 2nd, 4th, ... rows of each page are shaded.
                if (placed.band < firstRow || placed.band >= firstRow + spec.rows.size()) {
                    continue;
                }
                if (++counter % 2 == 0) {
                    ReportBand& band = doc.bands[placed.band];
                    ReportLine& shade = band.addLine(QStringLiteral("satír"), QPointF(0, kRowHeight / 2),
                                                     QPointF(width, kRowHeight / 2), kRowHeight);
                    shade.colour = options.shade;
                    // Moving the shade to the front of the line list makes the grid rule draw over
                    // it.
                    band.lines.move(band.lines.size() - 1, 0);
                }
            }
        }
    }
    return doc;
}

} // namespace kasszel
