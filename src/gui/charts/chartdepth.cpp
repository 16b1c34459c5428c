/*
 * Builds and paints the extra faces of the chart's 3D look. Free functions turn pixel geometry
 * into DepthFace polygons: bar tops and sides, ribbons behind lines, area ends, the plot's walls
 * and pie rims. ChartDepthLayer keeps one list of faces and paints them in list order, so later
 * faces cover earlier ones. Every face except a pie rim is an edge pushed back by the depth
 * vector; a rim traces an arc and the same arc shifted down by the thickness. Series faces use
 * darker versions of their series' colour.
 */
#include "chartdepth.h"

#include <QPainter>
#include <QPen>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace kasszel {

namespace {
// Faces turned away from the light are darker than the front the chart draws.
constexpr int kTopShade = 115;
// darker divides the colour's brightness by the factor over 100, so sides (140) come out darker
// than tops (115).
constexpr int kSideShade = 140;
const QColor kFloor(0xDC, 0xDC, 0xDC);
const QColor kWall(0xE8, 0xE8, 0xE8);
const QColor kWallEdge(0xB4, 0xB4, 0xB4);

// The vertices go in the order a, b, b + depth, a + depth, so the outline never crosses itself.
QPolygonF parallelogram(const QPointF& a, const QPointF& b, const QPointF& depth)
{
    return QPolygonF{a, b, b + depth, a + depth};
}

QPointF onCircle(const QPointF& centre, double radius, double degrees)
{
    // Zero degrees points up and angles grow clockwise because pixel y grows downwards. For
    // example, 90 degrees at radius 10 lies 10 pixels right of the centre.
    const double a = qDegreesToRadians(degrees);
    return centre + QPointF(radius * std::sin(a), -radius * std::cos(a));
}
} // namespace

ChartDepthLayer::ChartDepthLayer(QGraphicsItem* parent) : QGraphicsItem(parent) {}

void ChartDepthLayer::setFaces(const QList<DepthFace>& faces)
{
    // Must come before the bounds change, so the scene drops the old area.
    prepareGeometryChange();
    m_faces = faces;
    m_bounds = QRectF();
    for (const DepthFace& f : m_faces) {
        m_bounds |= f.polygon.boundingRect();
    }
    // The walls' frame is drawn half outside their polygons.
    m_bounds.adjust(-1, -1, 1, 1);
    update();
}

void ChartDepthLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    for (const DepthFace& f : m_faces) {
        // Only walls get a frame; the other faces are filled with no outline.
        painter->setPen(f.part == DepthFace::Part::Wall ? QPen(kWallEdge, 1) : QPen(Qt::NoPen));
        painter->setBrush(f.colour);
        painter->drawPolygon(f.polygon);
    }
    painter->restore();
}

QPointF DepthVector(const QRectF& plotArea, int categories)
{
    // For example, a 600 × 400 plot with 6 categories gives a place of 100 and a length of min(22,
    // 20) = 20, so the vector is (20, −15), pointing up and right. The length is never below 3
    // pixels.
    const double place = plotArea.width() / std::max(1, categories);
    const double length = std::max(3.0, std::min(place * 0.22, plotArea.height() * 0.05));
    return QPointF(length, -length * 0.75);
}

QList<DepthFace> BarDepth(const QRectF& front, const QPointF& depth, const QColor& colour, int series)
{
    return {{DepthFace::Part::Top, series, parallelogram(front.topLeft(), front.topRight(), depth),
             colour.darker(kTopShade)},
            {DepthFace::Part::Side, series, parallelogram(front.topRight(), front.bottomRight(), depth),
             colour.darker(kSideShade)}};
}

QList<DepthFace> RibbonDepth(const QPolygonF& points, const QPointF& depth, const QColor& colour, int series)
{
    QList<DepthFace> faces;
    for (qsizetype i = 1; i < points.size(); ++i) {
        faces.append({DepthFace::Part::Top, series, parallelogram(points.at(i - 1), points.at(i), depth),
                      colour.darker(kTopShade)});
    }
    return faces;
}

QList<DepthFace> AreaEndDepth(const QPointF& top, double baseY, const QPointF& depth, const QColor& colour,
                              int series)
{
    return {{DepthFace::Part::Side, series, parallelogram(top, QPointF(top.x(), baseY), depth),
             colour.darker(kSideShade)}};
}

QList<DepthFace> PlotWalls(const QRectF& plotArea, double zeroY, const QPointF& depth)
{
    const QPointF zeroLeft(plotArea.left(), zeroY);
    return {
        {DepthFace::Part::Wall, -1, parallelogram(plotArea.topLeft(), plotArea.bottomLeft(), depth), kWall},
        {DepthFace::Part::Wall, -1, parallelogram(zeroLeft, QPointF(plotArea.right(), zeroY), depth),
         kFloor}};
}

QList<DepthFace> PieSliceDepth(const QPointF& pieCentre, double radius, double thickness, double startAngle,
                               double span, double explode, const QColor& colour)
{
    const QPointF centre = onCircle(pieCentre, explode, startAngle + span / 2);
    // Only the front half of the rim, from three to nine o'clock, faces the viewer.
    const double from = std::max(startAngle, 90.0);
    const double to = std::min(startAngle + span, 270.0);
    // A slice lying wholly in the back half has no visible rim.
    if (to <= from || thickness <= 0) {
        return {};
    }
    // About one segment per 3 degrees and never fewer than 2; a rim from 90 to 180 degrees gets
    // 30.
    const int steps = std::max(2, int(std::ceil((to - from) / 3.0)));
    QPolygonF rim;
    for (int i = 0; i <= steps; ++i) {
        rim << onCircle(centre, radius, from + (to - from) * i / steps);
    }
    // The lower arc is walked backwards to close the band into one polygon.
    for (int i = steps; i >= 0; --i) {
        rim << onCircle(centre, radius, from + (to - from) * i / steps) + QPointF(0, thickness);
    }
    // Pie rims always carry settings index 3, because the pie shows the selected year.
    return {{DepthFace::Part::Band, 3, rim, colour.darker(kSideShade)}};
}

} // namespace kasszel
