#include "rowcursor.h"

#include "pgconnection.h"
#include "sqlitefunctions.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <atomic>
#include <charconv>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace kasszel {

namespace {
DbError sqliteError(sqlite3* handle)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle));
    return DbError(QStringLiteral("Adatbázis hiba: ") + text, text,
                   QString::number(sqlite3_extended_errcode(handle)));
}

// NULL as the Qt drivers bind it: a null variant, a null text, an invalid date.
bool isNullValue(const QVariant& v)
{
    const int type = v.metaType().id();
    return v.isNull() || (type == QMetaType::QString && v.toString().isNull()) ||
           (type == QMetaType::QDate && !v.toDate().isValid());
}

// Binds as the Qt driver does, so a statement finds the same rows either way.
int bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (isNullValue(value)) {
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
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QDate: {
        const QString iso = value.toDate().toString(Qt::ISODate);
        return sqlite3_bind_text16(stmt, index, iso.utf16(), int(iso.size() * 2), SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

// PostgreSQL column types whose text is read here instead of through a QVariant.
constexpr unsigned kPgInt8 = 20, kPgInt2 = 21, kPgInt4 = 23, kPgText = 25, kPgFloat4 = 700, kPgFloat8 = 701,
                   kPgChar = 1042, kPgVarchar = 1043, kPgDate = 1082;

bool isPgText(unsigned type)
{
    return type == kPgText || type == kPgChar || type == kPgVarchar;
}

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
// The statement with its "?" placeholders numbered as PostgreSQL's ($1, $2, ...); quoted
// text and names are left as they are.
QByteArray numberedPlaceholders(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
            out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

// A bound value as the text PostgreSQL reads for it; nullopt for NULL. False when the value
// is of a kind left to the driver.
bool pgParamText(const QVariant& v, std::optional<std::string>& text)
{
    if (isNullValue(v)) {
        text.reset();
        return true;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        text = v.toBool() ? "true" : "false";
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        text = std::to_string(v.toLongLong());
        return true;
    case QMetaType::Double: {
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, v.toDouble()).ptr;
        text = std::string(digits, end);
        return true;
    }
    case QMetaType::QDate:
        text = v.toDate().toString(Qt::ISODate).toStdString();
        return true;
    case QMetaType::QString:
        text = v.toString().toStdString();
        return true;
    default:
        return false;
    }
}

// The bound values as PostgreSQL's parameter texts; false when one is of a kind left to the
// driver.
bool pgParamTexts(const QVariantList& params, std::vector<std::optional<std::string>>& texts)
{
    texts.resize(size_t(params.size()));
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (!pgParamText(params.at(i), texts[size_t(i)])) {
            return false;
        }
    }
    return true;
}

std::vector<const char*> pgParamValues(const std::vector<std::optional<std::string>>& texts)
{
    std::vector<const char*> values;
    for (const auto& t : texts) {
        values.push_back(t ? t->c_str() : nullptr);
    }
    return values;
}

// Rows per batch: few round trips, a result of a megabyte or two.
constexpr int kBatchRows = 4000;
std::atomic<unsigned> g_cursorNumber{0};
} // namespace

RowCursor::RowCursor(Database& db, const QString& sql, const QVariantList& params, Rows rows) : m_db(db)
{
    sqlite3* handle = db.isSqlite() ? SqliteHandle(db.handle()) : nullptr;
    if (!handle) {
        if (rows == Rows::Streamed && !db.isSqlite() && startStream(sql, params)) {
            return;
        }
        if (rows == Rows::Batched && !db.isSqlite() && startBatches(sql, params)) {
            return;
        }
        m_query = db.exec(sql, params);
        return;
    }
    if (sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * 2), &m_stmt, nullptr) != SQLITE_OK) {
        const DbError e = sqliteError(handle);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw e;
    }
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
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
    }
    if (m_streamed || m_batched) {
        endStream();
    }
}

DbError RowCursor::streamError(const pg_result* r, pg_conn* conn) const
{
    const char* message = r ? PQresultErrorMessage(r) : PQerrorMessage(conn);
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return m_db.statementError(QSqlError(QString(), QString::fromUtf8(message).trimmed(),
                                         QSqlError::StatementError,
                                         state ? QString::fromLatin1(state) : QString()));
}

bool RowCursor::startStream(const QString& sql, const QVariantList& params)
{
    std::vector<std::optional<std::string>> texts;
    if (!pgParamTexts(params, texts)) {
        return false;
    }
    pg_conn* conn = PgConnection(m_db); // reads any other streamed cursor's rows ahead
    if (PQtransactionStatus(conn) == PQTRANS_ACTIVE) {
        return false; // the driver still reads a result of its own
    }
    const std::vector<const char*> values = pgParamValues(texts);
    const QByteArray statement = numberedPlaceholders(sql);
    if (!PQsendQueryParams(conn, statement.constData(), int(values.size()), nullptr, values.data(), nullptr,
                           nullptr, 0)) {
        throw streamError(nullptr, conn);
    }
    m_streamed = true;
    m_conn = conn;
    m_db.m_stream = this;
    if (!PQsetSingleRowMode(conn)) {
        endStream(); // the rows would come as one result: the driver's way instead
        return false;
    }
    // The first result now: a statement the server refuses fails here, as through the driver.
    pg_result* first = PQgetResult(conn);
    m_ahead.append(first);
    if (!first || (PQresultStatus(first) != PGRES_SINGLE_TUPLE && PQresultStatus(first) != PGRES_TUPLES_OK)) {
        const DbError e = streamError(first, conn);
        endStream();
        throw e;
    }
    return true;
}

