// The chart window's wiring: its lists and their rules, the comparison with the pie, the
// filter dialog and the quick filter, the menus, the pictures, the clipboard and the print
// dialog with its PDF.
#include "charts/chartsettings.h"
#include "chartwindowfixture.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/charts/chartcanvas.h"
#include "gui/charts/chartdepth.h"
#include "gui/charts/chartfilterdialog.h"
#include "gui/charts/chartprintdialog.h"
#include "gui/charts/chartwindow.h"
#include "gui/common/dateedit.h"
#include "gui/common/linklabel.h"
#include "gui/common/lookupedit.h"
#include "print/report/reportpainter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kasszel;
using test::ChartWindowFixture;

namespace {
// The texts of the menu's actions in order, leaving out separators; a submenu appears only as its
// own action's caption.
QStringList menuCaptions(const QMenu& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions()) {
        if (!a->isSeparator()) {
            texts << a->text();
        }
    }
    return texts;
}

// The colour of the printout's page where the chart's corner lies.
QColor printedCorner(ChartPrintDialog& dialog)
{
    // Draws the report's first page onto an A4 landscape-sized image (842×595 at 72 per inch). The
    // chart picture is centred in its box with its aspect ratio kept, so its corner is the box's
    // centre minus half the fitted size, in millimetres.
    const ReportDocument report = dialog.report();
    const ReportPainter painter(report);
    QImage page(QSize(842, 595), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    painter.drawPage(p, 0, 72);
    p.end();
    const QRectF area = report.page.printableArea();
    const QRectF box = report.bands.first().pictures.first().box.translated(area.topLeft());
    const QSizeF fitted = report.bands.first().pictures.first().size.scaled(box.size(), Qt::KeepAspectRatio);
    const QPointF corner = box.center() - QPointF(fitted.width(), fitted.height()) / 2;
    // A few millimetres inside the drawing's corner, in points.
    return page.pixelColor(int((corner.x() + 3) * 72 / 25.4), int((corner.y() + 3) * 72 / 25.4));
}
} // namespace

