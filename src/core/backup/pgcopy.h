#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "db/pgconnection.h"

namespace kasszel {

// One field of a row read by PgCopyOut, without COPY's escapes.
struct CopyField {
    const char* data = nullptr;
    int size = 0;
    bool null = false;
};

// The rows of "copy TABLE (COLUMNS) to stdout", one at a time, with their fields unescaped:
// the server's fastest way to hand out a table. A field points into the row as it came from the
// server, so reading a million rows copies no bytes but the few escaped fields. The
// connection must not be used otherwise until the reader is done (destroyed or next()
// returned false).
class PgCopyOut {
  public:
    // The table and column names are the program's own, checked plain identifiers. The
    // connection comes from PgConnection, taken on the thread that owns the Database.
    PgCopyOut(pg_conn* conn, const QString& table, const QStringList& columns);
    ~PgCopyOut();
    PgCopyOut(const PgCopyOut&) = delete;
    PgCopyOut& operator=(const PgCopyOut&) = delete;

    bool next();
    int fieldCount() const { return m_count; }
    // Valid until the next row.
    const CopyField& field(int field) const { return m_fields.at(field); }

  private:
    void releaseLine();
    void finish();

    pg_conn* m_conn;
    bool m_done = false;
    char* m_line = nullptr;
    int m_count = 0;
    QList<CopyField> m_fields;
    QList<QByteArray> m_unescaped; // per field, used only when the field has escapes
};

} // namespace kasszel
