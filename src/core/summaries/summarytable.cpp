/*
 * Shapes the shared summary grid. Rows carry display texts and typed sort keys. SortSummaryRows
 * orders them through compareKeys, and SummaryTableLines flattens captions, rows and footer into
 * tab-separated lines limited to visible columns. The text helpers build footer and cell strings.
 * SortColumn maps a field name to a column index, and SortSummaryRows treats -1 as "keep the
 * current order".
 */
#include "summarytable.h"

#include "common/amountformat.h"
#include "common/hungariancollator.h"
#include "common/hungarianformat.h"

#include <algorithm>

namespace kasszel {

namespace {

// Null or invalid keys equal each other and sort before any value. Otherwise a's type alone picks
// the comparison, so both keys of a column must share a type. Anything other than string, double
// or date, including the qint64 amounts, compares as a 64-bit integer.
int compareKeys(const QVariant& a, const QVariant& b)
{
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull) {
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    }
    switch (a.typeId()) {
    case QMetaType::QString:
        return HungarianCollator().compare(a.toString(), b.toString());
    case QMetaType::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case QMetaType::QDate: {
        const QDate x = a.toDate();
        const QDate y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: {
        const qint64 x = a.toLongLong();
        const qint64 y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
}
} // namespace

int SummaryTable::columnOf(const QString& field) const
{
    for (int c = 0; c < fields.size(); ++c) {
        if (fields[c].field.compare(field, Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return -1;
}

void SortSummaryRows(QList<SummaryRow>& rows, int column, bool ascending)
{
    if (column < 0) {
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [column, ascending](const SummaryRow& a, const SummaryRow& b) {
        // value() gives an invalid QVariant when a row has fewer keys than the column index, and
        // compareKeys treats that as null.
        const int c = compareKeys(a.keys.value(column), b.keys.value(column));
        if (c != 0) {
            return ascending ? c < 0 : c > 0;
        }
        // Ties fall back to ascending ID in both directions, so a descending sort still lists
        // equal values by increasing ID.
        return a.id < b.id;
    });
}

QString CommonCurrency(const QStringList& currencies)
{
    if (currencies.isEmpty()) {
        return {};
    }
    // Every entry is compared with the first, ignoring case: {"EUR","eur"} gives "EUR",
    // {"EUR","HUF"} gives an empty string.
    for (const QString& c : currencies) {
        if (c.compare(currencies.first(), Qt::CaseInsensitive) != 0) {
            return {};
        }
    }
    return currencies.first();
}

QString CurrencyTotalText(Money total, const QString& commonCurrency)
{
    // Two decimals for a currency total, while ForintText rounds to whole forints.
    return commonCurrency.isEmpty() ? QString() : FormatAmount(2, total) + QLatin1Char(' ') + commonCurrency;
}

QString ForintText(Money amount)
{
    return FormatAmount(0, amount) + QStringLiteral(" Ft");
}

QString DateText(const QDate& date)
{
    return date.isValid() ? FormatDate(date) : QString();
}

QStringList SummaryTableLines(const SummaryTable& table)
{
    QList<int> visible;
    for (int c = 0; c < table.fields.size(); ++c) {
        if (table.fields[c].visible) {
            visible << c;
        }
    }
    const auto line = [&visible](const QStringList& texts) {
        QStringList cells;
        for (int c : visible) {
            // value(c) yields an empty cell when a row or the footer has fewer texts than the
            // column index.
            cells << texts.value(c);
        }
        return cells.join(QLatin1Char('\t'));
    };
    QStringList captions;
    for (const ListField& f : table.fields) {
        captions << f.label;
    }
    // The captions line comes first and the footer last; the footer line is present even when
    // there are no rows.
    QStringList lines{line(captions)};
    for (const SummaryRow& r : table.rows) {
        lines << line(r.texts);
    }
    lines << line(table.footer);
    return lines;
}

int SortColumn(const SummaryTable& table, const QString& field)
{
    const int c = table.columnOf(field);
    // A calculated column returns -1 even when its field name matches.
    return c >= 0 && !table.fields[c].calculated ? c : -1;
}

} // namespace kasszel
