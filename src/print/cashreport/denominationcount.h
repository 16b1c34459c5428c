#pragma once

#include "common/money.h"

#include <QList>
#include <QString>
#include <functional>

namespace kasszel {

namespace denominationmessages {
inline const QString mismatch =
    QStringLiteral("A címletezés alapján számolt összeg nem egyezik a pénztár záróegyenlegével!");
inline const QString countTooLarge =
    QStringLiteral("A megadott darabszám túl nagy, a címlet összege nem számolható ki!");
inline const QString countNotWhole = QStringLiteral("A darabszám csak pozitív egész szám lehet!");
} // namespace denominationmessages

// One denomination of the till with how many pieces of it were counted.
struct DenominationRow {
    Money value;
    qint64 count = 0;
    Money amount() const { return value * count; }
};

// The closing balance broken down into banknotes and coins: the register's denominations
// (its CIMLETEK list), largest first, each with its count.
class DenominationCount {
  public:
    DenominationCount(const QString& denominations, int decimals);

    // The usable items of a CIMLETEK list ("20000,10000,...,5"): numbers above 0 and below
    // 1 000 000 001, rounded to the register's decimals; anything else is left out.
    static QList<Money> Parse(const QString& denominations, int decimals);

    bool isEmpty() const { return m_rows.isEmpty(); }
    int size() const { return int(m_rows.size()); }
    const QList<DenominationRow>& rows() const { return m_rows; }

    // A count as typed: digits (grouping blanks skipped), empty is 0 and eight or more digits
    // are 0. A decimal separator is read as one: zero decimals are the whole count, any other
    // fraction, or anything else that is not a digit, is refused, never taken as more digits.
    // False (with the reason) when the count is refused or the amount of that many pieces
    // cannot be computed; the count is then left as it was.
    bool setCountText(int row, const QString& text, QString* problem = nullptr);
    bool setCount(int row, qint64 count);
    void clearCounts();

    // The counted amount, rounded to the register's decimals.
    Money total() const;
    bool matches(Money closing) const { return total() == closing; }

    // Fills the counts with a random but exact breakdown of `closing`, so that the counts look
    // like a real till; when the denominations cannot make up the amount the table stays short
    // of it. `random` gives a number from 0 to 99.
    void fillAutomatically(Money closing, const std::function<int()>& random);
    // The same with the process's random generator.
    void fillAutomatically(Money closing);

  private:
    QList<DenominationRow> m_rows;
    int m_decimals;
};

} // namespace kasszel
