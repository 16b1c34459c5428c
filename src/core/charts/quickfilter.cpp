/*
 * Builds the quick filter's labels and name list, and moves a chosen name into or out of the
 * matching text criterion of a chart filter. criterionOf selects the partner, title or text
 * criterion by reference. ApplyQuickFilter writes it before a build; QuickFilterChoice reads it
 * back after the filter dialog.
 */
#include "quickfilter.h"

#include "db/database.h"

namespace kasszel {

namespace {
TextCriteria& criterionOf(VoucherTextCriteria& texts, QuickFilterType type)
{
    switch (type) {
    case QuickFilterType::Partner:
        return texts.partner;
    case QuickFilterType::Title:
        return texts.title;
    case QuickFilterType::Text:
        break;
    }
    // Text, and any value outside the three cases, both select the text criterion.
    return texts.text;
}
} // namespace

QString QuickFilterLabel(QuickFilterType type)
{
    switch (type) {
    case QuickFilterType::Partner:
        return QStringLiteral("Partner neve:");
    case QuickFilterType::Title:
        return QStringLiteral("Jogcím:");
    case QuickFilterType::Text:
        break;
    }
    return QStringLiteral("Szöveg:");
}

QString QuickFilterMenuCaption(QuickFilterType type)
{
    QString caption = QuickFilterLabel(type);
    // Drops the trailing colon: "Jogcím:" becomes "Jogcím szerint".
    caption.chop(1);
    return caption + QStringLiteral(" szerint");
}

QStringList QuickFilterNames(Database& db, QuickFilterType type, ChartKind kind)
{
    const QString table = type == QuickFilterType::Partner ? QStringLiteral("ugyfel")
                          : type == QuickFilterType::Title ? QStringLiteral("jogcim")
                                                           : QStringLiteral("szovegtorzs");
    QString sql = QStringLiteral("select megnevezes from ") + table + QStringLiteral(" where id>0");
    const std::optional<VoucherType> voucherType = ChartVoucherType(kind);
    // Receipt kinds leave out rows whose tipus is 'K', and payment kinds leave out rows with 'B';
    // the other kinds list every row with a positive id.
    if (voucherType == VoucherType::Receipt) {
        sql += QStringLiteral(" and tipus<>'K'");
    } else if (voucherType == VoucherType::Payment) {
        sql += QStringLiteral(" and tipus<>'B'");
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" order by megnevezes"));
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
    }
    return names;
}

void ApplyQuickFilter(ChartFilter& filter, QuickFilterType type, const QString& name)
{
    // An empty name sets StartsWith with empty text, which clears the criterion; a name is matched
    // exactly.
    criterionOf(filter.texts, type) = {name.isEmpty() ? TextMatch::StartsWith : TextMatch::Equals, name};
}

QString QuickFilterChoice(const ChartFilter& filter, QuickFilterType type, const QStringList& names)
{
    // Copied, because criterionOf takes a modifiable reference.
    VoucherTextCriteria texts = filter.texts;
    const TextCriteria& c = criterionOf(texts, type);
    // Only an exact, non-empty criterion can pick a name; a StartsWith criterion set in the dialog
    // leaves the list without a choice.
    if (c.mode != TextMatch::Equals || c.text.isEmpty()) {
        return QString();
    }
    for (const QString& name : names) {
        if (name.compare(c.text, Qt::CaseInsensitive) == 0) {
            return name;
        }
    }
    return QString();
}

} // namespace kasszel
