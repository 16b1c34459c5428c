// Pictures of the settings window: its main page and each category page, written to pictures/
// beside the test programs for looking at them.
#include "../picturefolder.h"
#include "companycontext.h"
#include "gui/common/palette.h"
#include "gui/settings/settingswindow.h"
#include "settingspages/settingspages.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>

using namespace kasszel;

class TestSettingsPictures : public QObject {
    Q_OBJECT
  private:
    // A member, so the Hungarian locale holds for the whole run, data functions included.
    test::HungarianLocale m_locale;
    test::PictureFolder m_pictures;
    // Created in initTestCase after the look and folder are ready, then shared by every test
    // function.
    std::unique_ptr<test::CompanyContext> m_company;

  private Q_SLOTS:
    void initTestCase()
    {
        // Applied before any window is built, so every picture gets the same look.
        ApplyApplicationLook(*qApp);
        QVERIFY(m_pictures.make());
        m_company = std::make_unique<test::CompanyContext>(DbEngine::Sqlite,
                                                           QStringLiteral("Minta Kereskedelmi Kft."));
    }

    void mainPage()
    {
        SettingsWindow w(m_company->ctx());
        QVERIFY(m_pictures.save(w, QStringLiteral("beallitasok")));
    }

    void categoryPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        for (const SettingsPageInfo& info : SettingsPages()) {
            // For a help topic "beallitasok_kezeles.htm", the part before the first dot is
            // "beallitasok_kezeles", giving the row and file name "beallitasok-kezeles".
            const QString name =
                info.helpTopic.section(QLatin1Char('.'), 0, 0).replace(QLatin1Char('_'), QLatin1Char('-'));
            QTest::addRow("%s", qPrintable(name)) << int(info.page) << name;
        }
    }
    void categoryPages()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        SettingsWindow w(m_company->ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.openPage(OptionPage(page)));
        QVERIFY(m_pictures.save(w, name));
        // Closes the window before the next data row builds a new one.
        w.reject();
    }
};

QTEST_MAIN(TestSettingsPictures)
#include "tst_settingspictures.moc"
