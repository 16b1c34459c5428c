/*
 * Builds and checks the program's option descriptions. UserOption, MachineOption and CompanyOption
 * make a bare Option with its scope, key and default. Each const builder method returns a changed
 * copy, so a constant can be written as a chain such as UserOption(...).flag().onPage(...).
 * OptionValueError then checks a stored text against the type, limits and choices the chain set,
 * returning a Hungarian refusal or an empty string.
 */
#include "option.h"

#include <QDir>

namespace kasszel {

Option Option::onPage(OptionPage p, const QString& controlCaption) const
{
    Option o = *this;
    o.page = p;
    o.caption = controlCaption;
    return o;
}

Option Option::flag() const
{
    return ofType(OptionType::Flag);
}

Option Option::invertedFlag() const
{
    return ofType(OptionType::InvertedFlag);
}

Option Option::number(int least, int most, const QString& message) const
{
    Option o = ofType(OptionType::Number);
    o.minimum = least;
    o.maximum = most;
    o.limitMessage = message;
    return o;
}

// For Text, `maximum` is reused as the longest length, and 0 means any length.
Option Option::text(int longest, const QString& message) const
{
    Option o = ofType(OptionType::Text);
    o.maximum = longest;
    o.limitMessage = message;
    return o;
}

Option Option::choice(const QList<OptionChoice>& values, const QString& unknownShowsAs) const
{
    Option o = ofType(OptionType::Choice);
    o.choices = values;
    o.shownWhenUnknown = unknownShowsAs;
    return o;
}

Option Option::parts(const QList<OptionChoice>& values) const
{
    Option o = ofType(OptionType::Parts);
    o.choices = values;
    return o;
}

Option Option::ofType(OptionType t) const
{
    Option o = *this;
    o.type = t;
    return o;
}

Option Option::secretValue() const
{
    Option o = *this;
    o.secret = true;
    return o;
}

QString Option::qualifiedName() const
{
    // Example: section "Színek" and key "Aktuális sor" give "Színek/Aktuális sor"; an empty
    // section gives the key alone.
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

int Option::choiceIndex(const QString& stored) const
{
    const auto indexOf = [this](const QString& value) {
        for (qsizetype i = 0; i < choices.size(); ++i) {
            if (choices[i].value == value) {
                return int(i);
            }
        }
        return -1;
    };
    int index = indexOf(stored);
    if (index < 0) {
        // Example: with choices "A" and "B" and shownWhenUnknown "B", a stored "C" gives 1. With
        // an empty or unlisted shownWhenUnknown, or no choices, the index is 0.
        index = std::max(indexOf(shownWhenUnknown), 0);
    }
    return index;
}

bool Option::hasPart(const QString& stored, const QString& part) const
{
    // A plain substring test; the part's position in the value is not checked.
    return stored.contains(part);
}

Option Option::inSection(const QString& s) const
{
    Option o = *this;
    o.section = s;
    return o;
}

Option UserOption(const QString& section, const QString& key, const QString& defaultValue)
{
    Option o;
    o.scope = SettingScope::User;
    o.section = section;
    o.key = key;
    o.defaultValue = defaultValue;
    return o;
}

Option MachineOption(const QString& key, const QString& defaultValue)
{
    Option o;
    o.scope = SettingScope::Machine;
    o.key = key;
    o.defaultValue = defaultValue;
    return o;
}

Option CompanyOption(const QString& key, const QString& defaultValue)
{
    Option o;
    o.scope = SettingScope::Company;
    o.key = key;
    o.defaultValue = defaultValue;
    return o;
}

namespace {
QString quoted(const Option& option)
{
    return QStringLiteral("„%1”").arg(option.key);
}

bool isWholeNumber(const QString& value, qint64& number)
{
    bool ok = false;
    number = value.toLongLong(&ok);
    // Example: "12" and "-3" pass, while " 12", "+12" and "" are refused whatever toLongLong makes
    // of them.
    return ok && !value.isEmpty() && value == value.trimmed() && !value.startsWith(QLatin1Char('+'));
}

QString valuesOf(const Option& option)
{
    QStringList values;
    for (const OptionChoice& c : option.choices) {
        values.append(QLatin1Char('"') + c.value + QLatin1Char('"'));
    }
    return values.join(QStringLiteral(", "));
}

// "NEV;SZOVEG;" is "NEV;" and "SZOVEG;" in their order; an empty text has no part.
bool isPartsValue(const Option& option, const QString& value)
{
    // Walks the choices once in order, consuming each one found at the current position; leftover
    // text means an unknown, repeated or misplaced part. Example: with "NEV;" and "SZOVEG;", the
    // value "SZOVEG;NEV;" consumes SZOVEG; to reach 7, but NEV; is past its turn, and 7 != 11.
    qsizetype at = 0;
    for (const OptionChoice& c : option.choices) {
        if (value.mid(at).startsWith(c.value)) {
            at += c.value.size();
        }
    }
    return at == value.size();
}
} // namespace

QString OptionValueError(const Option& option, const QString& value)
{
    qint64 number = 0;
    switch (option.type) {
    case OptionType::Flag:
    case OptionType::InvertedFlag:
        // Both flag kinds check the stored text, so only exactly "1" or "0" is accepted.
        if (value != QLatin1String("1") && value != QLatin1String("0")) {
            return QStringLiteral("A(z) %1 beállítás értéke csak 1 vagy 0 lehet!").arg(quoted(option));
        }
        return {};
    case OptionType::Number:
        // The number is compared as a qint64, so values beyond int range are refused rather than
        // wrapped.
        if (!isWholeNumber(value, number) || number < option.minimum || number > option.maximum) {
            return !option.limitMessage.isEmpty()
                       ? option.limitMessage
                       : QStringLiteral(
                             "A(z) %1 beállítás értékének %2 és %3 közötti egész számnak kell lennie!")
                             .arg(quoted(option))
                             .arg(option.minimum)
                             .arg(option.maximum);
        }
        return {};
    case OptionType::Text:
        // size counts UTF-16 code units.
        if (option.maximum > 0 && value.size() > option.maximum) {
            return !option.limitMessage.isEmpty()
                       ? option.limitMessage
                       : QStringLiteral("A(z) %1 beállítás legfeljebb %2 karakter lehet!")
                             .arg(quoted(option))
                             .arg(option.maximum);
        }
        return {};
    case OptionType::Choice:
        for (const OptionChoice& c : option.choices) {
            // The match is exact and case-sensitive.
            if (c.value == value) {
                return {};
            }
        }
        return QStringLiteral("A(z) %1 beállítás értéke csak ezek egyike lehet: %2")
            .arg(quoted(option), valuesOf(option));
    case OptionType::Parts:
        if (!isPartsValue(option, value)) {
            return QStringLiteral("A(z) %1 beállítás értéke ezekből állhat, ebben a sorrendben: %2")
                .arg(quoted(option), valuesOf(option));
        }
        return {};
    case OptionType::Colour:
        // 0xFFFFFF is 16777215, the upper bound named in the message.
        if (!isWholeNumber(value, number) || number < 0 || number > 0xFFFFFF) {
            return QStringLiteral("A(z) %1 beállítás értéke egy szín kódja lehet (0 és 16777215 között)!")
                .arg(quoted(option));
        }
        return {};
    case OptionType::Folder:
        // A relative path is checked against the current working directory, as QDir resolves it.
        if (value.trimmed().isEmpty() || !QDir(value).exists()) {
            return QStringLiteral("A megadott mappa nem létezik: %1").arg(value);
        }
        return {};
    case OptionType::Font:
    case OptionType::Printer:
    case OptionType::Tray:
        if (value.trimmed().isEmpty()) {
            return QStringLiteral("A(z) %1 beállítás nem lehet üres!").arg(quoted(option));
        }
        return {};
    }
    // Reached only for a value outside the enum's listed types.
    return {};
}

} // namespace kasszel
