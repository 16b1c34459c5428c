#include "journalrequests.h"

#include "cashbook/journal.h"
#include "cashbook/voucherstore.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "db/rowversion.h"
#include "users/permissions.h"

#include <functional>

namespace kasszel {

namespace {
using namespace journalrequestmessages;

JournalRequest permission(const RuntimeContext& ctx, const QString& code)
{
    const std::optional<QString> refusal = PermissionRefusal(ctx, code);
    return refusal ? JournalRequest::refuse(*refusal) : JournalRequest::ok();
}

JournalRequest typedPermission(const RuntimeContext& ctx, const QString& stem, const JournalRow& row)
{
    return permission(ctx, TypedPermissionCode(stem, row.typeLetter()));
}

JournalRequest ownRecord(const RuntimeContext& ctx, const QString& code, const JournalRow& row,
                         const Journal& journal)
{
    const std::optional<QString> refusal = OwnRecordRefusal(ctx, code, journal.text(row.user));
    return refusal ? JournalRequest::refuse(*refusal) : JournalRequest::ok();
}

// The journal's register, asked again at each action: a denial made while the window is open
// counts from the next action on.
JournalRequest registerPermission(const RuntimeContext& ctx, const Journal& journal)
{
    return permission(ctx, RegisterPermissionCode(journal.registerId()));
}

// The register as it is now; a register deleted meanwhile refuses with its warning.
JournalRequest currentRegister(Database& db, int registerId, RegisterSettings& settings)
{
    settings = OpenRegisterSettings(db, registerId);
    return settings.found ? JournalRequest::ok() : JournalRequest::refuse(kRegisterGoneWarning);
}

QString voucherCaption(const QString& action, const Journal& journal, const JournalRow& row)
{
    return action + QStringLiteral(" (") + journal.voucherNumber(row) + QLatin1Char(')');
}
} // namespace

JournalRequest CheckModifyRequest(Database& db, const RuntimeContext& ctx, const Journal& journal,
                                  const JournalRow& row)
{
    if (JournalRequest r = registerPermission(ctx, journal); !r) {
        return r;
    }
    RegisterSettings s;
    if (JournalRequest r = currentRegister(db, journal.registerId(), s); !r) {
        return r;
    }
    if (s.strictMode) {
        return JournalRequest::refuse(vouchermessages::strictModeOnly);
    }
    if (JournalRequest r = typedPermission(ctx, permcodes::modifyVoucher, row); !r) {
        return r;
    }
    if (JournalRequest r = ownRecord(ctx, permcodes::ownEdit, row, journal); !r) {
        return r;
    }
    if (s.isClosedOn(row.date())) {
        return JournalRequest::refuse(closedNoModify);
    }
    if (row.voided) {
        return JournalRequest::refuse(voidedNoModify);
    }
    return JournalRequest::ok();
}

JournalRequest CheckCopyRequest(const RuntimeContext& ctx, const Journal& journal, const JournalRow& row)
{
    if (JournalRequest r = registerPermission(ctx, journal); !r) {
        return r;
    }
    if (JournalRequest r = typedPermission(ctx, permcodes::newVoucher, row); !r) {
        return r;
    }
    if (JournalRequest r = typedPermission(ctx, permcodes::printVoucher, row); !r) {
        return r;
    }
    return ownRecord(ctx, permcodes::ownView, row, journal);
}

JournalRequest CheckDeleteRequest(Database& db, const RuntimeContext& ctx, const Journal& journal,
                                  const JournalRow& row)
{
    if (JournalRequest r = registerPermission(ctx, journal); !r) {
        return r;
    }
    if (JournalRequest r = typedPermission(ctx, permcodes::deleteVoucher, row); !r) {
        return r;
    }
    if (JournalRequest r = ownRecord(ctx, permcodes::ownDelete, row, journal); !r) {
        return r;
    }
    RegisterSettings s;
    if (JournalRequest r = currentRegister(db, journal.registerId(), s); !r) {
        return r;
    }
    if (s.strictMode) {
        return JournalRequest::refuse(vouchermessages::strictModeOnly);
    }
    if (s.isClosedOn(row.date())) {
        return JournalRequest::refuse(vouchermessages::closedNoDelete);
    }
    return JournalRequest::ok();
}

JournalRequest CheckVoidRequest(Database& db, const RuntimeContext& ctx, const Journal& journal,
                                const JournalRow& row)
{
    if (JournalRequest r = registerPermission(ctx, journal); !r) {
        return r;
    }
    if (JournalRequest r = typedPermission(ctx, permcodes::deleteVoucher, row); !r) {
        return r;
    }
    if (JournalRequest r = ownRecord(ctx, permcodes::ownDelete, row, journal); !r) {
        return r;
    }
    RegisterSettings s;
    if (JournalRequest r = currentRegister(db, journal.registerId(), s); !r) {
        return r;
    }
    if (s.isClosedOn(row.date())) {
        return JournalRequest::refuse(vouchermessages::closedNoVoid);
    }
    if (row.voided) {
        return JournalRequest::refuse(vouchermessages::alreadyVoided);
    }
    return JournalRequest::ok();
}

JournalRequest CheckReorderRequest(Database& db, const RuntimeContext& ctx, const Journal& journal,
                                   const JournalRow& row)
{
    if (JournalRequest r = registerPermission(ctx, journal); !r) {
        return r;
    }
    RegisterSettings s;
    if (JournalRequest r = currentRegister(db, journal.registerId(), s); !r) {
        return r;
    }
    if (s.strictMode) {
        return JournalRequest::refuse(vouchermessages::strictModeOnly);
    }
    if (JournalRequest r = typedPermission(ctx, permcodes::modifyVoucher, row); !r) {
        return r;
    }
    if (s.isClosedOn(row.date())) {
        return JournalRequest::refuse(vouchermessages::closedNoReorder);
    }
    if (!journal.unfilteredExceptByDate()) {
        return JournalRequest::refuse(otherCriteria);
    }
    switch (CheckRowVersion(db, QStringLiteral("penzmozgasok"), row.id, row.buildNo)) {
    case RowVersionResult::Gone:
        return JournalRequest::refuse(vouchermessages::goneMeanwhile);
    case RowVersionResult::Changed:
        return JournalRequest::refuse(vouchermessages::reorderChanged);
    case RowVersionResult::Ok:
        break;
    }
    return JournalRequest::ok();
}

JournalRequest CheckVoucherPrintRights(const RuntimeContext& ctx, int registerId, QChar type,
                                       const QString& ownerLogin)
{
    for (const QString& code :
         {RegisterPermissionCode(registerId), TypedPermissionCode(permcodes::printVoucher, type)}) {
        if (JournalRequest r = permission(ctx, code); !r) {
            return r;
        }
    }
    const std::optional<QString> refusal = OwnRecordRefusal(ctx, permcodes::ownView, ownerLogin);
    return refusal ? JournalRequest::refuse(*refusal) : JournalRequest::ok();
}

JournalRequest CheckPrintSelectedRequest(const RuntimeContext& ctx, const Journal& journal,
                                         const JournalRow& row)
{
    return CheckVoucherPrintRights(ctx, journal.registerId(), row.typeLetter(), journal.text(row.user));
}

bool ReorderAvailable(const RegisterSettings& settings)
{
    return ReorderUnavailableReason(settings).isEmpty();
}

QString ReorderUnavailableReason(const RegisterSettings& settings)
{
    if (settings.strictMode) {
        return vouchermessages::strictModeOnly;
    }
    if (settings.separateNumbering) {
        return QStringLiteral("A napon belüli sorrend csak folytonos sorszámozású pénztárban állítható!");
    }
    return {};
}

namespace {
// The shared path of the journal's voucher actions: the request's guard, the question when there
// is one, the action, and its refusal shown.
bool RunJournalAction(const JournalRequest& request, const QString& question, const QString& caption,
                      MessageInterface& messages, const std::function<VoucherActionResult()>& action)
{
    if (!request) {
        messages.showWarning(request.refusal);
        return false;
    }
    if (!question.isEmpty() && !messages.askYes(question, caption, MessageInterface::Answer::No)) {
        return false;
    }
    const VoucherActionResult done = action();
    if (!done.done) {
        messages.showWarning(done.message);
    }
    return done.done;
}
} // namespace

bool DeleteFromJournal(Database& db, const RuntimeContext& ctx, const Journal& journal, const JournalRow& row,
                       MessageInterface& messages)
{
    return RunJournalAction(CheckDeleteRequest(db, ctx, journal, row), deleteQuestion,
                            voucherCaption(QStringLiteral("Törlés"), journal, row), messages,
                            [&] { return DeleteVoucher(db, row.id, row.buildNo); });
}

bool VoidFromJournal(Database& db, const RuntimeContext& ctx, const Journal& journal, const JournalRow& row,
                     MessageInterface& messages)
{
    return RunJournalAction(CheckVoidRequest(db, ctx, journal, row), voidQuestion,
                            voucherCaption(QStringLiteral("Rontás"), journal, row), messages,
                            [&] { return VoidVoucher(db, row.id, row.buildNo); });
}

bool ReorderFromJournal(Database& db, const RuntimeContext& ctx, const Journal& journal,
                        const JournalRow& row, bool earlier, MessageInterface& messages)
{
    return RunJournalAction(CheckReorderRequest(db, ctx, journal, row), {}, {}, messages,
                            [&] { return MoveVoucherWithinDay(db, row.id, earlier, row.buildNo); });
}

} // namespace kasszel
