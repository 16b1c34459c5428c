#pragma once

#include <QString>
#include <optional>

namespace kasszel {

class Database;
struct RegisterSettings;

// A voucher found by the number people see ("2026-B00001", "2026-HP-00012").
struct VoucherLookup {
    std::optional<qint64> id; // the voucher's ID when exactly one has the number
    QString refusal;          // Hungarian, when none or several do
};

// The voucher of the register whose number is `number` as FormatVoucherNumber writes it for
// that register (its prefix, and the type letter with separate numbering). Letters may be
// typed in any case.
VoucherLookup FindVoucherByNumber(Database& db, const RegisterSettings& settings, const QString& number);

} // namespace kasszel
