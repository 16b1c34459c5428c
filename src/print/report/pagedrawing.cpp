#include "pagedrawing.h"

#include "reporttext.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

namespace kasszel {

namespace {
constexpr double kMmPerInch = 25.4;

struct Player {
    QPainter& painter;
    ReportTextPainter& text;

    void operator()(const PageDrawing::Fill& f) const { painter.fillRect(f.rect, f.colour); }

    void operator()(const PageDrawing::Line& l) const
    {
        painter.setPen(l.pen);
        painter.drawLine(l.line);
    }

    void operator()(const PageDrawing::Glyphs& g) const
    {
        QGlyphRun run;
        run.setRawFont(text.rawFont(g.pixels, g.bold));
        run.setGlyphIndexes(g.indexes);
        run.setPositions(g.positions);
        painter.setPen(g.colour);
        painter.drawGlyphRun(QPointF(), run);
    }

    void operator()(const PageDrawing::Text& t) const
    {
        text.draw(painter, t.text, t.origin, t.shown);
        text.flush(painter);
    }

    // Drawn as vectors into its box, scaled with its aspect ratio kept.
    void operator()(const PageDrawing::Picture& p) const
    {
        const ReportPicture& pic = p.picture;
        const QSizeF fitted = pic.size.scaled(p.box.size(), Qt::KeepAspectRatio);
        const QPointF at =
            pic.centred ? p.box.center() - QPointF(fitted.width(), fitted.height()) / 2 : p.box.topLeft();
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
};
} // namespace

void PlayPageDrawing(QPainter& painter, const PageDrawing& page, double dotsPerInch, ReportTextPainter& text)
{
    painter.save();
    const double scale = dotsPerInch / kMmPerInch / kReportUnitsPerMm;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Player player{painter, text};
    for (const PageDrawing::Step& step : page.steps) {
        std::visit(player, step);
    }
    painter.restore();
}

} // namespace kasszel
