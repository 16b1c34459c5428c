#pragma once

struct pg_conn;

namespace kasszel {

class Database;

// The libpq connection under a PostgreSQL connection of the database layer, for what the Qt
// driver does not speak (COPY, rows streamed as the server produces them). Throws DbError
// when there is none.
pg_conn* PgConnection(Database& db);
// The connection's last error as a DbError.
[[noreturn]] void ThrowPgError(pg_conn* conn);

} // namespace kasszel
