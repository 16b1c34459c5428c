#include "pagedrawing.h"

#include "reporttext.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace kasszel {

namespace {
constexpr double kMmPerInch = 25.4;
constexpr double kPdfScale = 10;

struct Player {
    QPainter& painter;
    ReportTextPainter& text;
    bool pdf;

    void operator()(const PageDrawing::Fill& f) const { painter.fillRect(f.rect, f.colour); }

    void operator()(const PageDrawing::Line& l) const
    {
        painter.setPen(l.pen);
        painter.drawLine(l.line);
    }

    void operator()(const PageDrawing::Glyphs& g) const
    {
        QGlyphRun run;
        run.setGlyphIndexes(g.indexes);
        painter.setPen(g.colour);
        if (!pdf) {
            run.setRawFont(text.rawFont(g.pixels, g.bold));
            run.setPositions(g.positions);
            painter.drawGlyphRun(QPointF(), run);
            return;
        }
        // The PDF writer writes each glyph's step with nine decimals unless it is whole: set
        // ten times larger on whole steps (a thousandth of a millimetre) and scaled down, a
        // page has a third fewer bytes to write and compress.
        QList<QPointF> positions(g.positions.size());
        for (qsizetype i = 0; i < positions.size(); ++i) {
            const QPointF& p = g.positions.at(i);
            positions[i] = QPointF(std::round(p.x() * kPdfScale), std::round(p.y() * kPdfScale));
        }
        run.setRawFont(text.rawFont(g.pixels * int(kPdfScale), g.bold));
        run.setPositions(positions);
        painter.save();
        painter.scale(1 / kPdfScale, 1 / kPdfScale);
        painter.drawGlyphRun(QPointF(), run);
        painter.restore();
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
    const QPaintEngine* engine = painter.paintEngine();
    const Player player{painter, text, engine && engine->type() == QPaintEngine::Pdf};
    for (const PageDrawing::Step& step : page.steps) {
        std::visit(player, step);
    }
    painter.restore();
}

} // namespace kasszel
