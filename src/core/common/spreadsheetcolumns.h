#pragma once

#include <QString>
#include <Qt>

namespace kasszel {

// The column after `letters` in a spreadsheet: "" -> "A", "C" -> "D", "Z" -> "AA",
// "AZ" -> "BA", "ZZ" -> "AAA". Lower-case letters are accepted; any other character gives an
// empty text.
QString NextColumnLetter(const QString& letters);

// The spreadsheet's horizontal alignment code of a field's alignment: centre -4108,
// right -4152, left and anything else -4131.
int SpreadsheetAlignment(Qt::Alignment alignment);

} // namespace kasszel
