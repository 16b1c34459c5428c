/*
 * Reads every name of a partner, title or text table, ordered by megnevezes, for the lookup
 * fields.
 */
#include "masternames.h"

#include "db/database.h"

#include <QSqlQuery>

namespace kasszel {

QStringList MasterNames(Database& db, MasterNameTable table)
{
    QString sql;
    switch (table) {
    case MasterNameTable::Partners:
        sql = QStringLiteral("select megnevezes from ugyfel order by megnevezes");
        break;
    case MasterNameTable::Titles:
        sql = QStringLiteral("select megnevezes from jogcim order by megnevezes");
        break;
    case MasterNameTable::Texts:
        sql = QStringLiteral("select megnevezes from szovegtorzs order by megnevezes");
        break;
    }
    QStringList names;
    try {
        QSqlQuery q = db.exec(sql);
        while (q.next()) {
            names << q.value(0).toString();
        }
    } catch (const DbError&) {
        // Names read before the error are dropped too, so the caller gets either every name or
        // none.
        names.clear();
    }
    return names;
}

} // namespace kasszel