bool RowCursor::startBatches(const QString& sql, const QVariantList& params)
{
    std::vector<std::optional<std::string>> texts;
    if (!pgParamTexts(params, texts)) {
        return false;
    }
    pg_conn* conn = PgConnection(m_db); // reads any other cursor's rows ahead
    const PGTransactionStatusType status = PQtransactionStatus(conn);
    if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS) {
        return false; // the driver still reads a result of its own, or the transaction failed
    }
    m_ownTransaction = status == PQTRANS_IDLE;
    // The server judges an index by how its first column follows the table's order: a
    // register's rows, mixed day by day with the other registers', look scattered to it though
    // they lie in date order, so it would read the date index of every register and sort. An
    // order that an index gives is read from the index: sorting is the planner's last resort
    // for this statement (a caller's transaction gets its settings back after it). The penalty
    // of a sort it cannot avoid lifts the plan's cost over the compiler's thresholds, and
    // compiling took 0.1-0.3 s for a query of a few rows: the statement runs uncompiled.
    QByteArray restore;
    if (!m_ownTransaction) {
        PGresult* current = PQexec(conn, "select current_setting('enable_sort'),"
                                         "current_setting('enable_incremental_sort'),current_setting('jit')");
        if (PQresultStatus(current) == PGRES_TUPLES_OK && PQntuples(current) == 1) {
            restore = QByteArray("set local enable_sort=") + PQgetvalue(current, 0, 0) +
                      ";set local enable_incremental_sort=" + PQgetvalue(current, 0, 1) +
                      ";set local jit=" + PQgetvalue(current, 0, 2);
        }
        PQclear(current);
    }
    const QByteArray settings =
        "set local enable_sort=off;set local enable_incremental_sort=off;set local jit=off";
    PGresult* begun = PQexec(conn, (m_ownTransaction ? "begin read only;" + settings : settings).constData());
    const bool begunOk = PQresultStatus(begun) == PGRES_COMMAND_OK;
    PQclear(begun);
    if (!begunOk) {
        throw streamError(nullptr, conn);
    }
    m_cursorName = "kasszel_rows_" + QByteArray::number(++g_cursorNumber);
    const std::vector<const char*> values = pgParamValues(texts);
    const QByteArray statement =
        "declare " + m_cursorName + " no scroll cursor for " + numberedPlaceholders(sql);
    PGresult* declared = PQexecParams(conn, statement.constData(), int(values.size()), nullptr, values.data(),
                                      nullptr, nullptr, 0);
    if (!restore.isEmpty() && PQresultStatus(declared) == PGRES_COMMAND_OK) {
        PQclear(PQexec(conn, restore.constData()));
    }
    if (PQresultStatus(declared) != PGRES_COMMAND_OK) {
        const DbError e = streamError(declared, conn);
        PQclear(declared);
        if (m_ownTransaction) {
            PQclear(PQexec(conn, "rollback"));
        }
        throw e;
    }
    PQclear(declared);
    m_batched = true;
    m_conn = conn;
    m_db.m_stream = this;
    // The first batch now: a statement the server refuses at its first rows fails here.
    fetchBatch(false);
    pg_result* first = m_ahead.value(0);
    if (!first || PQresultStatus(first) != PGRES_TUPLES_OK) {
        const DbError e = streamError(first, conn);
        endStream();
        throw e;
    }
    return true;
}

void RowCursor::fetchBatch(bool rest)
{
    const QByteArray sql =
        "fetch " + (rest ? QByteArray("all") : QByteArray::number(kBatchRows)) + " from " + m_cursorName;
    pg_result* r = PQexec(m_conn, sql.constData());
    if (r) {
        m_ahead.append(r);
    }
    // A short batch is the last one: the cursor goes at once, without another round trip.
    if (rest || !r || PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) < kBatchRows) {
        closeServerCursor();
    }
}

