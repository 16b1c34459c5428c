/*
 * Lays out a generic table printout in the summaries' list layout. The columns share the printable
 * width by weight. A title band stacks the company lines, the title, the centred lines and the
 * filter, and the column captions repeat on every page. Each row and the optional summary become
 * bands whose height grows with their deepest wrapped text.
 */
#include "listtable.h"

#include "print/report/reporttext.h"

namespace kasszel {

namespace {
constexpr double kTextSize = 9;
constexpr double kRowHeight = 5;

// The columns across the width by their weights, with a little air between neighbours.
QList<ListColumn> columnsOf(const QList<ListReportColumn>& columns, double width)
{
    // Widths follow each weight's share of the total, with a millimetre of air cut from each side.
    // Weights 2, 1, 1 across 180 mm give columns at 1 (88 wide), 91 (43 wide) and 136 (43 wide).
    double total = 0;
    for (const ListReportColumn& c : columns) {
        total += c.weight;
    }
    QList<ListColumn> placed;
    double x = 0;
    for (const ListReportColumn& c : columns) {
        const double w = width * c.weight / total;
        placed << ListColumn{c.title, x + 1, w - 2, c.alignment | Qt::AlignTop, c.role};
        x += w;
    }
    return placed;
}

ReportBand titleBand(const ListReportContent& content, const ListPrintOptions& options,
                     const ListParts& parts)
{
    const double width = parts.width();
    const QString& family = options.header.fontFamily;
    ReportBand title;
    title.name = QStringLiteral("cím");
    const double headerBottom = parts.addHeaderLines(title, options.header);
    if (options.showDate) {
        parts.addPrintedAt(title, options.printedAt);
    }
    // The title under the company lines.
    double y = std::max(2 * parts.layout().pitch, headerBottom) + 2;
    ReportText& t = title.addText(QStringLiteral("cím"), content.title, QRectF(0, y, width, 0), 14,
                                  Qt::AlignHCenter | Qt::AlignTop);
    t.bold = true;
    // A short title still advances 9 mm; a wrapped one advances by its height plus 1 mm.
    y += std::max(9.0, FitTextToWidth(family, t) + 1);
    for (const QString& line : content.centredLines) {
        ReportText& l = title.addText(QStringLiteral("alcím"), line, QRectF(0, y, width, 0), 10,
                                      Qt::AlignHCenter | Qt::AlignTop);
        y += std::max(kRowHeight, FitTextToWidth(family, l)) + 1;
    }
    title.height = parts.addFilter(title, content.filterLines, y, family) + 3;
    return title;
}
} // namespace

ReportDocument BuildListReport(const ListReportContent& content, const ListPrintOptions& options)
{
    const ListRowStyle style{options.rules, options.shading};
    ReportDocument doc = NewListReport(content.documentName, QPageLayout::Portrait, options.margins,
                                       options.header, style, kSummaryListLayout);
    const ListParts parts(kSummaryListLayout, doc.page.printableArea().width(), style);
    const double width = parts.width();
    const QList<ListColumn> columns = columnsOf(content.columns, width);

    doc.title = titleBand(content, options, parts);
    doc.pageHeader = parts.columnHeader({columns}, doc.fontFamily);
    if (content.footerLine) {
        doc.pageFooter = parts.pageFooter(true);
    }

    for (const QStringList& row : content.rows) {
        ReportBand band;
        band.name = QStringLiteral("sor");
        // A value too long for its column wraps; the row grows by its further lines.
        double extra = 0;
        for (int c = 0; c < columns.size(); ++c) {
            // row.value(c) yields an empty text when a row is shorter than the columns, so the
            // missing cells print blank.
            ReportText& v = band.addText(columns[c].role, row.value(c), columns[c].box(0.5), kTextSize,
                                         columns[c].alignment);
            v.label = false;
            if (!v.text.isEmpty()) {
                // Only the height beyond the first line counts, so a one-line row stays at the row
                // height.
                extra = std::max(extra, FitTextToWidth(doc.fontFamily, v) - OneLineHeight(doc.fontFamily, v));
            }
        }
        band.height = kRowHeight + extra;
        parts.markRow(band);
        doc.bands << band;
    }

    // A summary band is made when there are summary texts or the line is wanted, so a line with no
    // texts still prints.
    if (!content.summary.isEmpty() || content.summaryLine) {
        ReportBand summary;
        summary.name = QStringLiteral("összesítés");
        if (content.summaryLine) {
            summary.addLine(QStringLiteral("vonal"), QPointF(0, 0.5), QPointF(width, 0.5), 0.3);
        }
        double extra = 0;
        for (const auto& [column, text] : content.summary) {
            // Summary texts sit 1.5 mm down, clear of the line at 0.5 mm, and the band is 2 mm
            // taller than a row.
            ReportText& s = summary.addText(columns[column].role, text, columns[column].box(1.5), kTextSize,
                                            columns[column].alignment);
            s.bold = true;
            if (!text.isEmpty()) {
                extra = std::max(extra, FitTextToWidth(doc.fontFamily, s) - OneLineHeight(doc.fontFamily, s));
            }
        }
        summary.height = kRowHeight + 2 + extra;
        doc.bands << summary;
    }
    return doc;
}

} // namespace kasszel
