#pragma once

#include "masterdata/masterlist.h"

#include <QList>
#include <QString>

namespace kasszel {

// A name list of the master data as a workbook ("Excelbe ment"): the visible columns with
// their labels in bold, one row per record in the list's order. False with the warning in
// `failure`.
bool SaveMasterListWorkbook(MasterTable table, const QList<MasterListRow>& rows, const QString& path,
                            QString* failure);

// "Törzsadatok - " + the category's node text made fit for a file name, with ".xlsx".
QString MasterListWorkbookName(MasterTable table);

} // namespace kasszel
