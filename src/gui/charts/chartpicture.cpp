/*
 * Draws a chart canvas away from its window, as an image, as a recorded vector picture or into a
 * file. Every path goes through drawChart, which paints only the chart's own rectangle of its
 * scene. When asked, drawChart swaps in a white background for the draw and puts the old brush
 * back afterwards. The file functions choose a format by the name's ending: ChartPicturePath first
 * completes the name from the save dialog's choice, then SaveChartPicture writes SVG, PNG or BMP.
 * StageChart lays out a chart that has no view, so the same drawing also works headless.
 */
#include "chartpicture.h"

#include "chartcanvas.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QSvgGenerator>
#include <functional>

namespace kasszel {

namespace {
// Draws the chart's own rectangle of its scene, with the background swapped when asked.
bool drawChart(ChartCanvas& chart, QPaintDevice& device, const QRectF& target, bool whiteBackground)
{
    // Returns false before the background is touched, so a device that cannot be painted on leaves
    // the chart as it was.
    QPainter p;
    if (!p.begin(&device)) {
        return false;
    }
    const QBrush background = chart.backgroundBrush();
    if (whiteBackground) {
        chart.setBackgroundBrush(Qt::white);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A chart in no scene paints nothing onto the target, and the function still returns true.
    if (chart.scene()) {
        chart.scene()->render(&p, target, chart.sceneBoundingRect());
    }
    // The old brush comes back only after painting has ended, so the swap covers the whole draw.
    p.end();
    if (whiteBackground) {
        chart.setBackgroundBrush(background);
    }
    return true;
}

QSize pixelSize(const ChartCanvas& chart)
{
    // A side below one pixel becomes 1, so a chart not yet laid out still gives a valid size; for
    // example, 0×300 becomes 1×300.
    return chart.size().toSize().expandedTo(QSize(1, 1));
}
} // namespace

QImage ChartImage(ChartCanvas& chart, bool whiteBackground)
{
    QImage image(pixelSize(chart), QImage::Format_RGB32);
    // The image is filled white first, so any part the scene leaves unpainted is white rather than
    // undefined.
    image.fill(Qt::white);
    drawChart(chart, image, QRectF(QPointF(), image.size()), whiteBackground);
    return image;
}

QPicture ChartVectorPicture(ChartCanvas& chart, bool whiteBackground)
{
    QPicture picture;
    drawChart(chart, picture, QRectF(QPointF(), chart.size()), whiteBackground);
    return picture;
}

const QList<ChartPictureType>& ChartPictureTypes()
{
    static const QList<ChartPictureType> types{
        {ChartPictureFormat::Bmp, QStringLiteral("Bitmap kép fájlok (*.bmp)"), QStringLiteral("bmp")},
        {ChartPictureFormat::Png, QStringLiteral("PNG kép fájlok (*.png)"), QStringLiteral("png")},
        {ChartPictureFormat::Svg, QStringLiteral("SVG vektoros kép fájlok (*.svg)"), QStringLiteral("svg")},
    };
    return types;
}

ChartPictureFormat ChartPictureFormatOfFilter(const QString& filter)
{
    // The whole dialog text is compared; for example, "PNG kép fájlok (*.png)" gives Png, and a
    // text that matches nothing falls through to Bmp.
    for (const ChartPictureType& t : ChartPictureTypes()) {
        if (t.filter == filter) {
            return t.format;
        }
    }
    return ChartPictureFormat::Bmp;
}

QString ChartPicturePath(const QString& typed, ChartPictureFormat chosen)
{
    // Any known ending, in any letter case, keeps the typed name even when it differs from the
    // chosen format. For example, "a.PNG" with Svg chosen stays "a.PNG", while "a.wmf" with Png
    // chosen becomes "a.wmf.png".
    const QString suffix = QFileInfo(typed).suffix();
    QString chosenSuffix;
    for (const ChartPictureType& t : ChartPictureTypes()) {
        if (suffix.compare(t.suffix, Qt::CaseInsensitive) == 0) {
            return typed;
        }
        if (t.format == chosen) {
            chosenSuffix = t.suffix;
        }
    }
    return typed + QLatin1Char('.') + chosenSuffix;
}

bool SaveChartPicture(ChartCanvas& chart, const QString& path)
{
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(pixelSize(chart));
        svg.setViewBox(QRect(QPoint(), pixelSize(chart)));
        svg.setTitle(chart.title().section(QLatin1Char('\n'), 0, 0));
        // Success needs both a painter that started and a written file whose size is above zero;
        // only the first line of the title goes into the SVG.
        return drawChart(chart, svg, QRectF(QPointF(), chart.size()), false) && QFileInfo(path).size() > 0;
    }
    const char* format = path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP";
    return ChartImage(chart).save(path, format);
}

void StageChart(QGraphicsScene& scene, ChartCanvas& chart, const QSize& size)
{
    if (chart.scene() != &scene) {
        scene.addItem(&chart);
    }
    chart.setGeometry(QRectF(QPointF(), size));
    scene.setSceneRect(QRectF(QPointF(), size));
    // The chart lays itself out on posted events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace kasszel
