/*
 * Reads a statement's rows forward and hands out typed column values through one of three sources.
 * On SQLite it prepares and binds a native statement and steps it directly. On other engines it
 * first tries startStream or startBatches when asked, and otherwise runs the statement through
 * Database::exec into m_query. For a m_query row, next() tries to take the PostgreSQL driver's own
 * result into m_pg and m_pgRow. Every getter checks these first (through pgType), then the SQLite
 * statement, then the QVariant values. next() must return true before any column is read.
 */
#include "rowcursor.h"

#include "boundnull.h"
#include "pgconnection.h"
#include "sqlitefunctions.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <charconv>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace kasszel {

namespace {
// The DbError carries the display text with a prefix, the bare engine message, and the extended
// result code written as a decimal string.
DbError sqliteError(sqlite3* handle)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle));
    return DbError(QStringLiteral("Adatbázis hiba: ") + text, text,
                   QString::number(sqlite3_extended_errcode(handle)));
}

// Binds as the Qt driver does, so a statement finds the same rows either way.
int bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    // A bound-null marker becomes SQL NULL before any type is looked at.
    if (IsBoundNull(value)) {
        return sqlite3_bind_null(stmt, index);
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::Long:
        // Bool and all listed integer types bind as 64-bit integers, so true binds as 1; ULongLong
        // is not listed and binds as text through the default case.
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QDate: {
        const QString iso = value.toDate().toString(Qt::ISODate);
        // Dates bind as "YYYY-MM-DD" text, the form date() parses back; the length is in bytes
        // (two per UTF-16 unit), and SQLITE_TRANSIENT makes SQLite copy the temporary string.
        return sqlite3_bind_text16(stmt, index, iso.utf16(), int(iso.size() * 2), SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        // Any other type binds as its toString() text, copied for the same reason.
        return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

// PostgreSQL column types whose text is read here instead of through a QVariant.
constexpr unsigned kPgInt8 = 20, kPgInt2 = 21, kPgInt4 = 23, kPgText = 25, kPgFloat4 = 700, kPgFloat8 = 701,
                   kPgChar = 1042, kPgVarchar = 1043, kPgDate = 1082;

// Only these three types let text() and letter() read the row text directly.
bool isPgText(unsigned type)
{
    return type == kPgText || type == kPgChar || type == kPgVarchar;
}

// Parses exactly n ASCII digits, e.g. "2024" gives 2024 and "20a4" gives -1; comparing with u'0'
// works for both char and char16_t text.
template <class Char> int digits(const Char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < u'0' || p[i] > u'9') {
            return -1;
        }
        v = v * 10 + int(p[i] - u'0');
    }
    return v;
}

// "YYYY-MM-DD" at the start of the text, or a null date.
template <class Char> QDate isoDate(const Char* p, int n)
{
    // Only the length and the two dash positions are checked, so text after the tenth character is
    // ignored; an impossible date such as "2023-02-30" yields an invalid QDate, which callers
    // treat like a failed parse.
    if (n >= 10 && p[4] == '-' && p[7] == '-') {
        const int y = digits(p, 4);
        const int m = digits(p + 5, 2);
        const int d = digits(p + 8, 2);
        if (y >= 0 && m >= 0 && d >= 0) {
            return QDate(y, m, d);
        }
    }
    return QDate();
}
} // namespace

RowCursor::RowCursor(Database& db, const QString& sql, const QVariantList& params, Rows rows) : m_db(db)
{
    // The handle is null for every non-SQLite engine, and also when SqliteHandle gives none; both
    // take the Qt path.
    sqlite3* handle = db.isSqlite() ? SqliteHandle(db.handle()) : nullptr;
    if (!handle) {
        // A start that returns false falls through to Database::exec, so Default and a refused
        // Streamed or Batched start all end with m_query.
        if (rows == Rows::Streamed && !db.isSqlite() && startStream(sql, params)) {
            return;
        }
        if (rows == Rows::Batched && !db.isSqlite() && startBatches(sql, params)) {
            return;
        }
        m_query = db.exec(sql, params);
        return;
    }
    // Only the first statement in sql is prepared, since the tail pointer is not asked for.
    if (sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * 2), &m_stmt, nullptr) != SQLITE_OK) {
        const DbError e = sqliteError(handle);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        // The constructor throws, so the destructor will not run; this finalize is the statement's
        // only release.
        throw e;
    }
    // Values go to placeholders 1, 2, … in order; more values than placeholders makes bind fail
    // and throw.
    for (int i = 0; i < params.size(); ++i) {
        if (bind(m_stmt, i + 1, params.at(i)) != SQLITE_OK) {
            const DbError e = sqliteError(handle);
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw e;
        }
    }
}

