/*
 * Holds the fixed list of settings pages, each with its caption, guarding permission code, help
 * topic and company-wide flag, built once on first call as a function-local static.
 * AllOptionPages() appends the chart page to that list, and SettingsPageOf() finds a page in the
 * combined list by linear scan.
 */
#include "settingspages.h"

#include "users/permissioncodes.h"

namespace kasszel {

const QList<SettingsPageInfo>& SettingsPages()
{
    // Order matters: the three company-wide pages come first, matching the button order.
    static const QList<SettingsPageInfo> pages{
        {OptionPage::CompanyAddress, QStringLiteral("Céges címadatok"), permcodes::settingsCompanyAddress,
         QStringLiteral("beallitasok_cimadatok.htm"), true},
        {OptionPage::General, QStringLiteral("Általános beállítások"), permcodes::settingsGeneral,
         QStringLiteral("beallitasok_altalanos.htm"), true},
        {OptionPage::Voucher, QStringLiteral("Bizonylat beállításai"), permcodes::settingsVoucher,
         QStringLiteral("beallitasok_bizonylat.htm"), true},
        {OptionPage::Printer, QStringLiteral("Nyomtató beállítások"), permcodes::settingsPrinter,
         QStringLiteral("beallitasok_nyomtato.htm"), false},
        {OptionPage::Colours, QStringLiteral("Színek testre szabása"), permcodes::settingsColours,
         QStringLiteral("beallitasok_szinek.htm"), false},
        {OptionPage::Handling, QStringLiteral("Kezelési beállítások"), permcodes::settingsHandling,
         QStringLiteral("beallitasok_kezeles.htm"), false},
    };
    return pages;
}

const QList<SettingsPageInfo>& AllOptionPages()
{
    static const QList<SettingsPageInfo> pages =
        SettingsPages() +
        QList<SettingsPageInfo>{{OptionPage::Chart, QStringLiteral("Grafikonos kimutatások"),
                                 permcodes::charts, QStringLiteral("grafikonkimut.htm"), false}};
    return pages;
}

const SettingsPageInfo& SettingsPageOf(OptionPage page)
{
    for (const SettingsPageInfo& info : AllOptionPages()) {
        if (info.page == page) {
            return info;
        }
    }
    // Every page passed here must appear in AllOptionPages; OptionPage::None, or any page not
    // listed, reaches Q_UNREACHABLE.
    Q_UNREACHABLE();
}

} // namespace kasszel
