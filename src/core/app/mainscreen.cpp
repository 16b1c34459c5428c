/*
 * Provides the main window's helpers. They read the register list from the company database and
 * find a register by its default mark or its id. They also build the balance and caption texts,
 * decide which header links show, handle the first-use notice flag and the exit question, and
 * compose the lost-connection text. The permission checks here report to a ScriptedMessages, so a
 * denied right changes a text or hides a link instead of showing a dialog.
 */
#include "mainscreen.h"

#include "cashbook/balances.h"
#include "common/amountformat.h"
#include "settings/companysettings.h"
#include "settings/settingkeys.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel {

QList<RegisterChoice> ReadRegisterChoices(Database& companyDb)
{
    QList<RegisterChoice> out;
    // Rows are ordered by name and then id, so equal names keep a stable order. The indexes
    // returned below refer to this order.
    QSqlQuery q = companyDb.exec(QStringLiteral("select id,megnevezes,penznem,tizedesekszama,alapertelmezett "
                                                "from penztarak order by megnevezes, id"));
    while (q.next()) {
        RegisterChoice r;
        r.id = q.value(0).toInt();
        r.name = q.value(1).toString();
        r.currency = q.value(2).toString();
        r.decimals = q.value(3).toInt();
        // Only the exact value "T" marks the default; any other value is false.
        r.isDefault = q.value(4).toString() == QLatin1String("T");
        out.append(r);
    }
    return out;
}

int DefaultRegisterIndex(const QList<RegisterChoice>& registers)
{
    for (int i = 0; i < registers.size(); ++i) {
        if (registers[i].isDefault) {
            return i;
        }
    }
    // When no register is marked, the first one is used. An empty list gives -1, which callers
    // must handle.
    return registers.isEmpty() ? -1 : 0;
}

int RegisterIndexById(const QList<RegisterChoice>& registers, int registerId)
{
    for (int i = 0; i < registers.size(); ++i) {
        if (registers[i].id == registerId) {
            return i;
        }
    }
    // An id not in the list falls back to the default, so the result is still -1 on an empty list.
    return DefaultRegisterIndex(registers);
}

QString RegisterBalanceText(const RuntimeContext& ctx, const RegisterChoice& reg)
{
    ScriptedMessages quiet;
    if (!CheckPermissionFor(ctx, quiet, RegisterPermissionCode(reg.id), ctx.currentCompanyId, ctx.currentUserId,
                            true)) {
        // A denied right shows this text instead of the balance, and the balance is never queried.
        return mainscreentexts::balanceDenied;
    }
    const Money balance = RegisterBalance(*ctx.companyDb, reg.id);
    // The amount is formatted to the register's own number of decimals, followed by a space and
    // the currency.
    return FormatAmount(reg.decimals, balance) + QLatin1Char(' ') + reg.currency;
}

QString CompanyCaption(const RuntimeContext& ctx)
{
    if (ctx.isAdministrator()) {
        return ctx.currentCompanyName;
    }
    // A non-administrator sees "Company (Full Name)".
    return ctx.currentCompanyName + QStringLiteral(" (") + ctx.currentFullName + QLatin1Char(')');
}

HeaderLinks VisibleHeaderLinks(const RuntimeContext& ctx, int enterableCompanies)
{
    HeaderLinks links;
    const bool admin = ctx.isAdministrator();
    links.userAccounts = admin;
    links.companyMaintenance = admin;
    // Administrators never get the password-change link. For others, the right is checked with
    // company id 0 rather than the current company.
    if (!admin) {
        ScriptedMessages quiet;
        links.passwordChange =
            CheckPermissionFor(ctx, quiet, permcodes::passwordChange, 0, ctx.currentUserId, true);
    }
    // The company-choice link shows only when there is more than one company to switch to.
    links.companyChoice = enterableCompanies > 1;
    return links;
}

bool FirstUseNoticeWanted(Database& companyDb)
{
    // Only "1" asks for the notice; dismissing it writes "0".
    return ReadCompanySetting(companyDb, companysettingkeys::firstUseNotice) == QLatin1String("1");
}

void DismissFirstUseNotice(Database& companyDb, MessageInterface& messages)
{
    WriteCompanySetting(companyDb, messages, companysettingkeys::firstUseNotice, QStringLiteral("0"));
}

bool ConfirmExit(const RuntimeContext& ctx, MessageInterface& messages)
{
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
    // The last two causes are listed only for a remote server.
    if (!localServer) {
        lines << QStringLiteral("- a kiszolgáló gép nem elérhető")
              << QStringLiteral("- a kiszolgáló gépen adatbázis visszatöltés történik");
    }
    lines << QString() << QStringLiteral("A program most megkísérli a kapcsolat helyreállítását!");
    // Lines are joined with CR LF; the empty strings become blank lines.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace kasszel
