/*
 * Implements the chronological balance walk, the closing's test for a negative balance and the
 * yearly numbering check. BalanceWalk and NumberingCheck each keep state from one call to the
 * next, so rows must be fed one at a time in walk order. Neither class reads the database.
 */
#include "journalwalk.h"

namespace kasszel {

BalanceWalk::BalanceWalk(Money opening, int decimals, Money dailyLimit)
    : m_opening(opening), m_balance(opening), m_decimals(decimals), m_limit(dailyLimit)
{
}

bool BalanceWalk::add(const QDate& date, Money receipt, Money payment, bool voided)
{
    // The test runs before this row is added, so it sees the balance at the end of the previous
    // row's day. The first row never fires, because m_previousDate is still invalid then.
    const bool previousDayAbove = m_previousDate.isValid() && date > m_previousDate && aboveLimit();
    if (!voided) {
        // Rounding after every voucher keeps the running balance at the register's decimals, so
        // fractions do not pile up.
        m_balance = RoundTo(m_decimals, m_balance + receipt - payment);
    }
    m_previousDate = date;
    return previousDayAbove;
}

bool IsNegativeForClosing(Money balance)
{
    // Units are 1/10000; truncating toward zero at 1/100 as the integer part of B × 100 does.
    return balance.units() / 100 < 0;
}

NumberingCheck::NumberingCheck(bool separateNumbering, std::optional<int> firstReceiptNumber,
                               std::optional<int> firstPaymentNumber)
    : m_separate(separateNumbering)
{
    m_expected[0] = firstReceiptNumber;
    // Without separate numbering, series 0 serves both types, so the payment start number is
    // ignored.
    m_expected[1] = separateNumbering ? firstPaymentNumber : std::nullopt;
}

int NumberingCheck::seriesOf(VoucherType type) const
{
    return m_separate && type == VoucherType::Payment ? 1 : 0;
}

bool NumberingCheck::check(const QDate& date, VoucherType type, int number)
{
    if (!m_consistent) {
        return false;
    }
    const qint64 day = date.toJulianDay();
    // Only a row outside the cached year works out the year bounds again. A change of year after
    // the first year resets both series to 1, while the first row's year keeps the given first
    // numbers.
    if (day < m_yearFirstDay || day > m_yearLastDay) {
        const int year = date.year();
        if (m_year != 0 && year != m_year) {
            m_expected[0] = 1;
            m_expected[1] = 1;
        }
        m_year = year;
        m_yearFirstDay = QDate(year, 1, 1).toJulianDay();
        m_yearLastDay = QDate(year, 12, 31).toJulianDay();
    }
    std::optional<int>& expected = m_expected[seriesOf(type)];
    // With no known start, the series starts at the number on its first row, so that row always
    // passes.
    if (!expected) {
        expected = number;
    }
    if (number != *expected) {
        // Once this is false, the first test in check returns false for every later row.
        m_consistent = false;
        return false;
    }
    ++*expected;
    return true;
}

} // namespace kasszel
