#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace kasszel::test {

// A zip file of the given entries (name, content), compressed as spreadsheet programs do.
bool WriteZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries);
// The content of one entry of a zip file; empty when it cannot be read.
QByteArray ReadZipEntry(const QString& path, const QString& entry);

// An .xlsx of one sheet: the sheet XML's <sheetData> content and the shared strings' <si>
// items as given, with the parts that tie them together; `workbookProperties` goes into the
// workbook part before its sheets (a <workbookPr .../> element); `extraEntries` are added as
// they are (pictures and the like).
bool WriteXlsx(const QString& path, const QByteArray& sheetData,
               const QByteArray& sharedStrings = QByteArray(),
               const QByteArray& workbookProperties = QByteArray(),
               const QList<QPair<QString, QByteArray>>& extraEntries = {});

} // namespace kasszel::test
