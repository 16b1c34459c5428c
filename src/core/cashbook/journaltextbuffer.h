#pragma once

#include "cashbook/journalrow.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

namespace kasszel {

// The texts of journal rows that are handed on as they are read: copied as UTF-8 bytes into
// one buffer that is emptied and reused, so reading a row allocates nothing once the buffer
// has grown to the longest rows. A row holds references as into a JournalTextPool.
class JournalTextBuffer {
  public:
    using Ref = JournalTextPool::Ref;

    JournalTextBuffer() { clear(); }
    void clear()
    {
        m_bytes.clear();
        m_ends.assign(1, 0);
    }
    // A null text gets JournalTextPool::kNull; an empty one is kept as a text of its own.
    Ref add(QByteArrayView utf8)
    {
        if (utf8.isNull()) {
            return JournalTextPool::kNull;
        }
        m_bytes.insert(m_bytes.end(), utf8.begin(), utf8.end());
        m_ends.push_back(std::uint32_t(m_bytes.size()));
        return Ref(m_ends.size() - 1);
    }
    QByteArrayView utf8(Ref ref) const
    {
        if (ref == JournalTextPool::kNull) {
            return QByteArrayView();
        }
        return QByteArrayView(m_bytes.data() + m_ends[ref - 1], qsizetype(m_ends[ref] - m_ends[ref - 1]));
    }
    QString text(Ref ref) const;

  private:
    std::vector<char> m_bytes;
    std::vector<std::uint32_t> m_ends; // end of each text, after the start of the first
};

} // namespace kasszel
