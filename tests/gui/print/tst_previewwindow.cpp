/*
 * Drives PreviewWindow through real key clicks, Alt mnemonics and wheel events on an SQLite-backed
 * SystemFixture, and checks page numbers, zoom modes and percentages after each step. Print,
 * settings-dialog and PDF-dialog behaviour is swapped for hooks set before the window is shown:
 * useFakePrinter installs a print function that counts jobs and keeps the last PrinterSetup, so no
 * printer is needed. Every test builds its report with vouchers() and waits for the window to be
 * exposed before sending keys. Zoom is checked across windows built one after another in the same
 * fixture.
 */
#include "../../print/voucherexamples.h"
#include "../modalhelper.h"
#include "../picturefolder.h"
#include "gui/print/previewwindow.h"
#include "gui/print/printersettingsdialog.h"
#include "print/output/pdfexport.h"
#include "systemfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace kasszel;
using test::ft;

// The preview window's wiring: page and zoom keys, the zoom kept per orientation, printing
// with the chosen pages, the settings dialog, PDF saving with its failure message.
class TestPreviewWindow : public QObject {
    Q_OBJECT

    // A receipt in three copies: three A5 landscape pages, or one A4 portrait page.
    static ReportDocument vouchers(bool a4)
    {
        // Only the paper flag differs from the example settings, so the A4 and A5 reports carry
        // the same receipt and differ just in layout.
        VoucherPrintSettings s = test::ExampleSettings();
        s.a4 = a4;
        const VoucherPrintData d = test::ExampleVoucher(VoucherType::Receipt, QStringLiteral("2024-00012"),
                                                        {ft(1000), ft(231), ft(2)}, ft(1235));
        // The document name comes from the voucher itself; pdfFailure expects the offered PDF name
        // to be built from this receipt and its number.
        return BuildVoucherReport({d}, s, VoucherDocumentName(d));
    }

    // Filled by the fake print function: jobs counts every call, and setup holds the PrinterSetup
    // of the latest call only.
    struct Printed {
        int jobs = 0;
        PrinterSetup setup;
    };

    // The lambda captures printed by reference, so printed must outlive every print the window
    // makes. The returned succeeds is what the window sees as the print outcome; false stands for
    // a failed print.
    static void useFakePrinter(PreviewWindow& w, Printed& printed, bool succeeds = true)
    {
        w.setPrintFunction([&printed, succeeds](const ReportDocument&, const PrinterSetup& s) {
            ++printed.jobs;
            printed.setup = s;
            return succeeds;
        });
    }

    // Keys are sent to the window itself, so tests check this result with QVERIFY before clicking
    // anything.
    static bool show(QWidget& w)
    {
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }

