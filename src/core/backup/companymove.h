#pragma once

#include "companybackup.h"

namespace kasszel {

// Moves a company to another data source (the embedded engine to a PostgreSQL server or
// back): a backup of the source, restored on the other side and compared with the source
// (rows of every table, every register's balance and last voucher numbers) before it takes
// its place there and is listed in the target's company list. The source stays as it was.
// `target` has its system database open. Returns the company's ID on the target, 0 when it
// failed (after the message); a failed move leaves the target as it was.
int MoveCompany(RuntimeContext& source, int companyId, RuntimeContext& target, MessageInterface& messages,
                const BackupProgress& progress = {});

} // namespace kasszel
