#pragma once

#include "print/list/listtable.h"
#include "settings/settingsstore.h"
#include "summaries/balanceoverview.h"
#include "summaries/monthlyaverage.h"
#include "summaries/summarytable.h"
#include "summaries/turnoversummary.h"

namespace kasszel {

struct RuntimeContext;
class MessageInterface;

// The three check boxes of a summary's print dialog, kept per user under "Nyomtatás".
struct ListPrintKeys {
    SettingKey showDate;
    SettingKey rules;
    SettingKey shading;
};
namespace summaryprintkeys {
inline const QString kSection = QStringLiteral("Nyomtatás");
inline const ListPrintKeys balance{
    {SettingScope::User, kSection, QStringLiteral("Egyenlegnyomtatás_dátum"), QStringLiteral("1")},
    {SettingScope::User, kSection, QStringLiteral("Egyenlegnyomtatás_rácsozás"), QStringLiteral("0")},
    {SettingScope::User, kSection, QStringLiteral("Egyenlegnyomtatás_satírozás"), QStringLiteral("1")}};
inline const ListPrintKeys turnover{
    {SettingScope::User, kSection, QStringLiteral("Forgalomnyomtatás_dátum"), QStringLiteral("1")},
    {SettingScope::User, kSection, QStringLiteral("Forgalomnyomtatás_rácsozás"), QStringLiteral("0")},
    {SettingScope::User, kSection, QStringLiteral("Forgalomnyomtatás_satírozás"), QStringLiteral("1")}};
inline const ListPrintKeys monthlyAverage{
    {SettingScope::User, kSection, QStringLiteral("Haviátlag_dátum"), QStringLiteral("1")},
    {SettingScope::User, kSection, QStringLiteral("Haviátlag_rácsozás"), QStringLiteral("0")},
    {SettingScope::User, kSection, QStringLiteral("Haviátlag_satírozás"), QStringLiteral("1")}};
} // namespace summaryprintkeys

// The options of a list printout for the logged-in user: the three check boxes of `keys`,
// the shading colour, the list font (an uninstalled one reported through `messages`), the
// stored margins, the company's two header lines and now.
ListPrintOptions LoadListPrintOptions(RuntimeContext& ctx, const ListPrintKeys& keys,
                                      MessageInterface& messages);
// Stores the check boxes as "1" or "0".
void StoreListPrintChoices(SettingsStore& settings, const ListPrintKeys& keys,
                           const ListPrintOptions& options);

// The printouts, their rows in the order of `table` (the grid's current order).
ReportDocument BuildBalanceReport(const BalanceOverview& overview, const SummaryTable& table,
                                  const ListPrintOptions& options);
ReportDocument BuildTurnoverReport(const TurnoverSummary& summary, const SummaryTable& table,
                                   const ListPrintOptions& options);
ReportDocument BuildMonthlyAverageReport(const MonthlyAverage& result, const ListPrintOptions& options);

} // namespace kasszel
