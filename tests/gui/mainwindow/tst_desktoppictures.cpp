// Pictures of the start-up and main windows on a fresh machine with its first company, written
// to pictures/ beside the test programs.
#include "../picturefolder.h"
#include "companies/companychoice.h"
#include "desktopfixture.h"
#include "gui/common/palette.h"
#include "gui/companies/companyeditwindow.h"
#include "gui/mainwindow/aboutwindow.h"
#include "gui/mainwindow/splashwindow.h"
#include "gui/users/accounteditwindow.h"
#include "gui/users/loginwindow.h"
#include "gui/users/userlistwindow.h"
#include "testsupport.h"
#include "users/login.h"

#include <QApplication>

using namespace kasszel;

// Unlike the other tests, one fixture serves all the test functions: it is built with the test
// object, and initTestCase starts it once, so every picture shows the same company.
class TestDesktopPictures : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The application look is applied before any window is drawn, and the long accented company
    // name shows how the windows fit a name of that length.
    void initTestCase()
    {
        ApplyApplicationLook(*qApp);
        QVERIFY(m_pictures.make());
        QVERIFY(m_fx.startFresh(
            QStringLiteral("Példa Kereskedelmi és Szolgáltató Korlátolt Felelősségű Társaság")));
    }

    void splash()
    {
        SplashWindow splash;
        splash.setStatus(QStringLiteral("Adatbázis ellenőrzése..."));
        QVERIFY(m_pictures.save(splash, QStringLiteral("splash")));
    }

    void loginWindow()
    {
        // The same LoginWindow class is pictured twice: once over the login form, and once over
        // the company choice, which is opened first so it has its list.
        LoginForm form(m_fx.ctx(), m_fx.messages());
        LoginWindow login(m_fx.ctx(), form);
        QVERIFY(m_pictures.save(login, QStringLiteral("login")));

        CompanyChoice choice(m_fx.ctx(), m_fx.messages());
        choice.open();
        LoginWindow companies(m_fx.ctx(), choice);
        QVERIFY(m_pictures.save(companies, QStringLiteral("login-company")));
    }

    void mainWindow()
    {
        m_fx.main().resize(1000, 560);
        QVERIFY(m_pictures.save(m_fx.main(), QStringLiteral("main")));
    }

    void accountWindow()
    {
        AccountEditWindow account(m_fx.ctx());
        // This loads the account with ID 1; if the load fails, no picture is taken.
        QVERIFY(account.load(1));
        QVERIFY(m_pictures.save(account, QStringLiteral("account")));
    }

    void userList()
    {
        UserListWindow list(m_fx.ctx());
        QVERIFY(m_pictures.save(list, QStringLiteral("userlist")));
        list.reject();
    }

    void aboutWindow()
    {
        AboutWindow about(m_fx.ctx(), QStringList());
        QVERIFY(m_pictures.save(about, QStringLiteral("about")));
    }

    void companyEditWindow()
    {
        DataSourceCompanyDatabases databases(m_fx.ctx());
        CompanyEditor editor(m_fx.ctx(), m_fx.messages(), databases);
        // Loading ID 0 gives the form saved as "company-new".
        QVERIFY(editor.load(0));
        CompanyEditWindow window(m_fx.ctx(), editor);
        QVERIFY(m_pictures.save(window, QStringLiteral("company-new")));
    }

  private:
    // Members are built in declaration order, so the locale and the picture folder exist before
    // the fixture starts the program, and the fixture is destroyed first.
    test::HungarianLocale m_locale;
    test::PictureFolder m_pictures;
    test::DesktopFixture m_fx;
};

QTEST_MAIN(TestDesktopPictures)
#include "tst_desktoppictures.moc"
