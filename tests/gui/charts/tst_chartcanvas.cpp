// The chart drawn without a window, as the pictures and the printout draw it: the value axis
// labelled with the marks' grouping, and the 3D view's faces on the drawing only while it is on.
#include "charts/chartsettings.h"
#include "gui/charts/chartcanvas.h"
#include "gui/charts/chartdepth.h"
#include "gui/charts/chartpicture.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QTest>

using namespace kasszel;

namespace {
const QSize kSize(900, 560);

// One series per list of values, the selected year last.
ChartData sample(const QList<QList<qint64>>& series)
{
    ChartData data;
    data.title = QStringLiteral("Havi bevétel");
    data.axisTitle = QStringLiteral("Bevétel (Ft)");
    data.unit = QStringLiteral("Ft");
    int year = 2026 - int(series.size());
    for (const QList<qint64>& values : series) {
        ChartSeries s;
        s.year = ++year;
        s.title = ChartSeriesTitle(year);
        for (int k = 0; k < values.size(); ++k) {
            s.points << ChartPoint{k + 1, values.at(k), ChartXLabel(ChartBreakdown::Month, k + 1)};
        }
        data.series << s;
    }
    return data;
}

// The drawing as the printout records it, played back at the chart's size.
QImage vectorImage(ChartCanvas& chart)
{
    QPicture picture = ChartVectorPicture(chart);
    QImage image(chart.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    picture.play(&p);
    return image;
}

// Of the pixels well inside the faces (clear of their antialiased edges), the share painted
// in their face's colour.
double paintedShare(const QImage& image, const QList<DepthFace>& faces)
{
    int inside = 0;
    int painted = 0;
    for (const DepthFace& f : faces) {
        const QRect box = f.polygon.boundingRect().toAlignedRect();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QPointF c(x + 0.5, y + 0.5);
                bool inner = true;
                for (const QPointF& d :
                     {QPointF(0, 0), QPointF(2, 0), QPointF(-2, 0), QPointF(0, 2), QPointF(0, -2)}) {
                    inner = inner && f.polygon.containsPoint(c + d, Qt::OddEvenFill);
                }
                if (inner && image.rect().contains(x, y)) {
                    ++inside;
                    painted += image.pixel(x, y) == f.colour.rgb();
                }
            }
        }
    }
    return inside == 0 ? -1.0 : double(painted) / inside;
}

// The faces of a part; of one series' only when `series` is given.
QList<DepthFace> facesOf(const QList<DepthFace>& faces, DepthFace::Part part, int series = -2)
{
    QList<DepthFace> found;
    for (const DepthFace& f : faces) {
        if (f.part == part && (series == -2 || f.series == series)) {
            found << f;
        }
    }
    return found;
}
} // namespace

