/*
 * Writes summary grids to spreadsheet files through SaveGridWorkbook. The balance, turnover and
 * history savers each describe per-field number formats and totals. saveSummaryWorkbook maps these
 * onto the exported columns and reads every cell from the row's sort keys, not its display text.
 * The monthly-average saver builds its two columns straight from the result. The save dialog's
 * file names come from the captions, cleaned to be usable as file names.
 */
#include "summaryworkbook.h"

#include "common/filehelpers.h"
#include "spreadsheet/gridworkbook.h"

#include <QHash>

namespace kasszel {

namespace {
// The screen's display formats in the spreadsheet's spelling.
const QString kAmountFormat = QStringLiteral("#,##0.00");
const QString kRateFormat = QStringLiteral("#,##0.0000");
const QString kForintFormat = QStringLiteral("#,##0 [$Ft]");

// A cell of the totals row, under the column of `field`.
struct SummaryTotal {
    QString field;
    // Used only when sumFormula is false, or when the table has no rows.
    double value = 0;
    bool sumFormula = false; // else the value itself
};

// A grid value as the workbook keeps it: the sort keys hold amounts as units of money.
QVariant cellValue(const QVariant& key)
{
    // Every qint64 key is treated as an amount and divided by Money::kScale. Doubles, dates and
    // strings pass through unchanged.
    if (key.typeId() == QMetaType::LongLong) {
        return double(key.toLongLong()) / double(Money::kScale);
    }
    return key;
}

bool saveSummaryWorkbook(const SummaryTable& table, const QList<int>& shown,
                         const QHash<QString, QString>& formats, const QList<SummaryTotal>& totals,
                         const QString& path, QString* failure)
{
    // An empty list falls back to the visible fields in table order, the same choice
    // SummaryTableLines makes.
    QList<int> columns = shown;
    if (columns.isEmpty()) {
        for (int c = 0; c < table.fields.size(); ++c) {
            if (table.fields[c].visible) {
                columns << c;
            }
        }
    }
    QList<GridColumn> grid;
    for (int c : columns) {
        const ListField& f = table.fields[c];
        // centred takes precedence over rightAligned.
        const Qt::Alignment alignment =
            f.centred ? Qt::AlignHCenter : (f.rightAligned ? Qt::AlignRight : Qt::AlignLeft);
        // A field with no entry in formats gets an empty format string.
        grid << GridColumn{f.label, alignment, formats.value(f.field)};
    }
    QList<GridTotal> gridTotals;
    for (const SummaryTotal& t : totals) {
        // The total's position is its index among the exported columns, not the table. A total
        // whose field is unknown (columnOf gives -1) or not exported is skipped.
        const int at = int(columns.indexOf(table.columnOf(t.field)));
        if (at < 0) {
            continue;
        }
        GridTotal g;
        g.column = at;
        // Without rows a sum would point at its own cell.
        if (t.sumFormula && !table.rows.isEmpty()) {
            g.sumFormula = true;
        } else {
            g.value = t.value;
        }
        gridTotals << g;
    }
    // The cell callback maps each exported column index back to the table column before reading
    // the key.
    return SaveGridWorkbook(
        path, grid, int(table.rows.size()),
        [&](int row, int column) { return cellValue(table.rows[row].keys.value(columns[column])); },
        gridTotals, failure);
}
} // namespace

bool SaveBalanceWorkbook(const BalanceOverview& overview, const SummaryTable& table,
                         const QList<int>& columns, const QString& path, QString* failure)
{
    const QHash<QString, QString> formats{{QStringLiteral("EGYENLEG"), kAmountFormat},
                                          {QStringLiteral("CALCARFOLYAM"), kRateFormat},
                                          {QStringLiteral("EGYENLEGBASE"), kForintFormat}};
    // The converted-value total is always written, as a sum formula whenever there are rows. The
    // own-currency total is added only when every register shares a currency.
    QList<SummaryTotal> totals{{QStringLiteral("EGYENLEGBASE"), overview.baseTotal.toDouble(), true}};
    if (!overview.commonCurrency.isEmpty()) {
        totals << SummaryTotal{QStringLiteral("EGYENLEG"), overview.ownTotal.toDouble(), true};
    }
    return saveSummaryWorkbook(table, columns, formats, totals, path, failure);
}

bool SaveTurnoverWorkbook(const TurnoverSummary& summary, const SummaryTable& table,
                          const QList<int>& columns, const QString& path, QString* failure)
{
    const QHash<QString, QString> formats{{QStringLiteral("SUMBEVETEL"), kAmountFormat},
                                          {QStringLiteral("SUMKIADAS"), kAmountFormat},
                                          {QStringLiteral("SUMFORGALOM"), kAmountFormat}};
    QList<SummaryTotal> totals;
    if (!summary.commonCurrency.isEmpty()) {
        // These entries keep sumFormula false, so plain values are written; without a common
        // currency the totals list stays empty.
        totals = {
            {QStringLiteral("SUMBEVETEL"), summary.receiptsTotal.toDouble()},
            {QStringLiteral("SUMKIADAS"), summary.paymentsTotal.toDouble()},
            {QStringLiteral("SUMFORGALOM"), (summary.receiptsTotal - summary.paymentsTotal).toDouble()}};
    }
    return saveSummaryWorkbook(table, columns, formats, totals, path, failure);
}

bool SaveMonthlyAverageWorkbook(const MonthlyAverage& result, const QString& path, QString* failure)
{
    const QList<GridColumn> columns{
        {QStringLiteral("Hónap"), Qt::AlignLeft, QString()},
        {QStringLiteral("Átlag napi záró egyenleg"), Qt::AlignRight, kForintFormat}};
    return SaveGridWorkbook(
        path, columns, int(result.months.size()),
        [&](int row, int column) -> QVariant {
            const MonthlyAverageRow& m = result.months[row];
            // Column 0 is the month's text and the other column is the average as a double, which
            // the forint format then displays.
            return column == 0 ? QVariant(MonthlyAverageMonthText(result.year, m.month))
                               : QVariant(m.average.toDouble());
        },
        {}, failure);
}

bool SaveHistoryWorkbook(const SummaryTable& table, const QList<int>& columns, const QString& path,
                         QString* failure)
{
    // No formats and no totals, so cells get no number format and no totals are written.
    return saveSummaryWorkbook(table, columns, {}, {}, path, failure);
}

QString BalanceWorkbookName(const QDate& cutoff)
{
    // The full stops are removed before ".xlsx" is appended, so the extension's dot survives.
    return CleanFileName(BalanceOverviewCaption(cutoff)).remove(QLatin1Char('.')) + QStringLiteral(".xlsx");
}

QString TurnoverWorkbookName()
{
    return QStringLiteral("Pénztár forgalom összesítő.xlsx");
}

} // namespace kasszel
