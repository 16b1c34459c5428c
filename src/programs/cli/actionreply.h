#pragma once

#include "common/actionanswer.h"

namespace kasszel::cli {

// A core operation's refusal told on standard error (an empty one says nothing): the exit
// code Failed, for a command to return.
int refusedExit(const ActionAnswer& answer);

} // namespace kasszel::cli
