#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kasszel::test {

// The records of a CSV text: fields split at commas, quoted fields with doubled quotes and
// line breaks inside; an empty line is a record of one empty field.
QList<QStringList> CsvRecords(const QString& text);

} // namespace kasszel::test
