#pragma once

#include "spreadsheet/sheetcell.h"

#include <QByteArray>
#include <QHash>

namespace kasszel::sheetformats {

// The cached results of the formula cells of an .xls workbook's first worksheet, by
// (row << 16 | column), both from 0. FreeXL hands formula cells out as empty; their last
// computed values are read here from the workbook stream itself. A file that cannot be
// followed gives no results (the cells then stay empty), never an error of its own.
QHash<quint64, SheetCell> ReadXlsFormulaResults(const QByteArray& file);

} // namespace kasszel::sheetformats
