#pragma once

#include "common/messages.h"
#include "settings/settingkeys.h"

#include <QList>
#include <QString>

namespace kasszel {

namespace versionmenukeys {
// Remote notices on the main window's start ("Rendszeruzenet" section).
using settingkeys::remoteNotices;
} // namespace versionmenukeys

// The menu of the main window's version link.
enum class VersionMenuItem { CheckNow, UpdatesOn, UpdatesOff, NoticesOn, NoticesOff };

struct VersionMenuEntry {
    VersionMenuItem item;
    QString caption;
};

// The items as the two options stand: the "on" item of an option that is off, else its "off".
QList<VersionMenuEntry> VersionMenuEntries(const SettingsStore& settings);

// Switches an option as the item says and tells the user what it means.
void ApplyVersionMenuItem(VersionMenuItem item, SettingsStore& settings, MessageInterface& messages);

} // namespace kasszel
