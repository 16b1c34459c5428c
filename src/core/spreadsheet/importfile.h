#pragma once

#include <QString>
#include <QStringList>

namespace kasszel {

// The first step shared by the spreadsheet imports: the chosen workbook and the rows to read.

// Why `path` cannot be read as a workbook, in the order the step checks it; empty when it
// can. Both .xls and .xlsx are accepted; the content decides the format when it is read.
QString CheckImportFile(const QString& path);

// A typed first or last row: digits only; empty or below 1 becomes 1.
int ImportRowNumber(const QString& typed);

// The rows an import reads of the typed range firstRow..lastRow: no further than the
// sheet's own last row, so a range typed far beyond the sheet costs nothing. `emptyFrom` ..
// `emptyTo` is the part of the typed range past the sheet (emptyFrom > emptyTo when none),
// told once instead of row by row.
struct ImportRows {
    int first = 1;
    int last = 0;
    int emptyFrom = 1;
    int emptyTo = 0;
    qint64 count() const { return last >= first ? qint64(last) - first + 1 : 0; }
    bool hasEmptyTail() const { return emptyFrom <= emptyTo; }
};
ImportRows ImportRowsOf(int firstRow, int lastRow, int sheetLastRow);

// The column letters offered for a column: a blank entry, then "A" to "IV".
const QStringList& ImportColumnChoices();
// A stored column letter, or empty when it is not one of the choices.
QString ImportColumnChoice(const QString& stored);

// "Sorok beolvasása folyamatban (3/10)" and the like.
QString ImportProgressText(const QString& what, qint64 done, qint64 total);

namespace importmessages {
inline const QString noFile =
    QStringLiteral("Kérem, adja meg, hogy mely Excel fájl adatait szeretné beemelni!");
inline const QString fileMissing = QStringLiteral("A megadott fájl nem található!");
inline const QString notExcel = QStringLiteral("A megadott fájl nem Excel (XLS vagy XLSX) formátumú!");
inline const QString noColumn = QStringLiteral("Kérem, adja meg az oszlop betűjelét!");
inline const QString continueDespite =
    QStringLiteral("A feltárt hibák ellenére biztos benne, hogy folytatja az adatok beemelését?\r(Ez hiányos "
                   "importálást eredményezhet!)");
inline const QString nothingToImport = QStringLiteral("A táblázat egyetlen beemelhető sort sem tartalmaz!");
inline const QString importFailed =
    QStringLiteral("Az adatok beemelése során hiba lépett fel, a művelet megszakítva!");
inline const QString importDone = QStringLiteral("Az adatok beemelése befejeződött!");
inline const QString backupAdvice = QStringLiteral(
    "Az adatok beemelése előtt mindenképpen javasolt a program adatbázisáról biztonsági mentést "
    "készíteni, így később visszaállíthatja az eredeti állapotot!");
inline const QString fixAdvice =
    QStringLiteral("Amennyiben a program bármilyen hibát észlel, úgy a beolvasási folyamat végét követően "
                   "módosítsa az Excel állományt a kiírt üzeneteknek megfelelően, majd ismételje meg ezt a "
                   "funkciót!");
inline const QString readingDone = QStringLiteral("Sorok beolvasása kész (%1 db)");
QString rowsToView(int rows); // "12 sor megtekintése:"
// "A táblázat 6–2000. sora üres, kihagyva!"
QString emptyRows(int from, int to);
} // namespace importmessages

} // namespace kasszel
