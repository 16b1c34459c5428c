/*
 * Reads a register's journal layout from the user's three-line entry setting and from the
 * company's recorded-rates setting; each counts as on only when it is stored exactly as "1".
 */
#include "journallayout.h"

#include "cashbook/vouchereditorsettings.h"
#include "db/companysettings.h"
#include "registers/registersettings.h"
#include "settings/settingkeys.h"
#include "settings/settingsstore.h"

namespace kasszel {

JournalLayout RegisterJournalLayout(Database& db, const SettingsStore& settings, const RegisterSettings& reg)
{
    const bool threeLines = settings.read(vouchereditorkeys::threeLineLayout) == QLatin1String("1");
    const bool ratesRecorded = ReadCompanySetting(db, settingkeys::recordRates) == QLatin1String("1");
    return JournalLayoutOf(threeLines, reg.isBaseCurrency(), ratesRecorded);
}

} // namespace kasszel
