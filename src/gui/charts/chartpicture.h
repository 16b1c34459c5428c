#pragma once

#include <QImage>
#include <QPicture>
#include <QSize>
#include <QString>

class QGraphicsScene;

namespace kasszel {

class ChartCanvas;

// The chart drawn on its own, at its present size: as pixels, as a recorded vector drawing for
// the report layer, or into a file. With `whiteBackground` the chart's background is white
// while drawing and restored afterwards.
QImage ChartImage(ChartCanvas& chart, bool whiteBackground = false);
QPicture ChartVectorPicture(ChartCanvas& chart, bool whiteBackground = false);

// The file's format by its name's ending, in any letter case: ".svg" a vector picture, ".png"
// PNG, anything else a bitmap (BMP). False when the file could not be written.
bool SaveChartPicture(ChartCanvas& chart, const QString& path);

// Puts a chart that is in no window onto `scene` at `size` and lays it out, for drawing it
// headless.
void StageChart(QGraphicsScene& scene, ChartCanvas& chart, const QSize& size);

} // namespace kasszel
