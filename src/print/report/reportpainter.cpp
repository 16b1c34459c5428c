#include "reportpainter.h"

#include "pagequeue.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QThread>
#include <cmath>
#include <memory>

namespace kasszel {

namespace {
constexpr double kUnitsPerMm = kReportUnitsPerMm;
// Pages built before the drawing side takes them: enough to even out a slow page.
constexpr std::size_t kPagesAhead = 4;

QPointF units(const QPointF& mm)
{
    return mm * kUnitsPerMm;
}

QRectF units(const QRectF& mm)
{
    return QRectF(mm.topLeft() * kUnitsPerMm, mm.size() * kUnitsPerMm);
}

// The drawing side of RenderReport: false when the device could not be painted on.
bool drawQueuedPages(PageQueue& queue, QPagedPaintDevice& device, const QString& family, double dotsPerInch)
{
    // Fonts are the thread's own.
    ReportTextPainter text(family);
    QPainter p;
    if (!p.begin(&device)) {
        queue.abandon();
        return false;
    }
    bool first = true;
    while (std::optional<PageDrawing> page = queue.take()) {
        if (!first && !device.newPage()) {
            queue.abandon();
            p.end();
            return false;
        }
        first = false;
        PlayPageDrawing(p, *page, dotsPerInch, text);
    }
    return p.end();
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
    PlayPageDrawing(painter, pageDrawing(index, TakesGlyphs(painter.paintEngine())), dotsPerInch, *m_text);
}

PageDrawing ReportPainter::pageDrawing(int index, bool glyphs) const
{
    PageDrawing drawing;
    if (index < 0 || index >= m_pages.size()) {
        return drawing;
    }
    const QRectF area = m_report.page.printableArea();
    const ReportPage& page = m_pages.at(index);
    const double header = m_report.headerHeight(index, page.pageHeader);
    double top = 0;
    if (index == 0 && m_report.title) {
        drawBand(drawing, *m_report.title, area.topLeft(), index + 1, glyphs);
        top = m_report.title->height;
    }
    if (m_report.pageHeader && page.pageHeader) {
        drawBand(drawing, *m_report.pageHeader, area.topLeft() + QPointF(0, top), index + 1, glyphs);
    }
    RowShading shading(m_report);
    for (const PlacedBand& placed : page.bands) {
        const ReportBand band = m_report.bandAt(placed.band);
        const QPointF topLeft = area.topLeft() + QPointF(0, header + placed.top);
        if (shading.next(band)) {
            drawing.steps.push_back(PageDrawing::Fill{
                units(QRectF(topLeft, QSizeF(area.width(), band.height))), m_report.rowShading});
        }
        drawBand(drawing, band, topLeft, index + 1, glyphs);
    }
    if (m_report.pageFooter) {
        drawBand(drawing, *m_report.pageFooter,
                 QPointF(area.left(), area.bottom() - m_report.pageFooter->height), index + 1, glyphs);
    }
    // The texts of the page go to the device together, a run per font and colour: bands do
    // not overlap, so none of them hides under another band's lines or shading.
    m_text->flush(drawing);
    return drawing;
}

void ReportPainter::drawBand(PageDrawing& drawing, const ReportBand& band, const QPointF& topLeft, int page,
                             bool glyphs) const
{
    // Watermarks first, so that lines and data stay legible over them.
    bool behind = false;
    for (const ReportText& t : band.texts) {
        if (t.behind && !t.text.isEmpty()) {
            m_text->place(drawing, t, units(topLeft), WithPageNumbers(t.text, page, pageCount()), glyphs);
            behind = true;
        }
    }
    if (behind) {
        m_text->flush(drawing);
    }
    for (const ReportPicture& pic : band.pictures) {
        if (!pic.size.isEmpty()) {
            drawing.steps.push_back(PageDrawing::Picture{pic, units(pic.box.translated(topLeft))});
        }
    }
    for (const ReportLine& l : band.lines) {
        drawing.steps.push_back(PageDrawing::Line{
            QPen(l.colour, l.width * kUnitsPerMm, l.dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap),
            QLineF(units(l.from + topLeft), units(l.to + topLeft))});
    }
    for (const ReportText& t : band.texts) {
        if (t.text.isEmpty() || t.behind) {
            continue;
        }
        m_text->place(drawing, t, units(topLeft), WithPageNumbers(t.text, page, pageCount()), glyphs);
    }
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
    // The device's own work (a PDF file's streams compressed, its numbers written) takes about
    // as long as building the pages: the two run side by side.
    const bool glyphs = TakesGlyphs(device.paintEngine());
    const double dotsPerInch = device.logicalDpiX();
    PageQueue queue(kPagesAhead);
    bool drawn = false;
    const std::unique_ptr<QThread> drawer(
        QThread::create([&] { drawn = drawQueuedPages(queue, device, report.fontFamily, dotsPerInch); }));
    drawer->start();
    {
        // The drawing side is waited for however the building ends, as it uses what is here.
        struct Join {
            PageQueue& queue;
            QThread& drawer;
            ~Join()
            {
                queue.finish();
                drawer.wait();
            }
        } join{queue, *drawer};
        for (int n : pages) {
            if (n >= 1 && n <= painter.pageCount() && !queue.put(painter.pageDrawing(n - 1, glyphs))) {
                break;
            }
        }
    }
    return drawn;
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
