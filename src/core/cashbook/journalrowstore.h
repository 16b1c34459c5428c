#pragma once

#include "cashbook/journalfields.h"
#include "cashbook/journalrow.h"
#include "common/packedints.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace kasszel {

// The rows of a journal in chronological order, one packed column per field: a million
// vouchers take a few dozen bytes each instead of a whole JournalRow. A row is put together
// when it is asked for.
class JournalRowStore {
  public:
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JournalRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JournalRow;

        Iterator(const JournalRowStore* store, std::size_t i) : m_store(store), m_i(i) {}
        JournalRow operator*() const { return m_store->at(m_i); }
        Iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_i == other.m_i; }
        bool operator!=(const Iterator& other) const { return m_i != other.m_i; }

      private:
        const JournalRowStore* m_store;
        std::size_t m_i;
    };

    void clear();
    void append(const JournalRow& row);

    std::size_t size() const { return m_columns[0].size(); }
    bool empty() const { return size() == 0; }
    JournalRow at(std::size_t i) const;
    JournalRow operator[](std::size_t i) const { return at(i); }
    JournalRow back() const { return at(size() - 1); }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

    // Only what `field` is shown, searched and sorted by, the rest left empty: a scan over a
    // million rows reads a column or two instead of all of them.
    JournalRow partAt(std::size_t i, JournalField field) const;

    // Single fields, for scans over all rows.
    qint64 id(std::size_t i) const { return m_columns[Id].at(i); }
    Money balance(std::size_t i) const { return Money::fromUnits(m_columns[Balance].at(i)); }
    bool overDailyLimit(std::size_t i) const { return m_columns[Flags].at(i) & kMarkFlag; }

  private:
    enum Column {
        Id,
        Day,
        Number,
        Net,    // receipt - payment
        Common, // the smaller of the two: zero but for odd rows, so it takes no room

        Amount1,
        Amount2,
        Amount3,
        Balance,
        Rate,
        Attachments,
        BuildNo,
        Partner,
        Document1,
        Document2,
        Document3,
        Title1,
        Title2,
        Title3,
        Text1,
        Text2,
        Text3,
        User,
        Flags,
        kColumnCount
    };
    static constexpr std::int64_t kVoidedFlag = 1;
    static constexpr std::int64_t kMarkFlag = 2;
    static constexpr std::int64_t kNullDocumentFlag = 4;  // << line
    static constexpr std::int64_t kPlainAmountsFlag = 32; // Net and Common hold receipt and payment
    static constexpr int kTypeShift = 6;

    void fillAmounts(std::size_t i, std::int64_t flags, JournalRow& r) const;

    std::array<PackedInts, kColumnCount> m_columns;
    // A null document repeats the reference before it, which keeps its block narrow.
    std::array<std::int64_t, 3> m_lastDocument = {};
};

} // namespace kasszel
