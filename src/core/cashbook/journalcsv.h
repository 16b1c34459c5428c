#pragma once

#include "cashbook/journalstream.h"

#include <QTextStream>

namespace kasszel {

// The journal as CSV (comma separated, RFC 4180 quoting, plain values: ISO dates, amounts with
// a point and the register's decimals): a header of field names, one line per voucher in the
// chosen order — every grid field, then RONTOTT ('T' for a voided one), CALCMEZO ('M' on the
// last voucher of a day above the limit, else '0'), FELHASZNALONEV and ID (the voucher's
// internal ID, which the tool's voucher commands also take) — then an empty line
// and the period's totals under their own header. Rows are written as they are read.
JournalSummary WriteJournalCsv(JournalStream& stream, const JournalCriteria& criteria, JournalField sortField,
                               bool descending, MessageInterface& messages, QTextStream& out);

// One CSV field, quoted when it holds a comma, a quote or a line break.
QString CsvField(const QString& value);
// A text field: one that a spreadsheet would read as a formula (starting with =, +, -, @, a
// tab or a carriage return) gets a leading single quote, so it opens as text.
QString CsvTextField(const QString& value);

} // namespace kasszel
