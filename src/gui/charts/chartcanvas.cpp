#include "chartcanvas.h"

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
constexpr int kBarArrow = 20;
constexpr int kLineArrow = 8;
constexpr double kGroupWidth = 0.5; // of a category, shared by the bars of its sets

// Fonts sized in pixels of the chart, not in points of the device: the chart keeps its
// proportions when it is drawn onto paper or into a PDF at another resolution.
QFont pixelFont(QFont font, double scale = 1.0)
{
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    font.setPixelSize(std::max(1, int(std::lround(points * scale * 96.0 / 72.0))));
    return font;
}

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
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

ChartCanvas::ChartCanvas()
{
    setAnimationOptions(QChart::NoAnimation);
    setBackgroundRoundness(0);
    // The windows' own background; the print dialog can make it white on paper.
    setBackgroundBrush(palette::windowBackground());
    QFont title = pixelFont(titleFont(), 1.2);
    title.setBold(true);
    setTitleFont(title);
    legend()->setFont(pixelFont(legend()->font()));
    // Marks follow their points when the plot area moves (a resize, a new legend).
    connect(this, &QChart::plotAreaChanged, this, [this] { placeMarks(); });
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
    return 4 - int(m_data.series.size()) + i;
}

QStringList ChartCanvas::markTexts(int presentationIndex) const
{
    return m_markTexts.value(presentationIndex);
}

void ChartCanvas::rebuild()
{
    clearMarks();
    m_markTexts.clear();
    removeAllSeries();
    for (QAbstractAxis* axis : axes()) {
        removeAxis(axis);
        delete axis;
    }
    m_plotted.clear();
    m_stacked = false;
    m_categories.clear();
    if (!m_data.series.isEmpty()) {
        for (const ChartPoint& p : m_data.series.constLast().points) {
            m_categories << p.label;
        }
    }
    setTitle(m_data.title);
    const bool pie = m_presentation.style == ChartStyle::Pie;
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
    placeMarks();
}

void ChartCanvas::attachAxes(QAbstractSeries* series)
{
    if (axes(Qt::Horizontal).isEmpty()) {
        auto* x = new QBarCategoryAxis;
        x->append(m_categories);
        x->setLabelsFont(pixelFont(x->labelsFont()));
        addAxis(x, Qt::AlignBottom);
        auto* y = new QValueAxis;
        y->setTitleText(m_data.axisTitle);
        y->setLabelFormat(QStringLiteral("%.0f"));
        y->setLabelsFont(pixelFont(y->labelsFont()));
        y->setTitleFont(pixelFont(y->titleFont()));
        addAxis(y, Qt::AlignLeft);
    }
    series->attachAxis(axes(Qt::Horizontal).constFirst());
    series->attachAxis(axes(Qt::Vertical).constFirst());
}

namespace {
// The value axis shows every value and zero, with round steps.
void fitValueAxis(QChart& chart, const ChartData& data)
{
    if (chart.axes(Qt::Vertical).isEmpty()) {
        return;
    }
    qint64 low = 0;
    qint64 high = 0;
    for (const ChartSeries& s : data.series) {
        for (const ChartPoint& p : s.points) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
    }
    auto* y = static_cast<QValueAxis*>(chart.axes(Qt::Vertical).constFirst());
    // Room above the highest bar for its mark.
    const double span = std::max<double>(1.0, double(high - low));
    y->setRange(double(low) - (low < 0 ? span * 0.12 : 0.0), double(high) + span * 0.12);
    y->applyNiceNumbers();
}
} // namespace

void ChartCanvas::addBars()
{
    const int n = int(m_data.series.size());
    // The selected year alone may give each bar its own colour: one set per bar, stacked, so
    // each keeps its place.
    if (n == 1 && m_presentation.colourEachPoint) {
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
            set->setColor(PaletteColour(m_presentation.colours[size_t(presentationIndex(i))]));
            set->setPen(Qt::NoPen);
            series->append(set);
        }
        connect(series, &QBarSeries::clicked, this, [this, series](int, QBarSet* set) {
            emit seriesClicked(presentationIndex(int(series->barSets().indexOf(set))));
        });
        addSeries(series);
        attachAxes(series);
        m_plotted << series;
    }
    fitValueAxis(*this, m_data);
}

