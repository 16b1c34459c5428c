/*
 * Puts the current user's rights in front of a VoucherImport. CheckImportVouchers gates the start
 * of the wizard, and CheckStoreImportedVouchers gates the question of the last step.
 * ImportVouchers runs that second check again before handing over to storeConfirmed. Every outcome
 * comes back as an ActionAnswer, and nothing is shown here.
 */
#include "voucherimportactions.h"

#include "context/runtimecontext.h"
#include "registers/registersettings.h"
#include "spreadsheet/importfile.h"
#include "users/actionrights.h"
#include "users/permissioncodes.h"

namespace kasszel {

namespace {
// All three codes are asked in one call: the register's own, the journal's, and the import right
// typed by the voucher type the kind maps to (receipts to Receipt, payments to Payment).
ActionAnswer importRights(const RuntimeContext& ctx, int registerId, VoucherImportKind kind)
{
    const VoucherType type =
        kind == VoucherImportKind::Receipts ? VoucherType::Receipt : VoucherType::Payment;
    return RightsAnswer(ctx, {RegisterPermissionCode(registerId), permcodes::journal,
                              TypedPermissionCode(permcodes::importVouchers, type)});
}
} // namespace

ActionAnswer CheckImportVouchers(const RuntimeContext& ctx, int registerId, VoucherImportKind kind)
{
    if (ActionAnswer rights = importRights(ctx, registerId, kind); !rights) {
        return rights;
    }
    // The rights come first, so a user without them gets the rights refusal even when the register
    // is gone.
    const RegisterSettings s = OpenRegisterSettings(*ctx.companyDb, registerId);
    if (!s.found) {
        return ActionAnswer::refused(kRegisterGoneWarning);
    }
    const QString refusal = RegisterImportRefusal(s);
    return refusal.isEmpty() ? ActionAnswer::allowed() : ActionAnswer::refused(refusal);
}

ActionAnswer CheckStoreImportedVouchers(const RuntimeContext& ctx, const VoucherImport& import)
{
    if (ActionAnswer rights = importRights(ctx, import.registerId(), import.kind()); !rights) {
        return rights;
    }
    if (import.staged().isEmpty()) {
        return ActionAnswer::refused(importmessages::nothingToImport);
    }
    return ActionAnswer::allowed();
}

ActionAnswer ImportVouchers(RuntimeContext& ctx, VoucherImport& import, const StatusCallback& progress)
{
    if (ActionAnswer check = CheckStoreImportedVouchers(ctx, import); !check) {
        return check;
    }
    // storeConfirmed checks the register again under its lock, and its warning text becomes the
    // refusal as it stands.
    const ImportStoreResult result = import.storeConfirmed(progress);
    if (!result.stored) {
        return ActionAnswer::refused(result.warning);
    }
    return ActionAnswer::done(importmessages::importDone);
}

} // namespace kasszel
