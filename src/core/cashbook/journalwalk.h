#pragma once

#include "common/money.h"
#include "common/vouchertype.h"

#include <QDate>
#include <optional>

namespace kasszel {

// The one chronological walk over a register's vouchers, shared by the cash journal and the
// period closing: the running balance rounded to the register's decimals after every voucher,
// and the daily-limit test that fires when a later day starts after a day that ended above
// the limit. Rows must come in (DATUM, [TIPUS,] SORSZAM) order.
class BalanceWalk {
  public:
    // A limit of zero (or below) means no limit.
    BalanceWalk(Money opening, int decimals, Money dailyLimit);

    // Adds one voucher (a voided one leaves the balance unchanged). Returns true when the
    // day of the previous row ended above the limit, i.e. this row starts a later day while
    // the balance so far exceeds the limit.
    bool add(const QDate& date, Money receipt, Money payment, bool voided);

    Money balance() const { return m_balance; }
    Money opening() const { return m_opening; }
    bool hasRows() const { return m_previousDate.isValid(); }
    // After the last row: the last day (or, with no rows, the opening) is above the limit.
    bool endsAboveLimit() const { return aboveLimit(); }

  private:
    bool aboveLimit() const { return m_limit > Money() && m_balance > m_limit; }

    Money m_opening;
    Money m_balance;
    int m_decimals;
    Money m_limit;
    QDate m_previousDate;
};

// The closing's own idea of negative: at least one hundredth below zero (the integer part of
// balance × 100 is negative), so -0.004 in a three-decimal register still passes.
bool IsNegativeForClosing(Money balance);

// The numbering rule checked over a chronological list: within a calendar year (and, with
// separate numbering, a type) the numbers run on by one; each year restarts every series at 1.
class NumberingCheck {
  public:
    // With known first numbers (the list starts at the start of the register's history) the
    // series must start there; otherwise each series starts at the number found on its first row.
    NumberingCheck(bool separateNumbering, std::optional<int> firstReceiptNumber,
                   std::optional<int> firstPaymentNumber);

    // Checks one row; returns false on the first row that breaks the rule (and on every row
    // after it: the check stays failed).
    bool check(const QDate& date, VoucherType type, int number);
    bool consistent() const { return m_consistent; }

  private:
    int seriesOf(VoucherType type) const;

    bool m_separate;
    std::optional<int> m_expected[2];
    int m_year = 0;
    // The julian days of m_year's first and last day: most rows fall inside, and need no
    // calendar arithmetic.
    qint64 m_yearFirstDay = 0;
    qint64 m_yearLastDay = -1;
    bool m_consistent = true;
};

} // namespace kasszel
