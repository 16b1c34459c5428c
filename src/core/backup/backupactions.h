#pragma once

#include "common/actionanswer.h"

namespace kasszel {

struct RuntimeContext;

// Who may back up and restore a company or the whole system: an administrator only. Asked
// by the company list's "Mentés" and "Visszatöltés" and by kasszel-cli backup|restore before
// any file is chosen; the work itself is CompanyBackup's.
ActionAnswer CheckBackup(const RuntimeContext& ctx);
ActionAnswer CheckRestore(const RuntimeContext& ctx);

} // namespace kasszel
