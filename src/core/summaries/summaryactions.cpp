/*
 * Gates each summary behind the current user's rights before any database work. Every Check
 * function asks RightsAnswer for its permission codes, and each For function asks that same check
 * again first. On refusal it returns the answer unchanged and leaves the output untouched. Balance
 * and turnover computations get a callable that yields the denied register IDs. The voucher
 * history instead narrows its criteria to the vouchers the user may view. Output pointers are
 * dereferenced without a check, so callers must pass valid ones.
 */
#include "summaryactions.h"

#include "cashbook/journalcriteria.h"
#include "context/runtimecontext.h"
#include "users/actionrights.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel {

namespace {
// Returns a callable rather than the list, so DeniedRegisterIdList runs only when the computation
// invokes it. It captures ctx by reference, so the callable must not outlive the context; here it
// is used only within the calling function.
std::function<QList<int>()> deniedRegisters(const RuntimeContext& ctx)
{
    return [&ctx] { return DeniedRegisterIdList(ctx); };
}
} // namespace

ActionAnswer CheckBalanceOverview(const RuntimeContext& ctx)
{
    return RightsAnswer(ctx, {permcodes::balanceOverview});
}

ActionAnswer BalanceOverviewFor(const RuntimeContext& ctx, const QDate& cutoff, const BalanceFilter& filter,
                                BalanceOverview* overview)
{
    if (ActionAnswer rights = CheckBalanceOverview(ctx); !rights) {
        return rights;
    }
    *overview = ComputeBalanceOverview(*ctx.companyDb, cutoff, filter, deniedRegisters(ctx));
    return ActionAnswer::done();
}

ActionAnswer CheckTurnoverSummary(const RuntimeContext& ctx)
{
    return RightsAnswer(ctx, {permcodes::turnoverSummary});
}

ActionAnswer TurnoverSummaryFor(const RuntimeContext& ctx, const TurnoverCriteria& criteria,
                                TurnoverSummary* summary)
{
    if (ActionAnswer rights = CheckTurnoverSummary(ctx); !rights) {
        return rights;
    }
    *summary = ComputeTurnoverSummary(*ctx.companyDb, criteria, deniedRegisters(ctx));
    return ActionAnswer::done();
}

ActionAnswer CheckMonthlyAverage(const RuntimeContext& ctx)
{
    return RightsAnswer(ctx, {permcodes::monthlyAverage});
}

ActionAnswer MonthlyAverageFor(const RuntimeContext& ctx, int year, MonthlyAverage* result)
{
    if (ActionAnswer rights = CheckMonthlyAverage(ctx); !rights) {
        return rights;
    }
    *result = ComputeMonthlyAverage(*ctx.companyDb, year);
    // A result carrying a warning is still written to *result but reported as refused with that
    // warning text, so callers must check the answer before showing the months.
    return result->warning.isEmpty() ? ActionAnswer::done() : ActionAnswer::refused(result->warning);
}

ActionAnswer CheckVoucherHistory(const RuntimeContext& ctx, int registerId)
{
    // The register's own code, the journal right and the history right are all passed in one
    // request.
    return RightsAnswer(ctx,
                        {RegisterPermissionCode(registerId), permcodes::journal, permcodes::voucherHistory});
}

ActionAnswer VoucherHistoryFor(const RuntimeContext& ctx, HistoryCriteria criteria,
                               QList<HistoryEntry>* entries)
{
    if (ActionAnswer rights = CheckVoucherHistory(ctx, criteria.registerId); !rights) {
        return rights;
    }
    // Overwrites any owner the caller set; criteria is taken by value, so the caller's copy keeps
    // its own owner.
    criteria.owner = ViewableVouchersOwner(ctx);
    *entries = ReadHistory(*ctx.companyDb, criteria);
    return ActionAnswer::done();
}

} // namespace kasszel
