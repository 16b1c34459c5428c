/*
 * Print actions of the journal window. Each action first runs its check and stops when
 * ProceedOrWarn returns false; otherwise it opens the voucher preview or a modal dialog. For the
 * listed printout, the voucher ids are gathered in the journal's row order. The cash report and
 * the voucher list receive the journal as a shared pointer that does not own it.
 */
#include "journalprinting.h"

#include "cashbook/journal.h"
#include "cashbook/journallistactions.h"
#include "cashbook/voucheractions.h"
#include "cashreportdialog.h"
#include "context/runtimecontext.h"
#include "voucherlistdialog.h"
#include "voucherprintdialog.h"

namespace kasszel {

namespace {
// The window's journal outlives the dialogs it opens.
std::shared_ptr<const Journal> borrowed(const Journal& journal)
{
    // The no-op deleter leaves ownership with the caller, so the pointer must not be used after
    // the journal is gone.
    return std::shared_ptr<const Journal>(&journal, [](const Journal*) {});
}
} // namespace

void PrintSelectedFromJournal(RuntimeContext& ctx, qint64 voucherId, QWidget* parent)
{
    if (ProceedOrWarn(CheckPrintVoucher(ctx, voucherId), *ctx.messages)) {
        PrintVoucherSingly(ctx, voucherId, true, parent);
    }
}

void PrintListedFromJournal(RuntimeContext& ctx, const Journal& journal, const JournalCriteria& criteria,
                            QWidget* parent)
{
    // The last argument tells the check whether the listing is empty.
    if (!ProceedOrWarn(CheckPrintListedVouchers(ctx, journal.registerId(), criteria, journal.rowCount() == 0),
                       *ctx.messages)) {
        return;
    }
    QList<qint64> ids;
    ids.reserve(journal.rowCount());
    for (int i = 0; i < journal.rowCount(); ++i) {
        ids.append(journal.rowAt(i).id);
    }
    // The dialog runs modally on the stack; the ids are fixed when it opens.
    VoucherPrintDialog dialog(ctx, ids, parent);
    dialog.exec();
}

void PrintCashReportFromJournal(RuntimeContext& ctx, const Journal& journal, bool daily, QWidget* parent)
{
    ShowCashReport(ctx, CashReportOfJournal(ctx, borrowed(journal), daily), parent);
}

void PrintVoucherListFromJournal(RuntimeContext& ctx, const Journal& journal, QWidget* parent)
{
    if (!ProceedOrWarn(CheckVoucherList(ctx, journal.registerId(), journal.rowCount() == 0), *ctx.messages)) {
        return;
    }
    VoucherList list(ctx, borrowed(journal));
    VoucherListDialog dialog(ctx, list, parent);
    dialog.exec();
}

} // namespace kasszel
