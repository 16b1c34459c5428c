#pragma once

#include "print/output/printersetup.h"
#include "print/report/report.h"
#include "voucherform.h"

#include <QList>
#include <optional>

namespace kasszel {

struct RuntimeContext;

// What the bulk dialog "Pénztárbizonylat nyomtatás" chose for this printing only.
struct VoucherBulkChoice {
    bool a4 = true;
    int receiptCopies = 3;
    int paymentCopies = 2;
};

// The dialog's starting values: the stored paper and copies.
VoucherBulkChoice StoredVoucherBulkChoice(RuntimeContext& ctx);

// One voucher printed singly, with the stored options. A voucher that is gone gives the
// warning "A nyomtatás nem lehetséges, mert a pénztárbizonylat nem található!" and nothing.
std::optional<ReportDocument> PrepareSingleVoucher(RuntimeContext& ctx, qint64 voucherId);

// The listed vouchers in their order with the dialog's paper and copies. Vouchers deleted
// since the list was read are left out and named in one warning; nothing when none is left.
std::optional<ReportDocument> PrepareVoucherBulk(RuntimeContext& ctx, const QList<qint64>& voucherIds,
                                                 const VoucherBulkChoice& choice);

// Vouchers go to the stored printer and tray, one copy a job (the copies are bands of the
// report); the stored duplex and margins are not used for them.
PrinterSetup VoucherPrinterSetup(const SettingsStore& settings);

// The warning about vouchers of a bulk printing deleted meanwhile.
QString MissingVouchersWarning(const QStringList& ids);

} // namespace kasszel
