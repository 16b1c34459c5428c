#pragma once

#include "database.h"

#include <QByteArrayView>
#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct sqlite3_stmt;
struct pg_result;

namespace kasszel {

// A forward-only read of a statement's rows with typed access to the columns, for lists of
// many thousand rows. The values come straight from the engine's own result (SQLite's
// statement, PostgreSQL's row text) without a QVariant per value. Bound values and errors as
// in Database::exec (DbError). The cursor must not outlive its connection.
class RowCursor {
  public:
    RowCursor(Database& db, const QString& sql, const QVariantList& params = {});
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    bool next();
    int columnCount() const;
    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    // A NULL gives a null QString.
    QString text(int column) const;
    // The text as UTF-8 bytes, valid until the next row; a NULL gives a null view. For one
    // column of a row use either this or text(), not both.
    QByteArrayView utf8(int column) const;
    // Dates are stored as ISO text on SQLite.
    QDate date(int column) const;
    // The first character of a text column, or def when NULL or empty.
    char letter(int column, char def = 0) const;

  private:
    // The PostgreSQL column's type when its text is read here, or 0 for the driver's way.
    unsigned pgType(int column) const;

    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QSqlQuery m_query;
    // The driver's result of the current PostgreSQL row and the row's index in it.
    pg_result* m_pg = nullptr;
    int m_pgRow = 0;
    mutable QByteArray m_converted;
};

} // namespace kasszel