// Each test builds its own SQLite fixture, so settings stored by one test are not seen by another.
class TestChartWindow : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensWithItsSettings()
    {
        ChartWindowFixture f(DbEngine::Sqlite);
        {
            // Scoped, so the window is closed and destroyed before the stored choices are read
            // back.
            ChartWindow w(f.ctx(), 0);
            QCOMPARE(w.windowTitle(), QStringLiteral("Grafikonos kimutatások"));
            // The kind combo offers seven kinds.
            QCOMPARE(w.kindCombo->count(), 7);
            QCOMPARE(w.kindCombo->currentText(), QStringLiteral("Időszaki forgalom"));
            QCOMPARE(w.breakdownCombo->currentText(), QStringLiteral("Havi"));
            QCOMPARE(w.yearCombo->currentText(), QString::number(f.year)); // the latest year
            QCOMPARE(w.canvas().data().series.size(), 1);
            QCOMPARE(w.canvas().title(), QStringLiteral("Havi forgalom (%1)").arg(f.year));
            QVERIFY(!w.filteredLabel->isVisibleTo(&w));

            // Balances offer months, quarters and years, and no quick filter.
            w.kindCombo->setCurrentIndex(3);
            QCOMPARE(w.breakdownCombo->count(), 3);
            QVERIFY(!w.quickCombo->isVisibleTo(&w));
            // Years hide the year list and the comparison.
            w.breakdownCombo->setCurrentIndex(2);
            // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so
            // it is emitted by hand to make the window react.
            emit w.breakdownCombo->activated(2);
            QVERIFY(!w.yearCombo->isVisibleTo(&w));
            QVERIFY(!w.compareButton->isVisibleTo(&w));
            // With a yearly breakdown the points are years, and the first is the fixture's
            // earliest year, f.year - 2.
            QCOMPARE(w.canvas().data().series.constLast().points.first().x, f.year - 2);
            w.setStyle(ChartStyle::Line);
            w.accept();
        }
        // Closing stored the choices, which the next window starts from.
        const ChartChoices stored = ReadChartChoices(*f.ctx().settings);
        QCOMPARE(stored.kind, ChartKind::Balances);
        QCOMPARE(stored.breakdown, ChartBreakdown::Year);
        QCOMPARE(ReadChartPresentation(*f.ctx().settings).style, ChartStyle::Line);
        ChartWindow again(f.ctx(), 0);
        QCOMPARE(again.kindCombo->currentText(), QStringLiteral("Egyenlegek"));
        QCOMPARE(again.breakdownCombo->currentText(), QStringLiteral("Éves"));
    }

    // A pie shows the selected year alone: switching to it ends the comparison, asking for one
    // with it is refused with a warning.
    void comparisonAndThePie()
    {
        ChartWindowFixture f(DbEngine::Sqlite);
        ChartWindow w(f.ctx(), 0);
        // Three earlier years plus the selected one give four series; the title's span starts at
        // f.year - 3 even though the fixture has no data that early.
        w.setComparedYears(3);
        QCOMPARE(w.canvas().data().series.size(), 4);
        QCOMPARE(w.canvas().title(), QStringLiteral("Havi forgalom (%1-%2)").arg(f.year - 3).arg(f.year));
        QVERIFY(w.canvas().legend()->isVisible());
        QCOMPARE(menuCaptions(*w.compareMenu()),
                 (QStringList{QStringLiteral("Előző tárgyév megjelenítése"),
                              QStringLiteral("Előző 2 tárgyév megjelenítése"),
                              QStringLiteral("Előző 3 tárgyév megjelenítése"),
                              QStringLiteral("Összehasonlítás kikapcsolása")}));
        // Switching to the pie drops the comparison back to 0 by itself.
        w.setStyle(ChartStyle::Pie);
        QCOMPARE(w.comparedYears(), 0);
        QCOMPARE(w.canvas().data().series.size(), 1);
        // Asking for a comparison with a pie is refused: the warning comes through messages and
        // the count stays 0.
        w.setComparedYears(1);
        QCOMPARE(f.messages().lastText(), QStringLiteral("Ez a funkció kördiagram esetén nem elérhető!"));
        QCOMPARE(w.comparedYears(), 0);
        QVERIFY(!w.canvas().markTexts(3).isEmpty());
    }

    // Restoring the defaults: comparison off, 3D, every mark shown, the palette's colours, values,
    // bars, one colour per bar.
    void restoreDefaultsAndTheSeriesMenu()
    {
        ChartWindowFixture f(DbEngine::Sqlite);
        ChartWindow w(f.ctx(), 0);
        w.show(); // the depth is laid out on the chart's plot area
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setComparedYears(2);
        // Hides series 1's marks, which markTexts(1) confirms below; the black colour and the
        // percent mark type are there to be undone by restoreDefaults.
        w.toggleMarks(1);
        w.setSeriesColour(3, Qt::black);
        w.setMarkType(ChartMarkType::Percent);
        w.setStyle(ChartStyle::Area);
        // "3D megjelenítés" is checked as the chart opens and turns the depth off.
        QAction* threeD = w.viewMenu()->actions().constFirst();
        QCOMPARE(threeD->text(), QStringLiteral("3D megjelenítés"));
        QVERIFY(threeD->isChecked());
        QVERIFY(!w.canvas().depthFaces().isEmpty());
        // One trigger turns 3D off: the presentation, the check mark and the canvas's depth faces
        // all follow.
        threeD->trigger();
        QVERIFY(!w.presentation().threeD);
        QVERIFY(!threeD->isChecked());
        QVERIFY(w.canvas().depthFaces().isEmpty());
        QVERIFY(w.canvas().markTexts(1).isEmpty());
        // The percent mark type appends " %" to each mark.
        QVERIFY(w.canvas().markTexts(3).constFirst().endsWith(QStringLiteral(" %")));
        QMenu compared;
        // Series 1's menu has no colour submenu, unlike series 3's menu after the reset.
        w.fillSeriesMenu(compared, 1);
        QCOMPARE(menuCaptions(compared),
                 (QStringList{QStringLiteral("Eredmény megjelenítése"), QStringLiteral("Szín választása")}));
        QVERIFY(!compared.actions().last()->menu());

        w.restoreDefaults();
        // Equal to a default-built presentation, so all the earlier changes are gone.
        QCOMPARE(w.presentation(), ChartPresentation());
        QVERIFY(threeD->isChecked());
        QCOMPARE(w.comparedYears(), 0);
        QMenu alone;
        w.fillSeriesMenu(alone, 3);
        QCOMPARE(menuCaptions(alone),
                 (QStringList{QStringLiteral("Eredmény elrejtése"), QStringLiteral("Szín választása")}));
        QCOMPARE(menuCaptions(*alone.actions().last()->menu()),
                 (QStringList{QStringLiteral("Automatikus (több szín használata)"),
                              QStringLiteral("Egy megadott szín használata")}));
        // With a pie, the series menu keeps only its first entry.
        w.setStyle(ChartStyle::Pie);
        QMenu pie;
        w.fillSeriesMenu(pie, 3);
        QCOMPARE(menuCaptions(pie), QStringList{QStringLiteral("Eredmény elrejtése")});
        QCOMPARE(menuCaptions(*w.viewMenu()),
                 (QStringList{QStringLiteral("3D megjelenítés"), QStringLiteral("Eredmény típusa"),
                              QStringLiteral("Stílus"),
                              QStringLiteral("Alapértelmezett beállítások visszaállítása")}));
    }

    // The filter dialog changes the filter only on OK; its title criterion chooses the quick
    // filter's name when it is exact and in the list; the link turns everything off.
    void filterAndQuickFilter()
    {
        ChartWindowFixture f(DbEngine::Sqlite);
        ChartWindow w(f.ctx(), 0);
        QCOMPARE(w.quickLabel->text(), QStringLiteral("Jogcím:"));
        QCOMPARE(w.quickCombo->itemText(0), QStringLiteral("<Nincs megadva>"));
        // The first point of the selected year before any filter, the value compared against
        // below.
        const qint64 all = w.canvas().data().series.constLast().points.first().value;

        // WhenModalShown runs the callback once the dialog is shown modally; rejecting it must
        // leave the filter untouched.
        test::WhenModalShown<ChartFilterDialog>([](ChartFilterDialog* d) {
            d->dateFrom->setDate(QDate(2000, 1, 1));
            d->texts->titleEdit->setText(QStringLiteral("Posta"));
            d->reject();
        });
        w.openFilter();
        QVERIFY(!w.filter().from.isValid());
        QVERIFY(w.filter().texts.title.text.isEmpty());

        test::WhenModalShown<ChartFilterDialog>([](ChartFilterDialog* d) {
            // An exact title match typed in lower case still picks "Posta" in the quick filter,
            // while the chart title quotes the text as typed.
            d->texts->titleMode->setCurrentIndex(int(TextMatch::Equals));
            d->texts->titleEdit->setText(QStringLiteral("posta"));
            d->okButton->click();
        });
        w.openFilter();
        QCOMPARE(w.quickCombo->currentText(), QStringLiteral("Posta"));
        QVERIFY(w.filteredLabel->isVisibleTo(&w));
        QVERIFY(w.canvas().title().contains(QStringLiteral("a jogcím: \"posta\"")));
        // Only Posta vouchers are counted now, so the first point differs from the unfiltered
        // value.
        QVERIFY(w.canvas().data().series.constLast().points.first().value != all);

        // Turning the filter off restores the quick filter's first entry, hides the label and
        // brings back the unfiltered value.
        w.filterOff();
        QCOMPARE(w.quickCombo->currentIndex(), 0);
        QVERIFY(!w.filteredLabel->isVisibleTo(&w));
        QCOMPARE(w.canvas().data().series.constLast().points.first().value, all);
    }

    // The journal's "Kimutatások" menu opens the chart of its register after the right's
    // check; a user denied the charts gets the refusal and no window.
    void openedFromTheJournal()
    {
        ChartWindowFixture f(DbEngine::Sqlite);
        JournalWindow journal(f.ctx(), f.second);
        // The journal is opened on the Bank register, which the chart window's title names.
        QVERIFY(test::ShowWhenPrepared(journal, journal.prepare()));
        // The action is looked up by its object name.
        QAction* charts = journal.findChild<QAction*>(QStringLiteral("Grafikonos kimutatások"));
        QVERIFY(charts && charts->isEnabled());
        QString title;
        // The callback records the title and rejects, so trigger returns.
        test::WhenModalShown<ChartWindow>([&title](ChartWindow* w) {
            title = w->windowTitle();
            w->reject();
        });
        charts->trigger();
        QCOMPARE(title, QStringLiteral("Grafikonos kimutatások (Bank)"));

        // The same journal is asked again as a user denied the charts in this company: exactly one
        // message must appear and no chart window may be left open.
        const int anna = f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        f.sys.deny(anna, f.ctx().currentCompanyId, QStringLiteral("GRAFIKON_BELEP"));
        f.sys.loginAs(anna);
        f.messages().clear();
        charts->trigger();
        QCOMPARE(f.messages().messages().size(), 1);
        QVERIFY(!qobject_cast<ChartWindow*>(QApplication::activeModalWidget()));
    }

    void journalModeBalancesHaveNoFilter()
    {
        ChartWindowFixture f(DbEngine::Sqlite);
        // Opened for the second register, i.e. in journal mode: its filter dialog has no register
        // group.
        ChartWindow w(f.ctx(), f.second);
        QCOMPARE(w.windowTitle(), QStringLiteral("Grafikonos kimutatások (Bank)"));
        QVERIFY(!w.filterDialog().registerGroup);
        // The balances kind at index 3, for which the filter is refused with a warning.
        w.kindCombo->setCurrentIndex(3);
        w.openFilter();
        QCOMPARE(f.messages().lastText(),
                 QStringLiteral("Ennél a grafikonnál a Szűrés funkció nem elérhető!"));
    }

    // Pictures as BMP, PNG and SVG by the name's ending; the folder is remembered; a file that
    // cannot be written is reported. The clipboard gets the chart as a picture.
    void picturesAndClipboard()
    {
        ChartWindowFixture f(DbEngine::Sqlite);
        ChartWindow w(f.ctx(), 0);
        w.resize(1100, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTemporaryDir dir;
        QString proposed;
        using Format = ChartPictureFormat;
        // The name typed, the format chosen in the dialog, the file written: a known extension
        // decides, any other name gets the chosen format's.
        const std::initializer_list<std::tuple<const char*, Format, const char*>> cases{
            {"kep.bmp", Format::Png, "kep.bmp"},       {"kep.PNG", Format::Bmp, "kep.PNG"},
            {"kep.svg", Format::Bmp, "kep.svg"},       {"abra", Format::Png, "abra.png"},
            {"abra.wmf", Format::Bmp, "abra.wmf.bmp"}, {"vektor.wmf", Format::Svg, "vektor.wmf.svg"},
        };
        for (const auto& [typed, format, written] : cases) {
            const QString path = dir.filePath(QLatin1String(written));
            // Stands in for the file dialog: its second argument is the proposed name (the chart's
            // title, checked below), and it returns the typed name and the chosen format.
            w.choosePictureFile = [&](const QString&, const QString& name) {
                proposed = name;
                return ChartWindow::PictureChoice{dir.filePath(QLatin1String(typed)), format};
            };
            w.savePicture();
            QCOMPARE(f.messages().lastText(), QStringLiteral("A kép mentése sikeresen befejeződött!"));
            QVERIFY2(QFile::exists(path), written);
            if (path.endsWith(QStringLiteral(".svg"))) {
                QSvgRenderer svg(path);
                QVERIFY(svg.isValid());
            } else {
                QImageReader reader(path);
                // QImageReader detects the format from the content, so "kep.PNG" chosen as Bmp is
                // PNG data; the endsWith test is case-sensitive, so that path expects png.
                QCOMPARE(reader.format(),
                         path.endsWith(QStringLiteral("bmp")) ? QByteArray("bmp") : QByteArray("png"));
                QCOMPARE(reader.read().size(), w.canvas().size().toSize());
            }
        }
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("abra.wmf"))));
        QCOMPARE(proposed, QStringLiteral("Havi forgalom (%1)").arg(f.year));
        // The folder of the last save is stored; cleanPath makes the two paths comparable.
        QCOMPARE(QDir::cleanPath(ReadChartPictureFolder(*f.ctx().settings)), dir.path());
        QFile bmp(dir.filePath(QStringLiteral("kep.bmp")));
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        // BMP files begin with the bytes "BM".
        QCOMPARE(bmp.read(2), QByteArray("BM"));

        w.choosePictureFile = [](const QString&, const QString&) {
            // A path in a folder that does not exist cannot be written, and the failure is
            // reported as a message.
            return ChartWindow::PictureChoice{QStringLiteral("/nonexistent/x.png"), ChartPictureFormat::Png};
        };
        w.savePicture();
        QCOMPARE(f.messages().lastText(), QStringLiteral("A kép mentése nem sikerült!"));

        w.copyToClipboard();
        // The clipboard holds an image the size of the canvas.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), w.canvas().size().toSize());
    }

    // The print dialog: stored options, margins and orientation on the page, the white
    // background on paper only, PDF and printing.
    void printDialog()
    {
        ChartWindowFixture f(DbEngine::Sqlite);
        ChartWindow w(f.ctx(), 0);
        w.resize(1100, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTemporaryDir dir;
        bool checked = false;
        // Runs while the print dialog is open, so every check happens inside it; `checked` shows
        // the hook was called.
        w.printDialogHook = [&](ChartPrintDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Grafikon nyomtatás beállítása"));
            QCOMPARE(d.report().page.orientation, QPageLayout::Landscape);
            QCOMPARE(d.report().page.margins, QMarginsF(15, 15, 15, 15));
            QCOMPARE(d.report().documentName, QStringLiteral("Havi forgalom (%1)").arg(f.year));
            // By default the printout's corner takes the window's non-white background.
            const QColor window = printedCorner(d);
            QVERIFY2(window != QColor(Qt::white), qPrintable(window.name()));
            // The white background applies to the printout only: the canvas keeps its own
            // background colour.
            d.whiteBackgroundBox->setChecked(true);
            QCOMPARE(printedCorner(d), QColor(Qt::white));
            QVERIFY(w.canvas().backgroundBrush().color() != QColor(Qt::white));

            // The margin and orientation reach the report as soon as they are changed.
            d.marginLeft->setValue(0);
            d.portraitButton->setChecked(true);
            QCOMPARE(d.report().page.margins.left(), 0.0);
            QCOMPARE(d.report().page.orientation, QPageLayout::Portrait);

            const QString pdf = dir.filePath(QStringLiteral("grafikon.pdf"));
            // Stands in for the PDF dialogs: the file chooser returns `pdf`, and the second
            // function returns true.
            d.setPdfDialogs(
                {[&](const QString&, const QString&) { return pdf; }, [](const QString&) { return true; }});
            // The question asked after saving gets a queued No.
            f.messages().queueAnswer(MessageInterface::Answer::No); // do not open it
            d.savePdf();
            QVERIFY(QFileInfo(pdf).size() > 0);

            PrinterSetup printed;
            d.copiesBox->setValue(3);
            // Captures the printer setup instead of printing, so the copy count can be checked.
            d.setPrintFunction([&](const ReportDocument&, const PrinterSetup& s) {
                printed = s;
                return true;
            });
            d.print();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(printed.copies, 3);
            checked = true;
        };
        // Options are stored when the dialog ends: margin 0, portrait, white background and 3
        // copies are read back.
        w.openPrintDialog();
        QVERIFY(checked);
        const ChartPrintOptions stored = ReadChartPrintOptions(*f.ctx().settings);
        QCOMPARE(stored.marginLeft, 0);
        QVERIFY(!stored.landscape);
        QVERIFY(stored.whiteBackground);
        QCOMPARE(stored.copies, 3);
    }
};

// QTEST_MAIN provides the application object and runs every private slot in order.
QTEST_MAIN(TestChartWindow)
#include "tst_chartwindow.moc"
