#pragma once

#include "tableshape.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct pg_conn;

namespace kasszel {

class Database;

// One value of a row read from the server, already in the form the backup file stores.
struct CopyValue {
    enum class Kind : unsigned char { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    int size = 0; // text: its length in bytes
    union {
        qint64 integer = 0;
        double real;
        qint64 offset; // text: where its bytes begin in the block
    };
};

// A run of rows of one table, their text kept together in one buffer.
class RowBlock {
  public:
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    const CopyValue& value(int row, int column) const { return m_values[size_t(row * m_columns + column)]; }
    // Valid until the stream's next block is asked for.
    const char* text(const CopyValue& v) const { return m_bytes.data() + v.offset; }

  private:
    friend class PgRowStream;
    int m_columns = 0;
    int m_rows = 0;
    std::string m_bytes;
    std::vector<CopyValue> m_values;
};

// The rows of one table read with COPY by a thread of its own, so the server's stream is read
// and parsed while the caller writes the rows before it. Blocks go through a queue of a few,
// reused, so memory stays the same however large the table. The connection belongs to the
// reading thread until the stream is destroyed.
class PgRowStream {
  public:
    // The table and column names are the program's own, checked plain identifiers.
    PgRowStream(Database& db, const TableShape& table);
    ~PgRowStream();
    PgRowStream(const PgRowStream&) = delete;
    PgRowStream& operator=(const PgRowStream&) = delete;

    // The next block, valid until the following call; nullptr after the last row. Rethrows the
    // reader's error (DbError).
    const RowBlock* next();

  private:
    void read(pg_conn* conn, const TableShape& table);
    RowBlock* takeFree();
    void pushFull(RowBlock* block);

    std::vector<std::unique_ptr<RowBlock>> m_blocks;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<RowBlock*> m_free;
    std::deque<RowBlock*> m_full;
    RowBlock* m_current = nullptr; // the caller's block
    bool m_finished = false;
    bool m_stop = false;
    std::exception_ptr m_error;
    std::thread m_reader;
};

} // namespace kasszel
