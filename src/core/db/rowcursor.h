#pragma once

#include "database.h"

#include <QByteArrayView>
#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace kasszel {

// A forward-only read of a statement's rows with typed access to the columns, for lists of
// many thousand rows. The values come straight from the engine's own result (SQLite's
// statement, PostgreSQL's row text) without a QVariant per value. Bound values and errors as
// in Database::exec (DbError). The cursor must not outlive its connection.
class RowCursor {
  public:
    // How the rows come from a PostgreSQL server (SQLite steps through them either way).
    // The driver's prepared statements make the server finish the whole result before it
    // sends the first row; Streamed binds the values at the protocol level instead, so a
    // reader that works on each row runs beside the server. The cursor then holds the
    // connection: a statement run through the Database meanwhile first reads its rows ahead.
    // Batched reads a long list through a server-side cursor a few thousand rows at a time:
    // one result per batch instead of one per row, and a list in an index's order comes from
    // the index rather than from a sort. Outside a
    // transaction the cursor opens a read-only one of its own for its rows; a statement run
    // through the Database meanwhile first reads the rest ahead and ends it.
    enum class Rows { Default, Streamed, Batched };

    RowCursor(Database& db, const QString& sql, const QVariantList& params = {}, Rows rows = Rows::Default);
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
    // An integer column's value as decimal digits ("-12"), a NULL as a null view: PostgreSQL's
    // row text as it came, otherwise written into `buffer`. Valid until the next row.
    QByteArrayView decimal(int column, char (&buffer)[24]) const;
    // Dates are stored as ISO text on SQLite.
    QDate date(int column) const;
    // The first character of a text column, or def when NULL or empty.
    char letter(int column, char def = 0) const;

  private:
    friend class Database;
    // Reads the rest of a streamed result into memory, so the connection is free for another
    // statement (called by the Database).
    void readAhead() noexcept;
    // The PostgreSQL column's type when its text is read here, or 0 for the driver's way.
    unsigned pgType(int column) const;
    bool startStream(const QString& sql, const QVariantList& params);
    bool startBatches(const QString& sql, const QVariantList& params);
    pg_result* takeStreamed();
    bool nextStreamed();
    bool nextBatched();
    // The next batch (or all the rows left), read into m_ahead; the cursor is closed after the
    // last one. A batch asked for ahead is taken first.
    void fetchBatch(bool rest);
    // Asks for the next batch without waiting, so the server reads it while the caller works
    // on the rows it has; receiveBatch takes it into m_ahead.
    void requestBatch();
    void receiveBatch();
    // Closes the cursor after a batch that came short (or failed): there are no more rows.
    void closeAfter(const pg_result* batch);
    // Closes the server's cursor (and the transaction it opened); true when that went well.
    bool closeServerCursor() noexcept;
    void endStream() noexcept;
    // The server's error in `r` (null: the connection's last error) as Database::exec gives it.
    DbError streamError(const pg_result* r, pg_conn* conn) const;

    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QSqlQuery m_query;
    // The driver's result of the current PostgreSQL row and the row's index in it.
    pg_result* m_pg = nullptr;
    int m_pgRow = 0;
    mutable QByteArray m_converted;
    // Streamed rows: the connection while the server still sends, the results read ahead
    // (the first one already in the constructor, so a failing statement throws there).
    pg_conn* m_conn = nullptr;
    QList<pg_result*> m_ahead;
    qsizetype m_aheadAt = 0;
    bool m_streamed = false;
    // Batched rows: the server's cursor while it is open, and whether its transaction is ours.
    bool m_batched = false;
    bool m_batchRequested = false;
    QByteArray m_cursorName;
    bool m_ownTransaction = false;
};

} // namespace kasszel
