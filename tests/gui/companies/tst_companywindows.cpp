// The company list and edit windows bound to the company register's rules.
#include "../modalhelper.h"
#include "../windowlookup.h"
#include "backup/backupanswer.h"
#include "backup/backupsettings.h"
#include "backupfixture.h"
#include "companies/companyeditor.h"
#include "companies/companylist.h"
#include "gui/companies/companyeditwindow.h"
#include "gui/companies/companylistwindow.h"
#include "gui/mainwindow/windowcatalog.h"
#include "scratchcompanydatabases.h"
#include "systemfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kasszel;

namespace {
struct Fixture {
    test::SystemFixture sys{DbEngine::Sqlite};
    test::ScratchCompanyDatabases dbs{sys.ctx()};
    QList<int> ids;

    int addCompany(const QString& name)
    {
        ids << test::CreateCompany(sys.ctx(), dbs, name);
        return ids.last();
    }
};

} // namespace

class TestCompanyWindows : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The list opens on the current company, refuses to delete it, and tells the main window
    // whether switching is offered after each reading; backup and restore offer their menus.
    void listOpensOnTheCurrentCompanyAndGuardsIt()
    {
        // Two companies are made and the second, Beta, is set as current before the window is
        // built. The window therefore opens on Beta, and that row is the one Ctrl+Delete refuses
        // to remove.
        Fixture f;
        f.addCompany(QStringLiteral("Alfa Kft."));
        const int beta = f.addCompany(QStringLiteral("Beta Bt."));
        f.sys.ctx().currentCompanyId = beta;
        f.sys.ctx().currentCompanyName = QStringLiteral("Beta Bt.");
        CompanyListWindow w(f.sys.ctx(), f.dbs);
        // Attached before show(), so the spy also catches the reading done when the window opens.
        // The first argument is true while two companies are listed and false once only one is
        // left.
        QSignalSpy read(&w, &CompanyListWindow::companiesRead);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.currentId(), beta);
        QVERIFY(!read.isEmpty());
        QCOMPARE(read.last().at(0).toBool(), true);
        for (const QString& caption : {QStringLiteral("Mentés"), QStringLiteral("Visszatöltés")}) {
            QVERIFY(test::ButtonWithCaption(w, caption)->isEnabled());
        }
        const std::unique_ptr<QMenu> backup(w.makeBackupMenu());
        const std::unique_ptr<QMenu> restore(w.makeRestoreMenu());
        // Collects the action texts in menu order, so each comparison below checks both the
        // captions and their order.
        auto captions = [](QMenu& menu) {
            QStringList texts;
            for (QAction* a : menu.actions()) {
                texts << a->text();
            }
            return texts;
        };
        QCOMPARE(captions(*backup),
                 (QStringList{QStringLiteral("Kiválasztott cég adatainak elmentése"),
                              QStringLiteral("Aktuális rendszerállapot (összes cég) elmentése")}));
        QCOMPARE(captions(*restore),
                 (QStringList{QStringLiteral("Kiválasztott cég adatainak visszatöltése"),
                              QStringLiteral("Korábbi rendszerállapot (összes cég) helyreállítása")}));
        // The first action, the selected company's, is the default. The backup test relies on this
        // when it calls defaultAction().
        QCOMPARE(backup->defaultAction(), backup->actions().first());
        QCOMPARE(restore->defaultAction(), restore->actions().first());

        // The current row is still Beta, the current company. The only message is inUse, no
        // question is asked, and both rows stay.
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.sys.messages().texts(), QStringList{companylistmessages::inUse});
        QCOMPARE(w.model()->rowCount(), 2);

        // Cleared so that texts() below holds only what the second delete produces.
        f.sys.messages().clear();
        // rowOfId turns Alfa's id, ids[0], into its row. Column 1 is used for the index, so the
        // grid's current row moves to Alfa.
        w.grid()->setCurrentIndex(w.model()->index(w.model()->rowOfId(f.ids[0]), 1));
        // This Yes answers confirmDelete. The row goes, leaving one company, and the next reading
        // reports false.
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.sys.messages().texts(), QStringList{companylistmessages::confirmDelete});
        QCOMPARE(w.model()->rowCount(), 1);
        QCOMPARE(read.last().at(0).toBool(), false);
    }

    // A company's backup asks first (No: nothing more), then offers its file in the folder of
    // the last one (cancelled: said so), then writes it and says it is done; the chosen folder
    // is offered next time.
    void companyBackupAsksOffersAndTells()
    {
        test::BackupFixture fx(DbEngine::Sqlite); // companies with their databases made
        fx.addCompany(QStringLiteral("Alfa Kft."));
        fx.addCompany(QStringLiteral("Beta Bt."));
        test::ScratchCompanyDatabases dbs(fx.ctx());
        QTemporaryDir out;
        RuntimeContext& ctx = fx.ctx();
        // Pointing the backup folder setting at a known directory lets the folder offered by the
        // dialog be compared with it below.
        ctx.settings->write(settingkeys::backupFolder(ctx), out.path());
        CompanyListWindow w(ctx, dbs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const std::unique_ptr<QMenu> menu(w.makeBackupMenu());
        ScriptedMessages& messages = fx.messages();

        // The dialog's watch outlives the No, so it is the one that cancels the next dialog.
        messages.queueAnswer(MessageInterface::Answer::No);
        bool dialogSeen = false;
        QString offeredFolder;
        test::WhenModal<QFileDialog>(
            [&offeredFolder](QFileDialog* dialog) { offeredFolder = dialog->directory().absolutePath(); },
            &dialogSeen);
        // The queued No answers the attention question, so the dialog is never reached and exactly
        // one message, a Question, is recorded.
        menu->defaultAction()->trigger();
        QVERIFY(!dialogSeen);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages().first().kind, MessageInterface::Kind::Question);
        QCOMPARE(messages.messages().first().caption, captions::attention);

        messages.clear();
        messages.queueAnswer(MessageInterface::Answer::Yes);
        // With Yes the dialog opens in the stored folder. The watch does not accept it, and the
        // cancellation is reported with backupmessages::cancelled.
        menu->defaultAction()->trigger();
        QVERIFY(dialogSeen);
        QCOMPARE(offeredFolder, QDir(out.path()).absolutePath());
        QCOMPARE(messages.lastText(), backupmessages::cancelled);

        messages.clear();
        // A subfolder that differs from the stored one shows that the setting is rewritten from
        // the chosen file's folder.
        const QString folder = QDir(out.path()).filePath(QStringLiteral("mentések"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QStringLiteral("alfa.grm"));
        messages.queueAnswer(MessageInterface::Answer::Yes);
        test::WhenModal<QFileDialog>([&file](QFileDialog* dialog) { test::AcceptFileDialog(dialog, file); });
        menu->defaultAction()->trigger();
        // Two texts are expected: the warning question that starts with "FIGYELEM!", then done.
        QCOMPARE(messages.texts().size(), 2);
        QVERIFY(messages.texts().first().startsWith(QStringLiteral("FIGYELEM!\r\rÖn a(z) ")));
        QCOMPARE(messages.lastText(), backupmessages::done);
        QVERIFY(QFile::exists(file));
        // The stored folder gets a trailing slash. For example, <out>/mentések is stored as
        // <out>/mentések/.
        QCOMPARE(ctx.settings->read(settingkeys::backupFolder(ctx)), folder + QLatin1Char('/'));
    }

    // Alt+M and Alt+V open their menus under their buttons, as a click would, not at the
    // mouse pointer.
    void backupMenusOpenUnderTheirButtons()
    {
        Fixture f;
        f.addCompany(QStringLiteral("Alfa Kft."));
        f.sys.ctx().currentCompanyId = f.addCompany(QStringLiteral("Beta Bt."));
        CompanyListWindow w(f.sys.ctx(), f.dbs);
        // The window is placed at the origin, so its button and pointer positions map to known
        // global points.
        w.move(0, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The pointer is put near the bottom middle of the window, so a menu opened at the pointer
        // would land somewhere other than under a button.
        QCursor::setPos(w.mapToGlobal(QPoint(w.width() / 2, w.height() - 5)));
        for (const auto& [key, caption] : {std::pair{Qt::Key_M, QStringLiteral("Mentés")},
                                           std::pair{Qt::Key_V, QStringLiteral("Visszatöltés")}}) {
            QPoint opened(-1, -1);
            // The timer fires while the menu is open and records the position of the active popup,
            // then closes it. If no popup is open, opened stays (-1, -1) and the comparison fails.
            QTimer::singleShot(100, [&opened] {
                if (QWidget* menu = QApplication::activePopupWidget()) {
                    opened = menu->pos();
                    menu->close();
                }
            });
            QTest::keyClick(w.grid(), key, Qt::AltModifier);
            const QPushButton* button = test::ButtonWithCaption(w, caption);
            // The expected spot is the button's bottom-left corner in global coordinates, which is
            // where a click on the button places the menu.
            QCOMPARE(opened, button->mapToGlobal(QPoint(0, button->height())));
        }
    }

    // Renaming the current company reaches the main window's caption through the list.
    void renameFromTheListReportsTheNewName()
    {
        Fixture f;
        const int alfa = f.addCompany(QStringLiteral("Alfa Kft."));
        f.sys.ctx().currentCompanyId = alfa;
        f.sys.ctx().currentCompanyName = QStringLiteral("Alfa Kft.");
        CompanyListWindow w(f.sys.ctx(), f.dbs);
        QSignalSpy read(&w, &CompanyListWindow::companiesRead);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool seen = false;
        // The watch drives the modal edit window. Because it has no copy group, it is the edit
        // form rather than the new-company form. It replaces the name and saves with F10.
        test::WhenModal<CompanyEditWindow>(
            [](CompanyEditWindow* e) {
                QCOMPARE(e->windowTitle(), QStringLiteral("Cég módosítása"));
                QVERIFY(!e->copyGroup());
                e->nameBox()->selectAll();
                QTest::keyClicks(e->nameBox(), QStringLiteral("Alfa Zrt."));
                QTest::keyClick(e->nameBox(), Qt::Key_F10);
            },
            &seen);
        // Return on the grid opens the edit window for the current row, Alfa.
        QTest::keyClick(w.grid(), Qt::Key_Return);
        QVERIFY(seen);
        // The second argument of the signal carries the current company's name after the list is
        // read again.
        QCOMPARE(read.last().at(1).toString(), QStringLiteral("Alfa Zrt."));
        QCOMPARE(w.model()->valueAt(0, 1).toString(), QStringLiteral("Alfa Zrt."));
    }

    // The copy group: its boxes work only while copying is on, and rates without registers
    // are refused with the focus on "Árfolyamok" before anything is saved.
    void copyGroupChecksBeforeSaving()
    {
        Fixture f;
        f.addCompany(QStringLiteral("Alfa Kft."));
        CompanyEditor editor(f.sys.ctx(), f.sys.messages(), f.dbs);
        // The editor is loaded with 0. The window built on it shows the copy group, which the edit
        // form opened from the list lacks.
        QVERIFY(editor.load(0));
        CompanyEditWindow w(f.sys.ctx(), editor);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.copyGroup()->isVisible());
        QCOMPARE(w.sourceCombo()->currentText(), QStringLiteral("Alfa Kft."));
        QVERIFY(!w.sourceCombo()->isEnabled());
        QVERIFY(!w.tableBox(CompanyTable::Rates)->isEnabled());
        // Ticking the copy box enables the table boxes. Before that, Rates was disabled.
        w.copyBox()->click();
        QVERIFY(w.tableBox(CompanyTable::Rates)->isEnabled());
        w.tableBox(CompanyTable::Rates)->click();
        QTest::keyClicks(w.nameBox(), QStringLiteral("Beta"));
        // F10 tries to save with Rates ticked but no registers. Afterwards the window is still
        // open, focus is on Rates, and cegek still holds one row.
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(f.sys.messages().lastText(), companymessages::ratesNeedRegisters);
        QVERIFY(w.tableBox(CompanyTable::Rates)->hasFocus());
        QVERIFY(w.isVisible());
        QCOMPARE(f.sys.db().scalar(QStringLiteral("select count(*) from cegek")).toInt(), 1);
    }
};

QTEST_MAIN(TestCompanyWindows)
#include "tst_companywindows.moc"
