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
// PENZTARPECSETEK gains SORSZAM (each register's seals numbered 1, 2, ... in the order they were
// made), BEALLITAS (the settings a seal kept; NULL for older seals) and NYITASID (the reopening
// that lifted a seal).
bool AddSealSequenceColumns(Database& db);
// PENZTARAK gains LEZARTPECSETNELKUL: the closing date of a register closed before closings
// were sealed, so that its unsealed closing is told from seals removed by hand.
bool AddUnsealedClosingColumn(Database& db);
// Fills those columns for rows written by older builds: seals numbered in the order of their
// IDs, a lifted seal's reopening found as the first one that lifted it or a later seal, and
// LEZARTPECSETNELKUL set for a register closed without a standing seal up to its closing date.
bool CompleteOlderSealRecords(Database& db);

} // namespace kasszel
