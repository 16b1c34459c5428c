#pragma once

#include "common/money.h"

namespace kasszel {

// Money::toPlainString's text as bytes into `out`, which has room for kMaxPlainAmountLength;
// returns their count. For files of many amounts, without a QString each.
inline constexpr int kMaxPlainAmountLength = 24;
int WritePlainAmount(char* out, Money amount, int decimals);

} // namespace kasszel
