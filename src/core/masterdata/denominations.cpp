/*
 * Proposes and checks a register's comma-separated denominations. ProposedDenominations picks the
 * forint, euro or dollar list by currency and, without small change, drops every item that has a
 * decimal point. DenominationsProblem returns the first problem it finds as a Hungarian message.
 * It checks characters first, then the decimal-point rule, then the ends, then doubled or mixed
 * marks.
 */
#include "denominations.h"

#include "registers/rates.h"

#include <QStringList>

namespace kasszel {

QString ProposedDenominations(const QString& currency, bool smallChange)
{
    const QString upper = currency.trimmed().toUpper();
    // IsBaseCurrency decides the forint case, and any currency other than EUR or USD gets an empty
    // list.
    const QString& full = IsBaseCurrency(upper)           ? kForintDenominations
                          : upper == QLatin1String("EUR") ? kEuroDenominations
                          : upper == QLatin1String("USD") ? kDollarDenominations
                                                          : QString();
    // A list with no decimal point, such as the forint list or an empty one, is returned
    // unchanged.
    if (smallChange || !full.contains(QLatin1Char('.'))) {
        return full;
    }
    QStringList whole = full.split(QLatin1Char(','));
    // Example: euro without small change yields "500,200,100,50,20,10,5,2,1".
    whole.removeIf([](const QString& item) { return item.contains(QLatin1Char('.')); });
    return whole.join(QLatin1Char(','));
}

QString DenominationsProblem(const QString& denominations, bool smallChange)
{
    QString list = denominations.trimmed();
    // All whitespace is removed, including inside numbers, so "1 000" is checked as "1000".
    list.removeIf([](QChar c) { return c.isSpace(); });
    if (list.isEmpty()) {
        return QString();
    }
    // Only digits, commas and points are allowed, and the first other character is quoted in the
    // message.
    for (const QChar c : list) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(',') &&
            c != QLatin1Char('.')) {
            return QStringLiteral("A címletek felsorolása nem megengedett karaktert tartalmaz: \"") + c +
                   QStringLiteral("\"");
        }
    }
    if (!smallChange && list.contains(QLatin1Char('.'))) {
        return QStringLiteral(
            "Nem használhat tizedespontot a címletek felsorolásánál, mert a váltópénz kezelése nincs "
            "engedélyezve!");
    }
    const auto isMark = [](QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('.'); };
    // The list is non-empty at this point, so front() and back() are valid.
    if (isMark(list.front()) || isMark(list.back())) {
        return QStringLiteral(
            "A címletek felsorolása nem kezdődhet és nem végződhet vesszővel vagy ponttal!");
    }
    if (list.contains(QLatin1String(",,"))) {
        return QStringLiteral("Hibás felsorolás! A vesszők között hiányzik a szám: \",,\"");
    }
    if (list.contains(QLatin1String(".."))) {
        return QStringLiteral("Hibás tizedesjel megadás! A tizedesjel duplán szerepel: \"..\"");
    }
    if (list.contains(QLatin1String(",."))) {
        return QStringLiteral("Hibás tizedesjel megadás: \",.\"");
    }
    if (list.contains(QLatin1String(".,"))) {
        return QStringLiteral("Hibás tizedesjel megadás: \".,\"");
    }
    return QString();
}

} // namespace kasszel
