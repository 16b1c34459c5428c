#pragma once

#include "cashbook/journalrow.h"
#include "cashbook/journalwalk.h"

#include <functional>

namespace kasszel {

class Database;
struct JournalFilter;
struct RegisterSettings;

// Totals of the listed valid vouchers.
struct JournalTotals {
    Money receipts;
    Money payments;
    Money rounding; // rounding of the receipts minus that of the payments
    Money net() const { return receipts - payments; }
};

// The walk of one journal list, row by row in chronological order: running balance, totals,
// and — for a list unfiltered but by date — the opening balance of the period, the numbering
// check and the daily-limit marks. A filtered list sums from 0 and is neither checked nor
// marked.
class JournalListWalk {
  public:
    JournalListWalk(Database& db, const RegisterSettings& settings, const JournalFilter& filter);
    // The same list walked again with the period's opening balance its first walk found: the
    // balance is not summed from the register's history once more.
    JournalListWalk(const RegisterSettings& settings, const JournalFilter& filter, Money opening);

    // Sets the row's balance. Returns true when the previous row is the last of a day that
    // ended above the limit (it gets the mark).
    bool add(JournalRow& row);
    // After the last row: the last row gets the mark too.
    bool lastRowAboveLimit() const { return m_full && m_balance.hasRows() && m_balance.endsAboveLimit(); }

    bool periodBalances() const { return m_full; }
    Money opening() const { return m_balance.opening(); }
    Money closing() const { return m_balance.balance(); }
    const JournalTotals& totals() const { return m_totals; }
    bool numberingConsistent() const { return m_numbering.consistent(); }

  private:
    bool m_full;
    BalanceWalk m_balance;
    NumberingCheck m_numbering;
    JournalTotals m_totals;
};

// The numbering check of a list unfiltered but by date, as its walk makes it.
NumberingCheck JournalNumberingCheck(const RegisterSettings& settings, const JournalFilter& filter);

// Runs `readAndCheck` (true: the numbering is consistent) and, while it is not, renumbers the
// register and runs it again: three tries, `wait` 1.5 s before the second and the third.
// Returns whether the numbering ended consistent.
bool RepairJournalNumbering(Database& db, int registerId, const std::function<bool()>& readAndCheck,
                            const std::function<void(int milliseconds)>& wait);
// The same after a read that already found the numbering broken: renumbers first.
bool RepairBrokenJournalNumbering(Database& db, int registerId, const std::function<bool()>& readAndCheck,
                                  const std::function<void(int milliseconds)>& wait);

} // namespace kasszel
