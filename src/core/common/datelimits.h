#pragma once

#include <QDate>

namespace kasszel {

// The dates the program accepts: the date pickers offer this range, and no voucher, closing
// or exchange rate is dated before its first day.
inline const QDate kEarliestAllowedDate{1980, 1, 1};
inline const QDate kLatestAllowedDate{2099, 12, 31};

} // namespace kasszel
