#pragma once

#include "database.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct sqlite3_stmt;

namespace kasszel {

// A forward-only read of a statement's rows with typed access to the columns, for lists of
// many thousand rows. On SQLite the values come straight from the engine's statement, without
// a QVariant per value; on PostgreSQL through QSqlQuery. Bound values and errors as in
// Database::exec (DbError). The cursor must not outlive its connection.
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
    // Dates are stored as ISO text on SQLite.
    QDate date(int column) const;
    // The first character of a text column, or def when NULL or empty.
    char letter(int column, char def = 0) const;

  private:
    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QSqlQuery m_query;
};

} // namespace kasszel
