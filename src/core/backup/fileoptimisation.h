#pragma once

#include "common/actionanswer.h"
#include "common/notices.h"
#include "context/runtimecontext.h"

namespace kasszel {

// After a manual backup an embedded company whose file holds much unused room (free pages and
// the write-ahead log) is offered for compacting, which makes the next backup much quicker.

// True when the company database's file holds more than 300 MB of unused room; never for a
// server, which looks after its own files.
bool WorthOptimising(const RuntimeContext& ctx, const QString& databaseName);
// The offer: whether to compact now, then whether every user has left the program.
QList<Question> OptimisationQuestions();
// Compacts the company database's file (an administrator's, after the offer was accepted).
// Only a convenience: a failure is refused without a text.
ActionAnswer OptimiseCompanyFile(RuntimeContext& ctx, const QString& databaseName);

} // namespace kasszel
