#include "listtable.h"

namespace kasszel {

namespace {
constexpr double kTextSize = 9;
constexpr double kRowHeight = 5;

// The columns across the width by their weights, with a little air between neighbours.
QList<ListColumn> columnsOf(const QList<ListReportColumn>& columns, double width)
{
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
    ReportBand title;
    title.name = QStringLiteral("cím");
    parts.addHeaderLines(title, options.header);
    if (options.showDate) {
        parts.addPrintedAt(title, options.printedAt);
    }
    // The title under the company lines.
    double y = 2 * parts.layout().pitch + 2;
    ReportText& t = title.addText(QStringLiteral("cím"), content.title, QRectF(0, y, width, 8), 14,
                                  Qt::AlignHCenter | Qt::AlignTop);
    t.bold = true;
    y += 9;
    for (const QString& line : content.centredLines) {
        title.addText(QStringLiteral("alcím"), line, QRectF(0, y, width, kRowHeight), 10,
                      Qt::AlignHCenter | Qt::AlignTop);
        y += kRowHeight + 1;
    }
    title.height = parts.addFilter(title, content.filterLines, y) + 3;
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
    doc.pageHeader = parts.columnHeader({columns});
    if (content.footerLine) {
        doc.pageFooter = parts.pageFooter(true);
    }

    for (const QStringList& row : content.rows) {
        ReportBand band;
        band.name = QStringLiteral("sor");
        band.height = kRowHeight;
        for (int c = 0; c < columns.size(); ++c) {
            ReportText& v = band.addText(columns[c].role, row.value(c), columns[c].box(0.5, kRowHeight - 0.5),
                                         kTextSize, columns[c].alignment);
            v.shrinkToFit = true;
            v.label = false;
        }
        parts.markRow(band);
        doc.bands << band;
    }

    if (!content.summary.isEmpty() || content.summaryLine) {
        ReportBand summary;
        summary.name = QStringLiteral("összesítés");
        if (content.summaryLine) {
            summary.addLine(QStringLiteral("vonal"), QPointF(0, 0.5), QPointF(width, 0.5), 0.3);
        }
        for (const auto& [column, text] : content.summary) {
            ReportText& s = summary.addText(columns[column].role, text, columns[column].box(1.5, kRowHeight),
                                            kTextSize, columns[column].alignment);
            s.bold = true;
            s.shrinkToFit = true;
        }
        summary.height = kRowHeight + 2;
        doc.bands << summary;
    }
    return doc;
}

} // namespace kasszel
