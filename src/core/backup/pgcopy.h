#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct pg_conn;

namespace kasszel {

class Database;

// The libpq connection under a PostgreSQL connection of the database layer, for COPY, which
// the Qt driver does not speak. Throws DbError when there is none.
pg_conn* PgConnection(Database& db);
// The connection's last error as a DbError.
[[noreturn]] void ThrowPgError(pg_conn* conn);

// The rows of "copy (SELECT) to stdout", one at a time, with their fields unescaped: the
// server's fastest way to hand out a table. The connection must not be used otherwise until
// the reader is done (destroyed or next() returned false).
class PgCopyOut {
  public:
    PgCopyOut(Database& db, const QString& select);
    ~PgCopyOut();
    PgCopyOut(const PgCopyOut&) = delete;
    PgCopyOut& operator=(const PgCopyOut&) = delete;

    bool next();
    bool isNull(int field) const { return m_nulls.at(field); }
    // Valid until the next row.
    const QByteArray& field(int field) const { return m_fields.at(field); }

  private:
    void finish();

    pg_conn* m_conn;
    bool m_done = false;
    QList<QByteArray> m_fields;
    QList<bool> m_nulls;
};

} // namespace kasszel
