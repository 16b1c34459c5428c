/*
 * Streams rows into a PostgreSQL table with COPY FROM STDIN. addRow escapes each field into a
 * buffer that is sent once it reaches a megabyte, and finish sends the rest and ends the copy. The
 * destructor ends an unfinished copy with an error text, so none of its rows is stored. end reads
 * every result so the connection leaves copy mode, and it keeps the first error message.
 */
#include "pgcopyin.h"

#include "database.h"
#include "pgconnection.h"

#include <libpq-fe.h>

namespace kasszel {

namespace {
constexpr qsizetype kFlushBytes = 1 << 20;

// COPY's text form of one field: backslash, tab and line breaks escaped.
void appendEscaped(QByteArray& out, QByteArrayView field)
{
    // Each byte is checked on its own; bytes needing no escape are appended one at a time.
    for (const char c : field) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}
} // namespace

PgCopyIn::PgCopyIn(Database& db, const QString& table, const QStringList& columns) : m_conn(PgConnection(db))
{
    StartPgCopy(m_conn, table, columns, PgCopyDirection::In);
    m_buffer.reserve(kFlushBytes + 4096);
}

PgCopyIn::~PgCopyIn()
{
    if (m_open) {
        end("abandoned");
    }
}

void PgCopyIn::addRow(std::initializer_list<QByteArrayView> fields)
{
    // Fields are separated by tabs, with none before the first.
    bool first = true;
    for (const QByteArrayView f : fields) {
        if (!first) {
            m_buffer += '\t';
        }
        first = false;
        if (f.isNull()) {
            m_buffer += "\\N";
        } else {
            appendEscaped(m_buffer, f);
        }
    }
    m_buffer += '\n';
    // The size is checked only after a whole row, so a sent chunk always ends at a row boundary.
    if (m_buffer.size() >= kFlushBytes) {
        flush();
    }
}

void PgCopyIn::flush()
{
    if (!m_buffer.isEmpty() && PQputCopyData(m_conn, m_buffer.constData(), int(m_buffer.size())) != 1) {
        end("send failed");
        ThrowPgError(m_conn);
    }
    m_buffer.resize(0);
}

void PgCopyIn::finish()
{
    flush();
    end(nullptr);
}

void PgCopyIn::end(const char* error)
{
    m_open = false;
    PQputCopyEnd(m_conn, error);
    bool ok = true;
    QString message;
    while (PGresult* r = PQgetResult(m_conn)) {
        // Only the first failed result's message is kept; the rest are still read and freed.
        if (PQresultStatus(r) != PGRES_COMMAND_OK && ok) {
            ok = false;
            message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        }
        PQclear(r);
    }
    // A copy ended on purpose with an error text does not throw.
    if (!ok && !error) {
        throw DbError(QStringLiteral("Adatbázis hiba: ") + message, message);
    }
}

} // namespace kasszel
