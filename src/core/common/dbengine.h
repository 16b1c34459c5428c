#pragma once

#include <QString>

namespace kasszel {

// Which database engine a connection speaks. Kept apart from the database layer so that the
// helpers that write engine-specific SQL text need not see a connection.
enum class DbEngine { Sqlite, Postgres };

// A column folded to lower case for LIKE. PostgreSQL refuses LIKE on the case-insensitive
// collation of names, so the column is lowered under a deterministic ICU collation.
inline QString LowerForLike(DbEngine engine, const QString& column)
{
    return engine == DbEngine::Sqlite ? QStringLiteral("lower(%1)").arg(column)
                                      : QStringLiteral("lower(%1 collate \"und-x-icu\")").arg(column);
}

} // namespace kasszel
