/*
 * Drives MainWindow through DesktopFixture: init sets up a fresh system with the company "Proba
 * Kft." and a second user "kata", and startAs starts a new run, answers the modal login window and
 * shows the main window. The tests check which links each role sees, that unfinished buttons and
 * their keys are inert, and that shortcuts go through the permission and register checks before
 * reaching WindowCatalog actions. They also cover the exit confirmation, closing of both
 * connections and saving of the window size, eliding of a long company caption, and the
 * administrator-only data source editing in AboutWindow. Messages are read and answered through
 * the fixture's scripted message list.
 */
#include "app/mainscreen.h"
#include "desktopfixture.h"
#include "gui/app/aboutwindow.h"
#include "gui/common/bigbutton.h"
#include "gui/common/linklabel.h"
#include "gui/users/accounteditwindow.h"
#include "gui/users/loginwindow.h"
#include "settings/settingkeys.h"
#include "gui/users/userlistwindow.h"
#include "users/passwordhash.h"
#include "users/permissions.h"

#include <QComboBox>
#include <QLabel>

using namespace kasszel;

namespace {
// isVisibleTo(&main) asks whether the link would be visible with the main window shown, so the
// answer does not depend on the window being on screen.
bool shown(MainWindow& main, MainWindow::Link which) { return main.link(which)->isVisibleTo(&main); }
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private:
    // A machine with its first company, and a second user "kata" (no password).
    std::unique_ptr<test::DesktopFixture> m_fx;
    // Database ID of "kata", filled in by init.
    int m_kata = 0;

    // The login handler is set up before start(), because the modal login window appears while
    // start() runs. A test may call this twice to log in as another user.
    void startAs(const QString& login, WindowCatalog catalog = DefaultWindowCatalog())
    {
        m_fx->newRun(std::move(catalog));
        test::WhenModal<LoginWindow>([login](LoginWindow* w) {
            w->nameBox()->setText(login);
            w->okButton()->click();
        });
        QVERIFY(m_fx->start());
        m_fx->main().show();
        QVERIFY(QTest::qWaitForWindowActive(&m_fx->main()));
        // Clearing here leaves only messages caused by the test's own actions.
        m_fx->messages().clear(); // the display checks of the first showing
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::DesktopFixture>();
        QVERIFY(m_fx->startFresh(QStringLiteral("Proba Kft.")));
        // The stored hash is of an empty password, so startAs can log kata in by name alone.
        m_kata = int(m_fx->ctx().systemDb->insertReturningId(
            QStringLiteral("insert into felhasznalok (loginname, password, fullname) values (?, ?, ?)"),
            {QStringLiteral("kata"), HashPassword(QString()), QStringLiteral("Kiss Kata")}));
    }
    void cleanup() { m_fx.reset(); }

    void linksByRole()
    {
        // "Rendszergazda" is the administrator login: it sees maintenance and user links but not
        // password change or company choice.
        startAs(QStringLiteral("Rendszergazda"));
        MainWindow& main = m_fx->main();
        QVERIFY(shown(main, MainWindow::Link::CompanyMaintenance));
        QVERIFY(shown(main, MainWindow::Link::UserAccounts));
        QVERIFY(!shown(main, MainWindow::Link::PasswordChange));
        QVERIFY(!shown(main, MainWindow::Link::CompanyChoice));
        QVERIFY(shown(main, MainWindow::Link::Version));
        QVERIFY(shown(main, MainWindow::Link::About));

        startAs(QStringLiteral("kata"));
        MainWindow& plain = m_fx->main();
        QVERIFY(shown(plain, MainWindow::Link::PasswordChange));
        QVERIFY(!shown(plain, MainWindow::Link::UserAccounts));
        QVERIFY(!shown(plain, MainWindow::Link::CompanyMaintenance));
        // The caption's tooltip joins the company name with the user's full name.
        QCOMPARE(plain.companyCaption()->toolTip(), QStringLiteral("Proba Kft. (Kiss Kata)"));

        // The link opens his own account, with only the password to change.
        bool seen = false;
        bool namesLocked = false;
        // The handler records whether both name boxes are disabled, and seen turns true only if
        // the window actually appeared.
        test::WhenModal<AccountEditWindow>(
            [&](AccountEditWindow* e) { namesLocked = !e->loginBox()->isEnabled() && !e->fullNameBox()->isEnabled(); },
            &seen);
        Q_EMIT plain.link(MainWindow::Link::PasswordChange)->clicked();
        QVERIFY(seen);
        QVERIFY(namesLocked);
    }

