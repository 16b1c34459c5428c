/*
 * Runs PostgreSQL's COPY in text form on a raw libpq connection. startCopy sends the statement and
 * checks that the server entered copy mode. PgCopyOut reads one line per next() and splits it on
 * tabs into CopyField views into libpq's line, unescaping only the fields that hold a backslash.
 * PgCopyIn escapes fields into a byte buffer, sends it in chunks of about a megabyte, and end()
 * closes the copy and reads every result. Both destructors drain or abort an unfinished copy, so
 * the connection leaves copy mode.
 */
#include "pgcopy.h"

#include "database.h"

#include <libpq-fe.h>

namespace kasszel {

namespace {
// 1 << 20 is 1,048,576 bytes; the buffer is sent once a finished row brings it to at least that
// size.
constexpr size_t kFlushBytes = 1 << 20;

void startCopy(pg_conn* conn, const QString& table, const QStringList& columns, bool out)
{
    const QString sql = QStringLiteral("copy %1 (%2) %3")
                            .arg(table, columns.join(QStringLiteral(", ")),
                                 out ? QStringLiteral("to stdout") : QStringLiteral("from stdin"));
    PGresult* start = PQexec(conn, sql.toUtf8().constData());
    // Reading expects COPY_OUT and writing expects COPY_IN; any other status, such as an unknown
    // column, throws the connection's error.
    const bool started = PQresultStatus(start) == (out ? PGRES_COPY_OUT : PGRES_COPY_IN);
    PQclear(start);
    if (!started) {
        ThrowPgError(conn);
    }
}

// COPY's text form of one field: backslash, tab and line breaks escaped. Most fields have
// none of them, so the runs between are appended whole.
void appendEscaped(std::string& out, QByteArrayView field)
{
    const char* p = field.data();
    const char* const end = p + field.size();
    const char* run = p;
    for (; p != end; ++p) {
        const char* escaped = nullptr;
        switch (*p) {
        case '\\':
            escaped = "\\\\";
            break;
        case '\t':
            escaped = "\\t";
            break;
        case '\n':
            escaped = "\\n";
            break;
        case '\r':
            escaped = "\\r";
            break;
        default:
            continue;
        }
        // For example, the field a<TAB>b appends "a", then backslash-t, and the final "b" is
        // appended after the loop.
        out.append(run, size_t(p - run));
        out.append(escaped, 2);
        run = p + 1;
    }
    out.append(run, size_t(end - run));
}

// One field of COPY's text form without its escapes.
void unescape(const char* p, qsizetype n, QByteArray& out)
{
    out.resize(0);
    for (qsizetype i = 0; i < n; ++i) {
        // A backslash in the last position has nothing after it and is kept as it is.
        if (p[i] != '\\' || i + 1 == n) {
            out += p[i];
            continue;
        }
        const char c = p[++i];
        switch (c) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'v':
            out += '\v';
            break;
        // A doubled backslash gives one backslash; any other escaped character is kept as it is.
        default:
            out += c;
        }
    }
}
} // namespace

PgCopyOut::PgCopyOut(pg_conn* conn, const QString& table, const QStringList& columns) : m_conn(conn)
{
    startCopy(m_conn, table, columns, true);
}

PgCopyOut::~PgCopyOut()
{
    releaseLine();
    if (!m_done) {
        // Read to the end, so the connection is usable again.
        char* line = nullptr;
        // Mode 0 blocks until a row arrives; a positive length is a row, and -1 or -2 ends the
        // loop.
        while (PQgetCopyData(m_conn, &line, 0) > 0) {
            PQfreemem(line);
        }
        try {
            finish();
        } catch (const DbError&) {
            // Already failing: the error that stopped the reading is the one to report.
        }
    }
}

void PgCopyOut::releaseLine()
{
    if (m_line) {
        PQfreemem(m_line);
        m_line = nullptr;
    }
}

