/*
 * Tests the main window as different users see it: which links and buttons show, how the Alt keys
 * and the summary menu pass through permission checks before reaching their actions, how saved
 * settings and data-source changes take effect, and what leaving asks and writes. Each test gets a
 * fresh fixture with a first company and a second user, kata. Each startAs call is a new program
 * start, optionally with a WindowCatalog whose actions are replaced by recorders. Permission
 * refusals are set up by inserting rows into the system database's jogosultsagok table between key
 * presses.
 */
#include "backup/backupsettings.h"
#include "desktopfixture.h"
#include "gui/common/bigbutton.h"
#include "gui/common/linklabel.h"
#include "gui/companies/companylistwindow.h"
#include "gui/mainwindow/aboutwindow.h"
#include "gui/settings/settingswindow.h"
#include "gui/users/accounteditwindow.h"
#include "gui/users/loginwindow.h"
#include "gui/users/userlistwindow.h"
#include "mainscreen/mainscreen.h"
#include "settings/settingkeys.h"
#include "users/permissions.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTimer>

using namespace kasszel;

namespace {
// isVisibleTo(&main) judges the link's own visibility within the main window, so the result does
// not depend on whether the main window itself is on screen.
bool shown(MainWindow& main, MainWindow::Link which)
{
    return main.link(which)->isVisibleTo(&main);
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
  private:
    // A machine with its first company, and a second user "kata" (no password).
    std::unique_ptr<test::DesktopFixture> m_fx;
    // This is the ID returned by addUser, used as felhasznaloid in the permission rows below.
    int m_kata = 0;

    // A failed start fails the current test, but QVERIFY returns only from this helper, so the
    // caller's next line still runs.
    void startAs(const QString& login, WindowCatalog catalog = DefaultWindowCatalog())
    {
        QVERIFY(m_fx->startAs(login, std::move(catalog)));
    }

  private Q_SLOTS:
    // Every test gets a new temporary machine: a fresh start creates Proba Kft., and then kata is
    // added with an empty password.
    void init()
    {
        m_fx = std::make_unique<test::DesktopFixture>();
        QVERIFY(m_fx->startFresh(QStringLiteral("Proba Kft.")));
        m_kata = m_fx->addUser(QStringLiteral("kata"), QStringLiteral("Kiss Kata"));
    }
    void cleanup() { m_fx.reset(); }

    void linksByRole()
    {
        startAs(QStringLiteral("Rendszergazda"));
        MainWindow& main = m_fx->main();
        QVERIFY(shown(main, MainWindow::Link::CompanyMaintenance));
        QVERIFY(shown(main, MainWindow::Link::UserAccounts));
        QVERIFY(!shown(main, MainWindow::Link::PasswordChange));
        QVERIFY(!shown(main, MainWindow::Link::CompanyChoice));
        QVERIFY(shown(main, MainWindow::Link::Version));
        QVERIFY(shown(main, MainWindow::Link::About));

        // A second startAs calls newRun, which destroys the earlier MainWindow, so the `main`
        // reference above is no longer valid and the window is fetched again.
        startAs(QStringLiteral("kata"));
        MainWindow& plain = m_fx->main();
        QVERIFY(shown(plain, MainWindow::Link::PasswordChange));
        QVERIFY(!shown(plain, MainWindow::Link::UserAccounts));
        QVERIFY(!shown(plain, MainWindow::Link::CompanyMaintenance));
        // The tooltip reads the company name followed by the user's full name in parentheses.
        QCOMPARE(plain.companyCaption()->toolTip(), QStringLiteral("Proba Kft. (Kiss Kata)"));

        // The link opens his own account, with only the password to change.
        bool seen = false;
        bool namesLocked = false;
        test::WhenModal<AccountEditWindow>(
            [&](AccountEditWindow* e) {
                namesLocked = !e->loginBox()->isEnabled() && !e->fullNameBox()->isEnabled();
            },
            &seen);
        // Emitting clicked runs the link's handler directly, with no mouse position needed.
        Q_EMIT plain.link(MainWindow::Link::PasswordChange)->clicked();
        QVERIFY(seen);
        QVERIFY(namesLocked);
    }

    // Every large button leads to a window of this build.
    void everyButtonIsAvailable()
    {
        // All eight large buttons are checked for the administrator: each must be enabled and have
        // an empty tooltip.
        startAs(QStringLiteral("Rendszergazda"));
        MainWindow& main = m_fx->main();
        for (MainAction a :
             {MainAction::Receipt, MainAction::Payment, MainAction::Journal, MainAction::Closing,
              MainAction::MasterData, MainAction::Settings, MainAction::Summary, MainAction::Exit}) {
            QVERIFY(main.button(a)->isEnabled());
            QVERIFY(main.button(a)->toolTip().isEmpty());
        }
        QVERIFY(main.link(MainWindow::Link::CompanyMaintenance)->isEnabled());
    }

    // Alt+E opens the settings; a handling option saved there reaches the running program.
    void settingsTakeEffectWithoutRestart()
    {
        startAs(QStringLiteral("Rendszergazda"));
        MainWindow& main = m_fx->main();
        // Enter navigation is on before the change, so the later false value comes from the save.
        QVERIFY(m_fx->ctx().enterNavigation);
        bool seen = false;
        test::WhenModal<SettingsWindow>(
            [&](SettingsWindow* w) {
                QVERIFY(w->openPage(OptionPage::Handling));
                w->control(settingkeys::navigation).load(QStringLiteral("Tab"));
                QVERIFY(w->save());
                // After a successful save, the window reports no current page.
                QCOMPARE(w->currentPage(), OptionPage::None);
            },
            &seen);
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_E, Qt::AltModifier);
        QVERIFY(seen);
        // The context flag changes in the same run, with no restart.
        QVERIFY(!m_fx->ctx().enterNavigation);
        QCOMPARE(m_fx->settings().read(settingkeys::navigation), QStringLiteral("Tab"));
    }

