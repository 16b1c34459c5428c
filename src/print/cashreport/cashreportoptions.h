#pragma once

#include "print/list/listprint.h"
#include "settings/settingsstore.h"

namespace kasszel {

// The check boxes of the cash report dialog with their stored values (section "Nyomtatás").
namespace cashreportkeys {
extern const SettingKey automatic;            // "Pénztárjelentés automatikus címletezés", "0"
extern const SettingKey withoutDenominations; // "Pénztárjelentés címletezés nélkül", "0"
extern const SettingKey rowLines;             // "Pénztárjelentés_rácsozás", "0"
extern const SettingKey shading;              // "Pénztárjelentés_satírozás", "1"
extern const SettingKey withDocuments;        // "Pénztárjelentés bizonylatszámmal", "1"
} // namespace cashreportkeys

struct CashReportOptions {
    bool automatic = false;            // the program fills the denomination counts
    bool withoutDenominations = false; // no denomination section, no matching required
    ListRowStyle style{false, true};
    bool withDocuments = true; // document numbers in the row text
};

CashReportOptions ReadCashReportOptions(const SettingsStore& settings);
void WriteCashReportOptions(SettingsStore& settings, const CashReportOptions& options);

} // namespace kasszel