    void buttonsNotYetBuiltAreDisabled()
    {
        startAs(QStringLiteral("Rendszergazda"));
        MainWindow& main = m_fx->main();
        // Each listed action is disabled and carries the kNotYetAvailable tooltip, while Exit
        // stays usable.
        for (MainAction a : {MainAction::Receipt, MainAction::Payment, MainAction::Journal, MainAction::Closing,
                             MainAction::MasterData, MainAction::Settings, MainAction::Summary}) {
            QVERIFY(!main.button(a)->isEnabled());
            QCOMPARE(main.button(a)->toolTip(), kNotYetAvailable);
        }
        QVERIFY(main.button(MainAction::Exit)->isEnabled());
        QVERIFY(!main.link(MainWindow::Link::CompanyMaintenance)->isEnabled());
        // Their keys do nothing either.
        QTest::keyClick(&main, Qt::Key_K, Qt::AltModifier);
        QTest::keyClick(&main, Qt::Key_H, Qt::AltModifier);
        QVERIFY(m_fx->messages().messages().isEmpty());
        QVERIFY(main.isVisible());
    }

    void keysReachTheirOwnActionsAfterTheChecks()
    {
        QStringList opened;
        WindowCatalog catalog;
        // Stub actions record what was opened; the payment entry includes the register selected at
        // login.
        catalog.actions[MainAction::Payment] = [&](QWidget*, RuntimeContext& ctx) {
            opened << QStringLiteral("payment %1").arg(ctx.selectedRegisterId);
        };
        catalog.actions[MainAction::Journal] = [&](QWidget*, RuntimeContext&) { opened << QStringLiteral("journal"); };
        startAs(QStringLiteral("kata"), catalog);
        MainWindow& main = m_fx->main();
        const int reg = m_fx->ctx().selectedRegisterId;
        QVERIFY(reg > 0);
        QVERIFY(main.button(MainAction::Payment)->isEnabled());
        QVERIFY(!main.button(MainAction::Receipt)->isEnabled());

        QTest::keyClick(&main, Qt::Key_K, Qt::AltModifier);
        QTest::keyClick(&main, Qt::Key_H, Qt::AltModifier); // "&Kasszel" marks K but answers Alt+H
        QCOMPARE(opened, (QStringList{QStringLiteral("payment %1").arg(reg), QStringLiteral("journal")}));

        // A denied payment stops at its check; a denied register stops first, with its message.
        Database& sys = *m_fx->ctx().systemDb;
        const int company = m_fx->ctx().currentCompanyId;
        // Denying payment for kata leaves the list at two entries and shows only the general
        // refusal.
        sys.exec(QStringLiteral("insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) values (?, ?, ?)"),
                 {company, m_kata, QStringLiteral("KASSZEL_UJK")});
        QTest::keyClick(&main, Qt::Key_K, Qt::AltModifier);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(m_fx->messages().texts(), QStringList{permissionmessages::denied});
        // A denial row for the selected register blocks the journal key too, and its text shows
        // that the register check ran first.
        sys.exec(QStringLiteral("insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) values (?, ?, ?)"),
                 {company, m_kata, QStringLiteral("TILTOTT_PENZTARID|%1").arg(reg)});
        m_fx->messages().clear();
        QTest::keyClick(&main, Qt::Key_H, Qt::AltModifier);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(m_fx->messages().texts(), QStringList{permissionmessages::registerDenied});
        // After refreshing, the balance shows the no-permission text instead of an amount for the
        // denied register.
        main.refreshInfoPanel();
        QCOMPARE(main.balanceText(), QStringLiteral("Nincs jogosultsága"));
    }