    // The catalog replaces four actions with recorders that log the action's name and the register
    // selected in the context at the moment it runs.
    void keysReachTheirOwnActionsAfterTheChecks()
    {
        QStringList opened;
        WindowCatalog catalog;
        const auto record = [&opened](const QString& name) {
            return [&opened, name](QWidget*, RuntimeContext& ctx) {
                opened << QStringLiteral("%1 %2").arg(name).arg(ctx.selectedRegisterId);
            };
        };
        catalog.actions[MainAction::Receipt] = record(QStringLiteral("receipt"));
        catalog.actions[MainAction::Payment] = record(QStringLiteral("payment"));
        catalog.actions[MainAction::Journal] = record(QStringLiteral("journal"));
        catalog.actions[MainAction::Closing] = record(QStringLiteral("closing"));
        startAs(QStringLiteral("kata"), catalog);
        MainWindow& main = m_fx->main();
        const int reg = m_fx->ctx().selectedRegisterId;
        QVERIFY(reg > 0);
        // MasterData is disabled for kata, unlike for the administrator.
        QVERIFY(!main.button(MainAction::MasterData)->isEnabled());

        QTest::keyClick(&main, Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(&main, Qt::Key_K, Qt::AltModifier);
        QTest::keyClick(&main, Qt::Key_H, Qt::AltModifier); // "&Kasszel" marks K but answers Alt+H
        QTest::keyClick(&main, Qt::Key_Z, Qt::AltModifier);
        const auto opening = [reg](const QString& name) {
            return QStringLiteral("%1 %2").arg(name).arg(reg);
        };
        // Each entry pairs the name with the register ID read after login, so all four actions ran
        // with the register selected at start.
        QCOMPARE(opened,
                 (QStringList{opening(QStringLiteral("receipt")), opening(QStringLiteral("payment")),
                              opening(QStringLiteral("journal")), opening(QStringLiteral("closing"))}));

        // Each key stops at its own code, with the refusal message.
        Database& sys = *m_fx->ctx().systemDb;
        const int company = m_fx->ctx().currentCompanyId;
        const auto deny = [&](const QString& code) {
            sys.exec(
                QStringLiteral(
                    "insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) values (?, ?, ?)"),
                {company, m_kata, code});
        };
        // Denials build up over the loop: by the fourth key all four codes are denied. Each key is
        // first tried after its own code is added, so only its own code can stop it at that point.
        const QList<QPair<Qt::Key, QString>> ownCodes{{Qt::Key_B, QStringLiteral("KASSZEL_UJB")},
                                                      {Qt::Key_K, QStringLiteral("KASSZEL_UJK")},
                                                      {Qt::Key_H, QStringLiteral("KASSZEL_BELEP")},
                                                      {Qt::Key_Z, QStringLiteral("KASSZEL_ZARASKEZELES")}};
        for (const auto& [key, code] : ownCodes) {
            deny(code);
            opened.clear();
            m_fx->messages().clear();
            QTest::keyClick(&main, key, Qt::AltModifier);
            QVERIFY2(opened.isEmpty(), qPrintable(code));
            QCOMPARE(m_fx->messages().texts(), QStringList{permissionmessages::denied});
        }

        // A denied register stops every one of them first, with its own message.
        sys.exec(QStringLiteral("delete from jogosultsagok where felhasznaloid = ?"), {m_kata});
        deny(QStringLiteral("TILTOTT_PENZTARID|%1").arg(reg));
        for (const auto& [key, code] : ownCodes) {
            opened.clear();
            m_fx->messages().clear();
            QTest::keyClick(&main, key, Qt::AltModifier);
            QVERIFY2(opened.isEmpty(), qPrintable(code));
            QCOMPARE(m_fx->messages().texts(), QStringList{permissionmessages::registerDenied});
        }
        // The info panel is reread so that the balance reflects the register denial.
        main.refreshInfoPanel();
        QCOMPARE(main.balanceText(), QStringLiteral("Nincs jogosultsága"));
    }

    // Alt+S opens the summary menu; each item's window asks its own code as it opens (the
    // monthly average keeps its real opener here, which refuses before any window shows).
    void summaryMenuChecksEachItemsCode()
    {
        // Two summary openers are replaced by recorders that store the item's enum value; the
        // monthly average keeps its default opener.
        QStringList opened;
        WindowCatalog catalog = DefaultWindowCatalog();
        for (SummaryItem item : {SummaryItem::TurnoverSummary, SummaryItem::BalanceOverview}) {
            catalog.summaries[item] = [&opened, item](QWidget*, RuntimeContext&) {
                opened << QString::number(int(item));
            };
        }
        startAs(QStringLiteral("kata"), catalog);
        MainWindow& main = m_fx->main();
        // The menu opened by Alt+S blocks the key click, so a 50 ms single shot reads the open
        // popup, marks separators "-" and disabled items " (x)", triggers the matching caption and
        // closes the menu. If no popup is active by then, the list comes back empty.
        const auto choose = [&main](const QString& caption) {
            QStringList seen;
            QTimer::singleShot(50, [&seen, caption] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) {
                    return;
                }
                for (QAction* a : menu->actions()) {
                    seen << (a->isSeparator()
                                 ? QStringLiteral("-")
                                 : a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (x)")));
                    if (a->text() == caption) {
                        a->trigger();
                    }
                }
                menu->close();
            });
            QTest::keyClick(&main, Qt::Key_S, Qt::AltModifier);
            return seen;
        };
        // No item carries " (x)", so every entry is enabled for kata at this point.
        QCOMPARE(choose(QStringLiteral("Pénztár egyenlegek áttekintése")),
                 (QStringList{"Pénztár forgalom összesítő", "Pénztár egyenlegek áttekintése", "-",
                              "Grafikonos kimutatások", "-", "Napi záró egyenlegek havi átlaga"}));
        QCOMPARE(opened, QStringList{QString::number(int(SummaryItem::BalanceOverview))});

        // With KASSZELATLAG_NYOMTATAS denied, the monthly average gives the denied message. Since
        // no recorder covers that item, the message is what proves the refusal, and turnover still
        // opens afterwards.
        m_fx->ctx().systemDb->exec(
            QStringLiteral(
                "insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) values (?, ?, ?)"),
            {m_fx->ctx().currentCompanyId, m_kata, QStringLiteral("KASSZELATLAG_NYOMTATAS")});
        opened.clear();
        choose(QStringLiteral("Napi záró egyenlegek havi átlaga"));
        QVERIFY(opened.isEmpty());
        QCOMPARE(m_fx->messages().texts(), QStringList{permissionmessages::denied});
        choose(QStringLiteral("Pénztár forgalom összesítő"));
        QCOMPARE(opened, QStringList{QString::number(int(SummaryItem::TurnoverSummary))});
    }

