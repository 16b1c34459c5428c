/*
 * Parses CSV text one character at a time with one flag for being inside quotes; a comma or
 * newline ends a field, and a newline also ends the record.
 */
#include "csvrecords.h"

namespace kasszel::test {

QList<QStringList> CsvRecords(const QString& text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes two quotes in a row give one quote character, so "b""c" reads as b"c.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('\n')) {
            fields << field;
            field.clear();
            if (c == QLatin1Char('\n')) {
                records << fields;
                fields.clear();
            }
        } else {
            field += c;
        }
    }
    // Text without a final newline still yields its last record; after a final newline both are
    // empty and no extra record is added.
    if (!field.isEmpty() || !fields.isEmpty()) {
        records << (fields << field);
    }
    return records;
}

} // namespace kasszel::test
