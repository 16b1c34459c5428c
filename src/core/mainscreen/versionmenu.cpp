/*
 * Builds and carries out the menu of the version link. VersionMenuEntries always starts with the
 * "check now" item, then adds one toggle for the update check and one for remote notices, each
 * captioned by what the current setting would switch to. ApplyVersionMenuItem writes the chosen
 * option through the settings store and then shows an info message about its effect. CheckNow
 * changes nothing here.
 */
#include "versionmenu.h"

#include "settings/settingkeys.h"

namespace kasszel {

QList<VersionMenuEntry> VersionMenuEntries(const SettingsStore& settings)
{
    QList<VersionMenuEntry> out{
        {VersionMenuItem::CheckNow, QStringLiteral("Új verzió keresése az Interneten")}};
    // Only exactly "0" counts as off. Any other value, including an empty one, offers the "off"
    // item.
    if (settings.read(settingkeys::updateCheck) == QLatin1String("0")) {
        out.append(
            {VersionMenuItem::UpdatesOn, QStringLiteral("Frissítések automatikus keresésének bekapcsolása")});
    } else {
        out.append({VersionMenuItem::UpdatesOff,
                    QStringLiteral("Frissítések automatikus keresésének kikapcsolása")});
    }
    // The same rule as above, applied to the remote-notice option.
    if (settings.read(versionmenukeys::remoteNotices) == QLatin1String("0")) {
        out.append({VersionMenuItem::NoticesOn, QStringLiteral("Távoli rendszerüzenetek engedélyezése")});
    } else {
        out.append({VersionMenuItem::NoticesOff, QStringLiteral("Távoli rendszerüzenetek letiltása")});
    }
    return out;
}

void ApplyVersionMenuItem(VersionMenuItem item, SettingsStore& settings, MessageInterface& messages)
{
    // Each case writes the option first and only then shows its message, so the setting is stored
    // even if the message is dismissed.
    switch (item) {
    case VersionMenuItem::CheckNow:
        return;
    case VersionMenuItem::UpdatesOn:
        settings.writeFlag(settingkeys::updateCheck, true);
        messages.showInfo(
            QStringLiteral("Frissítések automatikus keresése bekapcsolva!\rA program induláskor "
                           "ellenőrizni fogja, hogy biztosan a legfrissebb verzióval dolgozik-e."));
        return;
    case VersionMenuItem::UpdatesOff:
        settings.writeFlag(settingkeys::updateCheck, false);
        messages.showInfo(QStringLiteral("Frissítések automatikus keresése kikapcsolva!\rA program frissen "
                                         "tartásához rendszeresen látogasson el honlapunkra!"));
        return;
    case VersionMenuItem::NoticesOn:
        settings.writeFlag(versionmenukeys::remoteNotices, true);
        messages.showInfo(
            QStringLiteral("Távoli rendszerüzenetek engedélyezve!\rA program induláskor ellenőrizni "
                           "fogja, hogy van-e fontos rendszerüzenet (pl. jogszabályváltozás) az Ön "
                           "által használt verzióra vonatkozóan."));
        return;
    case VersionMenuItem::NoticesOff:
        settings.writeFlag(versionmenukeys::remoteNotices, false);
        messages.showInfo(
            QStringLiteral("Távoli rendszerüzenetek letiltva!\rFIGYELEM! A funkció letiltása miatt "
                           "nem tudjuk majd értesíteni, ha fontos jogszabályváltozás történne az Ön "
                           "által használt verzióban!"));
        return;
    }
}

} // namespace kasszel
