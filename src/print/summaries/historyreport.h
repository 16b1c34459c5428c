#pragma once

#include "print/summaries/summaryreports.h"

namespace kasszel {

namespace summaryprintkeys {
inline const ListPrintKeys history{
    {SettingScope::User, kSection, QStringLiteral("Történetnyomtatás_dátum"), QStringLiteral("1")},
    {SettingScope::User, kSection, QStringLiteral("Történetnyomtatás_rácsozás"), QStringLiteral("1")},
    {SettingScope::User, kSection, QStringLiteral("Történetnyomtatás_satírozás"), QStringLiteral("1")}};
} // namespace summaryprintkeys

// The vouchers' history as a table printout: `caption` as its title, the filter under it and
// the rows of the history's grid in the grid's order.
ReportDocument BuildHistoryReport(const QString& caption, const QStringList& filterLines,
                                  const SummaryTable& table, const ListPrintOptions& options);

} // namespace kasszel
