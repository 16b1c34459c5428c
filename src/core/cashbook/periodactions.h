#pragma once

#include "cashbook/periodclosing.h"
#include "common/actionanswer.h"

namespace kasszel {

struct RuntimeContext;

// The period closing of a register as the current user: the rights inside, nothing shown.

// The right to handle the register's closings: the register, then the closing right. Asked
// before the closing window opens and before the seals are checked.
ActionAnswer CheckPeriodClosingRights(const RuntimeContext& ctx, int registerId);

// The rights, then the closing's own checks; nothing written. An empty closing date reopens
// the whole register.
ActionAnswer CheckClosePeriod(const RuntimeContext& ctx, int registerId, const PeriodClosingRequest& request);

// Checks again (a right or the register may have changed while the question was open), then
// closes or reopens: done with the text to tell, or refused.
ActionAnswer ClosePeriod(RuntimeContext& ctx, int registerId, const PeriodClosingRequest& request);

} // namespace kasszel
