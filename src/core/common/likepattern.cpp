#include "likepattern.h"

namespace kasszel {

QString likeEscapeClause()
{
    return QStringLiteral(" escape '%1'").arg(kLikeEscape);
}

QString LikePattern(QStringView typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c == QLatin1Char('*')) {
            // Read left to right, so "***" is a literal asterisk and then a wildcard.
            if (i + 1 < typed.size() && typed[i + 1] == QLatin1Char('*')) {
                out += QLatin1Char('*');
                ++i;
            } else {
                out += QLatin1Char('%');
            }
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('_');
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == kLikeEscape) {
            out += kLikeEscape;
            out += c;
        } else {
            // "[" needs no escaping: LIKE has no character classes on SQLite or PostgreSQL,
            // so a bracket typed by the user is literal.
            out += c;
        }
    }
    return out;
}

} // namespace kasszel
