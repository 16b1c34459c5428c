#pragma once

#include "pgconnection.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>

namespace kasszel {

class Database;

// COPY, the server's fastest way to hand out and take in a table's rows, which the Qt driver
// does not speak. The table and column names are the program's own plain identifiers. While
// a copy runs the connection must not be used otherwise.

// One field of a row read by PgCopyOut, without COPY's escapes.
struct CopyField {
    const char* data = nullptr;
    int size = 0;
    bool null = false;
};

// The rows of "copy TABLE (COLUMNS) to stdout", one at a time, with their fields unescaped.
// A field points into the row as it came from the
// server, so reading a million rows copies no bytes but the few escaped fields. The
// connection must not be used otherwise until the reader is done (destroyed or next()
// returned false).
class PgCopyOut {
  public:
    // The connection comes from PgConnection, taken on the thread that owns the Database.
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

// Rows appended with "copy TABLE (COLUMNS) from stdin": one round trip for all of them and no
// statement text for the server to parse, inside the caller's transaction. The connection is
// free again after finish() or destruction.
class PgCopyIn {
  public:
    // Throws DbError.
    PgCopyIn(Database& db, const QString& table, const QStringList& columns);
    // Without finish() the copy is abandoned with an error, so none of its rows is stored.
    ~PgCopyIn();
    PgCopyIn(const PgCopyIn&) = delete;
    PgCopyIn& operator=(const PgCopyIn&) = delete;

    // The next field of the current row as the text PostgreSQL reads for it; a null view is
    // NULL. endRow() ends the row. Throws DbError.
    void addField(QByteArrayView text);
    // A field known to hold none of COPY's special characters (a number written by the
    // caller): added as it is, without looking for them.
    void addPlainField(QByteArrayView text);
    void endRow();
    // A whole row at once.
    void addRow(std::initializer_list<QByteArrayView> fields);
    // Sends what is left and ends the copy; returns the rows the server stored. Throws DbError
    // when the server refused them.
    qint64 finish();

  private:
    void startField();
    void flush();
    qint64 end(const char* error);

    pg_conn* m_conn;
    // A plain byte string: appending a short field to it is a few instructions.
    std::string m_buffer;
    bool m_rowStarted = false;
    bool m_open = true;
};

} // namespace kasszel
