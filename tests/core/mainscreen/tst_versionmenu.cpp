/*
 * Checks that the version menu's entries are built from the current settings and that applying an
 * item flips the matching setting and shows an info message. VersionMenuEntries is read again
 * after each change, so the captions follow the stored values of updateCheck and remoteNotices,
 * while ApplyVersionMenuItem writes "0" or "1" and reports through the message sink.
 */
#include "mainscreen/versionmenu.h"
#include "settings/settingkeys.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestVersionMenu : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void itemsFollowTheOptionsAndSwitchThem()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.path());
        ScriptedMessages messages;
        // Re-reads the entries on every call, so the captions always reflect the settings at that
        // moment.
        const auto captions = [&] {
            QStringList out;
            for (const VersionMenuEntry& e : VersionMenuEntries(settings)) {
                out << e.caption;
            }
            return out;
        };
        // With empty settings both options count as on, so their entries offer to turn them off.
        QCOMPARE(captions(), (QStringList{"Új verzió keresése az Interneten",
                                          "Frissítések automatikus keresésének kikapcsolása",
                                          "Távoli rendszerüzenetek letiltása"}));
        ApplyVersionMenuItem(VersionMenuItem::UpdatesOff, settings, messages);
        ApplyVersionMenuItem(VersionMenuItem::NoticesOff, settings, messages);
        // The off items store "0", which turns both captions into their turn-on forms.
        QCOMPARE(settings.read(settingkeys::updateCheck), QStringLiteral("0"));
        QCOMPARE(settings.read(versionmenukeys::remoteNotices), QStringLiteral("0"));
        QCOMPARE(captions(), (QStringList{"Új verzió keresése az Interneten",
                                          "Frissítések automatikus keresésének bekapcsolása",
                                          "Távoli rendszerüzenetek engedélyezése"}));
        // One message per applied item; the texts use \r as their line break.
        QCOMPARE(messages.messages().size(), 2);
        QCOMPARE(messages.messages()[0].kind, MessageInterface::Kind::Info);
        QVERIFY(messages.messages()[0].text.startsWith(
            QStringLiteral("Frissítések automatikus keresése kikapcsolva!\r")));
        QVERIFY(messages.messages()[1].text.startsWith(
            QStringLiteral("Távoli rendszerüzenetek letiltva!\rFIGYELEM!")));

        // The on items write "1" back, and the last message confirms that notices are enabled.
        ApplyVersionMenuItem(VersionMenuItem::UpdatesOn, settings, messages);
        ApplyVersionMenuItem(VersionMenuItem::NoticesOn, settings, messages);
        QCOMPARE(settings.read(settingkeys::updateCheck), QStringLiteral("1"));
        QCOMPARE(settings.read(versionmenukeys::remoteNotices), QStringLiteral("1"));
        QVERIFY(messages.lastText().startsWith(QStringLiteral("Távoli rendszerüzenetek engedélyezve!\r")));
    }
};

QTEST_GUILESS_MAIN(TestVersionMenu)
#include "tst_versionmenu.moc"
