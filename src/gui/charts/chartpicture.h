#pragma once

#include <QImage>
#include <QList>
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

// The formats a chart picture is written in, each with the save dialog's choice for it and
// its name's ending, in the dialog's order.
enum class ChartPictureFormat { Bmp, Png, Svg };
struct ChartPictureType {
    ChartPictureFormat format;
    QString filter; // "PNG kép fájlok (*.png)"
    QString suffix; // "png"
};
const QList<ChartPictureType>& ChartPictureTypes();
// The format of a choice of the save dialog (BMP for an unknown one).
ChartPictureFormat ChartPictureFormatOfFilter(const QString& filter);
// The name the picture is written under: one that does not end in the extension of a format
// written (none at all, or another such as ".wmf") gets the chosen format's, so that the file
// is what its name says.
QString ChartPicturePath(const QString& typed, ChartPictureFormat chosen);

// The file's format by its name's ending, in any letter case: ".svg" a vector picture, ".png"
// PNG, anything else a bitmap (BMP). False when the file could not be written.
bool SaveChartPicture(ChartCanvas& chart, const QString& path);

// Puts a chart that is in no window onto `scene` at `size` and lays it out, for drawing it
// headless.
void StageChart(QGraphicsScene& scene, ChartCanvas& chart, const QSize& size);

} // namespace kasszel