void PgCopyOut::finish()
{
    m_done = true;
    bool ok = true;
    // Results are read until null; one result that is not COMMAND_OK fails the whole copy.
    while (PGresult* r = PQgetResult(m_conn)) {
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    if (!ok) {
        ThrowPgError(m_conn);
    }
}

bool PgCopyOut::next()
{
    releaseLine();
    if (m_done) {
        return false;
    }
    // -1 means the copy ended, -2 an error; any other value is the line's length.
    const int n = PQgetCopyData(m_conn, &m_line, 0);
    if (n == -1) {
        finish();
        return false;
    }
    if (n < 0) {
        m_done = true;
        ThrowPgError(m_conn);
    }
    const char* end = m_line + n;
    // A line "5<TAB>abc" followed by a newline has length 6; dropping the newline leaves two
    // fields, "5" and "abc".
    if (end > m_line && end[-1] == '\n') {
        --end;
    }
    // Most fields have no escape: the line is searched for the next backslash once, not each
    // field for its own.
    auto nextEscape = [end](const char* from) {
        const void* at = memchr(from, '\\', size_t(end - from));
        return at ? static_cast<const char*>(at) : end;
    };
    const char* escape = nextEscape(m_line);
    m_count = 0;
    for (const char* start = m_line;; ++m_count) {
        const char* tab = static_cast<const char*>(memchr(start, '\t', size_t(end - start)));
        const char* stop = tab ? tab : end;
        // Field slots grow to the widest row seen and are reused, so their buffers keep their
        // capacity.
        if (m_fields.size() <= m_count) {
            m_fields.append(CopyField());
            m_unescaped.append(QByteArray());
        }
        CopyField& f = m_fields[m_count];
        // Exactly the two bytes \N mean NULL; the data still points at them.
        f.null = stop - start == 2 && start[0] == '\\' && start[1] == 'N';
        // When the next backslash lies at or beyond this field's end, the field has none and
        // points straight into the line.
        if (escape >= stop || f.null) {
            f.data = start;
            f.size = int(stop - start);
        } else {
            QByteArray& out = m_unescaped[m_count];
            unescape(start, stop - start, out);
            f.data = out.constData();
            f.size = int(out.size());
        }
        // Only when the backslash fell inside this field is the search repeated, starting at this
        // field's end.
        if (escape < stop) {
            escape = nextEscape(stop);
        }
        if (!tab) {
            break;
        }
        start = tab + 1;
    }
    // The loop counts tabs, so a line with two tabs gives three fields.
    ++m_count;
    return true;
}

PgCopyIn::PgCopyIn(Database& db, const QString& table, const QStringList& columns) : m_conn(PgConnection(db))
{
    startCopy(m_conn, table, columns, false);
    // The extra 4096 bytes leave room for the row that crosses the threshold.
    m_buffer.reserve(kFlushBytes + 4096);
}

PgCopyIn::~PgCopyIn()
{
    if (m_open) {
        // The error text makes the server reject the whole copy.
        end("abandoned");
    }
}

void PgCopyIn::startField()
{
    // Every field but the first of a row is preceded by a tab.
    if (m_rowStarted) {
        m_buffer.push_back('\t');
    }
    m_rowStarted = true;
}

void PgCopyIn::addField(QByteArrayView text)
{
    startField();
    if (text.isNull()) {
        // A null view becomes \N, while an empty non-null view gives an empty text field.
        m_buffer.append("\\N", 2);
    } else {
        appendEscaped(m_buffer, text);
    }
}

void PgCopyIn::addPlainField(QByteArrayView text)
{
    startField();
    m_buffer.append(text.data(), size_t(text.size()));
}

void PgCopyIn::endRow()
{
    m_buffer.push_back('\n');
    m_rowStarted = false;
    if (m_buffer.size() >= kFlushBytes) {
        flush();
    }
}

void PgCopyIn::addRow(std::initializer_list<QByteArrayView> fields)
{
    for (const QByteArrayView f : fields) {
        addField(f);
    }
    endRow();
}

void PgCopyIn::flush()
{
    // A send that is not queued aborts the copy first, so the connection leaves copy mode before
    // the error is thrown.
    if (!m_buffer.empty() && PQputCopyData(m_conn, m_buffer.data(), int(m_buffer.size())) != 1) {
        end("send failed");
        ThrowPgError(m_conn);
    }
    m_buffer.clear();
}

qint64 PgCopyIn::finish()
{
    flush();
    return end(nullptr);
}

qint64 PgCopyIn::end(const char* error)
{
    m_open = false;
    // With an error text the server fails the copy; with nullptr it completes it.
    PQputCopyEnd(m_conn, error);
    bool ok = true;
    qint64 stored = -1;
    while (PGresult* r = PQgetResult(m_conn)) {
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        if (ok) {
            // PQcmdTuples gives the count as text, for example "1200" for 1200 rows stored; -1
            // remains when no result succeeded.
            stored = QByteArray(PQcmdTuples(r)).toLongLong();
        }
        PQclear(r);
    }
    // An abort that was asked for is expected to fail, so only an unasked failure throws.
    if (!ok && !error) {
        ThrowPgError(m_conn);
    }
    return stored;
}

} // namespace kasszel
