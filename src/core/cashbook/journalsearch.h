#pragma once

#include "cashbook/journal.h"

namespace kasszel {

// Incremental search of the journal grid: the first shown row whose cell in `field` starts
// with `typed`, ignoring letter case, or -1. Texts are compared once per distinct text and
// dates once per day, so a long list is searched in one quick pass.
int FindInJournal(const Journal& journal, JournalField field, const QString& typed);

} // namespace kasszel
