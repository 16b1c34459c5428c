/*
 * Reaches the libpq connection beneath a Qt PostgreSQL connection and turns libpq's last error
 * into a DbError, for code that calls libpq directly.
 */
#include "pgconnection.h"

#include "database.h"

#include <QSqlDriver>
#include <libpq-fe.h>

namespace kasszel {

pg_conn* PgConnection(Database& db)
{
    const QVariant v = db.handle().driver()->handle();
    // Either spelling of the type name is accepted.
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0)) {
        throw DbError(QStringLiteral("A kiszolgáló kapcsolata nem érhető el a másoláshoz."));
    }
    // The variant holds the pointer itself; data() points at it.
    return *static_cast<PGconn* const*>(v.data());
}

void ThrowPgError(pg_conn* conn)
{
    const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    throw DbError(QStringLiteral("Adatbázis hiba: ") + text, text);
}

} // namespace kasszel
