/*
 * Formats and parses dates and amounts with the fixed Hungarian locale, whatever the system
 * settings. Amount text goes to NumberForServer with the Money kind, and its value is taken as a
 * count of units.
 */
#include "hungarianformat.h"

#include "userinput.h"

#include <QRegularExpression>

namespace kasszel {

const QLocale& HungarianLocale()
{
    static const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    return hungarian;
}

void UseHungarianLocale()
{
    QLocale::setDefault(HungarianLocale());
}

QString FormatDate(const QDate& date)
{
    // An invalid or null date becomes an empty string rather than any text Qt would give for it.
    return date.isValid() ? date.toString(kDateFormat) : QString();
}

QDate ParseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression eightDigits(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression groups(
        QStringLiteral("^(\\d{4})\\s*[.\\-/ ]\\s*(\\d{1,2})\\s*[.\\-/ ]\\s*(\\d{1,2})\\s*\\.?$"));
    // The eight-digit form is tried first. A match returns at once even if QDate rejects the day,
    // so "2024.02.30." yields an invalid date.
    for (const QRegularExpression* re : {&eightDigits, &groups}) {
        const QRegularExpressionMatch m = re->match(trimmed);
        if (m.hasMatch()) {
            return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        }
    }
    return QDate();
}

std::optional<Money> ParseAmount(const QString& text)
{
    const NumberInput n = NumberForServer(text, NumberKind::Money, HungarianLocale());
    if (!n.ok()) {
        return std::nullopt;
    }
    // The value text is read as a whole count of 1/10000 units, not as a decimal.
    return Money::fromUnits(n.value.toLongLong());
}

} // namespace kasszel
