#pragma once

#include "common/listfield.h"
#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kasszel {

// One row of a summary grid: the register's ID, the text of each column as the window shows
// it (in the order of the table's fields) and the value each column sorts by.
struct SummaryRow {
    int id = 0;
    QStringList texts;
    QVariantList keys; // amounts as qint64 units, rates as double, dates, names as text
};

// A summary as the windows, the printouts and the command-line tool share it: its columns,
// rows and the totals row under the grid (one text per column, empty where there is none; the
// first column reads kTotalCaption).
inline const QString kTotalCaption = QStringLiteral("Összesen:");

struct SummaryTable {
    QList<ListField> fields;
    QList<SummaryRow> rows;
    QStringList footer;

    int columnOf(const QString& field) const;
};

// Sorts the rows by one column: texts in Hungarian order, empty values first when ascending;
// equal values keep the register's ID order so a refresh never swaps them.
void SortSummaryRows(QList<SummaryRow>& rows, int column, bool ascending);

// The currency all rows share, letter case ignored, as the first row writes it; empty when
// they differ or there are no rows.
QString CommonCurrency(const QStringList& currencies);

// The footer text of an amount in a common currency: "1 234,50 EUR"; empty without one.
QString CurrencyTotalText(Money total, const QString& commonCurrency);
// An amount in whole forints as the grids show it: "1 234 Ft".
QString ForintText(Money amount);
// A date as the grids show it; empty for none.
QString DateText(const QDate& date);

// The table as tab-separated lines: the visible captions, one line per row and the totals
// row, which begins with "Összesen:".
QStringList SummaryTableLines(const SummaryTable& table);

// The column the rows sort by, or -1 when `field` names no sortable column.
int SortColumn(const SummaryTable& table, const QString& field);

} // namespace kasszel
