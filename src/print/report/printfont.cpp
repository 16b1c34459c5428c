/*
 * Checks that the print font a setting names is installed, and otherwise warns and falls back to
 * the design font. It also gives the family list a report font is looked up in. The voucher and
 * list font functions read their own setting and pass it through CheckedPrintFont.
 */
#include "printfont.h"

#include "common/messages.h"
#include "db/companysettings.h"
#include "settings/settingkeys.h"

#include <QFontDatabase>

namespace kasszel {

bool PrintFontInstalled(const QString& family)
{
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families) {
        // Families of several foundries are listed as "Name [Foundry]".
        const QString name = f.section(QStringLiteral(" ["), 0, 0);
        if (name.compare(family, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString CheckedPrintFont(const QString& wanted, MessageInterface& messages)
{
    // The design font is never looked up among the installed ones: PrintFontFamilies gives it
    // substitute families, so it is returned even where it is missing.
    if (wanted == kDesignFont || PrintFontInstalled(wanted)) {
        return wanted;
    }
    messages.showWarning(QStringLiteral("A beállításokban megadott ") + wanted +
                         QStringLiteral(" betűtípus nincs telepítve ezen a gépen!\rA nyomtatáshoz használt "
                                        "helyettesítő betűtípus: ") +
                         kDesignFont);
    return kDesignFont;
}

QString VoucherPrintFont(Database& companyDb, MessageInterface& messages)
{
    return CheckedPrintFont(ReadCompanySetting(companyDb, settingkeys::voucherFont), messages);
}

QString ListPrintFont(const SettingsStore& settings, MessageInterface& messages)
{
    return CheckedPrintFont(settings.read(settingkeys::listFont), messages);
}

QStringList PrintFontFamilies(const QString& family)
{
    // Any other font is used on its own, with no fallback families.
    if (family != kDesignFont) {
        return {family};
    }
    return {family, QStringLiteral("P052"), QStringLiteral("TeX Gyre Pagella"),
            QStringLiteral("URW Palladio L"), QStringLiteral("Palatino")};
}

} // namespace kasszel
