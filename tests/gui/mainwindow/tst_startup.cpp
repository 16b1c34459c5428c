/*
 * Runs the program's start-up through DesktopFixture under several machine states: a fresh
 * machine, two users, a user denied every company, and two companies. The tests build a state with
 * startFresh and direct database inserts, then call newRun and start to run start-up again over
 * the same databases. Each WhenModal handler is registered before start(), so it can drive the
 * login window that start() opens. The assertions come after start() returns and read its result
 * from the fixture's context, settings, messages and main window.
 */
#include "desktopfixture.h"
#include "gui/users/loginwindow.h"
#include "startup/startupsequence.h"
#include "users/login.h"
#include "users/passwordhash.h"

#include "gui/common/linklabel.h"
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace kasszel;

namespace {
// Adds a user straight into the system database with a hashed password and returns the new row's
// id. An empty QString password is hashed in the same way.
int addUser(Database& systemDb, const QString& login, const QString& fullName, const QString& password)
{
    return int(systemDb.insertReturningId(
        QStringLiteral("insert into felhasznalok (loginname, password, fullname) values (?, ?, ?)"),
        {login, HashPassword(password), fullName}));
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void freshMachineCreatesTheFirstCompanyAndShowsItsRegister()
    {
        test::DesktopFixture fx;
        QVERIFY(fx.startFresh());
        QVERIFY2(fx.messages().messages().isEmpty(), qPrintable(fx.messages().texts().join('|')));
        // With only one user, start-up logs that user in without showing the login window.
        QCOMPARE(fx.ui().loginWindowsShown(), 0); // the only user logs in without asking
        QCOMPARE(fx.ctx().currentFullName, QStringLiteral("Rendszergazda"));
        QCOMPARE(fx.ctx().currentCompanyName, QStringLiteral("Proba Kft."));
        QCOMPARE(fx.main().registerChooser()->currentText(), QStringLiteral("Főpénztár"));
        QCOMPARE(fx.main().balanceText(), QStringLiteral("0 Ft"));
        QCOMPARE(fx.main().companyCaption()->toolTip(), QStringLiteral("Proba Kft."));
        QVERIFY(fx.main().firstUseNoticeShown());
    }

    void twoUsersGetTheLoginWindow()
    {
        test::DesktopFixture fx;
        QVERIFY(fx.startFresh());
        addUser(*fx.ctx().systemDb, QStringLiteral("kata"), QStringLiteral("Kiss Kata"),
                QStringLiteral("titok"));
        // newRun makes the next start() go through start-up again, now with two users on record.
        fx.newRun();

        QString proposed;
        QStringList afterWrong;
        bool stayedOpen = false;
        bool seen = false;
        test::WhenModal<LoginWindow>(
            [&](LoginWindow* w) {
                proposed = w->nameBox()->text();
                w->nameBox()->clear();
                QTest::keyClicks(w->nameBox(), QStringLiteral("KATA"));
                QTest::keyClicks(w->passwordBox(), QStringLiteral("rossz"));
                // F10 in the password box submits the wrong password. The window must stay open,
                // with focus back on the name box, so a second try can follow.
                QTest::keyClick(w->passwordBox(), Qt::Key_F10);
                afterWrong = fx.messages().texts();
                stayedOpen = w->isVisible() && w->nameBox()->hasFocus();
                w->passwordBox()->clear();
                QTest::keyClicks(w->passwordBox(), QStringLiteral("titok"));
                w->okButton()->click();
            },
            &seen);
        QVERIFY(fx.start());
        QVERIFY(seen);
        QCOMPARE(fx.ui().loginWindowsShown(), 1);
        QCOMPARE(proposed, QStringLiteral("Rendszergazda"));
        QCOMPARE(afterWrong, QStringList{loginmessages::refused});
        QVERIFY(stayedOpen);
        QCOMPARE(fx.ctx().currentFullName, QStringLiteral("Kiss Kata"));
        QCOMPARE(fx.settings().read(loginkeys::lastUser), QStringLiteral("KATA"));
        QCOMPARE(fx.main().companyCaption()->toolTip(), QStringLiteral("Proba Kft. (Kiss Kata)"));

        // Cancelling the login ends start-up.
        fx.newRun();
        test::WhenModal<LoginWindow>(
            [](LoginWindow* w) { QTest::keyClick(w->passwordBox(), Qt::Key_Escape); });
        // Escape closes the login window, and start() then reports failure.
        QVERIFY(!fx.start());
    }

    void userDeniedEveryCompanyCannotStart()
    {
        test::DesktopFixture fx;
        QVERIFY(fx.startFresh());
        Database& sys = *fx.ctx().systemDb;
        const int kata = addUser(sys, QStringLiteral("kata"), QStringLiteral("Kiss Kata"), QString());
        // CEG_BELEPES is denied for the only company, so kata can log in but has no company she
        // may enter.
        sys.exec(QStringLiteral("insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) "
                                "values (?, ?, 'CEG_BELEPES')"),
                 {fx.ctx().currentCompanyId, kata});
        fx.newRun();
        // Messages from the earlier start are cleared, so only this run's messages are compared.
        fx.messages().clear();
        test::WhenModal<LoginWindow>([](LoginWindow* w) {
            w->nameBox()->clear();
            QTest::keyClicks(w->nameBox(), QStringLiteral("kata"));
            w->okButton()->click();
        });
        QVERIFY(!fx.start());
        QCOMPARE(fx.messages().texts(), QStringList{startupmessages::noCompanyAllowed});
        // A company id of zero shows that no company was entered.
        QCOMPARE(fx.ctx().currentCompanyId, 0);
    }

    void severalCompaniesOfferTheChoice()
    {
        test::DesktopFixture fx;
        QVERIFY(fx.startFresh(QStringLiteral("Alfa Kft.")));
        fx.ctx().systemDb->exec(QStringLiteral("insert into cegek (cegnev, adatbazis) values (?, ?)"),
                                {QStringLiteral("Beta Bt."), QStringLiteral("kv_kasszel_BetaBt")});
        fx.newRun();
        QStringList listed;
        QString firstWarning;
        test::WhenModal<LoginWindow>([&](LoginWindow* w) {
            for (int i = 0; i < w->companyList()->count(); ++i) {
                listed << w->companyList()->item(i)->text();
            }
            // The selection is cleared so that OK is pressed with nothing chosen. This produces
            // the warning while the window stays open for the real choice.
            w->companyList()->clearSelection();
            w->okButton()->click(); // nothing chosen yet
            firstWarning = fx.messages().lastText();
            w->companyList()->setCurrentRow(1);
            QTest::keyClick(w->companyList(), Qt::Key_F10);
        });
        QVERIFY(fx.start());
        QCOMPARE(listed, (QStringList{"Alfa Kft.", "Beta Bt."}));
        QCOMPARE(firstWarning, QStringLiteral("Kérem, válasszon ki egy céget!"));
        // The second company's database is created on entry, with its register.
        QCOMPARE(fx.ctx().currentCompanyName, QStringLiteral("Beta Bt."));
        QCOMPARE(fx.main().registerChooser()->currentText(), QStringLiteral("Főpénztár"));
        QVERIFY(fx.main().link(MainWindow::Link::CompanyChoice)->isVisibleTo(&fx.main()));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