    void exitAsksAndNoKeepsRunning()
    {
        startAs(QStringLiteral("Rendszergazda"));
        MainWindow& main = m_fx->main();
        // Answering No keeps the window, asks the single exit question under the caption Kilépés,
        // and leaves both connections open.
        m_fx->messages().queueAnswer(MessageInterface::Answer::No);
        QTest::keyClick(&main, Qt::Key_Escape);
        QVERIFY(main.isVisible());
        QCOMPARE(m_fx->messages().texts(), QStringList{mainscreentexts::exitQuestion});
        QCOMPARE(m_fx->messages().messages().last().caption, QStringLiteral("Kilépés"));
        QVERIFY(m_fx->ctx().systemDb && m_fx->ctx().companyDb);

        // Messages are not cleared in between, so the count of 2 below is the earlier question
        // plus this one.
        m_fx->messages().queueAnswer(MessageInterface::Answer::Yes);
        main.button(MainAction::Exit)->click();
        QVERIFY(!main.isVisible());
        QVERIFY(!m_fx->ctx().systemDb && !m_fx->ctx().companyDb); // both connections closed
        // The day's automatic backup was written, so no reminder followed the exit.
        QCOMPARE(
            QDir(m_fx->automaticBackupFolder()).entryList({QStringLiteral("automata_mentés_*.grm")}).size(),
            1);
        QCOMPARE(m_fx->messages().texts().size(), 2);
        // The window size is stored under user scope, key AblakMeret, section MainForm, as width,
        // "x", height.
        QCOMPARE(m_fx->settings().ReadSetting(SettingScope::User, QStringLiteral("AblakMeret"),
                                              QStringLiteral("MainForm")),
                 QStringLiteral("%1x%2").arg(main.width()).arg(main.height()));
    }

