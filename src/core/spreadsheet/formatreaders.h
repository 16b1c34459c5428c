#pragma once

// The two workbook formats behind SheetReader; each refuses what it cannot read whole.

#include "spreadsheet/sheetreader.h"

namespace kasszel::sheetformats {

std::unique_ptr<SheetReader> openXls(const QString& path, QString* error);
std::unique_ptr<SheetReader> openXlsx(const QString& path, qint64 fileSize, QString* error);

} // namespace kasszel::sheetformats
