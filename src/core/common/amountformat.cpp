#include "amountformat.h"

#include "hungarianformat.h"

#include <algorithm>

namespace kasszel {

namespace {
QString groupSeparatorOf(const QLocale& locale)
{
    const QString sep = locale.groupSeparator();
    // Hungarian (like French) settings give a no-break or narrow no-break space; printouts
    // and exports show an ordinary space there.
    if (sep == QString(QChar(0x00A0)) || sep == QString(QChar(0x202F))) {
        return QStringLiteral(" ");
    }
    return sep;
}
} // namespace

QString FormatAmount(int decimals, Money amount, const QLocale& locale)
{
    decimals = std::max(decimals, 0);
    const Money rounded = RoundTo(decimals, amount);
    // Money carries at most four decimals; a longer format shows zeros beyond them.
    const int exact = std::min(decimals, Money::kDecimals);
    QString plain = rounded.toPlainString(exact);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative) {
        plain.remove(0, 1);
    }
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? plain : plain.left(point);
    QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    fraction = fraction.leftJustified(decimals, QLatin1Char('0'));

    const QString groupSep = groupSeparatorOf(locale);
    QString out;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            out += groupSep;
        }
        out += whole.at(i);
    }
    if (decimals > 0) {
        out += locale.decimalPoint() + fraction;
    }
    if (negative) {
        out.prepend(QLatin1Char('-'));
    }
    return out;
}

QString FormatAmount(int decimals, Money amount)
{
    return FormatAmount(decimals, amount, HungarianLocale());
}

QString DecimalsMask(QChar digit, int count)
{
    if (count <= 0) {
        return {};
    }
    return QLatin1Char('.') + QString(count, digit);
}

} // namespace kasszel
