#pragma once

#include <QString>
#include <QStringList>

struct pg_conn;

namespace kasszel {

class Database;

// The libpq connection under a PostgreSQL connection of the database layer, for what the Qt
// driver does not speak (COPY, rows streamed as the server produces them). Throws DbError
// when there is none.
pg_conn* PgConnection(Database& db);
// The connection's last error as a DbError.
[[noreturn]] void ThrowPgError(pg_conn* conn);

// Starts "copy TABLE (COLUMNS) to stdout" (out) or "... from stdin" on the connection. The table
// and column names are the program's own plain identifiers. Throws DbError when refused.
enum class PgCopyDirection { Out, In };
void StartPgCopy(pg_conn* conn, const QString& table, const QStringList& columns, PgCopyDirection direction);

} // namespace kasszel
