/*
 * Builds the list windows' filter conditions: each Filter function reads one field group, appends
 * SQL lines with "?" placeholders to FilterSql::lines, the values for those placeholders to
 * FilterSql::values in the same order, and one comma-ended phrase to FilterSql::description. The
 * order of values must match the order of the "?" marks across all lines, so each function adds
 * its lines and values together. FinishDescription runs last to turn the final comma into a full
 * stop.
 */
#include "filterbuilders.h"

#include "hungarianformat.h"
#include "likepattern.h"

namespace kasszel {

namespace {
const QString kAnd = QStringLiteral(" AND ");

// Converts a typed bound through NumberForServer; a refused number throws InputError whose text
// names the field label and the parser's message.
QVariant boundNumber(const QString& typed, NumberKind kind, const QString& label)
{
    const NumberInput n = NumberForServer(typed, kind);
    if (!n.ok()) {
        throw InputError(QStringLiteral("Hibás szűrőfeltétel (%1): %2").arg(label, n.error));
    }
    return n.value;
}

// One column compared with the typed text; `value` receives what to bind. Case is ignored
// by lowering both sides, which also works on columns with a non-deterministic collation.
QString textCondition(DbEngine engine, const QString& column, TextMatch mode, const QString& typed,
                      QVariant& value)
{
    // Each mode binds the typed text in lower case so it matches the lowered column; the pattern
    // modes turn user wildcards into a LIKE pattern and add the escape clause.
    const QString lowered = LowerForLike(engine, column);
    switch (mode) {
    case TextMatch::StartsWith:
        // "abc" in StartsWith mode binds roughly "abc%".
        value = (LikePattern(typed) + QLatin1Char('%')).toLower();
        return lowered + QStringLiteral(" like ?") + likeEscapeClause();
    case TextMatch::Equals:
        value = typed.toLower();
        return lowered + QStringLiteral(" = ?");
    case TextMatch::Contains:
        value = (QLatin1Char('%') + LikePattern(typed) + QLatin1Char('%')).toLower();
        return lowered + QStringLiteral(" like ?") + likeEscapeClause();
    // Callers check isKnownMode first, so this branch adds no condition in practice.
    default:
        return QString();
    }
}

QString textPhrase(const QString& label, TextMatch mode, const QString& typed)
{
    switch (mode) {
    case TextMatch::StartsWith:
        return QStringLiteral("%1 \"%2\" részlettel kezdődik,").arg(label, typed);
    case TextMatch::Equals:
        return QStringLiteral("%1: \"%2\" ,").arg(label, typed);
    // Contains and any other mode share this phrase.
    default:
        return QStringLiteral("%1 \"%2\" részletet tartalmazza,").arg(label, typed);
    }
}

bool isKnownMode(TextMatch mode)
{
    return mode == TextMatch::StartsWith || mode == TextMatch::Equals || mode == TextMatch::Contains;
}

QString placeholders(qsizetype count)
{
    // A comma list of "?" marks: 3 gives "?,?,?".
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return marks.join(QLatin1Char(','));
}
} // namespace

bool FilterNumberRange(FilterSql& filter, const QString& from, const QString& to, const QString& label,
                       const QString& column, NumberKind kind)
{
    const QString f = from.trimmed();
    const QString t = to.trimmed();
    if (f.isEmpty() && t.isEmpty()) {
        return false;
    }
    // Both bounds are read before anything is added, so a refused one leaves no half filter.
    const QVariant fromValue = f.isEmpty() ? QVariant() : boundNumber(f, kind, label);
    const QVariant toValue = t.isEmpty() ? QVariant() : boundNumber(t, kind, label);
    QString phrase;
    if (!f.isEmpty()) {
        phrase = QStringLiteral("nagyobb egyenlő, mint ") + f;
        filter.lines << kAnd + column + QStringLiteral(">=?");
        filter.values << fromValue;
    }
    if (!t.isEmpty()) {
        // With both bounds the phrase becomes "from - to", e.g. "10 - 20"; with only the upper one
        // it reads "kisebb egyenlő, mint 20".
        phrase =
            phrase.isEmpty() ? QStringLiteral("kisebb egyenlő, mint ") + t : f + QStringLiteral(" - ") + t;
        filter.lines << kAnd + column + QStringLiteral("<=?");
        filter.values << toValue;
    }
    filter.description << label + QLatin1Char(' ') + phrase + QLatin1Char(',');
    return true;
}

bool FilterDateRange(FilterSql& filter, const QDate& from, const QDate& to, const QString& label,
                     const QString& column)
{
    const bool hasFrom = from.isValid();
    const bool hasTo = to.isValid();
    if (!hasFrom && !hasTo) {
        return false;
    }
    const QString fromText = FormatDate(from);
    QString phrase;
    // Dates are bound as QDate values, not as the formatted text, which serves only the
    // description.
    if (hasFrom) {
        phrase = fromText + QStringLiteral(" dátumtól");
        filter.lines << kAnd + column + QStringLiteral(">=?");
        filter.values << from;
    }
    if (hasTo) {
        const QString toText = FormatDate(to);
        phrase = hasFrom ? fromText + QStringLiteral(" - ") + toText : toText + QStringLiteral(" dátumig");
        filter.lines << kAnd + column + QStringLiteral("<=?");
        filter.values << to;
    }
    filter.description << label + QLatin1Char(' ') + phrase + QLatin1Char(',');
    return true;
}

bool FilterText(FilterSql& filter, const TextCriteria& criteria, const QString& label, const QString& column)
{
    if (criteria.text.isEmpty() || !isKnownMode(criteria.mode)) {
        return false;
    }
    QVariant bound;
    // textCondition fills `bound` with the value for the single "?" it writes.
    filter.lines << kAnd + textCondition(filter.engine, column, criteria.mode, criteria.text, bound);
    filter.values << bound;
    filter.description << textPhrase(label, criteria.mode, criteria.text);
    return true;
}

bool FilterText3(FilterSql& filter, const TextCriteria& criteria, const QString& label, const QString& stem)
{
    if (criteria.text.isEmpty() || !isKnownMode(criteria.mode)) {
        return false;
    }
    // Three conditions, one per item column, each with its own bound value pushed in order; they
    // are ORed inside one parenthesised line.
    QStringList any;
    for (const char* item : {"1", "2", "3"}) {
        QVariant bound;
        any << textCondition(filter.engine, stem + QLatin1String(item), criteria.mode, criteria.text, bound);
        filter.values << bound;
    }
    filter.lines << kAnd + QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    filter.description << textPhrase(label, criteria.mode, criteria.text);
    return true;
}

bool FilterVoucherTexts(FilterSql& filter, const VoucherTextCriteria& texts, const QString& alias,
                        ItemColumns items)
{
    const QString prefix = alias + QLatin1Char('.');
    // Chooses between one column and the three numbered item columns for the three item texts; the
    // partner name always uses a single column.
    const auto item = [&](const TextCriteria& criteria, const QString& label, const QString& stem) {
        return items == ItemColumns::Single ? FilterText(filter, criteria, label, prefix + stem)
                                            : FilterText3(filter, criteria, label, prefix + stem);
    };
    // Each filter runs even when an earlier one added something, because `|=` evaluates its right
    // side every time.
    bool any =
        FilterText(filter, texts.partner, QStringLiteral("a név"), prefix + QStringLiteral("ugyfelnev"));
    any |= item(texts.document, QStringLiteral("a bizonylatszám"), QStringLiteral("bizonylatszam"));
    any |= item(texts.title, QStringLiteral("a jogcím"), QStringLiteral("jogcim"));
    any |= item(texts.text, QStringLiteral("a szöveg"), QStringLiteral("szoveg"));
    return any;
}

bool FilterGroup(FilterSql& filter, const QList<FilterGroupEntry>& entries, const QString& label,
                 const QString& column, const std::function<QList<int>()>& deniedRegisterIds)
{
    // The denied registers take precedence: when the callback returns any IDs, the checked entries
    // are ignored and only a "not in" condition on those IDs is added.
    if (label == kRegisterNameLabel && deniedRegisterIds) {
        const QList<int> denied = deniedRegisterIds();
        if (!denied.isEmpty()) {
            filter.lines << kAnd + QLatin1Char('(') + column + QStringLiteral(" not in (") +
                                placeholders(denied.size()) + QStringLiteral(") ) ");
            for (int id : denied) {
                filter.values << id;
            }
            filter.description << QStringLiteral("csak a kezelésre jogosult pénztárak,");
            return true;
        }
    }
    QStringList any;
    QStringList names;
    for (const FilterGroupEntry& e : entries) {
        if (!e.checked) {
            continue;
        }
        // The "NULL" code adds an "is NULL" test and binds no value, so the placeholders and
        // values stay aligned.
        if (e.code == QLatin1String("NULL")) {
            any << column + QStringLiteral(" is NULL");
        } else {
            any << column + QStringLiteral(" = ?");
            filter.values << e.code;
        }
        // Names are listed for every checked entry, the NULL one included.
        names << QLatin1Char('"') + e.name + QLatin1Char('"');
    }
    if (any.isEmpty()) {
        return false;
    }
    filter.lines << kAnd + QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    filter.description << label + QLatin1Char(' ') + names.join(QStringLiteral(", ")) + QLatin1Char(',');
    return true;
}

// Replaces the last phrase's trailing comma; a phrase that already ends in "." after the chop
// keeps just that one full stop.
void FinishDescription(QStringList& description)
{
    if (description.isEmpty()) {
        return;
    }
    QString& last = description.last();
    last.chop(1);
    if (!last.endsWith(QLatin1Char('.'))) {
        last += QLatin1Char('.');
    }
}

} // namespace kasszel
