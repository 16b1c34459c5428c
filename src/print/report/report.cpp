#include "report.h"

namespace kasszel {

namespace {
// Bands are measured to a tenth of a millimetre: three 99 mm vouchers fill 297 mm exactly.
constexpr double kTolerance = 0.01;
} // namespace

ReportText& ReportBand::addText(const QString& role, const QString& text, const QRectF& box, double pointSize,
                                Qt::Alignment alignment)
{
    ReportText t;
    t.role = role;
    t.text = text;
    t.box = box;
    t.pointSize = pointSize;
    t.alignment = alignment;
    texts.append(t);
    return texts.last();
}

ReportLine& ReportBand::addLine(const QString& role, const QPointF& from, const QPointF& to, double width)
{
    ReportLine l;
    l.role = role;
    l.from = from;
    l.to = to;
    l.width = width;
    lines.append(l);
    return lines.last();
}

void ReportBand::addBox(const QString& role, const QRectF& box, double width)
{
    addLine(role, box.topLeft(), box.topRight(), width);
    addLine(role, box.topRight(), box.bottomRight(), width);
    addLine(role, box.bottomRight(), box.bottomLeft(), width);
    addLine(role, box.bottomLeft(), box.topLeft(), width);
}

const ReportText* ReportBand::text(const QString& role) const
{
    for (const ReportText& t : texts) {
        if (t.role == role) {
            return &t;
        }
    }
    return nullptr;
}

ReportText* ReportBand::text(const QString& role)
{
    return const_cast<ReportText*>(std::as_const(*this).text(role));
}

QSizeF ReportPageSetup::paperSize() const
{
    const QSizeF portrait = QPageSize(paper).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QRectF ReportPageSetup::printableArea() const
{
    const QSizeF size = paperSize();
    return QRectF(margins.left(), margins.top(), size.width() - margins.left() - margins.right(),
                  size.height() - margins.top() - margins.bottom());
}

QPageLayout ReportPageSetup::pageLayout() const
{
    // The device gets no margins of its own: every position is measured from the paper's
    // corner, so the printout is the same on every printer and in the PDF.
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(), QPageLayout::Millimeter);
}

QList<ReportPage> PaginateReport(const ReportDocument& report)
{
    const double footer = report.pageFooter ? report.pageFooter->height : 0;
    const auto room = [&](int page, bool withHeader) {
        return report.page.printableArea().height() - report.headerHeight(page, withHeader) - footer;
    };

    QList<ReportPage> pages;
    double y = 0;
    const int count = report.bandCount();
    for (int i = 0; i < count; ++i) {
        const double h = report.bandHeight(i);
        const bool alone = report.bandStandsAlone(i);
        // A band under the columns never lands on a page that left their titles out.
        const bool needsHeader = !pages.isEmpty() && !alone && !pages.last().pageHeader;
        const int last = int(pages.size()) - 1;
        if (pages.isEmpty() || needsHeader ||
            (y > 0 && y + h > room(last, pages.last().pageHeader) + kTolerance)) {
            ReportPage page;
            page.pageHeader = pages.isEmpty() || !alone;
            pages.append(page);
            y = 0;
        }
        pages.last().bands.append(PlacedBand{i, y});
        y += h;
    }
    if (pages.isEmpty()) {
        pages.append(ReportPage()); // an empty report still shows its page header and footer
    }
    return pages;
}

QString WithPageNumbers(const QString& text, int page, int pages)
{
    QString result = text;
    result.replace(kPagePlaceholder, QString::number(page));
    result.replace(kPagesPlaceholder, QString::number(pages));
    return result;
}

} // namespace kasszel
