/*
 * Rejects a period only when both ends are set and the start comes after the end.
 */
#include "periodcheck.h"

namespace kasszel {

QString PeriodProblem(const QDate& from, const QDate& to)
{
    if (from.isValid() && to.isValid() && from > to) {
        return periodmessages::reversed;
    }
    return QString();
}

} // namespace kasszel
