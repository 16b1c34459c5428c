#include "sheetreader.h"

#include "spreadsheet/formatreaders.h"

#include <QFile>
#include <QFileInfo>

namespace kasszel {

namespace {
const QByteArray kZipMagic("PK\x03\x04", 4);
const QByteArray kOleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// An encrypted .xlsx is an OLE container holding the stream "EncryptedPackage" instead of a
// workbook; its directory lies near the start in every file seen, so the head is searched.
bool holdsEncryptedPackage(QFile& file)
{
    static const QByteArray name = [] {
        QByteArray utf16;
        for (const char c : QByteArrayLiteral("EncryptedPackage")) {
            utf16.append(c);
            utf16.append('\0');
        }
        return utf16;
    }();
    file.seek(0);
    return file.read(1 << 20).contains(name);
}
} // namespace

std::unique_ptr<SheetReader> SheetReader::open(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = sheetmessages::unreadable;
        return nullptr;
    }
    const QByteArray head = file.read(8);
    if (head.isEmpty()) {
        *error = sheetmessages::emptyFile;
        return nullptr;
    }
    if (head.startsWith(kZipMagic)) {
        return sheetformats::openXlsx(path, file.size(), error);
    }
    if (head == kOleMagic) {
        if (holdsEncryptedPackage(file)) {
            *error = sheetmessages::encrypted;
            return nullptr;
        }
        return sheetformats::openXls(path, error);
    }
    *error = sheetmessages::notWorkbook;
    return nullptr;
}

SheetCell SheetReader::cell(const QString& columnLetters, int row) const
{
    const int column = ColumnIndex(columnLetters);
    if (column < 0 || row < 1) {
        return SheetCell();
    }
    return cell(column, row);
}

} // namespace kasszel
