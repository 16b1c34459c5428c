#pragma once

#include "cashbook/voucherimport.h"
#include "common/actionanswer.h"
#include "common/statuscallback.h"

namespace kasszel {

struct RuntimeContext;

// The voucher import into a register as the current user: the rights inside, nothing shown.

// Whether the import may start: the register, the journal and the kind's import right, then
// the register itself (gone, or in strict mode, takes no imported vouchers).
ActionAnswer CheckImportVouchers(const RuntimeContext& ctx, int registerId, VoucherImportKind kind);

// Before the question of the last step: the rights again and a read that staged rows. The
// register's own state is checked again by the writing itself.
ActionAnswer CheckStoreImportedVouchers(const RuntimeContext& ctx, const VoucherImport& import);

// Checks again, then writes every staged voucher or none: done ("Az adatok beemelése
// befejeződött!") or refused with why nothing was written.
ActionAnswer ImportVouchers(RuntimeContext& ctx, VoucherImport& import, const StatusCallback& progress);

} // namespace kasszel
