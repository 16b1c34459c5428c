/*
 * Tests the printing settings layer against scripted messages and temporary settings files. They
 * cover stored margins per orientation and voucher variant, printer choice and duplex, page-range
 * parsing, splitting into print jobs, and the settings form's clamping and margin rules. They also
 * cover per-orientation preview zoom and its limits, a vanished printer, and the print-font
 * fallback. Each test builds its own objects; the two tests that store settings use separate files
 * in one temporary directory, so their stored values never mix.
 */
#include "common/messages.h"
#include "print/output/previewzoom.h"
#include "print/output/printersettingsform.h"
#include "print/output/printersetup.h"
#include "print/output/printjob.h"
#include "print/report/printfont.h"
#include "print/report/report.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// The print settings of a printout: stored printer, margins and zoom, the page range, the
// jobs sent, the settings dialog's rules and the print font's fallback.
class TestPrinterSetup : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

  private Q_SLOTS:
    // Top and bottom have a voucher variant; left and right go by the orientation.
    void storedMargins()
    {
        // A separate file under the temporary directory gives this test an empty store,
        // independent of the zoom test's file.
        SettingsStore settings(m_dir.filePath(QStringLiteral("margins")));
        // Defaults with nothing stored: portrait has left and right margins of 7, landscape 8, and
        // both have a top and bottom of 8.
        QCOMPARE(StoredMargins(settings, false, QPageLayout::Portrait), QMarginsF(7, 8, 7, 8));
        QCOMPARE(StoredMargins(settings, false, QPageLayout::Landscape), QMarginsF(8, 8, 8, 8));
        const QString general = QStringLiteral("Beállítások");
        // The writes cover four cases: a general top, a voucher-only bottom, a landscape-only
        // left, and a portrait right that is not a number.
        settings.WriteSetting(SettingScope::User, general, QStringLiteral("Margó felső"),
                              QStringLiteral("12"));
        settings.WriteSetting(SettingScope::User, general, QStringLiteral("BIZONYLAT Margó alsó"),
                              QStringLiteral("3"));
        settings.WriteSetting(SettingScope::User, general, QStringLiteral("Margó bal (FEKVO)"),
                              QStringLiteral("15"));
        settings.WriteSetting(SettingScope::User, general, QStringLiteral("Margó jobb (ALLO)"),
                              QStringLiteral("x"));
        // Portrait non-voucher takes the general top of 12. It ignores the voucher bottom, and the
        // right falls back to 7 because "x" does not parse.
        QCOMPARE(StoredMargins(settings, false, QPageLayout::Portrait), QMarginsF(7, 12, 7, 8));
        // Voucher landscape takes left 15 from the landscape key and bottom 3 from the voucher
        // key. Its top stays 8, so the general top of 12 does not reach the voucher variant, and
        // its right is the landscape default of 8.
        QCOMPARE(StoredMargins(settings, true, QPageLayout::Landscape), QMarginsF(15, 8, 8, 3));

        // "Duplex" "2" must read as duplex on; the printJobs test shows what that value means for
        // splitting copies.
        settings.WriteSetting(SettingScope::User, general, QStringLiteral("Duplex"), QStringLiteral("2"));
        settings.WriteSetting(SettingScope::User, general, QStringLiteral("Nyomtató"), QStringLiteral("PDF"));
        ReportDocument report;
        // Applying the settings writes the non-voucher portrait margins into the report page and
        // returns the setup; the tray defaults to "Default" and copies to 1.
        const PrinterSetup setup = ApplyPrinterSettings(settings, report, false);
        QCOMPARE(report.page.margins, QMarginsF(7, 12, 7, 8));
        QCOMPARE(setup.printer, QStringLiteral("PDF"));
        QCOMPARE(setup.tray, QStringLiteral("Default"));
        QVERIFY(setup.duplex);
        QCOMPARE(setup.copies, 1);
    }

    void pagesOfRange_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QList<int>>("pages");
        // With 4 pages: an empty range means every page, open ends run to page 1 or 4, and a range
        // past the end is cut at 4.
        QTest::addRow("every page") << "" << QList<int>{1, 2, 3, 4};
        QTest::addRow("one page") << "3" << QList<int>{3};
        QTest::addRow("from-to") << "2-3" << QList<int>{2, 3};
        QTest::addRow("open end") << "3-" << QList<int>{3, 4};
        QTest::addRow("open start") << "-2" << QList<int>{1, 2};
        QTest::addRow("past the end") << "3-9" << QList<int>{3, 4};
        // A single page beyond the last one yields no pages at all rather than an error.
        QTest::addRow("no such page") << "7" << QList<int>{};
    }
    void pagesOfRange()
    {
        QFETCH(QString, range);
        QFETCH(QList<int>, pages);
        QCOMPARE(PagesOfRange(range, 4), pages);
    }

    // Duplex copies with "Duplex" "2" go as one job a copy; anything else as one job.
    void printJobs_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("duplex");
        QTest::addColumn<bool>("onePerCopy");
        QTest::addColumn<QList<int>>("jobCopies");
        // Two duplex copies planned one job a copy come out as two jobs of one copy each.
        QTest::addRow("duplex, one job a copy") << 2 << true << true << QList<int>{1, 1};
        QTest::addRow("duplex, collated by the printer") << 2 << true << false << QList<int>{2};
        // Without duplex, both copies go in one job even when one job per copy is asked for.
        QTest::addRow("simplex") << 2 << false << true << QList<int>{2};
        // A single copy is always a single job.
        QTest::addRow("one copy") << 1 << true << true << QList<int>{1};
    }
    void printJobs()
    {
        QFETCH(int, copies);
        QFETCH(bool, duplex);
        QFETCH(bool, onePerCopy);
        QFETCH(QList<int>, jobCopies);
        PrinterSetup setup;
        setup.copies = copies;
        setup.duplex = duplex;
        setup.pageRange = QStringLiteral("2-3");
        QList<int> got;
        // The range "2-3" lies inside the 5 pages, so every planned job must carry exactly pages 2
        // and 3.
        for (const PrintJob& job : PlanPrintJobs(setup, 5, onePerCopy)) {
            got.append(job.copies);
            QCOMPARE(job.pages, (QList<int>{2, 3}));
        }
        QCOMPARE(got, jobCopies);
    }

    // The dialog starts from the printout's setup and keeps its rules.
    void settingsForm()
    {
        PrinterSetup setup;
        setup.pageRange = QStringLiteral("2-3");
        PrinterSettingsForm form(setup, QMarginsF(7, 8, 7, 8));
        // An empty stored printer is shown under the form's display name; setup() maps it back to
        // "Default", as checked below.
        QCOMPARE(form.printer(), QStringLiteral("Alapértelmezett"));
        QCOMPARE(form.pageChoice(), PageChoice::Range);
        QCOMPARE(form.fromPage(), QStringLiteral("2"));
        QCOMPARE(form.toPage(), QStringLiteral("3"));
        // A one-page range opens as Current and a from–to range as Range.
        QCOMPARE(PrinterSettingsForm(PrinterSetup{.pageRange = QStringLiteral("4")}, {}).pageChoice(),
                 PageChoice::Current);

        // Copies below 1 are raised to 1 and a negative from-page becomes "1", while an empty
        // to-page stays empty.
        form.setCopies(0);
        QCOMPARE(form.copies(), 1);
        form.setFromPage(QStringLiteral("-3"));
        QCOMPARE(form.fromPage(), QStringLiteral("1"));
        form.setToPage(QString());
        QCOMPARE(form.toPage(), QString());

        // A changed margin lays the pages out again: only every page can be printed.
        QVERIFY(form.pageChoicesEnabled());
        // A negative margin is clamped to 0. Because it differs from the margins the form started
        // with, page choices are disabled and forced to All, and asking for Range is ignored.
        // Returning to the starting 8 enables them again.
        form.setTopMargin(-5);
        QCOMPARE(form.topMargin(), 0);
        QVERIFY(!form.pageChoicesEnabled());
        QCOMPARE(form.pageChoice(), PageChoice::All);
        form.setPageChoice(PageChoice::Range);
        QCOMPARE(form.pageChoice(), PageChoice::All);
        form.setTopMargin(8);
        QVERIFY(form.pageChoicesEnabled());

        form.setPageChoice(PageChoice::Current);
        form.setPrinter(QStringLiteral("Alapértelmezett"));
        ScriptedMessages messages;
        QVERIFY(form.accept(messages));
        // With Current chosen, setup(5) turns the current page 5 into the range "5".
        const PrinterSetup chosen = form.setup(5);
        QCOMPARE(chosen.pageRange, QStringLiteral("5"));
        QCOMPARE(chosen.printer, QStringLiteral("Default"));
        QVERIFY(messages.messages().isEmpty());
    }

    // From and to pages of 0 give no usable range, so the form falls back to All and stores an
    // empty range.
    void emptyRangeMeansEveryPage()
    {
        PrinterSettingsForm form(PrinterSetup{.pageRange = QStringLiteral("2-3")}, QMarginsF(7, 8, 7, 8));
        form.setFromPage(QStringLiteral("0"));
        form.setToPage(QStringLiteral("0"));
        ScriptedMessages messages;
        QVERIFY(form.accept(messages));
        QCOMPARE(form.pageChoice(), PageChoice::All);
        QCOMPARE(form.setup(1).pageRange, QString());
    }

    // Margins over 100 mm together are asked about; No keeps the dialog open.
    void extremeMargins_data()
    {
        QTest::addColumn<int>("bottom");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<MessageInterface::Answer>("answer");
        QTest::addColumn<bool>("accepted");
        // Top 50 plus bottom 50 is exactly 100 mm and passes unasked; 51 makes 101 and triggers
        // the question.
        QTest::addRow("100 mm together") << 50 << false << MessageInterface::Answer::No << true;
        QTest::addRow("over, answered No") << 51 << true << MessageInterface::Answer::No << false;
        QTest::addRow("over, answered Yes") << 51 << true << MessageInterface::Answer::Yes << true;
    }
    void extremeMargins()
    {
        QFETCH(int, bottom);
        QFETCH(bool, asked);
        QFETCH(MessageInterface::Answer, answer);
        QFETCH(bool, accepted);
        PrinterSettingsForm form(PrinterSetup{}, QMarginsF(7, 8, 7, 8));
        form.setTopMargin(50);
        form.setBottomMargin(bottom);
        ScriptedMessages messages;
        messages.queueAnswer(answer);
        QCOMPARE(form.accept(messages), accepted);
        // The question is raised once at most, with No as its default answer. Whatever the answer,
        // the entered margins stay in the form.
        QCOMPARE(messages.messages().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(messages.lastText(), kExtremeMarginQuestion);
            QCOMPARE(messages.messages().first().caption, QStringLiteral("Figyelmeztetés"));
            QCOMPARE(messages.messages().first().defaultAnswer, MessageInterface::Answer::No);
        }
        QCOMPARE(form.margins(), QMarginsF(7, 50, 7, bottom));
    }

    // Landscape and portrait keep their zoom apart; only a percentage keeps its number.
    void zoomPerOrientation()
    {
        // Its own settings file, separate from the margins test.
        SettingsStore settings(m_dir.filePath(QStringLiteral("zoom")));
        PreviewZoom landscape = PreviewZoom::stored(settings, QPageLayout::Landscape);
        QCOMPARE(landscape.mode(), ZoomMode::Percent100);
        // Three steps out from 100 land at 70, and the mode becomes a plain percentage.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(landscape.zoomOut());
        }
        QCOMPARE(landscape.percent(), 70);
        landscape.store(settings, QPageLayout::Landscape);
        PreviewZoom portrait = PreviewZoom::stored(settings, QPageLayout::Portrait);
        portrait.setMode(ZoomMode::PageWidth);
        // The fitted 137 is not kept: a fitting mode stores only its mode and works its percentage
        // out again when read back.
        portrait.setFittedPercent(137);
        portrait.store(settings, QPageLayout::Portrait);

        const PreviewZoom l = PreviewZoom::stored(settings, QPageLayout::Landscape);
        QCOMPARE(l.mode(), ZoomMode::Percentage);
        QCOMPARE(l.percent(), 70);
        const PreviewZoom p = PreviewZoom::stored(settings, QPageLayout::Portrait);
        QCOMPARE(p.mode(), ZoomMode::PageWidth);
        QCOMPARE(p.percent(), 100); // a fitting mode computes its percentage again
        // The portrait zoom is stored under the key ending "(ALLO)" with the value "zsPageWidth".
        QCOMPARE(settings.ReadSetting(SettingScope::User, QStringLiteral("Beállítások"),
                                      QStringLiteral("PreviewForm Zoomsetting (ALLO)")),
                 QStringLiteral("zsPageWidth"));
    }

    void zoomLimits()
    {
        PreviewZoom zoom;
        // Zooming in until it refuses stops at 500, and zooming out at 10. A refused step returns
        // false and leaves the percentage as it was.
        while (zoom.zoomIn()) {
        }
        QCOMPARE(zoom.percent(), 500);
        QVERIFY(!zoom.zoomIn());
        QCOMPARE(zoom.percent(), 500);
        while (zoom.zoomOut()) {
        }
        QCOMPARE(zoom.percent(), 10);
        QVERIFY(!zoom.zoomOut());
        QCOMPARE(zoom.percent(), 10);
    }

    // A printer removed since the printout was prepared is reported, nothing is sent.
    void printerGone()
    {
        ScriptedMessages messages;
        ReportDocument report;
        PrinterSetup setup;
        setup.printer = QStringLiteral("Eltávolított nyomtató");
        // PrintReport returns false, and exactly one message is raised: the printerGone text,
        // which contains the printer's name in parentheses.
        QVERIFY(!PrintReport(report, setup, false, messages));
        QCOMPARE(messages.texts(), QStringList{printmessages::printerGone(setup.printer)});
        QVERIFY(messages.lastText().contains(QStringLiteral("(Eltávolított nyomtató)")));
    }

    // A font that is not installed is reported and the design font used; the design font
    // itself is never reported (its metric twin draws it).
    void printFontFallback_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("used");
        QTest::addColumn<bool>("warned");
        QTest::addRow("design font") << "Palatino Linotype"
                                     << "Palatino Linotype" << false;
        QTest::addRow("installed font") << "DejaVu Sans"
                                        << "DejaVu Sans" << false;
        // A differently cased name of an installed font counts as installed and is kept as typed.
        QTest::addRow("installed, other case") << "dejavu sans"
                                               << "dejavu sans" << false;
        QTest::addRow("missing font") << "Nincs Ilyen Betű"
                                      << "Palatino Linotype" << true;
    }
    void printFontFallback()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, used);
        QFETCH(bool, warned);
        ScriptedMessages messages;
        // CheckedPrintFont returns the family actually used and reports at most one warning.
        QCOMPARE(CheckedPrintFont(wanted, messages), used);
        QCOMPARE(messages.messages().size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(
                messages.lastText(),
                QStringLiteral("A beállításokban megadott Nincs Ilyen Betű betűtípus nincs telepítve ezen a "
                               "gépen!\rA nyomtatáshoz használt helyettesítő betűtípus: Palatino Linotype"));
        }
    }
};

QTEST_MAIN(TestPrinterSetup)
#include "tst_printersetup.moc"
