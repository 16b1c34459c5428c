#pragma once

#include "cashbook/journal.h"

namespace kasszel {

// Incremental search of the journal grid: the first shown row whose cell in `field` starts
// with `typed`, ignoring letter case, or -1. Amounts are compared as typed ("1234,5"), without
// grouping or currency; names, titles, texts and days are decided once each.
int FindInJournal(const Journal& journal, JournalField field, const QString& typed);

// The text of a cell as the search compares it.
QString JournalSearchText(const Journal& journal, const JournalRow& row, JournalField field);

} // namespace kasszel
