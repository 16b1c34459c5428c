/*
 * Implements the exact fixed-point arithmetic of Money. It parses decimal text into 1/10000 units,
 * writes amounts back as plain text, and converts doubles and exchange-rate products back to
 * units. It also applies the half-away-from-zero and forint cash rounding rules. Integer rounding
 * works on magnitudes so that negative amounts mirror positive ones, and double results go through
 * roundedUnits, which throws AmountOverflow instead of wrapping.
 */
#include "money.h"

#include "common/plainamount.h"

#include <algorithm>
#include <cmath>

namespace kasszel {

AmountOverflow::AmountOverflow() : std::overflow_error(message().toStdString()) {}

QString AmountOverflow::message() const
{
    return QStringLiteral("Az összegek túllépik a program által kezelhető legnagyobb értéket, ezért a "
                          "művelet nem végezhető el! Ellenőrizze a túl nagy összegű tételeket!");
}

QString AmountTooLargeText(const QString& field)
{
    return QStringLiteral("A(z) %1 legfeljebb 99 999 999 lehet!").arg(field);
}

namespace {
// A count of units computed in floating point, rounded half away from zero to a multiple of
// `step`; a value beyond 64 bits (or not a number) throws.
std::int64_t roundedUnits(double units, std::int64_t step)
{
    // 2^63 as a double; anything at or beyond it has no 64-bit count of units.
    constexpr double limit = 9223372036854775808.0;
    const double steps = std::round(units / double(step)); // std::round: half away from zero
    // Written as a negated range test so that NaN, which fails every comparison, throws too.
    if (!(steps * double(step) > -limit && steps * double(step) < limit)) {
        throw AmountOverflow();
    }
    return static_cast<std::int64_t>(steps) * step;
}
} // namespace

Money ForintValue(Money amount, double rate, int decimals)
{
    // step is the number of units per last kept decimal: 0 decimals give 10000, so 25000 units at
    // rate 1 round to 30000; 2 decimals give 100.
    decimals = std::clamp(decimals, 0, int(Money::kDecimals));
    std::int64_t step = 1;
    for (int i = decimals; i < Money::kDecimals; ++i) {
        step *= 10;
    }
    return Money::fromUnits(roundedUnits(double(amount.units()) * rate, step));
}

namespace {
constexpr std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// Rounds a count of units to a multiple of `step`, half away from zero.
std::int64_t roundUnits(std::int64_t units, std::int64_t step)
{
    // Twice the remainder against step sends an exact half upward. For units 25000 and step 10000
    // the remainder is 5000, 10000 >= 10000, so whole is 3; for -25000 the result is -30000.
    const std::int64_t mag = units < 0 ? -units : units;
    std::int64_t whole = mag / step;
    if ((mag % step) * 2 >= step) {
        ++whole;
    }
    const std::int64_t rounded = whole * step;
    return units < 0 ? -rounded : rounded;
}
} // namespace

std::optional<Money> Money::parse(QStringView text, QChar decimalSeparator)
{
    QStringView s = text.trimmed();
    if (s.isEmpty()) {
        return std::nullopt;
    }
    bool negative = false;
    // A sign may be followed by spaces: "- 12,5" reads as -12.5.
    if (s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+')) {
        negative = s.front() == QLatin1Char('-');
        s = s.mid(1).trimmed();
    }
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    bool anyDigit = false;
    for (QChar c : s) {
        if (c.isDigit() && c.unicode() < 128) {
            anyDigit = true;
            const int d = c.unicode() - '0';
            if (inFraction) {
                if (++fractionDigits > kDecimals) {
                    return std::nullopt;
                }
                fraction = fraction * 10 + d;
            } else {
                // Rejects a digit before multiplying if whole*10+d times kScale would no longer
                // fit in 64 bits, so whole*kScale below cannot overflow.
                if (whole > (INT64_MAX / kScale - d) / 10) {
                    return std::nullopt;
                }
                whole = whole * 10 + d;
            }
        } else if (!inFraction && (c == decimalSeparator || c == QLatin1Char('.') || c == QLatin1Char(','))) {
            inFraction = true;
        } else if (!inFraction && (c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F))) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    // The fraction is scaled by its missing digits: "12,5" has fraction 5 with one digit, 5*1000 =
    // 5000, giving 125000 units.
    std::int64_t units = whole * kScale + fraction * pow10(kDecimals - fractionDigits);
    return Money(negative ? -units : units);
}

QString Money::toPlainString(int decimals) const
{
    char text[kMaxPlainAmountLength];
    return QString::fromLatin1(text, WritePlainAmount(text, *this, decimals));
}

int WritePlainAmount(char* out, Money amount, int decimals)
{
    decimals = std::clamp(decimals, 0, Money::kDecimals);
    const std::int64_t units = RoundTo(decimals, amount).units();
    // The magnitude as unsigned, so that the smallest value has one too.
    const std::uint64_t mag = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
    char digits[kMaxPlainAmountLength];
    int n = 0;
    // frac keeps only the shown decimals: with 2 decimals, 12345 units give 2345/100 = 23, written
    // as "1.23".
    std::uint64_t frac = (mag % Money::kScale) / std::uint64_t(pow10(Money::kDecimals - decimals));
    for (int i = 0; i < decimals; ++i) {
        digits[n++] = char('0' + frac % 10);
        frac /= 10;
    }
    if (decimals > 0) {
        digits[n++] = '.';
    }
    std::uint64_t whole = mag / Money::kScale;
    // A do-while so that a zero whole part still writes "0", giving "0.50" rather than ".50".
    do {
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    int length = 0;
    if (units < 0) {
        out[length++] = '-';
    }
    while (n > 0) {
        out[length++] = digits[--n];
    }
    return length;
}

Money Money::fromDoubleRounded(double value)
{
    return Money(roundedUnits(value * kScale, 1));
}

Money RoundHalfAway(Money x)
{
    return Money::fromUnits(roundUnits(x.units(), Money::kScale));
}

Money RoundTo(int decimals, Money x)
{
    if (decimals >= Money::kDecimals) {
        return x;
    }
    if (decimals < 0) {
        decimals = 0;
    }
    return Money::fromUnits(roundUnits(x.units(), pow10(Money::kDecimals - decimals)));
}

double RoundHalfAway(double x)
{
    // std::round rounds half away from zero; the small nudge absorbs binary representation
    // error of values typed as decimals (2.675 is stored as 2.67499999...). It stays far below
    // half a unit for large values too (999999 to four decimals is not 999999.001).
    const double mag = std::fabs(x);
    const double r = std::floor(mag + 0.5 + std::min(1e-9 * std::max(1.0, mag), 1e-6));
    return x < 0 ? -r : r;
}

double RoundTo(int decimals, double x)
{
    if (decimals <= 0) {
        return RoundHalfAway(x);
    }
    const double p = std::pow(10.0, decimals);
    // Scaled to a whole count, rounded, then scaled back: RoundTo(2, 2.675) turns 267.4999... into
    // 268 with the nudge, giving 2.68.
    return RoundHalfAway(x * p) / p;
}

Money CashRound(Money x)
{
    const Money a = RoundHalfAway(x);
    // The last digit of the whole-forint magnitude decides the rounding, so signs mirror: 27
    // becomes 25, -13 becomes -15, and 98 becomes 100.
    std::int64_t whole = a.units() / Money::kScale;
    const bool negative = whole < 0;
    std::int64_t mag = negative ? -whole : whole;
    switch (mag % 10) {
    case 1:
    case 2:
        mag -= mag % 10;
        break;
    case 3:
    case 4:
        mag += 5 - mag % 10;
        break;
    case 6:
    case 7:
        mag -= mag % 10 - 5;
        break;
    case 8:
    case 9:
        mag += 10 - mag % 10;
        break;
    default:
        break;
    }
    return Money::fromWhole(negative ? -mag : mag);
}

} // namespace kasszel
