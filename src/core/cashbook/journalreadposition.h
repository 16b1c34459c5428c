#pragma once

#include "cashbook/journalrow.h"

#include <vector>

namespace kasszel {

struct FilterSql;

// Where a chronological read of a journal list stopped, so that a statement of its own goes on
// from there: the key (DATUM, [TIPUS,] SORSZAM) of the last row read and the vouchers read with
// that key, since a broken numbering can give one key to several of them.
class JournalReadPosition {
  public:
    explicit JournalReadPosition(bool separateNumbering) : m_separate(separateNumbering) {}

    bool started() const { return m_started; }
    // Adds the condition that starts the list at the key (nothing before the first row); the
    // range on the date keeps the statement to the register's index.
    void restrict(FilterSql& filter) const;
    // For a row whose key is read (ReadJournalRowKey): whether it has the key, and whether it
    // is one of the vouchers already read with it.
    bool atKey(const JournalRow& row) const;
    bool wasRead(const JournalRow& row) const;
    // Moves past a row just read.
    void advance(const JournalRow& row);

  private:
    bool m_separate;
    bool m_started = false;
    qint32 m_day = 0;
    VoucherType m_type = VoucherType::Receipt;
    qint32 m_number = 0;
    std::vector<qint64> m_idsAtKey;
};

} // namespace kasszel
