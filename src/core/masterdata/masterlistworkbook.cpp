/*
 * Saves a master list as a workbook through SaveGridWorkbook, keeping only the visible fields.
 */
#include "masterlistworkbook.h"

#include "common/filehelpers.h"
#include "spreadsheet/gridworkbook.h"

namespace kasszel {

bool SaveMasterListWorkbook(MasterTable table, const QList<MasterListRow>& rows, const QString& path,
                            QString* failure)
{
    const MasterCategory& category = MasterCategoryOf(table);
    QList<GridColumn> columns;
    QList<int> fields;
    for (int i = 0; i < category.fields.size(); ++i) {
        const ListField& f = category.fields[i];
        if (f.visible) {
            columns << GridColumn{f.label, f.centred ? Qt::AlignHCenter : Qt::AlignLeft, QString()};
            fields << i;
        }
    }
    // `fields` maps each workbook column to its index in the row's values: with the ID hidden,
    // column 0 of a name list reads values[1].
    return SaveGridWorkbook(
        path, columns, int(rows.size()),
        [&](int row, int column) { return rows[row].values.value(fields[column]); }, {}, failure);
}

QString MasterListWorkbookName(MasterTable table)
{
    return QStringLiteral("Törzsadatok - ") + CleanFileName(MasterCategoryOf(table).node) +
           QStringLiteral(".xlsx");
}

} // namespace kasszel
