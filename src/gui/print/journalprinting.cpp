#include "journalprinting.h"

#include "cashbook/journal.h"
#include "cashbook/journallistactions.h"
#include "cashbook/journalrequests.h"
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

bool allowed(RuntimeContext& ctx, const ActionAnswer& answer)
{
    if (answer.isRefused() && !answer.message.isEmpty()) {
        ctx.messages->showWarning(answer.message);
    }
    return bool(answer);
}

// The window's journal outlives the dialogs it opens.
std::shared_ptr<const Journal> borrowed(const Journal& journal)
{
    return std::shared_ptr<const Journal>(&journal, [](const Journal*) {});
}
} // namespace

void PrintSelectedFromJournal(RuntimeContext& ctx, const Journal& journal, const JournalRow& row,
                              QWidget* parent)
{
    if (allowed(ctx, CheckPrintSelectedRequest(ctx, journal, row))) {
        PrintVoucherSingly(ctx, row.id, true, parent);
    }
}

void PrintListedFromJournal(RuntimeContext& ctx, const Journal& journal, const JournalCriteria& criteria,
                            QWidget* parent)
{
    if (!allowed(ctx,
                 CheckPrintListedVouchers(ctx, journal.registerId(), criteria, journal.rowCount() == 0))) {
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
    if (!allowed(ctx, CheckVoucherList(ctx, journal.registerId(), journal.rowCount() == 0))) {
        return;
    }
    VoucherList list(ctx, borrowed(journal));
    VoucherListDialog dialog(ctx, list, parent);
    dialog.exec();
}

} // namespace kasszel
