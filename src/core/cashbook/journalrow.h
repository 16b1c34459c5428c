#pragma once

#include "common/money.h"
#include "common/packedints.h"
#include "common/vouchertype.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

namespace kasszel {

// The texts of a journal, kept compactly as UTF-8: names, titles and texts repeat across
// thousands of vouchers and are stored once; document numbers seldom repeat and go into one
// flat buffer without a lookup. A row holds small references instead of strings.
class JournalTextPool {
  public:
    using Ref = std::uint32_t;
    static constexpr Ref kNull = 0;

    JournalTextPool() { clear(); }
    void clear();
    // A null text gets kNull; an empty one is kept as a text of its own.
    Ref add(QByteArrayView utf8);
    Ref add(const QString& text);
    // For texts that seldom repeat: appended to the flat buffer without looking for a twin.
    Ref addUnique(QByteArrayView utf8);
    Ref addUnique(const QString& text);
    QString text(Ref ref) const;
    // The bytes of a text, null for kNull; valid until the pool changes.
    QByteArrayView utf8(Ref ref) const;

    // Hungarian, case-insensitive ranks of the texts of `used` (kNull lowest), for sorting
    // rows by a text column without comparing strings row by row.
    class Ranks {
      public:
        std::uint32_t operator()(Ref ref) const
        {
            return ref & kUniqueBit ? m_unique[ref & ~kUniqueBit] : m_shared[ref];
        }

      private:
        friend class JournalTextPool;
        std::vector<std::uint32_t> m_shared;
        std::vector<std::uint32_t> m_unique;
    };
    Ranks collationRanks(const std::vector<Ref>& used) const;
    // How many texts get their sort keys at a time while ranking; tests make it small.
    void setRankingBatch(std::size_t texts) { m_rankingBatch = texts; }

  private:
    static constexpr Ref kUniqueBit = 0x80000000u;

    std::vector<char> m_shared;
    std::vector<std::uint32_t> m_sharedEnds; // end of each shared text; [0] is kNull's
    QHash<QByteArray, Ref> m_index;
    std::vector<char> m_unique;
    PackedInts m_uniqueEnds; // end of each flat text
    std::size_t m_rankingBatch = 65536;
};

// One listed voucher with what the journal computed for it. Amounts are exact; dates are
// held as Julian days to keep the row small.
struct JournalRow {
    qint64 id = 0;
    Money receipt;   // BEVETEL
    Money payment;   // KIADAS
    Money amount[3]; // OSSZEG1..3
    Money balance;   // running balance after this row (a voided row repeats the previous one)
    double rate = 0; // ARFOLYAM
    qint32 julianDay = 0;
    qint32 number = 0; // SORSZAM
    qint32 attachments = 0;
    qint32 buildNo = 0;
    JournalTextPool::Ref partner = 0;      // UGYFELNEV
    JournalTextPool::Ref document[3] = {}; // BIZONYLATSZAM1..3
    JournalTextPool::Ref title[3] = {};    // JOGCIM1..3
    JournalTextPool::Ref text[3] = {};     // SZOVEG1..3
    JournalTextPool::Ref user = 0;         // FELHASZNALONEV
    VoucherType type = VoucherType::Receipt;
    bool voided = false;
    bool overDailyLimit = false; // the 'M' mark: last voucher of a day that ended above the limit

    QDate date() const { return QDate::fromJulianDay(julianDay); }
    Money lineSum() const { return amount[0] + amount[1] + amount[2]; }
    // |BEVETEL - KIADAS| - (OSSZEG1 + OSSZEG2 + OSSZEG3)
    Money rounding() const { return (receipt - payment).abs() - lineSum(); }
};

} // namespace kasszel
