/*
 * Helpers for the spreadsheet import. CheckImportFile returns the first message that applies to a
 * chosen path (empty, missing, or not .xls/.xlsx), or an empty string when the path passes. The
 * remaining functions parse a typed row number, list the column choices, format progress and
 * empty-row messages, and clip a requested row range to the sheet.
 */
#include "importfile.h"

#include "common/spreadsheetcolumns.h"

#include <QFileInfo>

namespace kasszel {

QString CheckImportFile(const QString& path)
{
    if (path.trimmed().isEmpty()) {
        return importmessages::noFile;
    }
    if (!QFileInfo(path).isFile()) {
        return importmessages::fileMissing;
    }
    const QString upper = path.toUpper();
    // The extension test is case-insensitive through toUpper, so "a.XlSx" passes.
    if (!upper.endsWith(QLatin1String(".XLS")) && !upper.endsWith(QLatin1String(".XLSX"))) {
        return importmessages::notExcel;
    }
    return QString();
}

int ImportRowNumber(const QString& typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    // Anything that is not an integer, and any value below 1, becomes row 1: "abc", "0" and "-5"
    // all give 1.
    return ok && n >= 1 ? n : 1;
}

const QStringList& ImportColumnChoices()
{
    static const QStringList choices = [] {
        // The first choice is empty, meaning no column, followed by 256 successive letter names
        // from NextColumnLetter.
        QStringList list{QString()};
        QString letters;
        for (int i = 0; i < 256; ++i) {
            letters = NextColumnLetter(letters);
            list << letters;
        }
        return list;
    }();
    return choices;
}

QString ImportColumnChoice(const QString& stored)
{
    const QString s = stored.trimmed();
    return !s.isEmpty() && ImportColumnChoices().contains(s) ? s : QString();
}

QString ImportProgressText(const QString& what, qint64 done, qint64 total)
{
    return what + QStringLiteral(" (") + QString::number(done) + QLatin1Char('/') + QString::number(total) +
           QLatin1Char(')');
}

ImportRows ImportRowsOf(int firstRow, int lastRow, int sheetLastRow)
{
    ImportRows rows;
    rows.first = firstRow;
    // For example, rows 5 to 20 on a sheet ending at row 12 give last 12 and an empty range of 13
    // to 20; a negative sheet end counts as 0.
    rows.last = qMin(lastRow, qMax(sheetLastRow, 0));
    if (lastRow >= firstRow && lastRow > rows.last) {
        // When the whole range lies past the sheet, for example 15 to 20 with the sheet ending at
        // 12, emptyFrom is firstRow, which is 15.
        rows.emptyFrom = qMax(firstRow, rows.last + 1);
        rows.emptyTo = lastRow;
    }
    return rows;
}

namespace importmessages {
QString rowsToView(int rows)
{
    return QString::number(rows) + QStringLiteral(" sor megtekintése:");
}

QString emptyRows(int from, int to)
{
    // A single row prints as one number; otherwise the range is joined with an en dash, as in
    // "13–20".
    const QString range = from == to ? QString::number(from)
                                     : QString::number(from) + QStringLiteral("–") + QString::number(to);
    return QStringLiteral("A táblázat ") + range + QStringLiteral(". sora üres, kihagyva!");
}
} // namespace importmessages

} // namespace kasszel