    void exitAsksAndNoKeepsRunning()
    {
        startAs(QStringLiteral("Rendszergazda"));
        MainWindow& main = m_fx->main();
        // Answering No to the exit question keeps the window and both connections open.
        m_fx->messages().queueAnswer(MessageInterface::Answer::No);
        QTest::keyClick(&main, Qt::Key_Escape);
        QVERIFY(main.isVisible());
        QCOMPARE(m_fx->messages().texts(), QStringList{mainscreentexts::exitQuestion});
        QCOMPARE(m_fx->messages().messages().last().caption, QStringLiteral("Kilépés"));
        QVERIFY(m_fx->ctx().systemDb && m_fx->ctx().companyDb);

        // Yes closes the window and both connections, and stores the size as "WxH", e.g.
        // "1024x768", under AblakMeret/MainForm.
        m_fx->messages().queueAnswer(MessageInterface::Answer::Yes);
        main.button(MainAction::Exit)->click();
        QVERIFY(!main.isVisible());
        QVERIFY(!m_fx->ctx().systemDb && !m_fx->ctx().companyDb); // both connections closed
        QCOMPARE(m_fx->settings().ReadSetting(SettingScope::User, QStringLiteral("AblakMeret"),
                                              QStringLiteral("MainForm")),
                 QStringLiteral("%1x%2").arg(main.width()).arg(main.height()));
    }

    void longCompanyNameIsCutAndWholeInTheHint()
    {
        const QString name = QStringLiteral("Nagyon hosszu nevu kereskedelmi es szolgaltato korlatolt felelossegu "
                                            "tarsasag Budapest");
        // The update has no condition, so every company row gets the long name before the login.
        m_fx->ctx().systemDb->exec(QStringLiteral("update cegek set cegnev = ?"), {name});
        startAs(QStringLiteral("Rendszergazda"));
        MainWindow& main = m_fx->main();
        // processEvents lets the resize be handled before the caption is read. At 900 wide the
        // text is a prefix of the name ending in "...", and at 1900 the whole name fits.
        main.resize(900, 700);
        QApplication::processEvents();
        QCOMPARE(main.companyCaption()->toolTip(), name);
        QVERIFY(main.companyCaption()->text().endsWith(QStringLiteral("...")));
        QVERIFY(name.startsWith(main.companyCaption()->text().chopped(3)));
        main.resize(1900, 700);
        QApplication::processEvents();
        QCOMPARE(main.companyCaption()->text(), name);
    }

    void aboutWindowChangesTheDataSourceOnlyForTheAdministrator()
    {
        startAs(QStringLiteral("kata"));
        {
            // A non-administrator's attempt to edit is refused with the adminOnly message and
            // editing stays off.
            AboutWindow about(m_fx->ctx(), {});
            about.startEditing();
            QVERIFY(!about.editing());
            QCOMPARE(m_fx->messages().lastText(), datasourcetexts::adminOnly);
        }
        startAs(QStringLiteral("Rendszergazda"));
        AboutWindow about(m_fx->ctx(), {});
        // The queued Yes answers the question asked when the administrator starts editing.
        m_fx->messages().queueAnswer(MessageInterface::Answer::Yes);
        about.startEditing();
        QVERIFY(about.editing());
        QVERIFY(about.dataSourceEditor()->text().isEmpty()); // the embedded engine has no server
        about.dataSourceEditor()->setText(QStringLiteral("szerver01"));
        // Saving asks for a restart, and the stored value is the typed server name followed by a
        // fixed suffix.
        about.saveDataSource();
        QCOMPARE(about.result(), int(AboutWindow::RestartRequired));
        QCOMPARE(m_fx->settings().read(settingkeys::dataSource), QStringLiteral("szerver01\\KALVERIONT"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
