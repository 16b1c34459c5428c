#pragma once

#include "context/runtimecontext.h"

namespace kasszel {

// After an error nobody handled: whether one of the two long-lived connections (system and
// company database) has stopped answering, which is taken as a lost server connection.
bool ConnectionLost(RuntimeContext& ctx);

// Opens both long-lived connections again with their previous settings; false when either
// cannot be reached.
bool ReopenConnections(RuntimeContext& ctx);

} // namespace kasszel
