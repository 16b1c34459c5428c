#pragma once

#include "common/actionanswer.h"
#include "context/runtimecontext.h"

#include <QStringList>

namespace kasszel {

// The rights of an action asked in their order: the first denied code's refusal ("Nincs
// jogosultsága ..."), or allowed when none is denied. Nothing is shown.
ActionAnswer RightsAnswer(const RuntimeContext& ctx, const QStringList& codes);

} // namespace kasszel