bool RowCursor::closeServerCursor() noexcept
{
    if (!m_conn) {
        return true;
    }
    pg_conn* conn = m_conn;
    m_conn = nullptr;
    m_db.m_stream = nullptr;
    const bool failed = PQtransactionStatus(conn) == PQTRANS_INERROR;
    if (failed && !m_ownTransaction) {
        return false; // the caller's transaction, which the caller rolls back
    }
    const QByteArray sql =
        m_ownTransaction ? QByteArray(failed ? "rollback" : "commit") : "close " + m_cursorName;
    PGresult* r = PQexec(conn, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok && !failed;
}

void RowCursor::readAhead() noexcept
{
    if (m_batched) {
        if (m_conn) {
            fetchBatch(true);
        }
        return;
    }
    while (m_conn) {
        pg_result* r = PQgetResult(m_conn);
        m_ahead.append(r);
        if (!r) {
            m_conn = nullptr;
            m_db.m_stream = nullptr;
        }
    }
}

pg_result* RowCursor::takeStreamed()
{
    if (m_aheadAt < m_ahead.size()) {
        pg_result* r = m_ahead.at(m_aheadAt);
        m_ahead[m_aheadAt++] = nullptr;
        if (m_aheadAt == m_ahead.size()) {
            m_ahead.clear();
            m_aheadAt = 0;
        }
        return r;
    }
    pg_result* r = m_conn ? PQgetResult(m_conn) : nullptr;
    if (!r && m_conn) {
        m_conn = nullptr;
        m_db.m_stream = nullptr;
    }
    return r;
}

bool RowCursor::nextStreamed()
{
    if (m_pg) {
        PQclear(m_pg);
        m_pg = nullptr;
    }
    pg_result* r = takeStreamed();
    if (r && PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
        m_pg = r;
        m_pgRow = 0;
        return true;
    }
    // The end of the rows, or an error the server sent instead of the rest.
    const bool failed = r && PQresultStatus(r) != PGRES_TUPLES_OK;
    std::optional<DbError> error;
    if (failed) {
        error = streamError(r, m_conn);
    }
    if (r) {
        PQclear(r);
    }
    endStream();
    if (error) {
        throw *error;
    }
    return false;
}

bool RowCursor::nextBatched()
{
    if (m_pg && ++m_pgRow < PQntuples(m_pg)) {
        return true;
    }
    if (m_pg) {
        PQclear(m_pg);
        m_pg = nullptr;
    }
    for (;;) {
        if (m_aheadAt == m_ahead.size() && m_conn) {
            fetchBatch(false);
        }
        if (m_aheadAt == m_ahead.size()) {
            endStream();
            return false;
        }
        pg_result* r = m_ahead.at(m_aheadAt);
        m_ahead[m_aheadAt++] = nullptr;
        if (m_aheadAt == m_ahead.size()) {
            m_ahead.clear();
            m_aheadAt = 0;
        }
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const DbError e = streamError(r, nullptr);
            PQclear(r);
            endStream();
            throw e;
        }
        if (PQntuples(r) > 0) {
            m_pg = r;
            m_pgRow = 0;
            return true;
        }
        PQclear(r);
    }
}

void RowCursor::endStream() noexcept
{
    if (m_pg) {
        PQclear(m_pg);
        m_pg = nullptr;
    }
    if (m_batched) {
        closeServerCursor(); // the rest of a cursor's rows need not be read
    }
    // Rows not wanted are still read to the end: cancelling would fail the transaction.
    readAhead();
    for (pg_result* r : std::as_const(m_ahead)) {
        if (r) {
            PQclear(r);
        }
    }
    m_ahead.clear();
    m_aheadAt = 0;
    m_streamed = false;
    m_batched = false;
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
        m_pg = nullptr;
        if (!m_query.next()) {
            return false;
        }
        // The PostgreSQL driver hands out its result; a forward-only query is read one row
        // per result, otherwise the row is the query's position in the whole result.
        const QVariant h = m_query.result()->handle();
        if (h.isValid() &&
            (qstrcmp(h.typeName(), "PGresult*") == 0 || qstrcmp(h.typeName(), "pg_result*") == 0)) {
            m_pg = *static_cast<pg_result* const*>(h.constData());
            m_pgRow = m_pg && PQresultStatus(m_pg) == PGRES_SINGLE_TUPLE ? 0 : m_query.at();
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
    if (rc != SQLITE_DONE) {
        throw sqliteError(sqlite3_db_handle(m_stmt));
    }
    return false;
}

unsigned RowCursor::pgType(int column) const
{
    return m_pg ? unsigned(PQftype(m_pg, column)) : 0;
}

int RowCursor::columnCount() const
{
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
    const void* p = sqlite3_column_text16(m_stmt, column);
    if (!p) {
        return QString();
    }
    return QString::fromUtf16(static_cast<const char16_t*>(p), sqlite3_column_bytes16(m_stmt, column) / 2);
}

QByteArrayView RowCursor::utf8(int column) const
{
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
        m_converted = m_query.value(column).toString().toUtf8();
        return m_converted;
    }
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
    return iso.isValid() ? iso : QDate::fromString(QString::fromUtf8(p, n), Qt::ISODate);
}

char RowCursor::letter(int column, char def) const
{
    if (isPgText(pgType(column))) {
        const char* p = PQgetisnull(m_pg, m_pgRow, column) ? nullptr : PQgetvalue(m_pg, m_pgRow, column);
        return p && p[0] ? p[0] : def;
    }
    if (!m_stmt) {
        const QString t = m_query.value(column).toString();
        return t.isEmpty() ? def : char(t.at(0).toLatin1());
    }
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_text(m_stmt, column));
    return p && p[0] ? char(p[0]) : def;
}

} // namespace kasszel
