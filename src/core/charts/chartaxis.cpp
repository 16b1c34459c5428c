#include "chartaxis.h"

#include <algorithm>

namespace kasszel {

namespace {
// Rounds towards minus infinity, also for negative values.
qint64 floorDiv(qint64 value, qint64 step)
{
    const qint64 q = value / step;
    return (value % step != 0 && value < 0) ? q - 1 : q;
}

qint64 ceilDiv(qint64 value, qint64 step)
{
    return -floorDiv(-value, step);
}
} // namespace

QList<qint64> ChartValueTicks(qint64 low, qint64 high, int most)
{
    if (high < low) {
        std::swap(low, high);
    }
    most = std::max(most, 2);
    // The smallest round step that needs no more than `most` ticks.
    qint64 step = 1;
    for (qint64 power = 1;; power *= 10) {
        bool found = false;
        for (qint64 factor : {1, 2, 5}) {
            step = factor * power;
            if (ceilDiv(high, step) - floorDiv(low, step) + 1 <= most) {
                found = true;
                break;
            }
        }
        if (found) {
            break;
        }
    }
    QList<qint64> ticks;
    for (qint64 t = floorDiv(low, step) * step; t <= ceilDiv(high, step) * step; t += step) {
        ticks << t;
    }
    return ticks;
}

} // namespace kasszel
