#pragma once

#include "spreadsheet/sheetcell.h"

#include <QByteArray>
#include <QHash>
#include <optional>

namespace kasszel::sheetformats {

// The cached results of the formula cells of an .xls workbook's first worksheet, by
// (row << 16 | column), both from 0. FreeXL hands formula cells out as empty; their last
// computed values are read here from the workbook stream itself. A file without a workbook
// stream gives no results (the cells then stay empty); a container whose structure is
// inconsistent (a looping or stray sector chain, counts beyond what the file can hold) gives
// none at all, and the file is refused.
std::optional<QHash<quint64, SheetCell>> ReadXlsFormulaResults(const QByteArray& file);

} // namespace kasszel::sheetformats
