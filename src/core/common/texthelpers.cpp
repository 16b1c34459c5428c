/*
 * Holds small text conversions: capitalizing, splitting at a separator, flattening line breaks for
 * single-line and stored text, and mapping the default printer name in both directions.
 */
#include "texthelpers.h"

namespace kasszel {

QString Capitalize(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    return text.left(1).toUpper() + text.mid(1);
}

QString FlagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QString TextBefore(const QString& text, QChar separator)
{
    const qsizetype i = text.indexOf(separator);
    return i < 0 ? QString() : text.left(i);
}

QString TextAfter(const QString& text, QChar separator)
{
    const qsizetype i = text.indexOf(separator);
    return i < 0 ? text : text.mid(i + 1);
}

QString LinesToSpaces(const QString& text)
{
    QString s = text;
    // The two-character pairs are replaced first, so CR LF becomes one space rather than two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QStringLiteral("\n\r"), QStringLiteral(" "));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

QString CleanStoredText(const QString& text)
{
    QString s = LinesToSpaces(text);
    // Runs after LinesToSpaces, so line breaks have already become spaces and survive; only the
    // remaining control characters are removed.
    s.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return s.trimmed();
}

QString PrinterDisplayName(const QString& name)
{
    static const QString stored = QStringLiteral("Default");
    static const QString shown = QStringLiteral("Alapértelmezett");
    if (name == stored) {
        return shown;
    }
    if (name == shown) {
        return stored;
    }
    return name;
}

} // namespace kasszel
