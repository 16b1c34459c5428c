/*
 * Helpers behind the main window: the register picked in the chooser, the balance text of the info
 * panel, the header links shown, the first-use notice flag kept in the company database, the exit
 * question and the lost-connection warning. Each is a free function that takes the context or
 * database it needs and returns text or flags for the window.
 */
#include "mainscreen.h"

#include "common/amountformat.h"
#include "db/companysettings.h"
#include "registers/balances.h"
#include "settings/settingkeys.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel {

int RegisterIndexById(const QList<RegisterListEntry>& registers, int registerId)
{
    // The wanted ID is tried first, then the default. Example: IDs 3 and 5, wanted 9, default 5
    // gives index 1. The result is -1 when neither ID is in the list.
    for (const int id : {registerId, DefaultRegisterId(registers)}) {
        for (int i = 0; i < registers.size(); ++i) {
            if (registers[i].id == id) {
                return i;
            }
        }
    }
    return -1;
}

QString RegisterBalanceText(const RuntimeContext& ctx, const RegisterListEntry& reg)
{
    // The balance is not even read for a denied register.
    if (!IsAllowed(ctx, RegisterPermissionCode(reg.id))) {
        return mainscreentexts::balanceDenied;
    }
    const Money balance = RegisterBalance(*ctx.companyDb, reg.id);
    // The amount is formatted with the register's own number of decimals, then a space and the
    // currency are added.
    return FormatAmount(reg.decimals, balance) + QLatin1Char(' ') + reg.currency;
}

HeaderLinks VisibleHeaderLinks(const RuntimeContext& ctx, bool companyChoiceOffered)
{
    HeaderLinks links;
    const bool admin = ctx.isAdministrator();
    links.userAccounts = admin;
    links.companyMaintenance = admin;
    // Administrators get the accounts and company links and keep passwordChange false; other users
    // see the password link unless the right is refused.
    if (!admin) {
        links.passwordChange = !PermissionRefusalFor(ctx, permcodes::passwordChange, 0, ctx.currentUserId);
    }
    links.companyChoice = companyChoiceOffered;
    return links;
}

bool FirstUseNoticeWanted(Database& companyDb)
{
    // Any value other than exactly "1", including an empty or missing setting, hides the notice.
    return ReadCompanySetting(companyDb, settingkeys::firstUseNotice) == QLatin1String("1");
}

void DismissFirstUseNotice(Database& companyDb, MessageInterface& messages)
{
    WriteCompanySetting(companyDb, messages, settingkeys::firstUseNotice, QStringLiteral("0"));
}

bool ConfirmExit(const RuntimeContext& ctx, MessageInterface& messages)
{
    // With the option off, the program leaves without asking.
    if (!ctx.settings->readFlag(settingkeys::askOnExit)) {
        return true;
    }
    return messages.askYes(mainscreentexts::exitQuestion, mainscreentexts::exitCaption);
}

QString ConnectionLostText(const QString& dataSourceName, bool localServer)
{
    QStringList lines{
        QStringLiteral("FIGYELEM! Megszakadt a hálózati kapcsolat a kiszolgálóval (") + dataSourceName +
            QStringLiteral(")!"),
        QString(),
        QStringLiteral("Leggyakoribb okok:"),
        QStringLiteral("- a számítógép készenléti állapotból indult el"),
        QStringLiteral("- egy hálózati kapcsolat le lett tiltva vagy megszakadt"),
        QStringLiteral("- megváltoztak a hálózati kapcsolatra vonatkozó beállítások"),
    };
    // The two server-side causes are listed only when the server is on another computer.
    if (!localServer) {
        lines << QStringLiteral("- a kiszolgáló gép nem elérhető")
              << QStringLiteral("- a kiszolgáló gépen adatbázis visszatöltés történik");
    }
    lines << QString() << QStringLiteral("A program most megkísérli a kapcsolat helyreállítását!");
    // The lines are joined with CRLF, and the empty entries become blank lines.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace kasszel
