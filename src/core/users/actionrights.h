#pragma once

#include "common/actionanswer.h"
#include "context/runtimecontext.h"

#include <QStringList>

namespace kasszel {

// The rights of an action asked in their order: the first denied code's refusal ("Nincs
// jogosultsága ..."), or allowed when none is denied. Nothing is shown.
ActionAnswer RightsAnswer(const RuntimeContext& ctx, const QStringList& codes);

// The administrator's own work (accounts, rights, companies, backups): refused to anyone else
// with the plain "Nincs jogosultsága ehhez a funkcióhoz!".
ActionAnswer AdministratorAnswer(const RuntimeContext& ctx);

// Opening an account in the account editor (0: a new one): an administrator opens any; anyone
// else only his own, for his password, while that right is not denied.
ActionAnswer AccountEditAnswer(const RuntimeContext& ctx, int accountId);

} // namespace kasszel
