#pragma once

#include "cashbook/voucherhistory.h"
#include "summaries/summarytable.h"

namespace kasszel {

// The vouchers' history as the window, its printout and its workbook show it, oldest first:
// one row per changed field with its old and new value side by side (a change without fields,
// such as a voiding, takes one row).
SummaryTable HistoryTable(const QList<HistoryEntry>& entries);

// What a renumbered range says in the "Régi érték" / "Új érték" columns.
QString RenumberedRangeText(const HistoryEntry& entry);
QString RenumberedShiftText(const HistoryEntry& entry);

// The header of the window and the printout: "Tétel története: 2026-00012" for one voucher,
// "Pénztár története: Főpénztár" for a register.
QString HistoryCaption(const QString& registerName, const QString& voucherNumber);

} // namespace kasszel
