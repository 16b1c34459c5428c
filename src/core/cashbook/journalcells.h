#pragma once

#include "cashbook/journal.h"

namespace kasszel {

// A cell of the cash journal as shown: dates in the short date format, register amounts with
// the register's decimals and currency ("1 234,50 EUR"), forint columns in whole forints with
// "Ft", the rate with four decimals, texts as stored.
QString JournalCellText(const Journal& journal, const JournalRow& row, JournalField field);

// The raw value of a cell without grouping or currency ("1234.5", "2024-00012", the text):
// what incremental search compares the typed text with.
QString JournalCellSearchText(const Journal& journal, const JournalRow& row, JournalField field);

// The pooled text of a name, title, document number or text cell; kNull for other fields.
JournalTextPool::Ref JournalCellTextRef(const JournalRow& row, JournalField field);

// Forint value of an amount at the voucher's rate, rounded to `decimals`.
Money ForintValue(Money amount, double rate, int decimals);

} // namespace kasszel