class TestChartCanvas : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void valueAxisIsGroupedAsTheMarks_data()
    {
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<QStringList>("labels");
        QTest::addRow("millions") << QList<qint64>{16401549, 12000000, 9000000}
                                  << QStringList{"0", "5 000 000", "10 000 000", "15 000 000", "20 000 000"};
        QTest::addRow("a few vouchers: whole steps")
            << QList<qint64>{0, 1, 3} << QStringList{"0", "1", "2", "3", "4"};
        QTest::addRow("below zero") << QList<qint64>{-5000000, 2000000}
                                    << QStringList{"-6 000 000", "-4 000 000", "-2 000 000",
                                                   "0",          "2 000 000",  "4 000 000"};
        QTest::addRow("twelve digits") << QList<qint64>{987654321012}
                                       << QStringList{"0",
                                                      "200 000 000 000",
                                                      "400 000 000 000",
                                                      "600 000 000 000",
                                                      "800 000 000 000",
                                                      "1 000 000 000 000",
                                                      "1 200 000 000 000"};
    }
    void valueAxisIsGroupedAsTheMarks()
    {
        QFETCH(QList<qint64>, values);
        QFETCH(QStringList, labels);
        for (ChartStyle style : {ChartStyle::Bar, ChartStyle::Line, ChartStyle::Area}) {
            ChartCanvas chart;
            ChartPresentation p;
            p.style = style;
            chart.setContent(sample({values}), p);
            QCOMPARE(chart.valueAxisLabels(), labels);
        }
        // The marks group the same way.
        ChartCanvas chart;
        chart.setContent(sample({{16401549}}), ChartPresentation());
        QCOMPARE(chart.markTexts(3), QStringList{QStringLiteral("16 401 549")});
    }

    void threeDAddsDepthOnlyWhenOn_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("years");
        // The parts drawn; the pixels of the first one's faces of the selected year are checked
        // (lines and areas of one year: earlier years' would stand in front of them).
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<bool>("printed"); // looked at as the printout records it
        const int wall = int(DepthFace::Part::Wall);
        const int top = int(DepthFace::Part::Top);
        const int side = int(DepthFace::Part::Side);
        const int band = int(DepthFace::Part::Band);
        QTest::addRow("bars, one colour a bar")
            << int(ChartStyle::Bar) << 1 << QList<int>{side, top, wall} << false;
        QTest::addRow("bars, three years")
            << int(ChartStyle::Bar) << 3 << QList<int>{side, top, wall} << false;
        QTest::addRow("bars, printed") << int(ChartStyle::Bar) << 1 << QList<int>{side, top, wall} << true;
        QTest::addRow("lines") << int(ChartStyle::Line) << 1 << QList<int>{top, wall} << false;
        QTest::addRow("areas") << int(ChartStyle::Area) << 1 << QList<int>{side, top, wall} << false;
        QTest::addRow("pie") << int(ChartStyle::Pie) << 1 << QList<int>{band} << false;
        QTest::addRow("pie, printed") << int(ChartStyle::Pie) << 1 << QList<int>{band} << true;
    }
    void threeDAddsDepthOnlyWhenOn()
    {
        QFETCH(int, style);
        QFETCH(int, years);
        QFETCH(QList<int>, parts);
        QFETCH(bool, printed);
        QList<QList<qint64>> series;
        for (int y = 0; y < years; ++y) {
            series << QList<qint64>{42000 - 9000 * y, 18000 + 6000 * y, 35000, 51000 - 12000 * y, 27000,
                                    8000 + 5000 * y};
        }
        ChartPresentation p;
        p.style = ChartStyle(style);
        p.threeD = true;
        // Without marks only the series themselves stand over the depth.
        p.marksVisible = {false, false, false, false};
        QGraphicsScene scene; // outlives the chart, which leaves it as it goes
        ChartCanvas chart;
        chart.setContent(sample(series), p);
        StageChart(scene, chart, kSize);
        const auto draw = [&] { return printed ? vectorImage(chart) : ChartImage(chart); };

        const QList<DepthFace> faces = chart.depthFaces();
        for (int part : {int(DepthFace::Part::Wall), int(DepthFace::Part::Top), int(DepthFace::Part::Side),
                         int(DepthFace::Part::Band)}) {
            QCOMPARE(!facesOf(faces, DepthFace::Part(part)).isEmpty(), parts.contains(part));
        }
        const QList<DepthFace> checked = facesOf(faces, DepthFace::Part(parts.first()), 3);
        QVERIFY(!checked.isEmpty());
        const QImage solid = draw();
        const double on = paintedShare(solid, checked);
        QVERIFY2(on > 0.85, qPrintable(QString::number(on)));

        // Flat: nothing behind the series, and the same places show no face colour.
        p.threeD = false;
        chart.setPresentation(p);
        QCoreApplication::processEvents();
        QVERIFY(chart.depthFaces().isEmpty());
        const QImage flat = draw();
        const double off = paintedShare(flat, checked);
        QVERIFY2(off < 0.02, qPrintable(QString::number(off)));
        if (ChartStyle(style) == ChartStyle::Bar) {
            // The bars' fronts stay on top of the floor and walls: just inside a front's lower
            // right corner (the second corner of its side face) both drawings agree.
            for (const DepthFace& side : facesOf(faces, DepthFace::Part::Side, 3)) {
                const QPoint inside = (side.polygon.at(1) + QPointF(-3, -3)).toPoint();
                QCOMPARE(QColor(solid.pixel(inside)), QColor(flat.pixel(inside)));
            }
        }
    }
};

QTEST_MAIN(TestChartCanvas)
#include "tst_chartcanvas.moc"
