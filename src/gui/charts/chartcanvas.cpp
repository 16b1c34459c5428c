/*
 * Draws a ChartData as a QChart in bar, line, area or pie style and rebuilds everything whenever
 * the content or presentation is set. rebuild clears the old marks, series and axes and takes the
 * categories from the last data series. It then lets one add function build the series, attach the
 * shared category and value axes and fit the value axis. placeMarks hangs a boxed value over each
 * point and placeDepth hands the 3D faces to the depth layer; both read pixel positions, so they
 * run again on every plotAreaChanged. m_plotted, m_stacked and m_categories are set by the add
 * functions and read by the placement and bar geometry code.
 */
#include "chartcanvas.h"

#include "chartdepth.h"
#include "charts/chartaxis.h"
#include "gui/common/palette.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace kasszel {

namespace {
// Marks: pale yellow boxes with a grey frame, an arrow's length above their point.
const QColor kMarkBack(0xFF, 0xFF, 0xB3);
const QColor kMarkFrame(Qt::gray);
// Stem lengths in pixels: marks over bars stand higher than those over line points.
constexpr int kBarArrow = 20;
constexpr int kLineArrow = 8;
constexpr double kGroupWidth = 0.5; // of a category, shared by the bars of its sets
// Room above the highest bar for its mark (and below the lowest), as a share of the values' span.
constexpr double kHeadroom = 0.12;
// Between the grid and the series, so that the series' flat fronts cover the depth behind them.
constexpr double kDepthZ = 3.5;
// A pie's thickness, as a share of its radius.
constexpr double kPieThickness = 0.12;

// Fonts sized in pixels of the chart, not in points of the device: the chart keeps its
// proportions when it is drawn onto paper or into a PDF at another resolution.
QFont pixelFont(QFont font, double scale = 1.0)
{
    // pointSizeF is not positive when the font was sized in pixels, so 9 points is assumed. For
    // example, 9 points at scale 1 gives 9 × 96 / 72 = 12 pixels, and the title's 1.2 gives 14;
    // the size is never below 1 pixel.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    font.setPixelSize(std::max(1, int(std::lround(points * scale * 96.0 / 72.0))));
    return font;
}

// The base of percentage marks; negative values lower it.
qint64 total(const ChartSeries& s)
{
    qint64 sum = 0;
    for (const ChartPoint& p : s.points) {
        sum += p.value;
    }
    return sum;
}
} // namespace

