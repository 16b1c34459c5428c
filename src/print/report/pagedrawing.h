#pragma once

#include "report.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

class QPainter;

namespace kasszel {

class ReportTextPainter;

// What a page draws, in order, in painter units: made where the bands are built and their
// texts placed, and played onto the device afterwards, on the same thread or another one. The
// player does none of the measuring, so a long report's pages can be drawn into a PDF file
// while the next ones are built.
struct PageDrawing {
    struct Fill {
        QRectF rect;
        QColor colour;
    };
    struct Line {
        QPen pen;
        QLineF line;
    };
    // Glyphs placed from a font of the report (its pixel size and weight): the player takes
    // the same font file of its own thread.
    struct Glyphs {
        int pixels = 0;
        bool bold = false;
        QColor colour;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    // A text the player lays out itself (wrapped, clipped or otherwise not placed directly).
    struct Text {
        ReportText text;
        QPointF origin;
        QString shown;
    };
    struct Picture {
        ReportPicture picture;
        QRectF box; // painter units
    };
    using Step = std::variant<Fill, Line, Glyphs, Text, Picture>;

    std::vector<Step> steps;
};

// Draws a page's drawing with a painter whose device has `dotsPerInch` and whose origin is the
// paper's top left corner; `text` lays out the texts not placed beforehand and gives the fonts
// (it must belong to the painter's thread). The painter's state is kept.
void PlayPageDrawing(QPainter& painter, const PageDrawing& page, double dotsPerInch, ReportTextPainter& text);

} // namespace kasszel
