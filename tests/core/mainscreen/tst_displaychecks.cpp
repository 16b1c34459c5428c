/*
 * Checks RunDisplayChecks, which warns about a screen that is too small and about scaling that
 * leaves too little room, each warning switched by its own setting. Each row gives the pixel size
 * and pixels per inch, where 96 ppi is 100 percent scaling, and states which of the two warnings
 * is expected.
 */
#include "mainscreen/displaychecks.h"
#include "settings/settingkeys.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestDisplayChecks : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void warningsByScreen_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("ppi");
        QTest::addColumn<bool>("lowWarned");
        QTest::addColumn<bool>("fontsWarned");
        QTest::addRow("full HD at 100 percent") << QSize(1920, 1080) << 96.0 << false << false;
        QTest::addRow("small screen") << QSize(1000, 700) << 96.0 << true << false;
        QTest::addRow("too low") << QSize(1280, 599) << 96.0 << true << false;
        // At 200 percent, 1920 pixels leave 960 logical pixels across and 2048 leave 1024, and
        // both are warned; 3840 leaves 1920 and passes.
        QTest::addRow("full HD at 200 percent leaves 960 wide")
            << QSize(1920, 1080) << 192.0 << false << true;
        QTest::addRow("4K at 200 percent fits") << QSize(3840, 2160) << 192.0 << false << false;
        QTest::addRow("exactly 2048 wide at 200 percent") << QSize(2048, 1400) << 192.0 << false << true;
    }
    void warningsByScreen()
    {
        QFETCH(QSize, pixels);
        QFETCH(double, ppi);
        QFETCH(bool, lowWarned);
        QFETCH(bool, fontsWarned);
        QTemporaryDir dir;
        SettingsStore settings(dir.path());
        ScriptedMessages messages;
        RunDisplayChecks({pixels, ppi}, settings, messages);
        QCOMPARE(messages.texts().contains(displaytexts::lowResolution), lowWarned);
        QCOMPARE(messages.texts().contains(displaytexts::largeScaling), fontsWarned);
        // No message may appear besides the expected warnings.
        QCOMPARE(messages.messages().size(), int(lowWarned) + int(fontsWarned));

        // Each warning has its own option.
        settings.write(settingkeys::checkResolution, QStringLiteral("0"));
        settings.write(settingkeys::checkDpi, QStringLiteral("0"));
        messages.clear();
        // With both options set to 0, the same screen yields no message.
        RunDisplayChecks({pixels, ppi}, settings, messages);
        QVERIFY(messages.messages().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDisplayChecks)
#include "tst_displaychecks.moc"
