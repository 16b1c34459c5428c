#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kasszel {

struct RuntimeContext;

// Writes the workbook into the chosen file; false with the warning to show in `failure`.
using WorkbookWrite = std::function<bool(const QString& path, QString* failure)>;

// "Excelbe ment" of a list window: the save dialog ("Fájlnév megadása", .xlsx) proposes
// `proposedName` in the folder of settingkeys::xlsPath, which keeps the chosen folder; the workbook is
// written under the hourglass with `parent` disabled; a failure is warned about, a success
// offers to open the file. True when the file was written.
bool ExportWorkbook(QWidget* parent, RuntimeContext& ctx, const QString& proposedName,
                    const WorkbookWrite& write);

} // namespace kasszel
