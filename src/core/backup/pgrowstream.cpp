#include "pgrowstream.h"

#include "db/database.h"
#include "db/pgcopy.h"

#include <charconv>

namespace kasszel {

namespace {
// A few blocks of at most this many rows or bytes: enough for the reader to stay ahead of the
// writer, and the same memory for a table of a hundred rows or of millions.
constexpr int kBlocks = 4;
constexpr int kBlockRows = 1024;
constexpr size_t kBlockBytes = 256 * 1024;

// How a column's text from the server is stored: worked out once per table, not per value.
enum class ColumnKind { Integer, Real, DateTime, Text };

std::vector<ColumnKind> columnKinds(const TableShape& t)
{
    std::vector<ColumnKind> kinds;
    for (const QString& type : t.types) {
        kinds.push_back(type == QLatin1String("integer")    ? ColumnKind::Integer
                        : type == QLatin1String("real")     ? ColumnKind::Real
                        : type == QLatin1String("datetime") ? ColumnKind::DateTime
                                                            : ColumnKind::Text);
    }
    return kinds;
}

// A number whose text is not wholly a number (it has trailing characters) stays text, so
// nothing of it is lost.
CopyValue convert(const CopyField& field, ColumnKind kind, std::string& bytes)
{
    CopyValue v;
    if (field.null) {
        return v;
    }
    const char* begin = field.data;
    const char* end = field.data + field.size;
    if (kind == ColumnKind::Integer) {
        const auto parsed = std::from_chars(begin, end, v.integer);
        if (parsed.ec == std::errc() && parsed.ptr == end) {
            v.kind = CopyValue::Kind::Integer;
            return v;
        }
    } else if (kind == ColumnKind::Real) {
        const auto parsed = std::from_chars(begin, end, v.real);
        if (parsed.ec == std::errc() && parsed.ptr == end) {
            v.kind = CopyValue::Kind::Real;
            return v;
        }
    }
    v.kind = CopyValue::Kind::Text;
    v.offset = qint64(bytes.size());
    v.size = field.size;
    bytes.append(begin, size_t(field.size));
    if (kind == ColumnKind::DateTime && field.size > 10 && begin[10] == ' ') {
        // The server writes "2024-01-31 10:00:00"; the embedded engine's form has a "T".
        bytes[size_t(v.offset) + 10] = 'T';
    }
    return v;
}
} // namespace

PgRowStream::PgRowStream(Database& db, const TableShape& table)
{
    for (int i = 0; i < kBlocks; ++i) {
        m_blocks.push_back(std::make_unique<RowBlock>());
        m_blocks.back()->m_columns = int(table.columns.size());
        m_free.push_back(m_blocks.back().get());
    }
    // Taken here: the Database belongs to this thread; libpq's connection may be used by
    // another one as long as only one uses it at a time.
    pg_conn* conn = PgConnection(db);
    m_reader = std::thread([this, conn, table] { read(conn, table); });
}

PgRowStream::~PgRowStream()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_reader.join();
}

void PgRowStream::read(pg_conn* conn, const TableShape& table)
{
    try {
        const std::vector<ColumnKind> kinds = columnKinds(table);
        PgCopyOut row(conn, table.name, table.columns);
        RowBlock* block = nullptr;
        while (row.next()) {
            if (row.fieldCount() != int(kinds.size())) {
                throw DbError(
                    QStringLiteral("A kiszolgáló %1 táblájának sorai nem olvashatók.").arg(table.name));
            }
            if (!block) {
                block = takeFree();
                if (!block) {
                    return; // the writer gave up; the reader's destructor ends the COPY
                }
                block->m_rows = 0;
                block->m_bytes.clear();
                block->m_values.clear();
            }
            for (size_t i = 0; i < kinds.size(); ++i) {
                block->m_values.push_back(convert(row.field(int(i)), kinds[i], block->m_bytes));
            }
            if (++block->m_rows == kBlockRows || block->m_bytes.size() >= kBlockBytes) {
                pushFull(block);
                block = nullptr;
            }
        }
        if (block) {
            pushFull(block);
        }
    } catch (...) {
        std::lock_guard lock(m_mutex);
        m_error = std::current_exception();
    }
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
}

RowBlock* PgRowStream::takeFree()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stop || !m_free.empty(); });
    if (m_stop) {
        return nullptr;
    }
    RowBlock* block = m_free.front();
    m_free.pop_front();
    return block;
}

void PgRowStream::pushFull(RowBlock* block)
{
    {
        std::lock_guard lock(m_mutex);
        m_full.push_back(block);
    }
    m_changed.notify_all();
}

const RowBlock* PgRowStream::next()
{
    std::unique_lock lock(m_mutex);
    if (m_current) {
        m_free.push_back(m_current);
        m_current = nullptr;
        m_changed.notify_all();
    }
    m_changed.wait(lock, [this] { return !m_full.empty() || m_finished; });
    if (!m_full.empty()) {
        m_current = m_full.front();
        m_full.pop_front();
        return m_current;
    }
    if (m_error) {
        std::rethrow_exception(m_error);
    }
    return nullptr;
}

} // namespace kasszel