    // Without the automatic backup a company never backed up is reminded of; the administrator
    // answering Yes stays, with the company list open to make the backup.
    void exitReminderKeepsTheAdministrator()
    {
        // Setting "0" turns off automatic backup. The two queued Yes answers cover the exit
        // question and then the reminder, after which the company list opens and the program keeps
        // running.
        m_fx->settings().write(settingkeys::automaticBackupMode, QStringLiteral("0"));
        startAs(QStringLiteral("Rendszergazda"));
        MainWindow& main = m_fx->main();
        m_fx->messages().queueAnswers({MessageInterface::Answer::Yes, MessageInterface::Answer::Yes});
        bool listShown = false;
        test::WhenModal<CompanyListWindow>([](CompanyListWindow*) {}, &listShown);
        main.button(MainAction::Exit)->click();
        QVERIFY(listShown);
        QVERIFY(main.isVisible());
        QVERIFY(m_fx->messages().lastText().endsWith(
            QStringLiteral("Kívánja megnyitni a mentés elkészítésére szolgáló ablakot?")));
        QVERIFY(m_fx->ctx().systemDb && m_fx->ctx().companyDb);
    }

    void longCompanyNameIsCutAndWholeInTheHint()
    {
        const QString name =
            QStringLiteral("Nagyon hosszu nevu kereskedelmi es szolgaltato korlatolt felelossegu "
                           "tarsasag Budapest");
        // The name is changed in the system database before startAs, so the new run reads it.
        m_fx->ctx().systemDb->exec(QStringLiteral("update cegek set cegnev = ?"), {name});
        startAs(QStringLiteral("Rendszergazda"));
        MainWindow& main = m_fx->main();
        main.resize(900, 700);
        // Processing events lets the resize reach the layout before the caption is read.
        QApplication::processEvents();
        QCOMPARE(main.companyCaption()->toolTip(), name);
        QVERIFY(main.companyCaption()->text().endsWith(QStringLiteral("...")));
        // chopped(3) removes the trailing "...", and what remains must be the start of the full
        // name.
        QVERIFY(name.startsWith(main.companyCaption()->text().chopped(3)));
        main.resize(1900, 700);
        QApplication::processEvents();
        QCOMPARE(main.companyCaption()->text(), name);
    }

    void aboutWindowChangesTheDataSourceOnlyForTheAdministrator()
    {
        // This block ends the first About window before the next startAs replaces the runtime
        // context that window was built on.
        startAs(QStringLiteral("kata"));
        {
            AboutWindow about(m_fx->ctx(), {});
            about.startEditing();
            QVERIFY(!about.editing());
            QCOMPARE(m_fx->messages().lastText(), datasourcetexts::adminOnly);
        }
        startAs(QStringLiteral("Rendszergazda"));
        AboutWindow about(m_fx->ctx(), {});
        // The queued Yes answers the question that startEditing asks the administrator.
        m_fx->messages().queueAnswer(MessageInterface::Answer::Yes);
        about.startEditing();
        QVERIFY(about.editing());
        QVERIFY(about.dataSourceEditor()->text().isEmpty()); // the embedded engine has no server
        about.dataSourceEditor()->setText(QStringLiteral("szerver01"));
        about.saveDataSource();
        QCOMPARE(about.result(), int(AboutWindow::RestartRequired));
        // The stored value is the typed server name with "\KALVERIONT" appended, so "szerver01"
        // becomes "szerver01\KALVERIONT".
        QCOMPARE(m_fx->settings().read(settingkeys::dataSource), QStringLiteral("szerver01\\KALVERIONT"));
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init() and cleanup() around
// every test function.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