QColor PaletteColour(unsigned rgb)
{
    // Palette entries carry only red, green and blue, so the alpha byte is forced to opaque.
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

ChartCanvas::ChartCanvas()
{
    // Series appear at once in their final places, where mapToPosition puts the marks and depth
    // faces.
    setAnimationOptions(QChart::NoAnimation);
    setBackgroundRoundness(0);
    // The windows' own background; the print dialog can make it white on paper.
    setBackgroundBrush(palette::windowBackground());
    QFont title = pixelFont(titleFont(), 1.2);
    title.setBold(true);
    setTitleFont(title);
    legend()->setFont(pixelFont(legend()->font()));
    // A child item of the chart, so it is deleted with it and shares the chart's coordinates.
    m_depth = new ChartDepthLayer(this);
    m_depth->setZValue(kDepthZ);
    // A click on the depth is a click on the chart's background.
    m_depth->setAcceptedMouseButtons(Qt::NoButton);
    // Marks and depth follow their points when the plot area moves (a resize, a new legend).
    connect(this, &QChart::plotAreaChanged, this, [this] {
        placeMarks();
        placeDepth();
    });
}

void ChartCanvas::setContent(const ChartData& data, const ChartPresentation& presentation)
{
    m_data = data;
    m_presentation = presentation;
    rebuild();
}

void ChartCanvas::setPresentation(const ChartPresentation& presentation)
{
    m_presentation = presentation;
    rebuild();
}

int ChartCanvas::presentationIndex(int i) const
{
    // The last data series always gets 3. With two series, i = 0 gives 2 and i = 1 gives 3; with
    // four, each index maps to itself.
    return 4 - int(m_data.series.size()) + i;
}

QStringList ChartCanvas::markTexts(int presentationIndex) const
{
    // An index whose marks are hidden or were never placed gives an empty list.
    return m_markTexts.value(presentationIndex);
}

QStringList ChartCanvas::valueAxisLabels() const
{
    // The pie has no axes, so it gives an empty list; otherwise the vertical axis is the
    // QCategoryAxis made in attachAxes, and its labels come in the order fitValueAxis appended
    // them.
    const QList<QAbstractAxis*> vertical = axes(Qt::Vertical);
    return vertical.isEmpty() ? QStringList()
                              : static_cast<QCategoryAxis*>(vertical.constFirst())->categoriesLabels();
}

const QList<DepthFace>& ChartCanvas::depthFaces() const
{
    return m_depth->faces();
}

void ChartCanvas::rebuild()
{
    // Marks are removed first because they are child items positioned for the old series.
    clearMarks();
    m_markTexts.clear();
    removeAllSeries();
    // removeAxis only detaches an axis and returns it to the caller, so each one is deleted here.
    for (QAbstractAxis* axis : axes()) {
        removeAxis(axis);
        delete axis;
    }
    m_plotted.clear();
    m_stacked = false;
    m_categories.clear();
    if (!m_data.series.isEmpty()) {
        // Categories come from the last series, the selected year, and serve every style's X axis
        // and depth.
        for (const ChartPoint& p : m_data.series.constLast().points) {
            m_categories << p.label;
        }
    }
    setTitle(m_data.title);
    const bool pie = m_presentation.style == ChartStyle::Pie;
    // A legend is shown only when there are at least two series to tell apart, and never for the
    // pie.
    legend()->setVisible(!pie && m_data.series.size() > 1);
    legend()->setAlignment(Qt::AlignBottom);
    switch (m_presentation.style) {
    case ChartStyle::Bar:
        addBars();
        break;
    case ChartStyle::Line:
        addLines(false);
        break;
    case ChartStyle::Area:
        addLines(true);
        break;
    case ChartStyle::Pie:
        addPie();
        break;
    }
    // Placed after the series exist; if the plot area is not laid out yet, plotAreaChanged places
    // them later.
    placeMarks();
    placeDepth();
}

void ChartCanvas::attachAxes(QAbstractSeries* series)
{
    // The first series added creates both axes; every later series reuses them.
    if (axes(Qt::Horizontal).isEmpty()) {
        auto* x = new QBarCategoryAxis;
        x->append(m_categories);
        x->setLabelsFont(pixelFont(x->labelsFont()));
        addAxis(x, Qt::AlignBottom);
        // Labels of its own, so that they are grouped by thousands as the marks are.
        auto* y = new QCategoryAxis;
        // Each label sits on its own tick value rather than in the middle of a span.
        y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        y->setTitleText(m_data.axisTitle);
        y->setLabelsFont(pixelFont(y->labelsFont()));
        y->setTitleFont(pixelFont(y->titleFont()));
        addAxis(y, Qt::AlignLeft);
    }
    series->attachAxis(axes(Qt::Horizontal).constFirst());
    series->attachAxis(axes(Qt::Vertical).constFirst());
}

// The value axis shows every value and zero, with round steps labelled as the marks are.
void ChartCanvas::fitValueAxis()
{
    if (axes(Qt::Vertical).isEmpty()) {
        return;
    }
    // Both bounds start at zero, so the range always contains zero.
    qint64 low = 0;
    qint64 high = 0;
    for (const ChartSeries& s : m_data.series) {
        for (const ChartPoint& p : s.points) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
    }
    // For example, values from 0 to 500 give room 60, so ticks are asked for 0 to 560. The low end
    // is extended only when there are negative values. With all values zero the span counts as 1,
    // giving room 0.12 and ticks for 0 to 1.
    const double room = std::max<double>(1.0, double(high - low)) * kHeadroom;
    const QList<qint64> ticks =
        ChartValueTicks(low < 0 ? low - qint64(std::ceil(room)) : low, high + qint64(std::ceil(room)));
    auto* y = static_cast<QCategoryAxis*>(axes(Qt::Vertical).constFirst());
    // The axis runs from the first returned tick to the last.
    y->setRange(double(ticks.constFirst()), double(ticks.constLast()));
    y->setStartValue(double(ticks.constFirst()));
    for (qint64 t : ticks) {
        // Sum 0 and no percent: each tick reads as a value mark would.
        y->append(ChartMarkText(t, 0, false), double(t));
    }
}

void ChartCanvas::addBars()
{
    const int n = int(m_data.series.size());
    // The selected year alone may give each bar its own colour: one set per bar, stacked, so
    // each keeps its place.
    if (n == 1 && m_presentation.colourEachPoint) {
        // For example, with three points set 0 holds [v0, 0, 0], set 1 holds [0, v1, 0], and so
        // on. Stacking adds no height from the zeros, so each bar keeps its category and the full
        // group width.
        m_stacked = true;
        auto* series = new QStackedBarSeries;
        series->setBarWidth(kGroupWidth);
        const QList<ChartPoint>& points = m_data.series.constFirst().points;
        for (int k = 0; k < points.size(); ++k) {
            auto* set = new QBarSet(points.at(k).label);
            for (int j = 0; j < points.size(); ++j) {
                set->append(j == k ? double(points.at(k).value) : 0.0);
            }
            set->setColor(PaletteColour(kChartPalette[size_t(k) % kChartPalette.size()]));
            set->setPen(Qt::NoPen);
            series->append(set);
        }
        // One data series always maps to settings index 3.
        connect(series, &QStackedBarSeries::clicked, this, [this](int, QBarSet*) { emit seriesClicked(3); });
        addSeries(series);
        attachAxes(series);
        m_plotted << series;
    } else {
        auto* series = new QBarSeries;
        series->setBarWidth(kGroupWidth);
        for (int i = 0; i < n; ++i) {
            const ChartSeries& s = m_data.series.at(i);
            auto* set = new QBarSet(s.title);
            for (const ChartPoint& p : s.points) {
                set->append(double(p.value));
            }
            // Colours are chosen by settings index, so a year keeps its colour however many
            // earlier years are shown.
            set->setColor(PaletteColour(m_presentation.colours[size_t(presentationIndex(i))]));
            set->setPen(Qt::NoPen);
            series->append(set);
        }
        connect(series, &QBarSeries::clicked, this, [this, series](int, QBarSet* set) {
            // Sets were appended in data order, so a set's place in the series is its data index.
            emit seriesClicked(presentationIndex(int(series->barSets().indexOf(set))));
        });
        addSeries(series);
        attachAxes(series);
        m_plotted << series;
    }
    fitValueAxis();
}

void ChartCanvas::addLines(bool areas)
{
    const int n = int(m_data.series.size());
    // Filled with nulls first, so areas added back to front can still be stored under their data
    // index.
    m_plotted = QList<QAbstractSeries*>(n, nullptr);
    // Areas hide what lies behind them: the selected year goes to the back, and each area lets
    // the others show through.
    for (int step = 0; step < n; ++step) {
        // For areas, step 0 takes the last series, the selected year, so it is added first and
        // lies at the back.
        const int i = areas ? n - 1 - step : step;
        const ChartSeries& s = m_data.series.at(i);
        const int index = presentationIndex(i);
        const QColor colour = PaletteColour(m_presentation.colours[size_t(index)]);
        auto* line = new QLineSeries;
        for (int k = 0; k < s.points.size(); ++k) {
            // X is the point's index, the position of its category on the bar category axis.
            line->append(k, double(s.points.at(k).value));
        }
        QAbstractSeries* plotted = line;
        if (areas) {
            auto* area = new QAreaSeries(line);
            // The line's QObject parent becomes the area, so the line is deleted with it.
            line->setParent(area);
            area->setName(s.title);
            QColor fill = colour;
            // Alpha 200 of 255 lets the areas behind show through.
            fill.setAlpha(200);
            area->setBrush(fill);
            area->setPen(QPen(Qt::gray, 1));
            connect(area, &QAreaSeries::clicked, this, [this, index] { emit seriesClicked(index); });
            plotted = area;
        } else {
            line->setName(s.title);
            line->setPen(QPen(colour, 3));
            line->setPointsVisible(false);
            connect(line, &QLineSeries::clicked, this, [this, index] { emit seriesClicked(index); });
        }
        addSeries(plotted);
        attachAxes(plotted);
        m_plotted[i] = plotted;
    }
    fitValueAxis();
}

void ChartCanvas::addPie()
{
    if (m_data.series.isEmpty()) {
        return;
    }
    // The pie shows only the last series, the selected year.
    const ChartSeries& s = m_data.series.constLast();
    QList<ChartPoint> points = s.points;
    // Slices from the smallest value up; a pie has no room for nothing or less.
    std::stable_sort(points.begin(), points.end(),
                     [](const ChartPoint& a, const ChartPoint& b) { return a.value < b.value; });
    qint64 sum = 0;
    for (const ChartPoint& p : points) {
        // Negative values are left out of the total. For example, 30, −10 and 70 give a sum of
        // 100, so the slices read 30% and 70%.
        sum += std::max<qint64>(0, p.value);
    }
    auto* pie = new QPieSeries;
    pie->setPieSize(0.7);
    QPieSlice* biggest = nullptr;
    int k = 0;
    QStringList texts;
    for (const ChartPoint& p : points) {
        // Zero and negative points make no slice. k counts only the slices made, so the palette
        // runs without gaps.
        if (p.value <= 0) {
            continue;
        }
        const bool percent = m_presentation.markType == ChartMarkType::Percent;
        const QString label = p.label.trimmed() + QLatin1Char(' ') + ChartMarkText(p.value, sum, percent) +
                              (percent ? QString() : QLatin1Char(' ') + m_data.unit);
        auto* slice = pie->append(label, double(p.value));
        slice->setColor(PaletteColour(kChartPalette[size_t(k++) % kChartPalette.size()]));
        slice->setPen(Qt::NoPen);
        slice->setLabelFont(pixelFont(slice->labelFont()));
        // The pie's marks follow the visibility setting of index 3, the selected year.
        slice->setLabelVisible(m_presentation.marksVisible[3]);
        if (m_presentation.marksVisible[3]) {
            texts << label;
        }
        // Strictly greater, so among equal largest values the first one added is pulled out.
        if (!biggest || p.value > biggest->value()) {
            biggest = slice;
        }
    }
    if (biggest) {
        biggest->setExploded(true);
        // Pulled out by 0.15 of the radius; pieDepth reads this factor back to move its rim.
        biggest->setExplodeDistanceFactor(0.15);
    }
    // Stored even when empty, because placeMarks returns early for the pie and never replaces
    // these texts.
    m_markTexts.insert(3, texts);
    connect(pie, &QPieSeries::clicked, this, [this](QPieSlice*) { emit seriesClicked(3); });
    addSeries(pie);
    m_plotted << pie;
}

void ChartCanvas::clearMarks()
{
    // Only stems and boxes are listed; each text item is a child of its box and goes with it.
    qDeleteAll(m_marks);
    m_marks.clear();
}

void ChartCanvas::addMark(const QPointF& anchor, const QString& text, int arrow)
{
    auto* label = new QGraphicsSimpleTextItem(text);
    label->setFont(pixelFont(label->font(), 0.85));
    // The box is the text's bounds padded by 3 pixels left and right and 1 pixel top and bottom;
    // the text is then placed at (3, 1) inside it.
    const QRectF textBox = label->boundingRect().adjusted(-3, -1, 3, 1);
    // The box is centred over the anchor with its bottom edge an arrow's length above it. For
    // example, anchor (100, 200), arrow 20 and a 40 × 16 box give a top left of (80, 164).
    const QPointF boxTopLeft(anchor.x() - textBox.width() / 2, anchor.y() - arrow - textBox.height());
    auto* stem = new QGraphicsLineItem(QLineF(anchor, QPointF(anchor.x(), anchor.y() - arrow)), this);
    stem->setPen(QPen(kMarkFrame, 1));
    // Above the depth layer's 3.5, with each box above its stem.
    stem->setZValue(10);
    auto* box = new QGraphicsRectItem(QRectF(QPointF(), textBox.size()), this);
    box->setPos(boxTopLeft);
    box->setBrush(kMarkBack);
    box->setPen(QPen(kMarkFrame, 1));
    box->setZValue(11);
    label->setParentItem(box);
    label->setPos(3, 1);
    m_marks << stem << box;
}

void ChartCanvas::placeMarks()
{
    // Pie marks are the slice labels made in addPie; they are not cleared here.
    if (m_presentation.style == ChartStyle::Pie) {
        return;
    }
    clearMarks();
    m_markTexts.clear();
    const bool percent = m_presentation.markType == ChartMarkType::Percent;
    const int n = int(m_data.series.size());
    const bool bars = m_presentation.style == ChartStyle::Bar;
    for (int i = 0; i < n; ++i) {
        const int index = presentationIndex(i);
        // Visibility is set per settings index.
        if (!m_presentation.marksVisible[size_t(index)]) {
            continue;
        }
        const ChartSeries& s = m_data.series.at(i);
        const qint64 sum = total(s);
        // Bars have one plotted series for all data series; lines and areas have one each.
        QAbstractSeries* series = m_plotted.value(bars ? 0 : i);
        if (!series) {
            continue;
        }
        QStringList texts;
        for (int k = 0; k < s.points.size(); ++k) {
            // A bar's mark stands over the middle of its own bar; a line's stands over its
            // category.
            const double x = bars ? barLeft(i, k) + barWidth() / 2 : k;
            const double y = double(s.points.at(k).value);
            const QString text = ChartMarkText(s.points.at(k).value, sum, percent);
            texts << text;
            // Without a laid-out plot area the texts are still recorded, but no items are made.
            if (plotArea().isEmpty()) {
                continue;
            }
            addMark(mapToPosition(QPointF(x, y), series), text, bars ? kBarArrow : kLineArrow);
        }
        m_markTexts.insert(index, texts);
    }
}

double ChartCanvas::barWidth() const
{
    // Stacked bars fill the whole group; otherwise the group is shared, so two series get 0.25
    // each.
    return m_stacked ? kGroupWidth : kGroupWidth / double(m_data.series.size());
}

double ChartCanvas::barLeft(int series, int point) const
{
    // For example, with two series at point 3, series 0 covers 2.75 to 3.0 and series 1 covers 3.0
    // to 3.25.
    return point - kGroupWidth / 2 + (m_stacked ? 0 : series * barWidth());
}

void ChartCanvas::placeDepth()
{
    QList<DepthFace> faces;
    const QRectF plot = plotArea();
    // The faces list stays empty when 3D is off, the plot is not laid out or nothing is plotted;
    // an empty list makes the chart flat.
    if (m_presentation.threeD && !plot.isEmpty() && !m_plotted.isEmpty()) {
        if (m_presentation.style == ChartStyle::Pie) {
            faces = pieDepth();
        } else {
            const QPointF depth = DepthVector(plot, int(m_categories.size()));
            QAbstractSeries* any = m_plotted.constFirst();
            // The zero line's pixel height, kept inside the plot so that the floor stays within
            // it.
            const double zeroY = std::clamp(mapToPosition(QPointF(0, 0), any).y(), plot.top(), plot.bottom());
            faces = PlotWalls(plot, zeroY, depth);
            // Walls come first in the list, so the layer paints the series' faces over them.
            faces += m_presentation.style == ChartStyle::Bar ? barDepth(depth) : lineDepth(depth, zeroY);
        }
    }
    m_depth->setFaces(faces);
}

QList<DepthFace> ChartCanvas::barDepth(const QPointF& depth)
{
    QList<DepthFace> faces;
    QAbstractSeries* series = m_plotted.constFirst();
    const int n = int(m_data.series.size());
    // Left to right, so that a bar's top covers the side of the taller bar before it.
    for (int k = 0; k < m_categories.size(); ++k) {
        for (int i = 0; i < n; ++i) {
            const ChartSeries& s = m_data.series.at(i);
            // A series with fewer points than there are categories has no bar here.
            if (k >= s.points.size()) {
                continue;
            }
            const qint64 value = s.points.at(k).value;
            const double left = barLeft(i, k);
            // The front runs from the value to zero on whichever side it lies, so a negative bar
            // hangs below the zero line; normalized makes top left the upper corner in pixels.
            const QRectF front =
                QRectF(mapToPosition(QPointF(left, double(std::max<qint64>(value, 0))), series),
                       mapToPosition(QPointF(left + barWidth(), double(std::min<qint64>(value, 0))), series))
                    .normalized();
            // The same colour choice as addBars, so each face matches its bar.
            const unsigned rgb = m_stacked ? kChartPalette[size_t(k) % kChartPalette.size()]
                                           : m_presentation.colours[size_t(presentationIndex(i))];
            faces += BarDepth(front, depth, PaletteColour(rgb), presentationIndex(i));
        }
    }
    return faces;
}

QList<DepthFace> ChartCanvas::lineDepth(const QPointF& depth, double zeroY)
{
    QList<DepthFace> faces;
    const bool areas = m_presentation.style == ChartStyle::Area;
    const int n = int(m_data.series.size());
    // In the order the series are drawn: areas from the selected year at the back.
    for (int step = 0; step < n; ++step) {
        const int i = areas ? n - 1 - step : step;
        const ChartSeries& s = m_data.series.at(i);
        // value() gives null for a missing entry, so an unplotted series is skipped.
        QAbstractSeries* series = m_plotted.value(i);
        if (!series || s.points.isEmpty()) {
            continue;
        }
        QPolygonF line;
        for (int k = 0; k < s.points.size(); ++k) {
            line << mapToPosition(QPointF(k, double(s.points.at(k).value)), series);
        }
        const int index = presentationIndex(i);
        const QColor colour = PaletteColour(m_presentation.colours[size_t(index)]);
        faces += RibbonDepth(line, depth, colour, index);
        if (areas) {
            // An area's depth also has a side face at its last point, running down to the zero
            // line.
            faces += AreaEndDepth(line.constLast(), zeroY, depth, colour, index);
        }
    }
    return faces;
}

QList<DepthFace> ChartCanvas::pieDepth()
{
    // Null when the first plotted series is not a pie, and then there are no faces.
    auto* pie = qobject_cast<QPieSeries*>(m_plotted.constFirst());
    if (!pie) {
        return {};
    }
    // Where the pie lies in the plot area, as the pie series places itself.
    const QRectF plot = plotArea();
    const double radius = std::min(plot.width(), plot.height()) / 2 * pie->pieSize();
    const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(),
                         plot.top() + plot.height() * pie->verticalPosition());
    QList<DepthFace> faces;
    QList<DepthFace> exploded;
    for (QPieSlice* slice : pie->slices()) {
        // An exploded slice's rim moves out by the same distance as its top face.
        const double explode = slice->isExploded() ? radius * slice->explodeDistanceFactor() : 0.0;
        // The slice moved out stands in front of its neighbours' rims.
        (slice->isExploded() ? exploded : faces) +=
            PieSliceDepth(centre, radius, radius * kPieThickness, slice->startAngle(), slice->angleSpan(),
                          explode, slice->color());
    }
    return faces + exploded;
}

} // namespace kasszel
