#pragma once

#include "print/list/listprint.h"
#include "settings/settingsstore.h"

namespace kasszel {

// The voucher list dialog's choices with their stored values (section "Nyomtatás").
namespace voucherlistkeys {
extern const SettingKey type;     // "Bizonylatnyomtatás_tipus": "E" simple, "R" detailed
extern const SettingKey date;     // "Bizonylatnyomtatás_dátum": "1" prints when it was printed
extern const SettingKey rowLines; // "Bizonylatnyomtatás_rácsozás", "0"
extern const SettingKey shading;  // "Bizonylatnyomtatás_satírozás", "1"
} // namespace voucherlistkeys

struct VoucherListOptions {
    bool detailed = false;
    bool printDate = true;
    ListRowStyle style{false, true};
};

VoucherListOptions ReadVoucherListOptions(const SettingsStore& settings);
void WriteVoucherListOptions(SettingsStore& settings, const VoucherListOptions& options);

} // namespace kasszel
