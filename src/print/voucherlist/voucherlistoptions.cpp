#include "voucherlistoptions.h"

#include "settings/settingkeys.h"

namespace kasszel {

namespace voucherlistkeys {
const SettingKey type{SettingScope::User, settingkeys::kPrinting, QStringLiteral("Bizonylatnyomtatás_tipus"),
                      QStringLiteral("E")};
const SettingKey date{SettingScope::User, settingkeys::kPrinting, QStringLiteral("Bizonylatnyomtatás_dátum"),
                      QStringLiteral("1")};
const SettingKey rowLines{SettingScope::User, settingkeys::kPrinting,
                          QStringLiteral("Bizonylatnyomtatás_rácsozás"), QStringLiteral("0")};
const SettingKey shading{SettingScope::User, settingkeys::kPrinting,
                         QStringLiteral("Bizonylatnyomtatás_satírozás"), QStringLiteral("1")};
} // namespace voucherlistkeys

VoucherListOptions ReadVoucherListOptions(const SettingsStore& settings)
{
    VoucherListOptions o;
    o.detailed = settings.read(voucherlistkeys::type) == QLatin1String("R");
    o.printDate = settings.readFlag(voucherlistkeys::date);
    o.style.rowLines = settings.readFlag(voucherlistkeys::rowLines);
    o.style.shading = settings.readFlag(voucherlistkeys::shading);
    return o;
}

void WriteVoucherListOptions(SettingsStore& settings, const VoucherListOptions& o)
{
    settings.write(voucherlistkeys::type, o.detailed ? QStringLiteral("R") : QStringLiteral("E"));
    settings.writeFlag(voucherlistkeys::date, o.printDate);
    settings.writeFlag(voucherlistkeys::rowLines, o.style.rowLines);
    settings.writeFlag(voucherlistkeys::shading, o.style.shading);
}

} // namespace kasszel
