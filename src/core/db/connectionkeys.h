#pragma once

#include "settings/settingkeys.h"

// Machine-wide connection values of the root of the store, beside "SQLUSER" and "Adatforrás"
// (settings/settingkeys.h). Passwords are read here and handed to the driver only: they are
// never shown, logged or put into a message.
namespace kasszel::connectionkeys {

// The PostgreSQL password. Its default is one of the built-in passwords, chosen by "OLDSQLPASS";
// an existing empty value means an empty password.
inline const QString& kSqlPasswordKey = settingkeys::sqlPassword.key;
using settingkeys::builtInPassword;
using settingkeys::dataFolder;
using settingkeys::legacyPassword;
using settingkeys::oldSqlPassword;

} // namespace kasszel::connectionkeys
