#pragma once

#include "spreadsheet/sheetcell.h"

#include <QString>
#include <memory>

namespace kasszel {

// The first worksheet of a workbook, .xls (BIFF, through FreeXL) or .xlsx (its zip container
// read entry by entry and its XML streamed), whatever the file's extension: the content
// decides. Damaged, encrypted or oversized workbooks are refused when opened, with a Hungarian
// message; nothing half-read is handed out.
class SheetReader {
  public:
    virtual ~SheetReader() = default;

    // The workbook at `path`; null with the reason in `error`.
    static std::unique_ptr<SheetReader> open(const QString& path, QString* error);

    // The cell named by its column letters and row number (1-based), as "C" and 7 for C7.
    // A cell outside the sheet, or a letter code that names no column, is empty.
    virtual SheetCell cell(int column, int row) const = 0;
    SheetCell cell(const QString& columnLetters, int row) const;
    // The last row holding a cell (0 for an empty sheet).
    virtual int lastRow() const = 0;
};

// What one workbook may hold to be read at all: far beyond any list of invoices or names,
// and small enough that reading it stays within a desktop's memory.
namespace sheetlimits {
// Cells holding a value on the first sheet (and texts in its shared table).
inline constexpr qint64 kMaxCells = 5'000'000;
// The workbook's parts unpacked (a .xlsx is at most a hundred times its own size as well).
inline constexpr qint64 kMaxUnpackedBytes = qint64(512) << 20;
} // namespace sheetlimits

namespace sheetmessages {
inline const QString emptyFile = QStringLiteral("A megadott fájl üres, így nem olvasható be!");
inline const QString notWorkbook = QStringLiteral("A megadott fájl nem Excel (XLS vagy XLSX) formátumú!");
inline const QString unreadable = QStringLiteral("A megadott fájl nem olvasható!");
inline const QString damaged =
    QStringLiteral("A megadott Excel fájl sérült vagy hiányos, így nem olvasható be!");
inline const QString encrypted =
    QStringLiteral("A megadott Excel fájl jelszóval védett, így nem olvasható be!\rMentse el a táblázatot "
                   "jelszó nélkül, majd ismételje meg ezt a funkciót!");
inline const QString tooLarge =
    QStringLiteral("A megadott Excel fájl kicsomagolva a megengedettnél (a fájl méretének százszorosánál, "
                   "legfeljebb 512 MB-nál) nagyobb, így nem olvasható be!");
inline const QString tooManyCells = QStringLiteral(
    "A megadott Excel fájl munkalapja túl sok cellát tartalmaz (legfeljebb 5 000 000 kitöltött "
    "cella olvasható be), így nem olvasható be!");
inline const QString noSheet = QStringLiteral("A megadott Excel fájl egyetlen munkalapot sem tartalmaz!");
} // namespace sheetmessages

} // namespace kasszel
