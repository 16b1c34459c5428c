/*
 * Decides whether the journal list's print, list and export actions are allowed, and runs the
 * export. Each check answers with an ActionAnswer: refused with a text, allowed, or done.
 * Permission codes are tried in order, and the first denial answers. ExportJournal repeats the
 * export check before reading the register's layout and handing the stream to the workbook writer.
 */
#include "journallistactions.h"

#include "cashbook/journalcriteria.h"
#include "cashbook/journallayout.h"
#include "cashbook/journalstream.h"
#include "cashbook/journalworkbook.h"
#include "common/userinput.h"
#include "context/runtimecontext.h"
#include "users/permissions.h"

namespace kasszel {

namespace {
using namespace journallistmessages;

// The codes in order; the first denied one refuses.
ActionAnswer permissions(const RuntimeContext& ctx, const QStringList& codes)
{
    for (const QString& code : codes) {
        if (const std::optional<QString> refusal = PermissionRefusal(ctx, code)) {
            return ActionAnswer::refused(*refusal);
        }
    }
    return ActionAnswer::allowed();
}

ActionAnswer listRights(const RuntimeContext& ctx, int registerId, bool listEmpty)
{
    // An empty list is refused before any right is looked at, with an empty text, so nothing is
    // reported.
    if (listEmpty) {
        return ActionAnswer::refused(QString());
    }
    return permissions(ctx, {RegisterPermissionCode(registerId), permcodes::voucherListPrint});
}
} // namespace

ActionAnswer CheckPrintListedVouchers(const RuntimeContext& ctx, int registerId,
                                      const JournalCriteria& criteria, bool listEmpty)
{
    if (listEmpty) {
        return ActionAnswer::refused(QString());
    }
    if (ActionAnswer a = permissions(ctx, {RegisterPermissionCode(registerId)}); !a) {
        return a;
    }
    // Only which voucher types the criteria keep matters here, not the statement.
    bool receiptsOnly = false;
    bool paymentsOnly = false;
    // BuildJournalFilter may throw InputError for a bound that is not a number, and that error's
    // message becomes the refusal's text.
    try {
        const JournalFilter filter = BuildJournalFilter(criteria, ctx.companyDb->engine(), 0);
        receiptsOnly = filter.receiptsOnly;
        paymentsOnly = filter.paymentsOnly;
    } catch (const InputError& e) {
        return ActionAnswer::refused(e.message());
    }
    const bool receipts = IsAllowed(ctx, TypedPermissionCode(permcodes::printVoucher, VoucherType::Receipt));
    const bool payments = IsAllowed(ctx, TypedPermissionCode(permcodes::printVoucher, VoucherType::Payment));
    // Each voucher type that the criteria can list needs its print right: receipts unless the list
    // is payments only, payments unless it is receipts only. Example: receipts only with just the
    // receipt print right passes; no type limit with only one of the two rights is refused.
    if ((!receipts && !paymentsOnly) || (!payments && !receiptsOnly)) {
        return ActionAnswer::refused(printDenied);
    }
    if (!IsAllowed(ctx, permcodes::ownView)) {
        return ActionAnswer::refused(printOwnView);
    }
    return ActionAnswer::allowed();
}

ActionAnswer CheckVoucherList(const RuntimeContext& ctx, int registerId, bool listEmpty)
{
    return listRights(ctx, registerId, listEmpty);
}

ActionAnswer CheckJournalExport(const RuntimeContext& ctx, int registerId, bool listEmpty)
{
    return listRights(ctx, registerId, listEmpty);
}

ActionAnswer ExportJournal(RuntimeContext& ctx, int registerId, const JournalCriteria& criteria,
                           JournalField sortField, bool descending, const QList<JournalField>& fields,
                           const QString& path, JournalSummary* summary)
{
    // Passes false for listEmpty, so only the rights decide here.
    if (ActionAnswer a = CheckJournalExport(ctx, registerId, false); !a) {
        return a;
    }
    Database& db = *ctx.companyDb;
    const JournalLayout layout =
        RegisterJournalLayout(db, *ctx.settings, OpenRegisterSettings(db, registerId));
    JournalStream stream(db, registerId);
    QString failure;
    try {
        // An empty column list means the layout's default columns. A false return brings the
        // file's failure text back as the refusal.
        if (!SaveJournalWorkbook(stream, criteria, sortField, descending, layout,
                                 fields.isEmpty() ? JournalDefaultFields(layout) : fields, *ctx.settings,
                                 path, &failure, summary)) {
            return ActionAnswer::refused(failure);
        }
    } catch (const InputError& e) {
        return ActionAnswer::refused(e.message());
    }
    return ActionAnswer::done();
}

} // namespace kasszel
