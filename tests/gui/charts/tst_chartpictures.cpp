// Pictures of the chart window in each style, its filter dialog and its print dialog, with
// sample data, for looking at them: written to pictures/ beside the test programs.
#include "../picturefolder.h"
#include "chartwindowfixture.h"
#include "gui/charts/chartcanvas.h"
#include "gui/charts/chartfilterdialog.h"
#include "gui/charts/chartprintdialog.h"
#include "gui/charts/chartwindow.h"

#include <QComboBox>
#include <QTest>

using namespace kasszel;

// Each test builds its own fixture on SQLite and a chart window that is not tied to a register (id
// 0), sets it up and saves a picture of the window or one of its dialogs through the shared
// picture folder.
class TestChartPictures : public QObject {
    Q_OBJECT
    test::PictureFolder m_pictures;

  private Q_SLOTS:
    // Every later save writes into this folder, so it must exist first.
    void initTestCase() { QVERIFY(m_pictures.make()); }

    void styles_data()
    {
        QTest::addColumn<int>("style");
        // The number of earlier years compared with the selected one; the pie rows use 0, since a
        // pie shows one year alone.
        QTest::addColumn<int>("compared");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("threeD");
        QTest::addColumn<QString>("name");
        QTest::addRow("bars, one colour a bar")
            << int(ChartStyle::Bar) << 0 << int(ChartKind::Turnover) << true << "chart-bar";
        QTest::addRow("bars, flat") << int(ChartStyle::Bar) << 0 << int(ChartKind::Turnover) << false
                                    << "chart-bar-flat";
        QTest::addRow("bars, three earlier years")
            << int(ChartStyle::Bar) << 2 << int(ChartKind::Receipts) << true << "chart-bar-compared";
        QTest::addRow("lines") << int(ChartStyle::Line) << 1 << int(ChartKind::Payments) << true
                               << "chart-line";
        QTest::addRow("lines, flat") << int(ChartStyle::Line) << 1 << int(ChartKind::Payments) << false
                                     << "chart-line-flat";
        QTest::addRow("areas") << int(ChartStyle::Area) << 2 << int(ChartKind::Balances) << true
                               << "chart-area";
        QTest::addRow("pie") << int(ChartStyle::Pie) << 0 << int(ChartKind::Receipts) << true << "chart-pie";
        QTest::addRow("pie, flat") << int(ChartStyle::Pie) << 0 << int(ChartKind::Receipts) << false
                                   << "chart-pie-flat";
    }
    void styles()
    {
        QFETCH(int, style);
        QFETCH(int, compared);
        QFETCH(int, kind);
        QFETCH(bool, threeD);
        QFETCH(QString, name);
        test::ChartWindowFixture f(DbEngine::Sqlite);
        ChartWindow w(f.ctx(), 0);
        w.resize(1100, 680);
        // The kind's enum value is used as the combo's index, so the enum order has to match the
        // combo's item order.
        w.kindCombo->setCurrentIndex(kind);
        // The style, comparison and 3D options are set after the kind, so the picture shows the
        // chart as those four choices together leave it.
        w.setStyle(ChartStyle(style));
        w.setComparedYears(compared);
        w.setThreeD(threeD);
        QVERIFY(m_pictures.save(w, name));
    }

    void filterDialog()
    {
        test::ChartWindowFixture f(DbEngine::Sqlite);
        ChartWindow w(f.ctx(), 0);
        // The filter is set on the window before its dialog is fetched, so the saved dialog shows
        // a title criterion and the first register ticked.
        w.filter().texts.title.text = QStringLiteral("Posta");
        w.filter().registers[0].checked = true;
        QVERIFY(m_pictures.save(w.filterDialog(), QStringLiteral("chart-filter")));
    }

    void printDialog()
    {
        test::ChartWindowFixture f(DbEngine::Sqlite);
        ChartWindow w(f.ctx(), 0);
        w.resize(1100, 680);
        w.setComparedYears(1);
        // The print dialog is opened from a shown, exposed window.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool saved = false;
        // The hook is called with the open print dialog, so the picture is taken while the dialog
        // exists; `saved` shows it was called and the save succeeded.
        w.printDialogHook = [&](ChartPrintDialog& d) {
            saved = m_pictures.save(d, QStringLiteral("chart-print"));
        };
        w.openPrintDialog();
        QVERIFY(saved);
    }
};

QTEST_MAIN(TestChartPictures)
#include "tst_chartpictures.moc"
