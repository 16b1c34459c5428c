#pragma once

#include "print/list/listprint.h"
#include "settings/settingsstore.h"

namespace kasszel {

// The dialog's check boxes, stored as the settingkeys::cashReport* options.
struct CashReportOptions {
    bool automatic = false;            // the program fills the denomination counts
    bool withoutDenominations = false; // no denomination section, no matching required
    ListRowStyle style{false, true};
    bool withDocuments = true; // document numbers in the row text
};

CashReportOptions ReadCashReportOptions(const SettingsStore& settings);
void WriteCashReportOptions(SettingsStore& settings, const CashReportOptions& options);

} // namespace kasszel
