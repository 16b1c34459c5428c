#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <initializer_list>

struct pg_conn;

namespace kasszel {

class Database;

// Rows appended to a PostgreSQL table with "copy TABLE (COLUMNS) from stdin": one round trip
// for all of them and no statement text for the server to parse, inside the caller's
// transaction. The connection must not be used otherwise until finish() or destruction.
class PgCopyIn {
  public:
    // The table and column names are the program's own plain identifiers. Throws DbError.
    PgCopyIn(Database& db, const QString& table, const QStringList& columns);
    // Without finish() the copy is abandoned with an error, so none of its rows is stored.
    ~PgCopyIn();
    PgCopyIn(const PgCopyIn&) = delete;
    PgCopyIn& operator=(const PgCopyIn&) = delete;

    // One row, its fields in the columns' order as the text PostgreSQL reads for them; a null
    // view is NULL. Throws DbError.
    void addRow(std::initializer_list<QByteArrayView> fields);
    // Sends what is left and ends the copy. Throws DbError when the server refused the rows.
    void finish();

  private:
    void flush();
    void end(const char* error);

    pg_conn* m_conn;
    QByteArray m_buffer;
    bool m_open = true;
};

} // namespace kasszel
