#include "periodfields.h"

#include "common/messages.h"
#include "common/periodcheck.h"
#include "dateedit.h"

namespace kasszel {

// Runs the shared period check on the two dates and reports its problem to the user.
bool CheckPeriodFields(MessageInterface& messages, DateEdit& from, const DateEdit& to)
{
    const QString problem = PeriodProblem(from.date(), to.date());
    // An empty text from PeriodProblem means the dates form a period.
    if (problem.isEmpty()) {
        return true;
    }
    messages.showWarning(problem);
    from.setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace kasszel
