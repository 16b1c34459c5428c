/*
 * Writes a list grid to a workbook through WorkbookWriter: a bold caption row, then each grid row
 * one row below its index, then an optional totals row below the last. Values are fetched cell by
 * cell through the GridValue callback. Numbers go out as numbers in the column's format and are
 * summed per column, dates go out as date serials, and everything else goes out as text. The
 * running sums serve as the stored results of SUM formulas in the totals row. start() must succeed
 * before writing and finish() completes the file; if either fails, the writer's text is copied
 * into failure.
 */
#include "gridworkbook.h"

#include "spreadsheet/sheetcell.h"
#include "spreadsheet/workbookwriter.h"

#include <QDate>
#include <QDateTime>

namespace kasszel {

namespace {
// Only the integer and floating-point types count as numbers, so a numeric string stays text.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}
} // namespace

bool SaveGridWorkbook(const QString& path, const QList<GridColumn>& columns, int rowCount,
                      const GridValue& value, const QList<GridTotal>& totals, QString* failure)
{
    WorkbookWriter out(path);
    if (!out.start()) {
        *failure = out.failureText();
        return false;
    }
    QList<double> sums(columns.size(), 0.0);
    for (int c = 0; c < columns.size(); ++c) {
        CellFormat f;
        f.bold = true;
        f.alignment = columns[c].alignment;
        out.text(0, c, columns[c].caption, f);
    }
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = value(r, c);
            CellFormat f;
            f.alignment = columns[c].alignment;
            // Null or invalid cells are left empty and add nothing to the column's sum.
            if (v.isNull() || !v.isValid()) {
                continue;
            }
            if (isNumber(v)) {
                f.numberFormat = columns[c].numberFormat;
                out.number(r + 1, c, v.toDouble(), f);
                // Width estimate: 1234.5 formats as "1234.50", which is 7 characters, plus 4 gives
                // 11.
                out.fitColumn(c, int(QString::number(v.toDouble(), 'f', 2).size()) + 4);
                sums[c] += v.toDouble();
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                f.numberFormat = QStringLiteral("yyyy.mm.dd.");
                // QDateTime values go through toDate(), so their time part is dropped.
                out.number(r + 1, c, SerialFromDate(v.toDate()), f);
                out.fitColumn(c, 11);
            } else {
                out.text(r + 1, c, v.toString(), f);
            }
        }
    }
    for (const GridTotal& t : totals) {
        // A total naming a column outside the grid is ignored.
        if (t.column < 0 || t.column >= columns.size()) {
            continue;
        }
        CellFormat f;
        f.bold = true;
        f.alignment = columns[t.column].alignment;
        f.numberFormat = columns[t.column].numberFormat;
        if (t.sumFormula) {
            const QString letters = ColumnLetters(t.column);
            // With 10 rows and column letters "C", the formula goes to row index 11 as
            // "=SUM(C2:C11)", covering the data rows below the caption row.
            out.formula(rowCount + 1, t.column,
                        QStringLiteral("=SUM(") + letters + QStringLiteral("2:") + letters +
                            QString::number(rowCount + 1) + QLatin1Char(')'),
                        sums[t.column], f);
        } else if (t.value) {
            out.number(rowCount + 1, t.column, *t.value, f);
        }
    }
    if (!out.finish()) {
        *failure = out.failureText();
        return false;
    }
    return true;
}

} // namespace kasszel
