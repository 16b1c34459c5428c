#pragma once

#include "common/money.h"

#include <QChar>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

namespace kasszel {

// The texts of a journal, each distinct text kept once: names, titles and texts repeat
// across thousands of vouchers, so a row holds small indexes instead of strings.
class JournalTextPool {
public:
    using Ref = std::uint32_t;
    static constexpr Ref kNull = 0;

    JournalTextPool() { clear(); }
    void clear();
    // A null text gets kNull; an empty one is kept as a text of its own.
    Ref add(const QString& text);
    // For texts that seldom repeat (document numbers): kept without looking for a twin.
    Ref addUnique(const QString& text);
    const QString& text(Ref ref) const { return m_texts.at(ref); }
    qsizetype size() const { return m_texts.size(); }
    // Hungarian, case-insensitive rank of each of `used` (indexed by Ref, kNull lowest), for
    // sorting rows by a text column without comparing strings row by row.
    std::vector<std::uint32_t> collationRanks(const std::vector<Ref>& used) const;

private:
    QList<QString> m_texts;
    QHash<QString, Ref> m_index;
};

// One listed voucher with what the journal computed for it. Amounts are exact; dates are
// held as Julian days to keep the row small.
struct JournalRow {
    qint64 id = 0;
    Money receipt;  // BEVETEL
    Money payment;  // KIADAS
    Money amount[3]; // OSSZEG1..3
    Money balance;  // running balance after this row (a voided row repeats the previous one)
    double rate = 0; // ARFOLYAM
    qint32 julianDay = 0;
    qint32 number = 0; // SORSZAM
    qint32 attachments = 0;
    qint32 buildNo = 0;
    JournalTextPool::Ref partner = 0;  // UGYFELNEV
    JournalTextPool::Ref document[3] = {}; // BIZONYLATSZAM1..3
    JournalTextPool::Ref title[3] = {};    // JOGCIM1..3
    JournalTextPool::Ref text[3] = {};     // SZOVEG1..3
    JournalTextPool::Ref user = 0;     // FELHASZNALONEV
    char type = 'B';
    bool voided = false;
    bool overDailyLimit = false; // the 'M' mark: last voucher of a day that ended above the limit

    QDate date() const { return QDate::fromJulianDay(julianDay); }
    QChar typeLetter() const { return QLatin1Char(type); }
    Money lineSum() const { return amount[0] + amount[1] + amount[2]; }
    // |BEVETEL - KIADAS| - (OSSZEG1 + OSSZEG2 + OSSZEG3)
    Money rounding() const { return (receipt - payment).abs() - lineSum(); }
};

} // namespace kasszel