RowCursor::~RowCursor()
{
    // A streamed or batched read is ended after the statement is released; m_query releases
    // itself.
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
    }
    if (m_streamed || m_batched) {
        endStream();
    }
}

bool RowCursor::next()
{
    if (m_streamed) {
        return nextStreamed();
    }
    if (m_batched) {
        return nextBatched();
    }
    if (!m_stmt) {
        // Cleared first so a row without a driver result never reads the previous row's result.
        m_pg = nullptr;
        if (!m_query.next()) {
            return false;
        }
        // The PostgreSQL driver hands out its result; a forward-only query is read one row
        // per result, otherwise the row is the query's position in the whole result.
        const QVariant h = m_query.result()->handle();
        // The handle's type is matched by name, in either of two spellings.
        if (h.isValid() &&
            (qstrcmp(h.typeName(), "PGresult*") == 0 || qstrcmp(h.typeName(), "pg_result*") == 0)) {
            m_pg = *static_cast<pg_result* const*>(h.constData());
            // In single-row mode each result holds just row 0; otherwise the row index is the
            // query's position in the full result.
            m_pgRow = m_pg && PQresultStatus(m_pg) == PGRES_SINGLE_TUPLE ? 0 : m_query.at();
            // An index outside the result drops m_pg, so the getters fall back to the QVariant
            // values.
            if (m_pg && (m_pgRow < 0 || m_pgRow >= PQntuples(m_pg))) {
                m_pg = nullptr;
            }
        }
        return true;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    // SQLITE_DONE ends the rows; any other code is an error and throws.
    if (rc != SQLITE_DONE) {
        throw sqliteError(sqlite3_db_handle(m_stmt));
    }
    return false;
}

unsigned RowCursor::pgType(int column) const
{
    // 0 matches none of the type constants, so every getter then takes the non-PostgreSQL path.
    return m_pg ? unsigned(PQftype(m_pg, column)) : 0;
}

int RowCursor::columnCount() const
{
    // Before the first row of a streamed or batched read m_pg is still null, so the count comes
    // from the first result read ahead.
    if ((m_streamed || m_batched) && !m_pg && m_aheadAt < m_ahead.size() && m_ahead.at(m_aheadAt)) {
        return PQnfields(m_ahead.at(m_aheadAt)); // before the first row
    }
    if (m_pg) {
        // The driver's record() builds its field descriptions anew on every call.
        return PQnfields(m_pg);
    }
    return m_stmt ? sqlite3_column_count(m_stmt) : m_query.record().count();
}

bool RowCursor::isNull(int column) const
{
    if (m_pg) {
        return PQgetisnull(m_pg, m_pgRow, column) != 0;
    }
    return m_stmt ? sqlite3_column_type(m_stmt, column) == SQLITE_NULL : m_query.isNull(column);
}

qint64 RowCursor::int64(int column) const
{
    const unsigned type = pgType(column);
    // Integer columns are parsed straight from the row text; a NULL's text is empty, from_chars
    // then fails and the value stays 0.
    if (type == kPgInt8 || type == kPgInt4 || type == kPgInt2) {
        const char* p = PQgetvalue(m_pg, m_pgRow, column);
        qint64 v = 0;
        std::from_chars(p, p + PQgetlength(m_pg, m_pgRow, column), v);
        return v;
    }
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : m_query.value(column).toLongLong();
}

QByteArrayView RowCursor::decimal(int column, char (&buffer)[24]) const
{
    const unsigned type = pgType(column);
    if (type == kPgInt8 || type == kPgInt4 || type == kPgInt2) {
        // The server writes integers in their shortest decimal form, as std::to_chars does.
        if (PQgetisnull(m_pg, m_pgRow, column)) {
            return QByteArrayView();
        }
        return QByteArrayView(PQgetvalue(m_pg, m_pgRow, column), PQgetlength(m_pg, m_pgRow, column));
    }
    // On the other paths the digits are written into buffer; 24 bytes hold the longest qint64,
    // "-9223372036854775808" (20 characters).
    qint64 value = 0;
    if (m_stmt) {
        // One call into the engine for the column, not one to test for NULL and one to read.
        sqlite3_value* v = sqlite3_column_value(m_stmt, column);
        if (sqlite3_value_type(v) == SQLITE_NULL) {
            return QByteArrayView();
        }
        value = sqlite3_value_int64(v);
    } else {
        if (isNull(column)) {
            return QByteArrayView();
        }
        value = int64(column);
    }
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QByteArrayView(buffer, end - buffer);
}

double RowCursor::real(int column) const
{
    const unsigned type = pgType(column);
    // NULLs and text that from_chars cannot parse fall through to the driver's value.
    if ((type == kPgFloat8 || type == kPgFloat4) && !PQgetisnull(m_pg, m_pgRow, column)) {
        const char* p = PQgetvalue(m_pg, m_pgRow, column);
        double v = 0;
        if (std::from_chars(p, p + PQgetlength(m_pg, m_pgRow, column), v).ec == std::errc()) {
            return v;
        }
    }
    return m_stmt ? sqlite3_column_double(m_stmt, column) : m_query.value(column).toDouble();
}

QString RowCursor::text(int column) const
{
    if (isPgText(pgType(column))) {
        if (PQgetisnull(m_pg, m_pgRow, column)) {
            return QString();
        }
        return QString::fromUtf8(PQgetvalue(m_pg, m_pgRow, column), PQgetlength(m_pg, m_pgRow, column));
    }
    if (!m_stmt) {
        return m_query.value(column).toString();
    }
    // A NULL gives a null pointer and so a null QString; the byte count is halved to get char16_t
    // units. Asking SQLite for UTF-16 can convert the column, which is why utf8() and text() must
    // not both be used on one column.
    const void* p = sqlite3_column_text16(m_stmt, column);
    if (!p) {
        return QString();
    }
    return QString::fromUtf16(static_cast<const char16_t*>(p), sqlite3_column_bytes16(m_stmt, column) / 2);
}

QByteArrayView RowCursor::utf8(int column) const
{
    // Every PostgreSQL column type is returned as its raw row text, not only text types.
    if (m_pg) {
        if (PQgetisnull(m_pg, m_pgRow, column)) {
            return QByteArrayView();
        }
        return QByteArrayView(PQgetvalue(m_pg, m_pgRow, column), PQgetlength(m_pg, m_pgRow, column));
    }
    if (!m_stmt) {
        // Without the driver's result the text is converted once and kept for the caller.
        if (m_query.isNull(column)) {
            return QByteArrayView();
        }
        // m_converted is overwritten on each such call, so an earlier view from this path is no
        // longer valid after the next utf8() call.
        m_converted = m_query.value(column).toString().toUtf8();
        return m_converted;
    }
    // The value is fetched once; its text pointer stays valid until the next step or a conversion
    // of the same column.
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!p) {
        return QByteArrayView();
    }
    return QByteArrayView(p, sqlite3_value_bytes(v));
}

