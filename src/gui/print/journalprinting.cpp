#include "journalprinting.h"

#include "cashbook/journal.h"
#include "cashbook/journalrequests.h"
#include "cashbook/voucheractions.h"
#include "cashreportdialog.h"
#include "context/runtimecontext.h"
#include "voucherlistdialog.h"
#include "voucherprintdialog.h"

namespace kasszel {

namespace {
bool allowed(RuntimeContext& ctx, const JournalRequest& request)
{
    if (!request && !request.refusal.isEmpty()) {
        ctx.messages->showWarning(request.refusal);
    }
    return bool(request);
}

// The window's journal outlives the dialogs it opens.
std::shared_ptr<const Journal> borrowed(const Journal& journal)
{
    return std::shared_ptr<const Journal>(&journal, [](const Journal*) {});
}
} // namespace

void PrintSelectedFromJournal(RuntimeContext& ctx, qint64 voucherId, QWidget* parent)
{
    if (const ActionAnswer a = CheckPrintVoucher(ctx, voucherId); a.isRefused()) {
        ctx.messages->showWarning(a.message);
        return;
    }
    PrintVoucherSingly(ctx, voucherId, true, parent);
}

void PrintListedFromJournal(RuntimeContext& ctx, const Journal& journal, QWidget* parent)
{
    if (!allowed(ctx, CheckPrintListedRequest(ctx, journal))) {
        return;
    }
    QList<qint64> ids;
    ids.reserve(journal.rowCount());
    for (int i = 0; i < journal.rowCount(); ++i) {
        ids.append(journal.rowAt(i).id);
    }
    VoucherPrintDialog dialog(ctx, ids, parent);
    dialog.exec();
}

void PrintCashReportFromJournal(RuntimeContext& ctx, const Journal& journal, bool daily, QWidget* parent)
{
    ShowCashReport(ctx, CashReportOfJournal(ctx, borrowed(journal), daily), parent);
}

void PrintVoucherListFromJournal(RuntimeContext& ctx, const Journal& journal, QWidget* parent)
{
    if (!allowed(ctx, CheckVoucherListRequest(ctx, journal))) {
        return;
    }
    VoucherList list(ctx, borrowed(journal));
    VoucherListDialog dialog(ctx, list, parent);
    dialog.exec();
}

} // namespace kasszel
