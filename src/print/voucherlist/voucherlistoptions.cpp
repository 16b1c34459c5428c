/*
 * Maps VoucherListOptions to and from the user's settings store, one key per choice. The list type
 * is stored as a letter and the other choices as flags.
 */
#include "voucherlistoptions.h"

#include "settings/settingkeys.h"

namespace kasszel {

VoucherListOptions ReadVoucherListOptions(const SettingsStore& settings)
{
    VoucherListOptions o;
    // Only "R" selects the detailed list; "E", empty text or any other value gives the simple one.
    // Writing stores "R" or "E", so a round trip keeps the choice.
    o.detailed = settings.read(settingkeys::voucherListType) == QLatin1String("R");
    o.printDate = settings.readFlag(settingkeys::voucherListDate);
    o.style.rowLines = settings.readFlag(settingkeys::voucherListRowLines);
    o.style.shading = settings.readFlag(settingkeys::voucherListShading);
    return o;
}

void WriteVoucherListOptions(SettingsStore& settings, const VoucherListOptions& o)
{
    settings.write(settingkeys::voucherListType, o.detailed ? QStringLiteral("R") : QStringLiteral("E"));
    settings.writeFlag(settingkeys::voucherListDate, o.printDate);
    settings.writeFlag(settingkeys::voucherListRowLines, o.style.rowLines);
    settings.writeFlag(settingkeys::voucherListShading, o.style.shading);
}

} // namespace kasszel
