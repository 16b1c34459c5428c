/*
 * Checks the chart rights and, only when they pass, fills the caller's chart data; the registers
 * the user is denied are put into the request before the build.
 */
#include "chartactions.h"

#include "context/runtimecontext.h"
#include "users/actionrights.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel {

ActionAnswer CheckCharts(const RuntimeContext& ctx, int journalRegisterId)
{
    QStringList codes{permcodes::charts};
    if (journalRegisterId != 0) {
        codes << RegisterPermissionCode(journalRegisterId);
    }
    return RightsAnswer(ctx, codes);
}

ActionAnswer ChartDataFor(const RuntimeContext& ctx, ChartRequest request, ChartData* data)
{
    if (ActionAnswer rights = CheckCharts(ctx, request.journalRegisterId); !rights) {
        return rights;
    }
    // The request is a copy, so the caller's own request keeps its list.
    request.deniedRegisterIds = DeniedRegisterIdList(ctx);
    *data = BuildChartData(*ctx.companyDb, request);
    return ActionAnswer::done();
}

} // namespace kasszel
