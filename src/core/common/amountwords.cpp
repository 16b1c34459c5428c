#include "amountwords.h"

#include <array>
#include <cstdint>

namespace kasszel {

namespace {
const std::array<QString, 10> kUnitWords = {
    QStringLiteral("nulla"), QStringLiteral("egy"),    QStringLiteral("kettő"), QStringLiteral("három"),
    QStringLiteral("négy"),  QStringLiteral("öt"),     QStringLiteral("hat"),   QStringLiteral("hét"),
    QStringLiteral("nyolc"), QStringLiteral("kilenc"),
};
const std::array<QString, 10> kTensPrefixes = {
    QString(),
    QStringLiteral("tizen"),
    QStringLiteral("huszon"),
    QStringLiteral("harminc"),
    QStringLiteral("negyven"),
    QStringLiteral("ötven"),
    QStringLiteral("hatvan"),
    QStringLiteral("hetven"),
    QStringLiteral("nyolcvan"),
    QStringLiteral("kilencven"),
};

QString groupInWords(std::int64_t group)
{
    return GroupInWords(QString::number(group));
}

// The hundredths of an amount, rounded to the nearest with ties to even (12.345 -> 34,
// 12.355 -> 36), as the printed form has always shown them.
std::int64_t hundredthsTiesToEven(std::int64_t fractionUnits)
{
    constexpr std::int64_t step = Money::kScale / 100;
    std::int64_t q = fractionUnits / step;
    const std::int64_t r = fractionUnits % step;
    if (r * 2 > step || (r * 2 == step && q % 2 == 1)) {
        ++q;
    }
    return q;
}

QString wholeInWords(std::int64_t whole)
{
    if (whole == 0) {
        return kUnitWords[0];
    }
    const std::int64_t ones = whole % 1000;
    const std::int64_t thousands = (whole / 1000) % 1000;
    const std::int64_t millions = (whole / 1000000) % 1000;
    const std::int64_t billions = (whole / 1000000000) % 1000;
    // Money reaches about 9.2 * 10^14, so one more group covers every amount; it is written
    // like the milliárd group rather than being dropped from the printed voucher.
    const std::int64_t trillions = whole / 1000000000000;

    QString text;
    if (trillions > 0) {
        text += groupInWords(trillions) + QStringLiteral(" billió ");
    }
    if (billions > 0) {
        text += groupInWords(billions) + QStringLiteral(" milliárd ");
    }
    // Groups after "millió" and "ezer" are joined with a hyphen, never after "milliárd".
    int hyphenable = 0;
    if (millions > 0) {
        text += groupInWords(millions) + QStringLiteral("millió");
        ++hyphenable;
    }
    if (thousands > 0) {
        if (hyphenable > 0) {
            text += QLatin1Char('-');
            --hyphenable;
        }
        text += groupInWords(thousands) + QStringLiteral("ezer");
        ++hyphenable;
    }
    if (ones > 0) {
        if (hyphenable > 0) {
            text += QLatin1Char('-');
        }
        text += groupInWords(ones);
    }
    return text;
}
} // namespace

QString GroupInWords(QStringView s)
{
    if (s.isEmpty() || s.size() > 3) {
        return {};
    }
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return {};
        }
    }
    const auto digitAt = [&](qsizetype i) { return s.at(i).unicode() - '0'; };
    const qsizetype n = s.size();

    QString w = kUnitWords[digitAt(n - 1)];
    if (n >= 2) {
        const int tens = digitAt(n - 2);
        w = kTensPrefixes[tens] + w;
        if (digitAt(n - 1) == 0) {
            if (tens == 1) {
                w = QStringLiteral("tíz");
            } else if (tens == 2) {
                w = QStringLiteral("húsz");
            } else {
                w = kTensPrefixes[tens]; // empty for "00"
            }
        }
    }
    if (n == 3 && digitAt(0) != 0) {
        w = kUnitWords[digitAt(0)] + QStringLiteral("száz") + w;
    }
    return w;
}

QString AmountInWords(Money amount)
{
    // Unsigned, so that even the most negative amount has a magnitude.
    const std::uint64_t raw = static_cast<std::uint64_t>(amount.units());
    const std::uint64_t units = amount.isNegative() ? 0 - raw : raw;
    std::int64_t whole = static_cast<std::int64_t>(units / Money::kScale);
    std::int64_t hundredths = hundredthsTiesToEven(static_cast<std::int64_t>(units % Money::kScale));
    // x.995 and above round up to the next whole number instead of "100 hundredths".
    if (hundredths == 100) {
        ++whole;
        hundredths = 0;
    }
    // An amount that rounds to nothing is written as zero, never as an empty text.
    if (whole == 0 && hundredths == 0) {
        return kUnitWords[0];
    }

    // A zero whole part has no word, so 0.50 reads " egész öt tized".
    QString text = whole > 0 ? wholeInWords(whole) : QString();
    if (hundredths > 0) {
        text += QStringLiteral(" egész ");
        if (hundredths < 10) {
            text += wholeInWords(hundredths) + QStringLiteral(" század");
        } else if (hundredths % 10 == 0) {
            text += wholeInWords(hundredths / 10) + QStringLiteral(" tized");
        } else {
            text += wholeInWords(hundredths);
        }
    }
    return text;
}

} // namespace kasszel
