#pragma once

#include "cashbook/journalfields.h"
#include "common/actionanswer.h"

#include <QList>
#include <QString>

namespace kasszel {

struct JournalCriteria;
struct JournalSummary;
struct RuntimeContext;

namespace journallistmessages {
inline const QString printDenied =
    QStringLiteral("A megadott szűrőfeltételek alapján a nyomtatáshoz nincs jogosultsága!");
inline const QString printOwnView = QStringLiteral(
    "A kötegeltnyomtatás funkció csak teljeskörű bizonylatmegtekintés jogosultsággal érhető el!");
} // namespace journallistmessages

// The actions on the journal's list as a whole. `listEmpty` is what the caller shows: an empty
// list is refused without a text (nothing to do); a caller that shows no list passes false.

// Printing every listed voucher of a register: its right, the print right of each voucher type
// the criteria can list, and the right to view other users' vouchers.
ActionAnswer CheckPrintListedVouchers(const RuntimeContext& ctx, int registerId,
                                      const JournalCriteria& criteria, bool listEmpty);

// The voucher list printout of the listed vouchers: the register's and the list print right.
ActionAnswer CheckVoucherList(const RuntimeContext& ctx, int registerId, bool listEmpty);

// "Excelbe ment" of the journal: the same rights as the voucher list.
ActionAnswer CheckJournalExport(const RuntimeContext& ctx, int registerId, bool listEmpty);
// The export itself, the rights checked again: the vouchers of `criteria` in the given order,
// read from the book, with `fields` as columns (empty: the register's layout in its default
// order) into `path`. Done, or refused with the rights' or the file's failure or with a bound
// that is not a number. `summary` (optional) gets what the list ended with.
ActionAnswer ExportJournal(RuntimeContext& ctx, int registerId, const JournalCriteria& criteria,
                           JournalField sortField, bool descending, const QList<JournalField>& fields,
                           const QString& path, JournalSummary* summary = nullptr);

} // namespace kasszel
