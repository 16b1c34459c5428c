#include "cashreportoptions.h"

#include "settings/settingkeys.h"

namespace kasszel {

namespace cashreportkeys {
const SettingKey automatic{SettingScope::User, settingkeys::kPrinting,
                           QStringLiteral("Pénztárjelentés automatikus címletezés"), QStringLiteral("0")};
const SettingKey withoutDenominations{SettingScope::User, settingkeys::kPrinting,
                                      QStringLiteral("Pénztárjelentés címletezés nélkül"),
                                      QStringLiteral("0")};
const SettingKey rowLines{SettingScope::User, settingkeys::kPrinting,
                          QStringLiteral("Pénztárjelentés_rácsozás"), QStringLiteral("0")};
const SettingKey shading{SettingScope::User, settingkeys::kPrinting,
                         QStringLiteral("Pénztárjelentés_satírozás"), QStringLiteral("1")};
const SettingKey withDocuments{SettingScope::User, settingkeys::kPrinting,
                               QStringLiteral("Pénztárjelentés bizonylatszámmal"), QStringLiteral("1")};
} // namespace cashreportkeys

CashReportOptions ReadCashReportOptions(const SettingsStore& settings)
{
    CashReportOptions o;
    o.automatic = settings.readFlag(cashreportkeys::automatic);
    o.withoutDenominations = settings.readFlag(cashreportkeys::withoutDenominations);
    o.style.rowLines = settings.readFlag(cashreportkeys::rowLines);
    o.style.shading = settings.readFlag(cashreportkeys::shading);
    o.withDocuments = settings.readFlag(cashreportkeys::withDocuments);
    return o;
}

void WriteCashReportOptions(SettingsStore& settings, const CashReportOptions& o)
{
    settings.writeFlag(cashreportkeys::automatic, o.automatic);
    settings.writeFlag(cashreportkeys::withoutDenominations, o.withoutDenominations);
    settings.writeFlag(cashreportkeys::rowLines, o.style.rowLines);
    settings.writeFlag(cashreportkeys::shading, o.style.shading);
    settings.writeFlag(cashreportkeys::withDocuments, o.withDocuments);
}

} // namespace kasszel
