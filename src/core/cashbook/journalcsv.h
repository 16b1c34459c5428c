#pragma once

#include "cashbook/journalstream.h"

#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace kasszel {

class ByteOutput;

// The journal as CSV (comma separated, RFC 4180 quoting, plain values: ISO dates, amounts with
// a point and the register's decimals): a header of field names, one line per voucher in the
// chosen order — every grid field, then RONTOTT ('T' for a voided one), CALCMEZO ('M' on the
// last voucher of a day above the limit, else '0'), FELHASZNALONEV and ID (the voucher's
// internal ID, which the tool's voucher commands also take) — then an empty line and the
// period's totals under their own header. Rows are written as they are read, as
// UTF-8 straight from the database's row into blocks handed to `out`. Whether `out` took
// every block is left to the caller (its error state).
JournalSummary WriteJournalCsv(JournalStream& stream, const JournalCriteria& criteria, JournalField sortField,
                               bool descending, MessageInterface& messages, QIODevice& out);

// One CSV field, quoted (inner quotes doubled) when it holds a comma, a quote or a line break.
void AppendCsvField(ByteOutput& out, QByteArrayView utf8);
QString CsvField(const QString& value);
// A text field: one that a spreadsheet would read as a formula (starting with =, +, -, @, a
// tab or a carriage return) gets a leading single quote, so it opens as text.
void AppendCsvTextField(ByteOutput& out, QByteArrayView utf8);
QString CsvTextField(const QString& value);

} // namespace kasszel
