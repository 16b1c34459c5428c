#pragma once

#include "settings/settingsstore.h"

// Machine-wide connection values of the root of the store, beside "SQLUSER" and "Adatforrás"
// (settings/settingkeys.h). Passwords are read here and handed to the driver only: they are
// never shown, logged or put into a message.
namespace kasszel::connectionkeys {

// The PostgreSQL password. Its default is one of the two built-in passwords below, chosen by
// "OLDSQLPASS"; an existing empty value means an empty password.
inline const QString kSqlPasswordKey = QStringLiteral("SQLPASS");
// "1": the server was found to take the legacy built-in password; "0": the current one
// worked; empty: not probed yet on this computer.
inline const SettingKey oldSqlPassword{SettingScope::Machine, {}, QStringLiteral("OLDSQLPASS"), {}};
// The built-in passwords tried while none has been established; a site may set its own.
inline const SettingKey builtInPassword{
    SettingScope::Machine, {}, QStringLiteral("SQLPASS alapértelmezés"), QStringLiteral("Kv-Kasszel#2024")};
inline const SettingKey legacyPassword{
    SettingScope::Machine, {}, QStringLiteral("SQLPASS régi alapértelmezés"), QStringLiteral("kasszel")};
// The folder of the embedded engine's database files; empty: the user's application data
// folder.
inline const SettingKey dataFolder{SettingScope::Machine, {}, QStringLiteral("Adatmappa"), {}};

} // namespace kasszel::connectionkeys
