/*
 * OptionList::parse hands the arguments to ParseCommandArgs with dashed names, then stores flags
 * and values under their undashed names, so callers ask has("from"). The free helpers turn option
 * text into typed values and give nothing when they fail.
 */
#include "optionlist.h"

#include "cliargs.h"
#include "common/hungarianformat.h"

namespace kasszel::cli {

bool OptionList::parse(const QStringList& args, const QStringList& valueOptions, const QStringList& flags,
                       QString* error)
{
    const auto dashed = [](const QStringList& names) {
        QStringList out;
        for (const QString& n : names) {
            // ParseCommandArgs matches whole arguments, so each accepted name gets its "--".
            out << QStringLiteral("--") + n;
        }
        return out;
    };
    CommandArgs parsed;
    if (!ParseCommandArgs(args, dashed(flags), dashed(valueOptions), &parsed, error)) {
        return false;
    }
    m_positional = parsed.words;
    for (const QString& f : parsed.flags) {
        // mid(2) strips the "--" again, so the stored names match the lists the caller passed.
        m_flags << f.mid(2);
    }
    for (auto it = parsed.values.cbegin(); it != parsed.values.cend(); ++it) {
        m_values.insert(it.key().mid(2), it.value());
    }
    return true;
}

std::optional<QDate> parseDate(const QString& text)
{
    const QDate d = ParseDate(text);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<Money> parseAmount(const QString& text)
{
    return Money::parse(text, QLatin1Char('.'));
}

std::optional<int> parseCount(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = !t.isEmpty();
    for (const QChar c : t) {
        // Every character must be an ASCII digit and the text must not be empty, so "-3", "+3" and
        // "1 000" are refused. toInt can still fail on overflow, e.g. "99999999999" gives nothing.
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    const int value = ok ? t.toInt(&ok) : 0;
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> parseRate(const QString& text)
{
    QString t = text.trimmed();
    // Commas become points, so "312,5" and "312.5" both read as 312.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace kasszel::cli
