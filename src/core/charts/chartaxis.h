#pragma once

#include <QList>

namespace kasszel {

// The values the value axis marks: whole steps of 1, 2 or 5 times a power of ten, at most
// `most` of them, from a step at or below `low` to one at or above `high`.
QList<qint64> ChartValueTicks(qint64 low, qint64 high, int most = 8);

} // namespace kasszel
