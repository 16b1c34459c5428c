#pragma once

#include "charts/chartdata.h"
#include "charts/chartsettings.h"

#include <QHash>
#include <QList>
#include <QtCharts/QChart>

class QGraphicsItem;
class QAbstractSeries;

namespace kasszel {

class ChartDepthLayer;
struct DepthFace;

// The chart itself: the series of ChartData drawn in the style, colours and marks of a
// ChartPresentation. It needs no window, so the command-line tool draws the same pictures.
// Series are numbered as the settings number them: 3 is the selected year, 2 … 0 the earlier
// years, oldest first.
class ChartCanvas : public QChart {
    Q_OBJECT
  public:
    ChartCanvas();

    void setContent(const ChartData& data, const ChartPresentation& presentation);
    void setPresentation(const ChartPresentation& presentation);
    const ChartData& data() const { return m_data; }
    const ChartPresentation& presentation() const { return m_presentation; }
    // The settings index of the data's series `i` (oldest first).
    int presentationIndex(int i) const;
    // The mark texts shown, per settings index, for tests and pictures.
    QStringList markTexts(int presentationIndex) const;
    // The value axis' labels from the bottom up, grouped by thousands as the marks are.
    QStringList valueAxisLabels() const;
    // The faces the 3D view adds behind the flat drawing, in chart coordinates; none when flat.
    const QList<DepthFace>& depthFaces() const;

  Q_SIGNALS:
    // A click on a series (a bar, a line, an area, a slice), with its settings index.
    void seriesClicked(int presentationIndex);

  private:
    void rebuild();
    void addBars();
    void addLines(bool areas);
    void addPie();
    void attachAxes(QAbstractSeries* series);
    void placeMarks();
    void placeDepth();
    QList<DepthFace> barDepth(const QPointF& depth);
    QList<DepthFace> lineDepth(const QPointF& depth, double zeroY);
    QList<DepthFace> pieDepth();
    void fitValueAxis();
    // Where bar `point` of data series `series` stands, in X axis units.
    double barLeft(int series, int point) const;
    double barWidth() const;
    void clearMarks();
    void addMark(const QPointF& anchor, const QString& text, int arrow);

    ChartData m_data;
    ChartPresentation m_presentation;
    QStringList m_categories;
    QList<QAbstractSeries*> m_plotted; // per data series (bars and the pie: one), for marks and depth
    bool m_stacked = false;
    QList<QGraphicsItem*> m_marks;
    ChartDepthLayer* m_depth = nullptr;
    QHash<int, QStringList> m_markTexts;
};

// The chart's palette entry as a colour.
QColor PaletteColour(unsigned rgb);

} // namespace kasszel
