#pragma once

#include "common/messages.h"
#include "db/database.h"
#include "settings/settingkeys.h"

#include <QString>

namespace kasszel {

// The value stored under `key` (a NULL value reads as empty), or the default when there is no
// such row. Keys compare case-insensitively. Errors throw DbError.
QString ReadCompanySetting(Database& db, const QString& key, const QString& defaultValue = QString());
// A company option of the table (settings/settingkeys.h).
inline QString ReadCompanySetting(Database& db, const SettingKey& k)
{
    Q_ASSERT(k.scope == SettingScope::Company);
    return ReadCompanySetting(db, k.key, k.defaultValue);
}

// Stores the value under `key`, replacing an earlier one. On failure warns
// "A beállítást (<key>) nem sikerült elmenteni!" and returns false.
bool WriteCompanySetting(Database& db, MessageInterface& messages, const QString& key, const QString& value);
inline bool WriteCompanySetting(Database& db, MessageInterface& messages, const SettingKey& k,
                                const QString& value)
{
    Q_ASSERT(k.scope == SettingScope::Company);
    return WriteCompanySetting(db, messages, k.key, value);
}

} // namespace kasszel
