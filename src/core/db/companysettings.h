#pragma once

#include "common/messages.h"
#include "db/database.h"

#include <QString>

namespace kasszel {

// A per-company option in the table BEALLITASOK of the company database, with its default.
struct CompanySettingKey {
    QString key;
    QString defaultValue;
};

namespace companysettingkeys {
inline const CompanySettingKey firstUseNotice{QStringLiteral("Elso indulas figyelmeztetes"),
                                              QStringLiteral("1")};
inline const CompanySettingKey mouseWheelRoutingCheck{QStringLiteral("MOUSEWHEELROUTINGCHECK"),
                                                      QStringLiteral("1")};
// Foreign-currency vouchers carry an exchange rate ("1") or none ("0").
inline const CompanySettingKey recordRates{QStringLiteral("Árfolyamok rögzítése"), QStringLiteral("1")};
// Which typed texts of a saved voucher go into the master tables: "NEV", "JOGCIM", "SZOVEG".
inline const CompanySettingKey autoMasterData{QStringLiteral("Automata törzsfelvitel"),
                                              QStringLiteral("NEV;JOGCIM;SZOVEG;")};
} // namespace companysettingkeys

// The value stored under `key` (a NULL value reads as empty), or the default when there is no
// such row. Keys compare case-insensitively. Errors throw DbError.
QString ReadCompanySetting(Database& db, const QString& key, const QString& defaultValue = QString());
inline QString ReadCompanySetting(Database& db, const CompanySettingKey& k)
{
    return ReadCompanySetting(db, k.key, k.defaultValue);
}

// Stores the value under `key`, replacing an earlier one. On failure warns
// "A beállítást (<key>) nem sikerült elmenteni!" and returns false.
bool WriteCompanySetting(Database& db, MessageInterface& messages, const QString& key, const QString& value);
inline bool WriteCompanySetting(Database& db, MessageInterface& messages, const CompanySettingKey& k,
                                const QString& value)
{
    return WriteCompanySetting(db, messages, k.key, value);
}

} // namespace kasszel
