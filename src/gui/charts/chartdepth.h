#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QPolygonF>
#include <QRectF>

namespace kasszel {

// One face the 3D view adds behind the chart's flat drawing.
struct DepthFace {
    enum class Part {
        Wall, // the floor and the left wall of the plot
        Top,  // the top of a bar, or the ribbon behind a line or an area's edge
        Side, // the right side of a bar or of an area
        Band, // the rim of a pie slice
    };
    Part part;
    int series; // the settings index of its series; -1 for the walls
    QPolygonF polygon;
    QColor colour;
};

// The faces of a 3D chart, painted under the series so that their flat fronts stay on top. The
// chart's own drawing stays as it is; with no faces the chart is flat.
class ChartDepthLayer : public QGraphicsItem {
  public:
    explicit ChartDepthLayer(QGraphicsItem* parent);

    void setFaces(const QList<DepthFace>& faces);
    const QList<DepthFace>& faces() const { return m_faces; }

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  private:
    QList<DepthFace> m_faces;
    QRectF m_bounds;
};

// How far back the chart reaches, up and to the right, for a plot of `categories` places.
QPointF DepthVector(const QRectF& plotArea, int categories);
// The top and right side of a bar whose front is `front`.
QList<DepthFace> BarDepth(const QRectF& front, const QPointF& depth, const QColor& colour, int series);
// The ribbon behind a line through `points`.
QList<DepthFace> RibbonDepth(const QPolygonF& points, const QPointF& depth, const QColor& colour, int series);
// The right side of an area whose last point is `top` above the base line at `baseY`.
QList<DepthFace> AreaEndDepth(const QPointF& top, double baseY, const QPointF& depth, const QColor& colour,
                              int series);
// The floor at the zero line and the left wall of the plot.
QList<DepthFace> PlotWalls(const QRectF& plotArea, double zeroY, const QPointF& depth);
// The visible rim of a pie slice of `thickness`, under its top face; an exploded slice is moved
// out by `explode` along its middle. Angles in degrees, clockwise from twelve o'clock, as the
// pie counts them.
QList<DepthFace> PieSliceDepth(const QPointF& centre, double radius, double thickness, double startAngle,
                               double span, double explode, const QColor& colour);

} // namespace kasszel
