/*
 * Holds the fixed tables of the main window: the panel buttons with their captions and keys, the
 * permission codes each button checks for the selected register, and the summary menu. Both lists
 * are function-local statics, built on the first call and returned by reference, so callers may
 * keep the references. MainActionOf finds a button's entry by scanning the button table.
 */
#include "mainactions.h"

#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel {

const QList<MainActionInfo>& MainActions()
{
    static const QList<MainActionInfo> actions{
        {MainAction::Receipt, QStringLiteral("&Bevétel"), QStringLiteral("Alt+B")},
        {MainAction::Payment, QStringLiteral("&Kiadás"), QStringLiteral("Alt+K")},
        {MainAction::Journal, QStringLiteral("&Kasszel"), QStringLiteral("Alt+H")},
        {MainAction::Closing, QStringLiteral("&Zárás"), QStringLiteral("Alt+Z")},
        {MainAction::MasterData, QStringLiteral("&Törzsadatok"), QStringLiteral("Alt+T")},
        {MainAction::Settings, QStringLiteral("B&eállítások"), QStringLiteral("Alt+E")},
        {MainAction::Summary, QStringLiteral("Ö&sszegzés"), QStringLiteral("Alt+S")},
        {MainAction::Exit, QStringLiteral("Kilépés"), QStringLiteral("Esc")},
    };
    return actions;
}

const MainActionInfo& MainActionOf(MainAction action)
{
    // A linear search over the eight entries; every MainAction value has an entry in the table.
    for (const MainActionInfo& info : MainActions()) {
        if (info.action == action) {
            return info;
        }
    }
    Q_UNREACHABLE();
}

QStringList MainActionPermissionCodes(MainAction action, int registerId)
{
    // The register's own code comes first in every non-empty list, so the register right is tested
    // before the voucher or journal right.
    const QString registerCode = RegisterPermissionCode(registerId);
    switch (action) {
    case MainAction::Receipt:
        return {registerCode, TypedPermissionCode(permcodes::newVoucher, VoucherType::Receipt)};
    case MainAction::Payment:
        return {registerCode, TypedPermissionCode(permcodes::newVoucher, VoucherType::Payment)};
    case MainAction::Journal:
        return {registerCode, permcodes::journal};
    // These actions check nothing up front, so their lists are empty; closing and the summary
    // items test their rights later, as the existing notes say.
    case MainAction::Closing: // CheckPeriodClosingRights
    case MainAction::MasterData:
    case MainAction::Settings:
    case MainAction::Summary: // each menu item checks its own code
    case MainAction::Exit:
        return {};
    }
    // Reached only for a value outside the enum, which then checks no code.
    return {};
}

const QList<SummaryMenuEntry>& SummaryMenu()
{
    static const QList<SummaryMenuEntry> menu{
        {SummaryItem::TurnoverSummary, QStringLiteral("Pénztár forgalom összesítő")},
        {SummaryItem::BalanceOverview, QStringLiteral("Pénztár egyenlegek áttekintése")},
        {SummaryItem::None, {}},
        {SummaryItem::Charts, QStringLiteral("Grafikonos kimutatások")},
        {SummaryItem::None, {}},
        {SummaryItem::MonthlyAverage, QStringLiteral("Napi záró egyenlegek havi átlaga")},
    };
    return menu;
}

} // namespace kasszel
