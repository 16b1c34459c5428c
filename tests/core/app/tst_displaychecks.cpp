/*
 * Tests RunDisplayChecks, which looks at the screen size in pixels, the pixel density and the date
 * format. It may warn about a low resolution or large fonts, or ask about an unusual date format,
 * and each check is switched off by its own setting. Every case uses a new settings store in a
 * temporary folder and a new ScriptedMessages log, so the number of messages shown equals the
 * number of warnings.
 */
#include "app/displaychecks.h"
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
        // At 192 ppi the usable width is halved: 1920 becomes 960 and 2048 becomes 1024, and both
        // are warned about large fonts, while 3840 gives 1920 and passes. The low-resolution
        // warning goes by raw pixels; 1280×599 is warned for its height alone.
        QTest::addRow("full HD at 100 percent") << QSize(1920, 1080) << 96.0 << false << false;
        QTest::addRow("small screen") << QSize(1000, 700) << 96.0 << true << false;
        QTest::addRow("too low") << QSize(1280, 599) << 96.0 << true << false;
        QTest::addRow("full HD at 200 percent leaves 960 wide") << QSize(1920, 1080) << 192.0 << false << true;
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
        // This date format raises no question, so only the screen warnings are counted.
        RunDisplayChecks({pixels, ppi, QStringLiteral("yyyy. MM. dd.")}, settings, messages);
        QCOMPARE(messages.texts().contains(displaytexts::lowResolution), lowWarned);
        QCOMPARE(messages.texts().contains(displaytexts::largeFonts), fontsWarned);
        QCOMPARE(messages.messages().size(), int(lowWarned) + int(fontsWarned));

        // Each warning has its own option.
        settings.write(settingkeys::checkResolution, QStringLiteral("0"));
        settings.write(settingkeys::checkDpi, QStringLiteral("0"));
        messages.clear();
        RunDisplayChecks({pixels, ppi, QStringLiteral("yyyy. MM. dd.")}, settings, messages);
        QVERIFY(messages.messages().isEmpty());
    }

    void dateFormatQuestionAndItsOption()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.path());
        ScriptedMessages messages;
        const DisplayFacts us{QSize(1920, 1080), 96, QStringLiteral("M/d/yy")};
        // The question asks whether to show it again at the next start. Yes stores 1 in the
        // option, No stores 0, and after that the next run asks nothing.
        messages.queueAnswer(MessageInterface::Answer::Yes);
        RunDisplayChecks(us, settings, messages);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages()[0].caption, QStringLiteral("Figyelem"));
        // Two carriage returns separate the explanation from the closing question.
        QVERIFY(messages.lastText().startsWith(QStringLiteral("A Windows jelenlegi dátumformátuma (M/d/yy) eltér")));
        QVERIFY(messages.lastText().endsWith(
            QStringLiteral("\r\rSzeretné, hogy ez az üzenet a program következő indulásakor is megjelenjen?")));
        QCOMPARE(settings.read(settingkeys::checkDateFormat), QStringLiteral("1"));

        messages.queueAnswer(MessageInterface::Answer::No);
        RunDisplayChecks(us, settings, messages);
        QCOMPARE(settings.read(settingkeys::checkDateFormat), QStringLiteral("0"));
        messages.clear();
        RunDisplayChecks(us, settings, messages);
        QVERIFY(messages.messages().isEmpty());
        // CompactDateFormat removes the spaces: "yyyy. MM. dd." becomes "yyyy.MM.dd.".
        QCOMPARE(CompactDateFormat(QStringLiteral("yyyy. MM. dd.")), QStringLiteral("yyyy.MM.dd."));
    }
};

QTEST_GUILESS_MAIN(TestDisplayChecks)
#include "tst_displaychecks.moc"
