/*
 * Gates the period closing on the current user's rights in three steps: the rights alone, the
 * rights plus the request's own checks, and the write, which reruns both checks first; each step
 * returns the first refusal it meets.
 */
#include "periodactions.h"

#include "context/runtimecontext.h"
#include "users/actionrights.h"
#include "users/permissioncodes.h"

namespace kasszel {

ActionAnswer CheckPeriodClosingRights(const RuntimeContext& ctx, int registerId)
{
    return RightsAnswer(ctx, {RegisterPermissionCode(registerId), permcodes::periodClosing});
}

ActionAnswer CheckClosePeriod(const RuntimeContext& ctx, int registerId, const PeriodClosingRequest& request)
{
    if (ActionAnswer rights = CheckPeriodClosingRights(ctx, registerId); !rights) {
        return rights;
    }
    const QString refusal = PeriodClosingRefusal(*ctx.companyDb, registerId, request);
    return refusal.isEmpty() ? ActionAnswer::allowed() : ActionAnswer::refused(refusal);
}

ActionAnswer ClosePeriod(RuntimeContext& ctx, int registerId, const PeriodClosingRequest& request)
{
    // Checked again at write time, so a right lost since the question was asked still stops the
    // write.
    if (ActionAnswer check = CheckClosePeriod(ctx, registerId, request); !check) {
        return check;
    }
    return WritePeriodClosing(*ctx.companyDb, registerId, request, ctx.currentLoginName);
}

} // namespace kasszel
