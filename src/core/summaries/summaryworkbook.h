#pragma once

#include "summaries/balanceoverview.h"
#include "summaries/monthlyaverage.h"
#include "summaries/turnoversummary.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kasszel {

// "Excelbe ment" of the summary grids: the grid as it stands. `table` holds the rows in the
// grid's order; `columns` are the table's columns in the order the grid shows them (empty:
// every visible column in the table's order). Row 1 the captions in bold, one row per grid
// row with amounts, rates and dates as real numbers under the screen's formats, then the bold
// totals row. False with the warning to show in `failure`.

// Totals: the sum of "Átszámolt érték", and of "Pénztár egyenleg" when every register keeps
// the same currency, as formulas.
bool SaveBalanceWorkbook(const BalanceOverview& overview, const SummaryTable& table,
                         const QList<int>& columns, const QString& path, QString* failure);

// Totals: receipts, payments and their difference as numbers, only when every register keeps
// the same currency.
bool SaveTurnoverWorkbook(const TurnoverSummary& summary, const SummaryTable& table,
                          const QList<int>& columns, const QString& path, QString* failure);

// The monthly averages as their table: "Hónap" ("2026. március") and the average in forints.
bool SaveMonthlyAverageWorkbook(const MonthlyAverage& result, const QString& path, QString* failure);

// The vouchers' history as its grid shows it (texts only, no totals).
bool SaveHistoryWorkbook(const SummaryTable& table, const QList<int>& columns, const QString& path,
                         QString* failure);

// The names the save dialog proposes: the header "Pénztár egyenlegek (2026.03.05.)" fit for a
// file name and without its full stops, and "Pénztár forgalom összesítő", with ".xlsx".
QString BalanceWorkbookName(const QDate& cutoff);
QString TurnoverWorkbookName();

} // namespace kasszel
