#include "actionreply.h"

#include "command.h"

namespace kasszel::cli {

int refusedExit(const ActionAnswer& answer)
{
    // The windows' line breaks ("\r") as the console's.
    QString text = answer.message.trimmed();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.isEmpty()) {
        err(text);
    }
    return Failed;
}

} // namespace kasszel::cli
