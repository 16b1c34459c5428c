#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <Qt>
#include <functional>
#include <optional>

namespace kasszel {

// A list window's grid as a workbook ("Excelbe ment" of the name lists and the summaries):
// sheet "Munka1", row 1 the column captions in bold, one row per list row, then an optional
// bold totals row. Numbers stay numbers under the column's number format, dates become dates
// ("yyyy.mm.dd."), anything else is text; each column keeps its grid alignment and is as wide
// as its longest value.
struct GridColumn {
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString numberFormat; // for numbers of the column; empty: the general format
};

// One cell of the totals row: a value, or the sum of the column's rows as a formula.
struct GridTotal {
    int column = 0;
    std::optional<double> value;
    bool sumFormula = false;
};

// The value of column `column` of list row `row`.
using GridValue = std::function<QVariant(int row, int column)>;

// Writes the workbook into `path` (beside it first, then over it); false with the warning
// to show in `failure`.
bool SaveGridWorkbook(const QString& path, const QList<GridColumn>& columns, int rowCount,
                      const GridValue& value, const QList<GridTotal>& totals, QString* failure);

} // namespace kasszel
