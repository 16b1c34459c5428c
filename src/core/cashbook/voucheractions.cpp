/*
 * Implements the per-voucher actions as chains of checks. Each Check function loads the voucher
 * afresh, then runs its steps through firstRefusal, which stops at the first refusal. The step
 * that reads the register's current settings fills a local RegisterSettings that later steps read,
 * so those steps must come after it in the chain. Each action function repeats its Check and only
 * then calls the store, passing on the row version the user listed.
 */
#include "voucheractions.h"

#include "cashbook/voucher.h"
#include "cashbook/vouchereditor.h"
#include "cashbook/voucherstore.h"
#include "context/runtimecontext.h"
#include "registers/registersettings.h"
#include "users/permissions.h"

#include <optional>

namespace kasszel {

namespace {
using namespace voucheractionmessages;

// A refusal text from the permission layer becomes a refused answer; no text means allowed.
ActionAnswer permission(const RuntimeContext& ctx, const QString& code)
{
    const std::optional<QString> refusal = PermissionRefusal(ctx, code);
    return refusal ? ActionAnswer::refused(*refusal) : ActionAnswer::allowed();
}

ActionAnswer typedPermission(const RuntimeContext& ctx, const QString& stem, const Voucher& v)
{
    return permission(ctx, TypedPermissionCode(stem, v.type));
}

ActionAnswer ownRecord(const RuntimeContext& ctx, const QString& code, const Voucher& v)
{
    const std::optional<QString> refusal = OwnRecordRefusal(ctx, code, v.userName);
    return refusal ? ActionAnswer::refused(*refusal) : ActionAnswer::allowed();
}

// The register asked again at each action: a denial made while a window is open counts from
// the next action on.
ActionAnswer registerPermission(const RuntimeContext& ctx, int registerId)
{
    return permission(ctx, RegisterPermissionCode(registerId));
}

// The register as it is now; a register deleted meanwhile refuses with its warning.
ActionAnswer currentRegister(const RuntimeContext& ctx, int registerId, RegisterSettings& settings)
{
    // The caller's settings are overwritten even when the register is gone. The steps that read
    // them only run after this step answers allowed.
    settings = OpenRegisterSettings(*ctx.companyDb, registerId);
    return settings.found ? ActionAnswer::allowed() : ActionAnswer::refused(kRegisterGoneWarning);
}

// The voucher as stored now; nothing when another user deleted it.
std::optional<Voucher> load(const RuntimeContext& ctx, qint64 voucherId)
{
    return LoadVoucher(*ctx.companyDb, voucherId);
}

// A store result that is not done becomes a refusal carrying the store's own message.
ActionAnswer fromStore(const VoucherActionResult& result)
{
    return result.done ? ActionAnswer::done() : ActionAnswer::refused(result.message);
}

// The first refusal of the steps, in their order; allowed when none refuses.
template <typename... Steps> ActionAnswer firstRefusal(Steps&&... steps)
{
    ActionAnswer answer = ActionAnswer::allowed();
    ((answer = steps(), answer.isRefused()) || ...);
    return answer;
}

ActionAnswer refuseIf(bool condition, const QString& message)
{
    return condition ? ActionAnswer::refused(message) : ActionAnswer::allowed();
}
} // namespace

ActionAnswer CheckNewVoucher(const RuntimeContext& ctx, int registerId, VoucherType type)
{
    // The register's right is asked before the type's, so a user without the register is told
    // about the register first.
    return firstRefusal([&] { return registerPermission(ctx, registerId); },
                        [&] { return permission(ctx, TypedPermissionCode(permcodes::newVoucher, type)); });
}

ActionAnswer CheckCopyVoucher(const RuntimeContext& ctx, qint64 voucherId)
{
    // A missing voucher is refused with the editor's deleted-by-another text, not the
    // gone-meanwhile text that delete, void and move use.
    const std::optional<Voucher> v = load(ctx, voucherId);
    if (!v) {
        return ActionAnswer::refused(editormessages::deletedByOther);
    }
    return firstRefusal([&] { return registerPermission(ctx, v->registerId); },
                        [&] { return typedPermission(ctx, permcodes::newVoucher, *v); },
                        [&] { return typedPermission(ctx, permcodes::printVoucher, *v); },
                        [&] { return ownRecord(ctx, permcodes::ownView, *v); });
}

ActionAnswer CheckModifyVoucher(const RuntimeContext& ctx, qint64 voucherId)
{
    const std::optional<Voucher> v = load(ctx, voucherId);
    if (!v) {
        return ActionAnswer::refused(editormessages::deletedByOther);
    }
    RegisterSettings s;
    // The strict-mode step comes before any right is asked, so even a user with every right cannot
    // open a strict-mode register's voucher for change. s is filled by the second step before
    // strictMode or isClosedOn read it.
    return firstRefusal([&] { return registerPermission(ctx, v->registerId); },
                        [&] { return currentRegister(ctx, v->registerId, s); },
                        [&] { return refuseIf(s.strictMode, vouchermessages::strictModeOnly); },
                        [&] { return typedPermission(ctx, permcodes::modifyVoucher, *v); },
                        [&] { return ownRecord(ctx, permcodes::ownEdit, *v); },
                        [&] { return refuseIf(s.isClosedOn(v->date), closedNoModify); },
                        [&] { return refuseIf(v->voided, voidedNoModify); });
}

ActionAnswer CheckDeleteVoucher(const RuntimeContext& ctx, qint64 voucherId)
{
    const std::optional<Voucher> v = load(ctx, voucherId);
    if (!v) {
        return ActionAnswer::refused(vouchermessages::goneMeanwhile);
    }
    RegisterSettings s;
    // Unlike modify, the rights are asked before the register is read again, so a user without
    // them is refused without that read.
    return firstRefusal([&] { return registerPermission(ctx, v->registerId); },
                        [&] { return typedPermission(ctx, permcodes::deleteVoucher, *v); },
                        [&] { return ownRecord(ctx, permcodes::ownDelete, *v); },
                        [&] { return currentRegister(ctx, v->registerId, s); },
                        [&] { return refuseIf(s.strictMode, vouchermessages::strictModeOnly); },
                        [&] { return refuseIf(s.isClosedOn(v->date), vouchermessages::closedNoDelete); });
}

ActionAnswer DeleteVoucher(const RuntimeContext& ctx, qint64 voucherId, int listedBuildNo)
{
    // The rights are asked again: the question before it may have stood open for long.
    if (ActionAnswer a = CheckDeleteVoucher(ctx, voucherId); a.isRefused()) {
        return a;
    }
    // The check above ran on the voucher as stored now; listedBuildNo carries the version the user
    // saw on to the store.
    return fromStore(DeleteVoucherRow(*ctx.companyDb, voucherId, listedBuildNo));
}

ActionAnswer CheckVoidVoucher(const RuntimeContext& ctx, qint64 voucherId)
{
    const std::optional<Voucher> v = load(ctx, voucherId);
    if (!v) {
        return ActionAnswer::refused(vouchermessages::goneMeanwhile);
    }
    RegisterSettings s;
    // Unlike delete there is no strict-mode step, so voiding stays open to strict-mode registers.
    // An already voided voucher is refused only after the closed-period test.
    return firstRefusal([&] { return registerPermission(ctx, v->registerId); },
                        [&] { return typedPermission(ctx, permcodes::deleteVoucher, *v); },
                        [&] { return ownRecord(ctx, permcodes::ownDelete, *v); },
                        [&] { return currentRegister(ctx, v->registerId, s); },
                        [&] { return refuseIf(s.isClosedOn(v->date), vouchermessages::closedNoVoid); },
                        [&] { return refuseIf(v->voided, vouchermessages::alreadyVoided); });
}

ActionAnswer VoidVoucher(const RuntimeContext& ctx, qint64 voucherId, int listedBuildNo)
{
    // As with deleting, the whole check runs again right before the store is called.
    if (ActionAnswer a = CheckVoidVoucher(ctx, voucherId); a.isRefused()) {
        return a;
    }
    return fromStore(VoidVoucherRow(*ctx.companyDb, voucherId, listedBuildNo));
}

ActionAnswer CheckMoveVoucher(const RuntimeContext& ctx, qint64 voucherId, int listedBuildNo,
                              bool listFilteredBeyondDates)
{
    const std::optional<Voucher> v = load(ctx, voucherId);
    if (!v) {
        return ActionAnswer::refused(vouchermessages::goneMeanwhile);
    }
    RegisterSettings s;
    // The build number is compared last. A voucher changed since it was listed is refused before
    // the store is asked to move it.
    return firstRefusal(
        [&] { return registerPermission(ctx, v->registerId); },
        [&] { return currentRegister(ctx, v->registerId, s); },
        [&] {
            // The same reason ReorderUnavailableReason gives any caller; an empty text lets this
            // step pass.
            const QString unavailable = ReorderUnavailableReason(s);
            return refuseIf(!unavailable.isEmpty(), unavailable);
        },
        [&] { return typedPermission(ctx, permcodes::modifyVoucher, *v); },
        [&] { return refuseIf(s.isClosedOn(v->date), vouchermessages::closedNoReorder); },
        [&] { return refuseIf(listFilteredBeyondDates, filteredBeyondDates); },
        [&] { return refuseIf(v->buildNo != listedBuildNo, vouchermessages::reorderChanged); });
}

ActionAnswer MoveVoucher(const RuntimeContext& ctx, qint64 voucherId, int listedBuildNo, bool earlier,
                         bool listFilteredBeyondDates)
{
    if (ActionAnswer a = CheckMoveVoucher(ctx, voucherId, listedBuildNo, listFilteredBeyondDates);
        a.isRefused()) {
        return a;
    }
    return fromStore(MoveVoucherRowWithinDay(*ctx.companyDb, voucherId, earlier, listedBuildNo));
}

QString ReorderUnavailableReason(const RegisterSettings& settings)
{
    // Strict mode is tested first, so a strict register that also numbers separately reports
    // strict mode.
    if (settings.strictMode) {
        return vouchermessages::strictModeOnly;
    }
    if (settings.separateNumbering) {
        return reorderJointOnly;
    }
    return {};
}

ActionAnswer CheckPrintVoucher(const RuntimeContext& ctx, qint64 voucherId)
{
    const std::optional<Voucher> v = load(ctx, voucherId);
    if (!v) {
        return ActionAnswer::refused(printNotFound);
    }
    return firstRefusal([&] { return registerPermission(ctx, v->registerId); },
                        [&] { return typedPermission(ctx, permcodes::printVoucher, *v); },
                        [&] { return ownRecord(ctx, permcodes::ownView, *v); });
}

} // namespace kasszel
