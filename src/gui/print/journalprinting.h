#pragma once

#include <QtGlobal>

class QWidget;

namespace kasszel {

class Journal;
struct JournalCriteria;
struct RuntimeContext;

// The journal's print actions, with their guards: the selected voucher to the preview (F9 and
// the grid's menu), and the dialog for every listed voucher in the shown order.
void PrintSelectedFromJournal(RuntimeContext& ctx, qint64 voucherId, QWidget* parent);
// `criteria` are those the journal was listed with.
void PrintListedFromJournal(RuntimeContext& ctx, const Journal& journal, const JournalCriteria& criteria,
                            QWidget* parent);
// The cash report of the listed period, its check (CheckCashReport) passed, in its dialog.
void PrintCashReportFromJournal(RuntimeContext& ctx, const Journal& journal, bool daily, QWidget* parent);
// The voucher list of the listed vouchers, with its guards, in its dialog.
void PrintVoucherListFromJournal(RuntimeContext& ctx, const Journal& journal, QWidget* parent);

} // namespace kasszel
