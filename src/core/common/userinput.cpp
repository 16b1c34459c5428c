/*
 * Checks and converts a number the user typed before it reaches the database. NumberForServer
 * scans the trimmed text once, collecting integer and fraction digits. It rebuilds them as
 * serverText with a point and a leading minus, then binds that as Money units, a 64-bit integer or
 * a double. Every refusal quotes the trimmed text ahead of its Hungarian reason.
 */
#include "userinput.h"

#include "hungarianformat.h"
#include "money.h"

namespace kasszel {

namespace {
// Accepts a plain space, a no-break space and a narrow no-break space as thousands grouping.
bool isGroupSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

NumberInput refused(const QString& typed, const QString& why)
{
    return NumberInput{QVariant(), QString(), QStringLiteral("\"%1\" %2").arg(typed, why)};
}
} // namespace

NumberInput NumberForServer(const QString& typed, NumberKind kind, const QLocale& locale)
{
    const QString text = typed.trimmed();
    const QString decimal = locale.decimalPoint();
    // A point is the database's own separator; take it too, except where it groups thousands.
    const bool pointIsDecimal = locale.groupSeparator() != QLatin1String(".");

    QString digits;
    QString fraction;
    bool negative = false;
    bool inFraction = false;
    qsizetype i = 0;
    // Takes either an ASCII sign or the locale's negative sign as a leading sign; only '+' leaves
    // the number positive.
    if (!text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+') ||
                            QStringView(text).left(1) == locale.negativeSign())) {
        negative = text[0] != QLatin1Char('+');
        i = 1;
    }
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            (inFraction ? fraction : digits) += c;
        } else if (!inFraction && (QStringView(text).mid(i, decimal.size()) == decimal ||
                                   (pointIsDecimal && c == QLatin1Char('.')))) {
            inFraction = true;
            // Skips the rest of a multi-character separator, while a point advances just one
            // character; in a comma locale, "1,5" and "1.5" both give fraction 5.
            i += (c == QLatin1Char('.') ? 1 : decimal.size()) - 1;
        } else if (!inFraction && isGroupSpace(c) && !digits.isEmpty()) {
            continue;
        } else {
            return refused(text, QStringLiteral("nem szám!"));
        }
    }
    if (digits.isEmpty() && fraction.isEmpty()) {
        return refused(text, QStringLiteral("nem szám!"));
    }

    // ",5" has no integer digits and is sent as "0.5".
    QString server = digits.isEmpty() ? QStringLiteral("0") : digits;
    if (!fraction.isEmpty()) {
        server += QLatin1Char('.') + fraction;
    }
    if (negative) {
        server.prepend(QLatin1Char('-'));
    }

    if (kind == NumberKind::Money) {
        if (fraction.size() > Money::kDecimals) {
            return refused(text, QStringLiteral("legfeljebb négy tizedesjegyet tartalmazhat!"));
        }
        const std::optional<Money> m = Money::parse(server, QLatin1Char('.'));
        if (!m) {
            return refused(text, QStringLiteral("túl nagy szám!"));
        }
        return NumberInput{QVariant::fromValue<qint64>(m->units()), server, QString()};
    }
    bool ok = false;
    // Without a fraction the text binds as an integer; a value outside qint64 fails toLongLong and
    // falls through to the too-large refusal.
    if (fraction.isEmpty()) {
        const qint64 whole = server.toLongLong(&ok);
        if (ok) {
            return NumberInput{QVariant::fromValue<qint64>(whole), server, QString()};
        }
    } else {
        const double value = server.toDouble(&ok);
        if (ok) {
            return NumberInput{QVariant(value), server, QString()};
        }
    }
    return refused(text, QStringLiteral("túl nagy szám!"));
}

NumberInput NumberForServer(const QString& typed, NumberKind kind)
{
    return NumberForServer(typed, kind, HungarianLocale());
}

} // namespace kasszel
