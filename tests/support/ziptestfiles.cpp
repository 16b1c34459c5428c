/*
 * Writes and reads zip archives with libzip and builds a minimal xlsx package on top of that.
 * WriteXlsx wraps the standard parts around sheet XML supplied by the caller and passes every
 * entry to WriteZip. ReadZipEntry takes one member back out so a test can check it.
 */
#include "ziptestfiles.h"

#include <QFile>
#include <zip.h>

namespace kasszel::test {

bool WriteZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE makes the archive start empty even when a file already exists at the path.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) {
        return false;
    }
    QList<QByteArray> keep; // libzip reads the buffers when the archive is closed
    for (const auto& [name, content] : entries) {
        keep << content;
        zip_source_t* src =
            zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        // ZIP_FL_OVERWRITE lets a later entry replace an earlier one with the same name instead of
        // failing.
        if (!src || zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(src);
            // Discarding the archive writes nothing to disk.
            zip_discard(z);
            return false;
        }
    }
    // The archive is written only at close; a failing close returns false.
    return zip_close(z) == 0;
}

QByteArray ReadZipEntry(const QString& path, const QString& entry)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z) {
        return QByteArray();
    }
    QByteArray content;
    // A missing archive or a missing entry gives an empty array, the same result as an empty
    // entry.
    if (zip_file_t* f = zip_fopen(z, entry.toUtf8().constData(), 0)) {
        char block[65536];
        zip_int64_t n = 0;
        // Reads 64 KiB at a time. A read error ends the loop and keeps what was read so far.
        while ((n = zip_fread(f, block, sizeof block)) > 0) {
            content.append(block, qsizetype(n));
        }
        zip_fclose(f);
    }
    zip_discard(z);
    return content;
}

bool WriteXlsx(const QString& path, const QByteArray& sheetData, const QByteArray& sharedStrings,
               const QByteArray& workbookProperties, const QList<QPair<QString, QByteArray>>& extraEntries)
{
    // The workbook lists "Első" first through rId7, whose absolute target /xl/worksheets/first.xml
    // holds the caller's rows. It lists "Második" second through rId1, whose relative target
    // worksheets/sheet1.xml holds only 999 in A1. A reader that picks sheet1.xml or rId1 sees 999
    // instead of the data.
    QList<QPair<QString, QByteArray>> entries{
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("xl/workbook.xml"),
         "<?xml version=\"1.0\"?><workbook "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
             workbookProperties +
             "<sheets>"
             "<sheet name=\"Első\" sheetId=\"1\" r:id=\"rId7\"/><sheet name=\"Második\" sheetId=\"2\" "
             "r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<?xml version=\"1.0\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" Type=\"x\"/>"
         "<Relationship Id=\"rId7\" Target=\"/xl/worksheets/first.xml\" Type=\"x\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/first.xml"),
         "<?xml version=\"1.0\"?><worksheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" +
             sheetData + "</sheetData></worksheet>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         "<?xml version=\"1.0\"?><worksheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData><row r=\"1\"><c r=\"A1\"><v>999</v></c></row></sheetData></worksheet>"}};
    // A null array leaves the shared-strings part out. An empty but non-null array writes an sst
    // element with no items.
    if (!sharedStrings.isNull()) {
        entries.append({QStringLiteral("xl/sharedStrings.xml"),
                        "<?xml version=\"1.0\"?><sst "
                        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                            sharedStrings + "</sst>"});
    }
    // The extra entries come last, so one named like a standard part replaces that part.
    return WriteZip(path, entries + extraEntries);
}

} // namespace kasszel::test
