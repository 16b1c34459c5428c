/*
 * Reads and upserts rows of the BEALLITASOK key and value table. A read lets DbError propagate to
 * the caller, while a write catches it and turns it into a warning plus false.
 */
#include "companysettings.h"

#include <QSqlQuery>

namespace kasszel {

QString ReadCompanySetting(Database& db, const QString& key, const QString& defaultValue)
{
    QSqlQuery q = db.exec(QStringLiteral("select ERTEK from BEALLITASOK where CIM = ?"), {key});
    if (!q.next()) {
        return defaultValue;
    }
    // Only a missing row falls back to the default; a row whose ERTEK is NULL yields an empty
    // string.
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

bool WriteCompanySetting(Database& db, MessageInterface& messages, const QString& key, const QString& value)
{
    try {
        // CIM is the primary key, so this single upsert either adds the row or overwrites ERTEK of
        // the existing one.
        db.exec(QStringLiteral("insert into BEALLITASOK (CIM, ERTEK) values (?, ?) "
                               "on conflict (CIM) do update set ERTEK = excluded.ERTEK"),
                {key, value});
        return true;
    } catch (const DbError&) {
        messages.showWarning(QStringLiteral("A beállítást (%1) nem sikerült elmenteni!").arg(key));
        return false;
    }
}

} // namespace kasszel
