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

} // namespace kasszel
