#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <algorithm>
#include <vector>

class QIODevice;

namespace kasszel {

// Bytes gathered in one block and handed to a device when the block is full, for output of
// many small pieces (a CSV of a million rows) without an allocation per piece. Without a
// device the bytes just stay in the block, which then grows as needed.
class ByteOutput {
  public:
    explicit ByteOutput(QIODevice* device = nullptr, qsizetype blockSize = 1 << 16);
    ~ByteOutput();
    ByteOutput(const ByteOutput&) = delete;
    ByteOutput& operator=(const ByteOutput&) = delete;

    void append(char c)
    {
        if (m_size == qsizetype(m_block.size())) {
            makeRoom(1);
        }
        m_block[std::size_t(m_size++)] = c;
    }
    void append(QByteArrayView bytes)
    {
        char* to = room(bytes.size());
        if (!bytes.isEmpty()) {
            std::copy(bytes.begin(), bytes.end(), to);
        }
        m_size += bytes.size();
    }
    // A whole number, with leading zeros up to `width` digits.
    void appendNumber(qint64 value, int width = 0);

    // Room for `n` more bytes at the end; say how many were written with commit().
    char* room(qsizetype n)
    {
        if (m_size + n > qsizetype(m_block.size())) {
            makeRoom(n);
        }
        return m_block.data() + m_size;
    }
    void commit(qsizetype n) { m_size += n; }

    // Hands the gathered bytes to the device. False once the device refused a write.
    bool flush();
    bool ok() const { return m_ok; }

    // What is gathered and not yet handed on.
    QByteArrayView view() const { return QByteArrayView(m_block.data(), m_size); }
    void clear() { m_size = 0; }

  private:
    void makeRoom(qsizetype n);

    QIODevice* m_device;
    std::vector<char> m_block;
    qsizetype m_size = 0;
    bool m_ok = true;
};

} // namespace kasszel
