#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace kasszel {

// An amount of money held exactly as a count of 1/10000 units (the four decimals of the
// stored amounts). There is deliberately no constructor from double and no conversion to it.
class Money {
public:
    static constexpr int kDecimals = 4;
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;

    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    static constexpr Money fromWhole(std::int64_t whole) { return Money(whole * kScale); }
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
    // Converts a computed double (amount × rate) back to an amount, rounding half away from
    // zero at the fourth decimal.
    static Money fromDoubleRounded(double value);

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money& operator+=(Money o) { m_units += o.m_units; return *this; }
    constexpr Money& operator-=(Money o) { m_units -= o.m_units; return *this; }
    friend constexpr Money operator+(Money a, Money b) { return Money(a.m_units + b.m_units); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.m_units - b.m_units); }
    friend constexpr Money operator*(Money a, std::int64_t k) { return Money(a.m_units * k); }
    friend constexpr Money operator*(std::int64_t k, Money a) { return Money(a.m_units * k); }
    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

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
