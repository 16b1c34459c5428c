#pragma once

#include "common/messages.h"
#include "context/runtimecontext.h"
#include "startup/companyentry.h"

#include <QList>
#include <QString>

namespace kasszel {

namespace mainscreentexts {
inline const QString title = QStringLiteral("KALVERIONT Kasszel");
inline const QString balanceDenied = QStringLiteral("Nincs jogosultsága");
inline const QString firstUseNotice =
    QStringLiteral("A program használata előtt feltétlen tekintse át a törzsadatokat (pl. pénztárak "
                   "jellemzői) és a beállításokat!");
inline const QString exitQuestion = QStringLiteral("Biztos benne, hogy ki szeretne lépni a programból?");
inline const QString exitCaption = QStringLiteral("Kilépés");
inline const QString recovered =
    QStringLiteral("A hálózati kapcsolat helyreállítása sikeresen befejeződött!");
inline const QString closeOtherWindows = QStringLiteral(
    "A munka folytatásához kérem, feltétlen zárja be a program minden ablakát és lépjen vissza a program "
    "főképernyőjére!");
inline const QString recoveryFailed =
    QStringLiteral("A hálózati kapcsolat helyreállítása nem sikerült, a program leáll!");
} // namespace mainscreentexts

// The index of the register with this ID in the chooser, else of the default register; -1 for
// an empty list.
int RegisterIndexById(const QList<RegisterListEntry>& registers, int registerId);

// "Aktuális egyenleg:" of the info panel: the register's balance over all its valid vouchers
// with its decimals and currency, or "Nincs jogosultsága" for a register denied to the user.
QString RegisterBalanceText(const RuntimeContext& ctx, const RegisterListEntry& reg);

// Which header links the user sees (the version and "Névjegy" links always show).
struct HeaderLinks {
    bool passwordChange = false;     // "Jelszó megváltoztatása"
    bool userAccounts = false;       // "Felhasználói fiókok"
    bool companyMaintenance = false; // "Cégek karbantartása"
    bool companyChoice = false;      // "Cég kiválasztása"
};
// `companyChoiceOffered`: start-up found more than one company the user may enter.
HeaderLinks VisibleHeaderLinks(const RuntimeContext& ctx, bool companyChoiceOffered);

// The first-use notice shows while the company's "Elso indulas figyelmeztetes" is "1";
// opening the master data or the settings switches it off for good.
bool FirstUseNoticeWanted(Database& companyDb);
void DismissFirstUseNotice(Database& companyDb, MessageInterface& messages);

// Asks before leaving when "Program kilépéskor üzenet" is "1"; true to leave.
bool ConfirmExit(const RuntimeContext& ctx, MessageInterface& messages);

// The warning of a lost database connection, for a server on this computer or elsewhere.
QString ConnectionLostText(const QString& dataSourceName, bool localServer);

} // namespace kasszel