QDate RowCursor::date(int column) const
{
    if (pgType(column) == kPgDate) {
        if (PQgetisnull(m_pg, m_pgRow, column)) {
            return QDate();
        }
        // A text the fast parser rejects falls through to the driver's own date conversion.
        const QDate iso = isoDate(PQgetvalue(m_pg, m_pgRow, column), PQgetlength(m_pg, m_pgRow, column));
        if (iso.isValid()) {
            return iso;
        }
    }
    if (!m_stmt) {
        return m_query.value(column).toDate();
    }
    // The stored UTF-8 text, read without the engine converting it.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!p) {
        return QDate();
    }
    const int n = sqlite3_column_bytes(m_stmt, column);
    const QDate iso = isoDate(p, n);
    // Text that isoDate rejects is given to QDate::fromString as a last attempt.
    return iso.isValid() ? iso : QDate::fromString(QString::fromUtf8(p, n), Qt::ISODate);
}

char RowCursor::letter(int column, char def) const
{
    if (isPgText(pgType(column))) {
        const char* p = PQgetisnull(m_pg, m_pgRow, column) ? nullptr : PQgetvalue(m_pg, m_pgRow, column);
        // Only the first byte is taken, so a multi-byte UTF-8 character yields its lead byte.
        return p && p[0] ? p[0] : def;
    }
    if (!m_stmt) {
        const QString t = m_query.value(column).toString();
        // toLatin1() gives 0 for a first character outside Latin-1.
        return t.isEmpty() ? def : char(t.at(0).toLatin1());
    }
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_text(m_stmt, column));
    return p && p[0] ? char(p[0]) : def;
}

} // namespace kasszel
