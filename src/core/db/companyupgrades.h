#pragma once

#include "database.h"

namespace kasszel {

// The column upgrades of company databases written by older builds. Each one tests nothing
// itself (the schema check decides when it is due) and is all-or-nothing.

// PENZTARAK gains the opening balances NYITOEGYENLEG and NYITOEGYENLEGBASE (default 0).
bool AddOpeningBalanceColumns(Database& db);
// Builds before 15 defaulted the daily closing limit to 500000; that value now means "no
// limit" (0). Changed rows get a new row version. Returns the number of rows changed.
int ClearOldDailyLimit(Database& db);
// The document numbers BIZONYLATSZAM1..3 of PENZMOZGASOK grow from 20 to 22 characters.
bool WidenDocumentNumbers(Database& db);
// PENZMOZGASOK gains FELHASZNALONEV, the login of the user who recorded the voucher.
bool AddRecorderColumn(Database& db);

} // namespace kasszel