void ChartCanvas::addLines(bool areas)
{
    const int n = int(m_data.series.size());
    m_plotted = QList<QAbstractSeries*>(n, nullptr);
    // Areas hide what lies behind them: the selected year goes to the back, and each area lets
    // the others show through.
    for (int step = 0; step < n; ++step) {
        const int i = areas ? n - 1 - step : step;
        const ChartSeries& s = m_data.series.at(i);
        const int index = presentationIndex(i);
        const QColor colour = PaletteColour(m_presentation.colours[size_t(index)]);
        auto* line = new QLineSeries;
        for (int k = 0; k < s.points.size(); ++k) {
            line->append(k, double(s.points.at(k).value));
        }
        QAbstractSeries* plotted = line;
        if (areas) {
            auto* area = new QAreaSeries(line);
            line->setParent(area);
            area->setName(s.title);
            QColor fill = colour;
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
    fitValueAxis(*this, m_data);
}

void ChartCanvas::addPie()
{
    if (m_data.series.isEmpty()) {
        return;
    }
    const ChartSeries& s = m_data.series.constLast();
    QList<ChartPoint> points = s.points;
    // Slices from the smallest value up; a pie has no room for nothing or less.
    std::stable_sort(points.begin(), points.end(),
                     [](const ChartPoint& a, const ChartPoint& b) { return a.value < b.value; });
    qint64 sum = 0;
    for (const ChartPoint& p : points) {
        sum += std::max<qint64>(0, p.value);
    }
    auto* pie = new QPieSeries;
    pie->setPieSize(0.7);
    QPieSlice* biggest = nullptr;
    int k = 0;
    QStringList texts;
    for (const ChartPoint& p : points) {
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
        slice->setLabelVisible(m_presentation.marksVisible[3]);
        if (m_presentation.marksVisible[3]) {
            texts << label;
        }
        if (!biggest || p.value > biggest->value()) {
            biggest = slice;
        }
    }
    if (biggest) {
        biggest->setExploded(true);
        biggest->setExplodeDistanceFactor(0.15);
    }
    m_markTexts.insert(3, texts);
    connect(pie, &QPieSeries::clicked, this, [this](QPieSlice*) { emit seriesClicked(3); });
    addSeries(pie);
}

void ChartCanvas::clearMarks()
{
    qDeleteAll(m_marks);
    m_marks.clear();
}

void ChartCanvas::addMark(const QPointF& anchor, const QString& text, int arrow)
{
    auto* label = new QGraphicsSimpleTextItem(text);
    label->setFont(pixelFont(label->font(), 0.85));
    const QRectF textBox = label->boundingRect().adjusted(-3, -1, 3, 1);
    const QPointF boxTopLeft(anchor.x() - textBox.width() / 2, anchor.y() - arrow - textBox.height());
    auto* stem = new QGraphicsLineItem(QLineF(anchor, QPointF(anchor.x(), anchor.y() - arrow)), this);
    stem->setPen(QPen(kMarkFrame, 1));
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
        if (!m_presentation.marksVisible[size_t(index)]) {
            continue;
        }
        const ChartSeries& s = m_data.series.at(i);
        const qint64 sum = total(s);
        QAbstractSeries* series = m_plotted.value(bars ? 0 : i);
        if (!series) {
            continue;
        }
        QStringList texts;
        for (int k = 0; k < s.points.size(); ++k) {
            double x = k;
            if (bars && !m_stacked) {
                x = k - kGroupWidth / 2 + (i + 0.5) * kGroupWidth / n;
            }
            const double y = double(s.points.at(k).value);
            const QString text = ChartMarkText(s.points.at(k).value, sum, percent);
            texts << text;
            if (plotArea().isEmpty()) {
                continue;
            }
            addMark(mapToPosition(QPointF(x, y), series), text, bars ? kBarArrow : kLineArrow);
        }
        m_markTexts.insert(index, texts);
    }
}

} // namespace kasszel
