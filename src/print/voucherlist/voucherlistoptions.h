#pragma once

#include "print/list/listprint.h"
#include "settings/settingsstore.h"

namespace kasszel {

// The dialog's choices, stored as the settingkeys::voucherList* options.
struct VoucherListOptions {
    bool detailed = false;
    bool printDate = true;
    ListRowStyle style{false, true};
};

VoucherListOptions ReadVoucherListOptions(const SettingsStore& settings);
void WriteVoucherListOptions(SettingsStore& settings, const VoucherListOptions& options);

} // namespace kasszel
