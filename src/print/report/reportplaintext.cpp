/*
 * Writes a report as plain text. The first lines give the document name, paper, orientation,
 * margins and font. Then, for each page PaginateReport plans, it writes the title (first page
 * only), the page header when that page keeps it, the placed bands with their top offsets, and the
 * footer. Each band gives a heading line and then its non-empty texts with page numbers filled in.
 */
#include "reportplaintext.h"

#include <QTextStream>

namespace kasszel {

namespace {
QString mm(double value)
{
    // One decimal in fixed notation, so 12.36 becomes "12.4" and 5 becomes "5.0".
    return QString::number(value, 'f', 1);
}

void writeBand(QTextStream& out, const ReportBand& band, const QString& where, int page, int pages,
               bool shaded = false)
{
    out << "  [" << band.name << "] " << where << ", " << mm(band.height) << " mm"
        << (shaded ? ", satírozva" : "") << '\n';
    for (const ReportText& t : band.texts) {
        if (t.text.isEmpty()) {
            continue;
        }
        out << "    " << t.role << ": "
            << WithPageNumbers(t.text, page, pages).replace(QLatin1Char('\n'), u'|');
        // Black texts get no colour note, so only coloured ones show it.
        if (t.colour != QColor(Qt::black)) {
            out << "  {" << t.colour.name() << '}';
        }
        out << '\n';
    }
}
} // namespace

QString ReportPlainText(const ReportDocument& report)
{
    QString text;
    QTextStream out(&text);
    const ReportPageSetup& page = report.page;
    const QMarginsF& m = page.margins;
    out << report.documentName << '\n';
    out << QPageSize(page.paper).name() << ' '
        << (page.orientation == QPageLayout::Landscape ? "fekvő" : "álló")
        << ", margók (bal felső jobb alsó): " << mm(m.left()) << ' ' << mm(m.top()) << ' ' << mm(m.right())
        << ' ' << mm(m.bottom()) << " mm, " << report.fontFamily << '\n';
    const QList<ReportPage> pages = PaginateReport(report);
    for (int i = 0; i < pages.size(); ++i) {
        const int number = i + 1;
        out << "--- " << number << '/' << pages.size() << ". oldal ---\n";
        if (i == 0 && report.title) {
            writeBand(out, *report.title, QStringLiteral("cím"), number, int(pages.size()));
        }
        if (report.pageHeader && pages.at(i).pageHeader) {
            writeBand(out, *report.pageHeader, QStringLiteral("fejléc"), number, int(pages.size()));
        }
        // A fresh RowShading on each page restarts the row count, matching the painter, which
        // shades the 2nd, 4th, … list row of each page.
        RowShading shading(report);
        for (const PlacedBand& placed : pages.at(i).bands) {
            const ReportBand band = report.bandAt(placed.band);
            writeBand(out, band, mm(placed.top) + QStringLiteral(" mm"), number, int(pages.size()),
                      shading.next(band));
        }
        if (report.pageFooter) {
            writeBand(out, *report.pageFooter, QStringLiteral("lábléc"), number, int(pages.size()));
        }
    }
    // Flushes the stream so all its buffered output is in the string before it is returned.
    out.flush();
    return text;
}

} // namespace kasszel
