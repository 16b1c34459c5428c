#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace kasszel {

// An amount, or a sum or product of amounts, that 64 bits of 1/10000 units cannot hold. Sums
// are checked rather than wrapped: a wrong balance must never be shown as a right one.
class AmountOverflow : public std::overflow_error {
  public:
    AmountOverflow();
    QString message() const; // Hungarian, for the user
};

// An amount of money held exactly as a count of 1/10000 units (the four decimals of the
// stored amounts). There is deliberately no constructor from double and no conversion to it.
class Money {
  public:
    static constexpr int kDecimals = 4;
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;

    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    static constexpr Money fromWhole(std::int64_t whole) { return Money(checkedMul(whole, kScale)); }
    // Exact decimal text: optional sign, digits, optional decimal separator ('.' or the one
    // given) and at most four decimals. Group separators (space, no-break space) are skipped.
    static std::optional<Money> parse(QStringView text, QChar decimalSeparator = QLatin1Char(','));

    constexpr std::int64_t units() const { return m_units; }
    constexpr std::int64_t wholePart() const { return m_units / kScale; } // truncated toward zero
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    constexpr Money abs() const { return Money(m_units < 0 ? -m_units : m_units); }

    // Plain text with '.' and exactly `decimals` digits (0..4), truncating nothing: the value
    // must already be rounded to that many decimals, otherwise it is rounded half away.
    QString toPlainString(int decimals = kDecimals) const;

    // For rates and averages only: never use the result as an amount again without rounding.
    double toDouble() const { return double(m_units) / kScale; }
    // Converts a computed double back to an amount, rounding half away from zero at the fourth
    // decimal. A value beyond the range throws AmountOverflow.
    static Money fromDoubleRounded(double value);

    constexpr Money operator-() const { return Money(checkedMul(m_units, -1)); }
    constexpr Money& operator+=(Money o)
    {
        m_units = checkedAdd(m_units, o.m_units);
        return *this;
    }
    constexpr Money& operator-=(Money o)
    {
        m_units = checkedSub(m_units, o.m_units);
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return Money(checkedAdd(a.m_units, b.m_units)); }
    friend constexpr Money operator-(Money a, Money b) { return Money(checkedSub(a.m_units, b.m_units)); }
    friend constexpr Money operator*(Money a, std::int64_t k) { return Money(checkedMul(a.m_units, k)); }
    friend constexpr Money operator*(std::int64_t k, Money a) { return Money(checkedMul(a.m_units, k)); }
    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;

  private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    static constexpr std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r)) {
            throw AmountOverflow();
        }
        return r;
    }
    static constexpr std::int64_t checkedSub(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r)) {
            throw AmountOverflow();
        }
        return r;
    }
    static constexpr std::int64_t checkedMul(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r)) {
            throw AmountOverflow();
        }
        return r;
    }
    std::int64_t m_units = 0;
};

// The largest amount the program takes in anywhere: a voucher line, a voucher's total and its
// value in forints, an opening balance, a daily limit. 10^12 units per voucher leave any sum a
// register forms over millions of vouchers far inside 64 bits.
inline constexpr Money kMaxAmount = Money::fromWhole(99'999'999);
// "A(z) <field> legfeljebb 99 999 999 lehet!" for an amount above kMaxAmount.
QString AmountTooLargeText(const QString& field);

// The value of an amount at an exchange rate: the exact product rounded once, half away from
// zero, to `decimals` (whole forints by default). The one rule for forint equivalents
// everywhere (journal, voucher editor, the balance of all registers), so that they add up.
Money ForintValue(Money amount, double rate, int decimals = 0);

// Half away from zero to a whole number: 2.5 -> 3, -2.5 -> -3, 2.49 -> 2.
Money RoundHalfAway(Money x);
// Half away from zero to n decimals (n = 0 is RoundHalfAway). n above 4 leaves x unchanged.
Money RoundTo(int decimals, Money x);
// The same rule on doubles, for exchange rates (rounded to 4 decimals where they are read).
double RoundHalfAway(double x);
double RoundTo(int decimals, double x);
// Forint cash rounding of a voucher total: whole forints, then the last digit to 0 or 5
// (1,2 -> 0; 3,4 -> 5; 6,7 -> 5; 8,9 -> 10), keeping the sign.
Money CashRound(Money x);

} // namespace kasszel