  private Q_SLOTS:
    void pagesAndZoomKeys()
    {
        test::SystemFixture sys(DbEngine::Sqlite);
        PreviewWindow w(sys.ctx(), vouchers(false), PrinterSetup());
        QVERIFY(show(w));
        QCOMPARE(w.pageCount(), 3);
        // The label is looked up on each call, so every call reads its current text.
        const auto page = [&w] { return w.findChild<QLabel*>(QStringLiteral("OldalLabel"))->text(); };
        QCOMPARE(page(), QStringLiteral("1/3 oldal"));
        // Each pair is a key and the page expected after it: PageDown 1→2, End →3, PageDown on the
        // last page stays 3, PageUp →2, Home →1, PageUp on the first page stays 1.
        const QList<std::pair<Qt::Key, int>> steps{{Qt::Key_PageDown, 2}, {Qt::Key_End, 3},
                                                   {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2},
                                                   {Qt::Key_Home, 1},     {Qt::Key_PageUp, 1}};
        for (const auto& [key, expected] : steps) {
            QTest::keyClick(&w, key);
            QCOMPARE(w.currentPage(), expected);
        }
        QCOMPARE(page(), QStringLiteral("1/3 oldal"));

        QCOMPARE(w.zoom().percent(), 100);
        QTest::keyClick(&w, Qt::Key_Plus);
        // One step is 10 percent, and any step leaves the fitted modes for Percentage.
        QCOMPARE(w.zoom().percent(), 110);
        QCOMPARE(w.zoom().mode(), ZoomMode::Percentage);
        QTest::keyClick(&w, Qt::Key_Minus);
        QTest::keyClick(&w, Qt::Key_Minus);
        // Two steps down from 110 give 100, then 90.
        QCOMPARE(w.zoom().percent(), 90);

        // The Alt keys are the buttons' mnemonics, which click a moment later.
        QTest::keyClick(&w, Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(w.zoom().mode(), ZoomMode::WholePage);
        const int whole = w.zoom().percent();
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(w.zoom().mode(), ZoomMode::PageWidth);
        QVERIFY(w.zoom().percent() >= whole); // a landscape page fits by height first

        // Ctrl + wheel zooms; the wheel alone scrolls.
        QWidget* viewport = w.findChild<QScrollArea*>()->viewport();
        const int before = w.zoom().percent();
        // A delta of 120 is one wheel notch up; with Control held it is expected to give exactly
        // one zoom step of 10.
        QWheelEvent up(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &up);
        QCOMPARE(w.zoom().percent(), before + 10);
        QWheelEvent plain(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &plain);
        // The unmodified notch down leaves the percentage where the Ctrl notch put it.
        QCOMPARE(w.zoom().percent(), before + 10);
    }

    // A landscape report zoomed to 70 % and a portrait one left at page width keep their zooms.
    void zoomKeptPerOrientation()
    {
        test::SystemFixture sys(DbEngine::Sqlite);
        {
            PreviewWindow landscape(sys.ctx(), vouchers(false), PrinterSetup());
            QVERIFY(show(landscape));
            for (int i = 0; i < 3; ++i) {
                // Three steps down from 100: 90, 80, 70.
                QTest::keyClick(&landscape, Qt::Key_Minus);
            }
            QTest::keyClick(&landscape, Qt::Key_Escape);
            // Esc closes the preview as rejected, yet the 70 % is still expected back in the later
            // landscape window.
            QCOMPARE(landscape.result(), int(QDialog::Rejected));
        }
        {
            PreviewWindow portrait(sys.ctx(), vouchers(true), PrinterSetup());
            QVERIFY(show(portrait));
            // The landscape's 70 % does not carry over: a portrait report starts at 100 %.
            QCOMPARE(portrait.zoom().mode(), ZoomMode::Percent100);
            QTest::keyClick(&portrait, Qt::Key_S, Qt::AltModifier);
            QTRY_COMPARE(portrait.zoom().mode(), ZoomMode::PageWidth);
            portrait.reject();
        }
        // These windows are never shown, so the zoom they report is the one they start with.
        PreviewWindow landscape(sys.ctx(), vouchers(false), PrinterSetup());
        QCOMPARE(landscape.zoom().mode(), ZoomMode::Percentage);
        QCOMPARE(landscape.zoom().percent(), 70);
        PreviewWindow portrait(sys.ctx(), vouchers(true), PrinterSetup());
        QCOMPARE(portrait.zoom().mode(), ZoomMode::PageWidth);
    }

    // F9 prints and closes with OK; a failed print leaves the preview open to try again.
    void printing()
    {
        test::SystemFixture sys(DbEngine::Sqlite);
        // Shared by both windows, so the job count adds up to 2 over the test.
        Printed printed;
        {
            PreviewWindow w(sys.ctx(), vouchers(false), PrinterSetup());
            // false makes the fake print report failure.
            useFakePrinter(w, printed, false);
            QVERIFY(show(w));
            QTest::keyClick(&w, Qt::Key_F9);
            QCOMPARE(printed.jobs, 1);
            QVERIFY(w.isVisible());
            // After the failed print, the print button is enabled again for another try.
            QVERIFY(w.findChild<QPushButton*>(QStringLiteral("NyomtatasBtn"))->isEnabled());
        }
        PreviewWindow w(sys.ctx(), vouchers(false), PrinterSetup());
        useFakePrinter(w, printed);
        QVERIFY(show(w));
        QTest::keyClick(&w, Qt::Key_F9);
        QCOMPARE(printed.jobs, 2);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // A default PrinterSetup has an empty page range, which reaches the print function
        // unchanged and stands for every page.
        QCOMPARE(printed.setup.pageRange, QString());
    }

    // The settings dialog's pages and copies go to the print; a new margin lays the pages out
    // again; the next preview starts with every page.
    void settingsDialog()
    {
        test::SystemFixture sys(DbEngine::Sqlite);
        Printed printed;
        PreviewWindow w(sys.ctx(), vouchers(false), PrinterSetup());
        useFakePrinter(w, printed);
        // The hook gets the dialog before it runs, so it can check the defaults and fill in the
        // fields.
        w.setSettingsDialogHook([](PrinterSettingsDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Nyomtató beállítások"));
            QCOMPARE(d.printerBox->currentText(), QStringLiteral("Alapértelmezett"));
            QCOMPARE(d.topMarginBox->value(), 24);
            // The from field is disabled until the page-range choice is clicked.
            QVERIFY(!d.fromEdit->isEnabled());
            d.copiesBox->setValue(2);
            d.rangePages->click();
            QVERIFY(d.fromEdit->isEnabled());
            d.fromEdit->setText(QStringLiteral("2"));
            d.toEdit->setText(QStringLiteral("3"));
            // The OK click is queued with a zero timer, so it fires only once the dialog's own
            // event loop is running.
            QTimer::singleShot(0, &d, [&d] { d.okButton->click(); });
        });
        QVERIFY(show(w));
        QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
        // QTRY because the mnemonic opens the dialog a moment after the key click.
        QTRY_COMPARE(w.printerSetup().copies, 2);
        // Offscreen, the preview is not made active again by itself when the dialog closes.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F9);
        QCOMPARE(printed.jobs, 1);
        // The from and to fields, 2 and 3, reach the print as the range "2-3".
        QCOMPARE(printed.setup.pageRange, QStringLiteral("2-3"));
        QCOMPARE(printed.setup.copies, 2);

        PreviewWindow next(sys.ctx(), vouchers(false), printed.setup);
        // Although printed.setup carries "2-3", the new preview drops the range and keeps every
        // page.
        QCOMPARE(next.printerSetup().pageRange, QString());

        // A margin of 10 mm instead of 24 mm: the page is laid out again.
        next.setSettingsDialogHook([](PrinterSettingsDialog& d) {
            d.topMarginBox->setValue(10);
            QVERIFY(!d.rangePages->isEnabled());
            QTimer::singleShot(0, &d, [&d] { d.okButton->click(); });
        });
        QVERIFY(show(next));
        // Called directly, this returns only once the hook's queued OK click has closed the
        // dialog, so the margin can be read right after.
        next.openPrinterSettings();
        QCOMPARE(next.report().page.margins.top(), 10.0);
    }

    // A PDF that cannot be written gives the message and leaves the preview open.
    void pdfFailure()
    {
        test::SystemFixture sys(DbEngine::Sqlite);
        QTemporaryDir dir;
        PreviewWindow w(sys.ctx(), vouchers(true), PrinterSetup());
        // The subfolder "nincs" is never created, so saving to this path fails. target is captured
        // by reference, so reassigning it later redirects the next save.
        QString target = dir.filePath(QStringLiteral("nincs/ilyen.pdf"));
        QString offered;
        // The first function receives the proposed file name, records it and returns the path to
        // write; the second always answers true.
        w.setPdfDialogs({[&](const QString&, const QString& name) {
                             offered = name;
                             return target;
                         },
                         [](const QString&) { return true; }});
        QVERIFY(show(w));
        QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(offered, QStringLiteral("Bevételi pénztárbizonylat (2024-00012).pdf"));
        // The failure gives exactly one message, and the preview stays open.
        QCOMPARE(sys.messages().texts(), QStringList{pdfmessages::saveFailed});
        QVERIFY(w.isVisible());

        sys.messages().clear();
        // The offered name, directly inside the existing temporary folder, so this save succeeds.
        target = dir.filePath(offered);
        QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(QFile::exists(target));
        // After a successful save, only the open question is recorded and no failure message.
        QCOMPARE(sys.messages().texts(), QStringList{pdfmessages::openQuestion});
        QVERIFY(w.isVisible());
    }

    void pictures()
    {
        test::SystemFixture sys(DbEngine::Sqlite);
        test::PictureFolder folder;
        QVERIFY(folder.make());
        // The stored window size is written before the window is created, so it is already in
        // place when the window starts.
        sys.settings().WriteSetting(SettingScope::User, QStringLiteral("AblakMeret"),
                                    QStringLiteral("PreviewForm"), QStringLiteral("1100x800"));
        PreviewWindow w(sys.ctx(), vouchers(true), PrinterSetup());
        QVERIFY(show(w));
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(w.zoom().mode(), ZoomMode::PageWidth);
        QVERIFY(folder.save(w, QStringLiteral("preview")));
        bool seen = false;
        // Registered before openPrinterSettings, because that call does not return while the modal
        // dialog is open; seen becomes true once the callback has run.
        test::WhenModal<PrinterSettingsDialog>(
            [&folder](PrinterSettingsDialog* d) {
                QVERIFY(folder.save(*d, QStringLiteral("preview-settings")));
            },
            &seen);
        w.openPrinterSettings();
        QVERIFY(seen);
    }
};

QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"
