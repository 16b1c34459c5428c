#include "rowcursor.h"

#include "boundnull.h"
#include "pgconnection.h"

#include <QSqlError>
#include <atomic>
#include <charconv>
#include <libpq-fe.h>
#include <optional>
#include <string>
#include <vector>

// The row cursor's own reads from a PostgreSQL server: streamed rows and batches through a
// server-side cursor (the SQLite side and the typed access to the values are in rowcursor.cpp).
namespace kasszel {

namespace {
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
    if (IsBoundNull(v)) {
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
    if (m_conn) {
        requestBatch();
    }
    return true;
}

void RowCursor::fetchBatch(bool rest)
{
    if (m_batchRequested) {
        receiveBatch();
        if (!rest || !m_conn) {
            return;
        }
    }
    const QByteArray sql =
        "fetch " + (rest ? QByteArray("all") : QByteArray::number(kBatchRows)) + " from " + m_cursorName;
    pg_result* r = PQexec(m_conn, sql.constData());
    if (r) {
        m_ahead.append(r);
    }
    if (rest) {
        closeServerCursor();
    } else {
        closeAfter(r);
    }
}

void RowCursor::requestBatch()
{
    const QByteArray sql = "fetch " + QByteArray::number(kBatchRows) + " from " + m_cursorName;
    // When the request cannot be sent, the next batch is asked for the plain way, which reports
    // the connection's trouble.
    m_batchRequested = PQsendQuery(m_conn, sql.constData()) == 1;
}

void RowCursor::receiveBatch()
{
    m_batchRequested = false;
    pg_result* r = PQgetResult(m_conn);
    while (pg_result* more = PQgetResult(m_conn)) {
        PQclear(more);
    }
    if (r) {
        m_ahead.append(r);
    }
    closeAfter(r);
}

void RowCursor::closeAfter(const pg_result* batch)
{
    // A short batch is the last one: the cursor goes at once, without another round trip.
    if (!batch || PQresultStatus(batch) != PGRES_TUPLES_OK || PQntuples(batch) < kBatchRows) {
        closeServerCursor();
    }
}

bool RowCursor::closeServerCursor() noexcept
{
    if (!m_conn) {
        return true;
    }
    pg_conn* conn = m_conn;
    if (m_batchRequested) {
        m_batchRequested = false; // rows no longer wanted
        while (pg_result* r = PQgetResult(conn)) {
            PQclear(r);
        }
    }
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
            // The batch after it is read by the server while these rows are worked on.
            if (m_conn) {
                requestBatch();
            }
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

} // namespace kasszel
