/*
 * Saves and restores the cash report dialog's five check boxes, each field paired with its own
 * settings key. Reading and writing go through the same keys in the same order, so a written set
 * of options reads back unchanged.
 */
#include "cashreportoptions.h"

#include "settings/settingkeys.h"

namespace kasszel {

// Every field is overwritten by readFlag, so the struct's defaults never survive here. A key that
// was never written gives whatever readFlag returns for it.
CashReportOptions ReadCashReportOptions(const SettingsStore& settings)
{
    CashReportOptions o;
    o.automatic = settings.readFlag(settingkeys::cashReportAutomatic);
    o.withoutDenominations = settings.readFlag(settingkeys::cashReportWithoutDenominations);
    o.style.rowLines = settings.readFlag(settingkeys::cashReportRowLines);
    o.style.shading = settings.readFlag(settingkeys::cashReportShading);
    o.withDocuments = settings.readFlag(settingkeys::cashReportWithDocuments);
    return o;
}

void WriteCashReportOptions(SettingsStore& settings, const CashReportOptions& o)
{
    settings.writeFlag(settingkeys::cashReportAutomatic, o.automatic);
    settings.writeFlag(settingkeys::cashReportWithoutDenominations, o.withoutDenominations);
    settings.writeFlag(settingkeys::cashReportRowLines, o.style.rowLines);
    settings.writeFlag(settingkeys::cashReportShading, o.style.shading);
    settings.writeFlag(settingkeys::cashReportWithDocuments, o.withDocuments);
}

} // namespace kasszel
