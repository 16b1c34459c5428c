/*
 * Turns the logged-in user of the runtime context into allow-or-refuse answers: for a list of
 * permission codes, for administrator-only work and for opening an account. No message is shown.
 */
#include "actionrights.h"

#include "users/permissions.h"

namespace kasszel {

ActionAnswer RightsAnswer(const RuntimeContext& ctx, const QStringList& codes)
{
    for (const QString& code : codes) {
        if (const std::optional<QString> refusal = PermissionRefusal(ctx, code)) {
            return ActionAnswer::refused(*refusal);
        }
    }
    return ActionAnswer::allowed();
}

ActionAnswer AdministratorAnswer(const RuntimeContext& ctx)
{
    return ctx.isAdministrator() ? ActionAnswer::allowed()
                                 : ActionAnswer::refused(permissionmessages::denied);
}

ActionAnswer AccountEditAnswer(const RuntimeContext& ctx, int accountId)
{
    if (ctx.isAdministrator()) {
        return ActionAnswer::allowed();
    }
    // Zero is a new account, which only an administrator may create; anyone else may open only the
    // ID he is logged in with.
    if (accountId == 0 || accountId != ctx.currentUserId) {
        return ActionAnswer::refused(permissionmessages::denied);
    }
    return CheckPermissionFor(ctx, permcodes::passwordChange, 0, accountId);
}

} // namespace kasszel
