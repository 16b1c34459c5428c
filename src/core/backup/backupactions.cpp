#include "backupactions.h"

#include "context/runtimecontext.h"
#include "users/permissions.h"

namespace kasszel {

namespace {
ActionAnswer administratorOnly(const RuntimeContext& ctx)
{
    return ctx.isAdministrator() ? ActionAnswer::allowed()
                                 : ActionAnswer::refused(permissionmessages::denied);
}
} // namespace

ActionAnswer CheckBackup(const RuntimeContext& ctx)
{
    return administratorOnly(ctx);
}

ActionAnswer CheckRestore(const RuntimeContext& ctx)
{
    return administratorOnly(ctx);
}

} // namespace kasszel
