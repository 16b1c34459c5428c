/*
 * Each test builds a fresh SQLite cashbook through Fixture, derives a CashReport for March 2024
 * from it and drives the dialog with keys and clicks as a user would. Printing never reaches a
 * printer: setPreviewFunction swaps the preview for a lambda that keeps the report's plain text or
 * counts calls. Dialogs that a journal action opens are modal, so their checks are queued with
 * WhenModal before the action is triggered. The pictures test saves three dialogs through
 * PictureFolder, which also fails when a dialog has no help page or does not fit the smallest
 * screen.
 */
#include "../cashbook/cashbookwindowfixture.h"
#include "../modalhelper.h"
#include "../picturefolder.h"
#include "cashreportfrombook.h"
#include "gui/cashbook/journalfilterdialog.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/common/dateedit.h"
#include "gui/common/enternavigation.h"
#include "gui/common/palette.h"
#include "gui/print/cashreportdialog.h"
#include "gui/print/voucherlistdialog.h"
#include "print/cashreport/cashreport.h"
#include "print/report/reportplaintext.h"
#include "print/voucher/voucherprintsettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;

// The cash report and voucher list dialogs: counts typed into the table against the closing
// balance, the automatic filling, a register without denominations, the voucher list from the
// journal's menu, and their pictures.
class TestCashReportDialog : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

    // One register named Házipénztár whose denomination list is the given comma-separated string,
    // with twelve saved vouchers, one a day from 1 to 12 March 2024.
    struct Fixture : test::CashbookWindowFixture {
        int reg = 0;
        explicit Fixture(const QString& denominations) : CashbookWindowFixture(DbEngine::Sqlite)
        {
            test::RegisterSetup setup;
            setup.name = QStringLiteral("Házipénztár");
            reg = book.addRegister(setup);
            book.db().exec(QStringLiteral("update penztarak set cimletek=? where id=?"),
                           {denominations, reg});
            const QStringList names{QStringLiteral("Kovács Béla"), QStringLiteral("Nagy Éva"),
                                    QStringLiteral("Posta Zrt.")};
            for (int i = 0; i < 12; ++i) {
                // i % 3 == 2 picks i = 2, 5, 8 and 11, so 4 payments and 8 receipts; the amounts
                // run from 1000 (i = 0) to 2265 (i = 11) in steps of 115.
                const VoucherType type = i % 3 == 2 ? VoucherType::Payment : VoucherType::Receipt;
                book.saveVoucher(reg, type, d(2024, 3, 1 + i), ft(1000 + i * 115), names[i % 3]);
            }
        }
        // The period covers the whole month, so all twelve vouchers fall into the report.
        CashReport report() { return test::CashReportFromBook(ctx(), reg, d(2024, 3, 1), d(2024, 3, 31)); }
    };

    // Column 0 is the count column; the first key typed on the grid opens its line editor, and
    // Return commits the value.
    static void typeCount(CashReportDialog& dialog, int row, const QString& count)
    {
        dialog.grid->setFocus();
        dialog.grid->setCurrentIndex(dialog.grid->model()->index(row, 0));
        QTest::keyClicks(dialog.grid, count); // typing starts the editor
        auto* editor = dialog.grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), count);
        QTest::keyClick(editor, Qt::Key_Return);
    }

  private Q_SLOTS:
    // Applied once for every test, so the dialogs are drawn with the program's own look, also in
    // the saved pictures.
    void initTestCase() { ApplyApplicationLook(*qApp); }

    // Typed counts update the total; a short count is refused with the warning and nothing is
    // shown; the automatic filling matches, and the report goes to the preview with its table.
    void countsAgainstTheClosingBalance()
    {
        Fixture f(QStringLiteral("10000,5000,1000,500,100,50,10,5"));
        CashReport report = f.report();
        // 8 receipts and 4 payments.
        QCOMPARE(report.data().closing,
                 report.data().opening + report.data().totals.receipts - report.data().totals.payments);
        CashReportDialog dialog(f.ctx(), report);
        QStringList shown;
        dialog.setPreviewFunction([&shown](const ReportDocument& doc) {
            shown << ReportPlainText(doc);
            return true;
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Időszaki pénztárjelentés nyomtatása"));
        QVERIFY(!dialog.warningPanel->isVisible());
        QVERIFY(dialog.grid->hasFocus());
        // Row 0 is the first denomination, 10000, so a count of 1 makes the total 10 000 Ft,
        // written with the Hungarian grouping set by m_locale.
        typeCount(dialog, 0, QStringLiteral("1"));
        // The editor closes on Enter once the event loop runs.
        QTRY_COMPARE(dialog.totalLabel->text(), QStringLiteral("Összesen: 10 000 Ft"));
        QCOMPARE(dialog.grid->currentIndex().row(), 1); // Enter moved down
        // 10 000 Ft is not the closing balance, so F10 is refused with the mismatch message and
        // the preview lambda is never called.
        QVERIFY(!report.totalMatches());
        QTest::keyClick(&dialog, Qt::Key_F10);
        QCOMPARE(f.messages().lastText(), denominationmessages::mismatch);
        QVERIFY(shown.isEmpty());

        // The automatic filling sets the counts so that they add up to the closing balance, which
        // makes totalMatches() true and turns the total label to the stored colour.
        dialog.automaticBox->setChecked(true);
        QVERIFY(report.totalMatches());
        QCOMPARE(dialog.totalLabel->palette().color(QPalette::Window),
                 StoredColour(QStringLiteral("12122813")));
        dialog.okButton->click();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().contains(QStringLiteral("Záró egyenleg címletenként")));
        // OK prints without closing the dialog; the automatic choice is kept in the settings for
        // the next report.
        QVERIFY(dialog.isVisible()); // open for another printing
        QVERIFY(f.sys.settings().readFlag(settingkeys::cashReportAutomatic));
    }

    // Under Enter navigation too, Enter in the "Darab" grid stores the count and moves down:
    // the next counts land in the next rows, not in the check boxes under the grid. A fraction
    // is refused with its message, never read as more pieces.
    void enterInTheGridStoresAndMovesDown()
    {
        Fixture f(QStringLiteral("10000,5000,1000"));
        f.ctx().enterNavigation = true;
        // Installed on the whole application, as the program does, and removed at the end so that
        // later tests get plain Enter handling.
        EnterNavigation navigation(f.ctx());
        qApp->installEventFilter(&navigation);
        CashReport report = f.report();
        CashReportDialog dialog(f.ctx(), report);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Row 0 gets 2; row 1 first gets "1,5", which must be refused, then 1.
        for (const auto& [row, count] : {std::pair{0, "2"}, std::pair{1, "1,5"}, std::pair{1, "1"}}) {
            QTRY_VERIFY(dialog.grid->hasFocus());
            QCOMPARE(dialog.grid->currentIndex().row(), row);
            const QString typed = QLatin1String(count);
            // Only the first character goes to the grid to open the editor; the rest is typed into
            // the editor that has the focus.
            QTest::keyClicks(dialog.grid, typed.left(1)); // typing starts the editor
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor && dialog.grid->isAncestorOf(editor));
            QTest::keyClicks(editor, typed.mid(1));
            QCOMPARE(editor->text(), QLatin1String(count));
            QTest::keyClick(editor, Qt::Key_Return);
            if (QLatin1String(count) == QLatin1String("1,5")) {
                QTRY_COMPARE(f.messages().lastText(), denominationmessages::countNotWhole);
                QTRY_VERIFY(dialog.grid->hasFocus());
                // After the refusal the current row is set back to 1, so the retry of the same row
                // is checked.
                dialog.grid->setCurrentIndex(dialog.grid->model()->index(1, 0));
            }
        }
        // Row 1 holds 1, not 1.5 or 15, which shows that the refused fraction left nothing behind.
        QTRY_COMPARE(report.denominations().rows().at(1).count, qint64(1));
        QCOMPARE(report.denominations().rows().at(0).count, qint64(2));
        QTRY_COMPARE(dialog.grid->currentIndex().row(), 2);
        QVERIFY(dialog.grid->hasFocus());
        qApp->removeEventFilter(&navigation);
    }

    // With no denominations the count table and the automatic filling are disabled, "without" is
    // checked and locked, OK has the focus, and F10 prints at once.
    void registerWithoutDenominations()
    {
        Fixture f{QString()};
        CashReport report = f.report();
        CashReportDialog dialog(f.ctx(), report);
        int shown = 0;
        // Counts the calls and always answers true, as a successful preview would.
        dialog.setPreviewFunction([&shown](const ReportDocument&) { return ++shown > 0; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(dialog.warningPanel->isVisible());
        QVERIFY(!dialog.grid->isEnabled());
        QVERIFY(!dialog.automaticBox->isEnabled());
        QVERIFY(dialog.withoutBox->isChecked());
        QVERIFY(!dialog.withoutBox->isEnabled());
        QVERIFY(dialog.okButton->hasFocus());
        QTest::keyClick(&dialog, Qt::Key_F10);
        QCOMPARE(shown, 1);
    }

    // "Bizonylat lista" of the journal opens the dialog, which prints the listed vouchers in
    // the list's order and closes once printed.
    void voucherListFromTheJournal()
    {
        Fixture f{QString()};
        f.sys.settings().write(journalcriteria::initialPeriod, QStringLiteral("-")); // the whole history
        JournalWindow journal(f.ctx(), f.reg);
        QVERIFY(test::ShowWhenPrepared(journal, journal.prepare()));
        // The whole history lists all twelve vouchers of the fixture.
        QCOMPARE(journal.journal().rowCount(), 12);
        QAction* action = journal.action(QStringLiteral("Bizonylat lista"));
        QVERIFY(action && action->isEnabled());
        QString printed;
        bool seen = false;
        // The poller is queued before trigger(), because the action opens the dialog modally and
        // blocks until it closes; the poll then runs from the dialog's own event loop.
        test::WhenModal<VoucherListDialog>(
            [&printed](VoucherListDialog* dialog) {
                dialog->detailedButton->setChecked(true);
                dialog->setPreviewFunction([&printed](const ReportDocument& doc) {
                    printed = ReportPlainText(doc);
                    return true;
                });
                QTest::keyClick(dialog, Qt::Key_F10);
            },
            &seen);
        action->trigger();
        QVERIFY(seen);
        // The printed list states its item count, which must equal the journal's row count.
        QVERIFY(printed.contains(QStringLiteral("count: ( ") + QString::number(journal.journal().rowCount()) +
                                 QStringLiteral(" tétel )")));
        QVERIFY(printed.contains(QStringLiteral("Jogcím")));
        // Printing with the detailed button checked stores "R" as the list type.
        QCOMPARE(f.sys.settings().read(settingkeys::voucherListType), QStringLiteral("R"));
    }

    // The daily report of a list longer than a day says so, then opens the filter in its
    // single-day mode (today); accepted, the report of that day follows.
    void dailyReportAsksForOneDay()
    {
        Fixture f{QString()};
        f.sys.settings().write(journalcriteria::initialPeriod, QStringLiteral("-")); // the whole history
        JournalWindow journal(f.ctx(), f.reg);
        QVERIFY(test::ShowWhenPrepared(journal, journal.prepare()));
        f.messages().clear();
        QDate filterFrom;
        QDate filterTo;
        bool filterSeen = false;
        // Two pollers run side by side. The report poller finds no CashReportDialog while the
        // filter is open and keeps polling, for about five seconds at most, until the report
        // dialog follows the accepted filter.
        test::WhenModal<JournalFilterDialog>(
            [&](JournalFilterDialog* filter) {
                filterFrom = filter->dateFrom->date();
                filterTo = filter->dateTo->date();
                filter->accept();
            },
            &filterSeen);
        QString title;
        bool reportSeen = false;
        // The action leaves the dialog open, so WhenModal closes it with reject().
        test::WhenModal<CashReportDialog>([&title](CashReportDialog* d) { title = d->windowTitle(); },
                                          &reportSeen);
        journal.action(QStringLiteral("Napi pénztárjelentés"))->trigger();
        QCOMPARE(f.messages().texts(), QStringList{cashreportmessages::dailyNeedsDay});
        QVERIFY(filterSeen);
        QCOMPARE(filterFrom, QDate::currentDate());
        QCOMPARE(filterTo, QDate::currentDate());
        // Accepting the filter moves the journal's criteria to today's single day.
        QCOMPARE(journal.criteria().from, QDate::currentDate());
        QVERIFY(reportSeen);
        QCOMPARE(title, QStringLiteral("Napi pénztárjelentés nyomtatása"));
    }

    // Each dialog lives in its own block, so its fixture and database are gone before the next one
    // is built.
    void pictures()
    {
        test::PictureFolder folder;
        QVERIFY(folder.make());
        {
            Fixture f(QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5"));
            CashReport report = f.report();
            // The automatic filling puts counts into all twelve rows of the picture.
            report.setAutomatic(true);
            CashReportDialog dialog(f.ctx(), report);
            QVERIFY(folder.save(dialog, QStringLiteral("cash-report-dialog")));
        }
        {
            Fixture f{QString()};
            CashReport report = f.report();
            CashReportDialog dialog(f.ctx(), report);
            QVERIFY(folder.save(dialog, QStringLiteral("cash-report-dialog-without-denominations")));
        }
        {
            Fixture f{QString()};
            JournalWindow journal(f.ctx(), f.reg);
            QVERIFY(journal.prepare());
            // The no-op deleter leaves the Journal owned by the journal window, which is declared
            // earlier and therefore outlives the list and the dialog.
            VoucherList list(f.ctx(),
                             std::shared_ptr<const Journal>(&journal.journal(), [](const Journal*) {}));
            VoucherListDialog dialog(f.ctx(), list);
            QVERIFY(folder.save(dialog, QStringLiteral("voucher-list-dialog")));
        }
    }
};

QTEST_MAIN(TestCashReportDialog)
#include "settings/settingkeys.h"
#include "tst_cashreportdialog.moc"
