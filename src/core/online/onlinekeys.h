#pragma once

#include "settings/settingsstore.h"

#include <QString>

// The online services' options are in settings/settingkeys.h; the key made from a remote
// notice's ID is built here, beside its user.
namespace kasszel::onlinekeys {

// "1": the user asked not to see the remote notice with this ID again.
SettingKey noticeRead(const QString& noticeId);

} // namespace kasszel::onlinekeys
