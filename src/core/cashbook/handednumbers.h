#pragma once

#include "cashbook/journalrow.h"

#include <vector>

namespace kasszel {

class Database;

// The numbers of the rows a streamed journal has handed on, kept as the last row handed of each
// year and series. A renumbering numbers the rows in their order, so when each of these still
// has its number after it, every row handed before it has too.
class HandedNumbers {
  public:
    explicit HandedNumbers(bool separateNumbering) : m_separate(separateNumbering) {}

    void note(const JournalRow& row);
    // Whether every row noted is still there with its date and number. Throws DbError.
    bool unchanged(Database& db) const;

  private:
    struct Last {
        int year;
        int series;
        qint64 id;
        qint32 julianDay;
        qint32 number;
    };
    bool m_separate;
    int m_year = 0;
    qint32 m_yearEndDay = -1; // julian day of the last row's 31 December
    std::vector<Last> m_last;
};

} // namespace kasszel
