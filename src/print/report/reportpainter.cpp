#include "reportpainter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace kasszel {

namespace {
constexpr double kUnitsPerMm = kReportUnitsPerMm;
constexpr double kMmPerInch = 25.4;

QPointF units(const QPointF& mm)
{
    return mm * kUnitsPerMm;
}

QRectF units(const QRectF& mm)
{
    return QRectF(mm.topLeft() * kUnitsPerMm, mm.size() * kUnitsPerMm);
}
} // namespace

ReportPainter::ReportPainter(const ReportDocument& report)
    : m_report(report), m_pages(PaginateReport(report)),
      m_text(report.textPainter && report.textPainter->family() == report.fontFamily
                 ? report.textPainter
                 : std::make_shared<ReportTextPainter>(report.fontFamily))
{
}

void ReportPainter::drawPage(QPainter& painter, int index, double dotsPerInch) const
{
    if (index < 0 || index >= m_pages.size()) {
        return;
    }
    painter.save();
    const double scale = dotsPerInch / kMmPerInch / kUnitsPerMm;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF area = m_report.page.printableArea();
    const ReportPage& page = m_pages.at(index);
    const double header = m_report.headerHeight(index, page.pageHeader);
    double top = 0;
    if (index == 0 && m_report.title) {
        drawBand(painter, *m_report.title, area.topLeft(), index + 1);
        top = m_report.title->height;
    }
    if (m_report.pageHeader && page.pageHeader) {
        drawBand(painter, *m_report.pageHeader, area.topLeft() + QPointF(0, top), index + 1);
    }
    RowShading shading(m_report);
    for (const PlacedBand& placed : page.bands) {
        const ReportBand band = m_report.bandAt(placed.band);
        const QPointF topLeft = area.topLeft() + QPointF(0, header + placed.top);
        if (shading.next(band)) {
            painter.fillRect(units(QRectF(topLeft, QSizeF(area.width(), band.height))), m_report.rowShading);
        }
        drawBand(painter, band, topLeft, index + 1);
    }
    if (m_report.pageFooter) {
        drawBand(painter, *m_report.pageFooter,
                 QPointF(area.left(), area.bottom() - m_report.pageFooter->height), index + 1);
    }
    painter.restore();
}

void ReportPainter::drawBand(QPainter& painter, const ReportBand& band, const QPointF& topLeft,
                             int page) const
{
    // Watermarks first, so that lines and data stay legible over them.
    for (const ReportText& t : band.texts) {
        if (t.behind && !t.text.isEmpty()) {
            m_text->draw(painter, t, units(topLeft), WithPageNumbers(t.text, page, pageCount()));
        }
    }
    m_text->flush(painter);
    for (const ReportPicture& pic : band.pictures) {
        if (pic.size.isEmpty()) {
            continue;
        }
        const QRectF box = units(pic.box.translated(topLeft));
        const QSizeF fitted = pic.size.scaled(box.size(), Qt::KeepAspectRatio);
        const QPointF at =
            pic.centred ? box.center() - QPointF(fitted.width(), fitted.height()) / 2 : box.topLeft();
        painter.save();
        painter.translate(at);
        painter.scale(fitted.width() / pic.size.width(), fitted.height() / pic.size.height());
        painter.setClipRect(QRectF(QPointF(), pic.size));
        // A picture plays back scaled by the device's resolution over its own: undone here, as
        // the painter already maps the drawing onto the paper.
        if (const QPaintDevice* device = painter.device()) {
            painter.scale(double(pic.picture.logicalDpiX()) / device->logicalDpiX(),
                          double(pic.picture.logicalDpiY()) / device->logicalDpiY());
        }
        painter.drawPicture(QPointF(), pic.picture);
        painter.restore();
    }
    for (const ReportLine& l : band.lines) {
        QPen pen(l.colour, l.width * kUnitsPerMm, l.dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(units(l.from + topLeft), units(l.to + topLeft));
    }
    for (const ReportText& t : band.texts) {
        if (t.text.isEmpty() || t.behind) {
            continue;
        }
        m_text->draw(painter, t, units(topLeft), WithPageNumbers(t.text, page, pageCount()));
    }
    m_text->flush(painter);
}

bool RenderReport(const ReportDocument& report, QPagedPaintDevice& device, const QList<int>& pageNumbers)
{
    device.setPageLayout(report.page.pageLayout());
    const ReportPainter painter(report);
    QList<int> pages = pageNumbers;
    if (pages.isEmpty()) {
        for (int n = 1; n <= painter.pageCount(); ++n) {
            pages.append(n);
        }
    }
    QPainter p;
    if (!p.begin(&device)) {
        return false;
    }
    bool first = true;
    for (int n : pages) {
        if (n < 1 || n > painter.pageCount()) {
            continue;
        }
        if (!first && !device.newPage()) {
            p.end();
            return false;
        }
        first = false;
        painter.drawPage(p, n - 1, device.logicalDpiX());
    }
    return p.end();
}

QStringList OverflowingTexts(const ReportDocument& report)
{
    QStringList found;
    const auto check = [&](const ReportBand& band) {
        for (const ReportText& t : band.texts) {
            if (t.text.isEmpty()) {
                continue;
            }
            if (!TextFitsBox(t, ReportFont(report.fontFamily, t))) {
                found.append(band.name + QLatin1Char('/') + t.role + QStringLiteral(": ") + t.text);
            }
        }
    };
    if (report.title) {
        check(*report.title);
    }
    if (report.pageHeader) {
        check(*report.pageHeader);
    }
    for (int i = 0; i < report.bandCount(); ++i) {
        check(report.bandAt(i));
    }
    if (report.pageFooter) {
        check(*report.pageFooter);
    }
    return found;
}

} // namespace kasszel
