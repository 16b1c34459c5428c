#pragma once

#include <QList>

namespace kasszel {

// One grid column's wish: the width its content needs, and whether it may give some of it up
// (free texts such as names may be cut; dates, numbers and amounts are shown whole).
struct ColumnWish {
    int wanted = 0;
    bool narrowable = false;
    int narrowest = 0; // what a narrowable column keeps at least
};

// The widths of the columns, narrowing only the narrowable ones, each in proportion to what
// it has above its narrowest, until all of them together take no more than `budget`. When
// that is not enough every narrowable column keeps its narrowest width.
QList<int> FitColumns(const QList<ColumnWish>& columns, int budget);

} // namespace kasszel
