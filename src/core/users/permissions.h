#pragma once

#include "common/actionanswer.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "users/permissioncodes.h"

#include <QList>
#include <QString>
#include <optional>

// The checks made before every function that can be denied. Rights are stored as denials
// (JOGOSULTSAGOK rows); nothing is cached, each check asks the system database at the moment
// of the action. A database error is thrown (DbError) to the action that asked: it never
// counts as "allowed".
namespace kasszel {

namespace permissionmessages {
inline const QString denied = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");
inline const QString registerDenied =
    QStringLiteral("Nincs jogosultsága a kiválasztott pénztár kezeléséhez!");
inline const QString ownView =
    QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!");
inline const QString ownEdit =
    QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!");
inline const QString ownDelete =
    QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának törléséhez!");
} // namespace permissionmessages

// The user with this ID (the seeded administrator) passes every check.
inline constexpr int kExemptUserId = 1;

// Why `code` is denied to the user in the company: the refusal ("Nincs jogosultsága ..."), as
// the checks below show it; nothing when it is allowed. What a request answers.
std::optional<QString> PermissionRefusalFor(const RuntimeContext& ctx, const QString& code, int companyId,
                                            int userId);
// The same for the current user in the current company.
std::optional<QString> PermissionRefusal(const RuntimeContext& ctx, const QString& code);
// Whether the current user may use `code` in the current company, without a word.
bool IsAllowed(const RuntimeContext& ctx, const QString& code);

// Why the current user may not reach a voucher recorded by `ownerLogin`, for `code` one of
// USER_OWNVIEW, USER_OWNEDIT, USER_OWNDELETE; nothing when she may. One's own vouchers (login
// names compared ignoring case and surrounding blanks) are always allowed.
std::optional<QString> OwnRecordRefusal(const RuntimeContext& ctx, const QString& code,
                                        const QString& ownerLogin);

// Whether `code` is allowed to the user in the company: allowed, or refused with the text
// ("Nincs jogosultsága ..."). Nothing is shown: the caller tells the user (ProceedOrWarn).
ActionAnswer CheckPermissionFor(const RuntimeContext& ctx, const QString& code, int companyId, int userId);
// The same for the current user in the current company.
ActionAnswer CheckPermission(const RuntimeContext& ctx, const QString& code);
// OwnRecordRefusal as an answer.
ActionAnswer CheckOwnRecordPermission(const RuntimeContext& ctx, const QString& code,
                                      const QString& ownerLogin);

// The registers denied to the current user in the current company, in the order the denials
// were made. No exemption for ID 1: the administrator has no rows anyway.
QList<int> DeniedRegisterIdList(const RuntimeContext& ctx);
// The same as text for a "not in" list: "" or "(5,2)". Only numeric IDs are taken, so a
// malformed row can never change the statement the list ends up in.
QString DeniedRegisterIds(const RuntimeContext& ctx);

// The refusal text of a denied code: the register text for "TILTOTT_PENZTARID|..." codes.
QString PermissionRefusalText(const QString& code);

// The system database of the context, or a DbError when it is not open.
Database& SystemDatabase(const RuntimeContext& ctx);

} // namespace kasszel
