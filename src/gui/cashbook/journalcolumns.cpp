/*
 * Shares the overflow of the wanted widths among the narrowable columns, in proportion to what
 * each has above its narrowest.
 */
#include "journalcolumns.h"

#include <QtGlobal>
#include <cmath>

namespace kasszel {

QList<int> FitColumns(const QList<ColumnWish>& columns, int budget)
{
    QList<int> widths;
    int total = 0;
    int spare = 0; // what the narrowable columns could give up together
    for (const ColumnWish& c : columns) {
        widths.append(c.wanted);
        total += c.wanted;
        if (c.narrowable) {
            spare += qMax(0, c.wanted - c.narrowest);
        }
    }
    const int excess = total - budget;
    // When everything fits, or no column can give anything up, the wanted widths are returned even
    // if they exceed the budget.
    if (excess <= 0 || spare <= 0) {
        return widths;
    }
    // Example: excess 30 and spare 60 give share 0.5, so a column 25 above its narrowest gives
    // ceil(12.5) = 13. The cap at 1 keeps every column at or above its narrowest.
    const double share = qMin(1.0, double(excess) / spare);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const ColumnWish& c = columns.at(i);
        if (c.narrowable && c.wanted > c.narrowest) {
            // Rounded up so that the sum surely fits.
            const int give = qMin(c.wanted - c.narrowest, int(std::ceil((c.wanted - c.narrowest) * share)));
            widths[i] = c.wanted - give;
        }
    }
    return widths;
}

} // namespace kasszel
