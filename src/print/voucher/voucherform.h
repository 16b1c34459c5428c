#pragma once

#include "cashbook/voucher.h"
#include "print/report/report.h"
#include "voucherprintsettings.h"

#include <QList>
#include <QString>
#include <optional>

namespace kasszel {

struct RuntimeContext;

// Everything printed on one voucher besides the options.
struct VoucherPrintData {
    Voucher voucher;
    QString number;       // the voucher number as people read it
    QString registerName; // MEGNEVEZES of its register
    QString currency;     // PENZNEM
    int decimals = 0;     // TIZEDESEKSZAMA
    bool baseCurrency = true;
    QString companyName;
    QString recorder; // full name of the user who recorded it, when the options print it

    // A voucher with a receipt amount is printed as a receipt, any other as a payment.
    bool isReceipt() const { return !voucher.receipt.isZero(); }
};

// The print queue's name of bulk printing.
inline const QString kBulkVoucherDocumentName = QStringLiteral("Pénztárbizonylat");

// Reads a voucher with its register, the company name and (when asked) the recorder's name;
// nothing when the voucher is gone. Database errors throw DbError.
std::optional<VoucherPrintData> LoadVoucherPrintData(RuntimeContext& ctx, qint64 voucherId,
                                                     const VoucherPrintSettings& settings);

// "Bevételi pénztárbizonylat (2024-00012)"; the title alone when there is no number.
QString VoucherDocumentName(const VoucherPrintData& data);

// One printed voucher: the 99 mm band of the form (on A4 with one voucher a sheet the band is
// as high as the sheet).
ReportBand BuildVoucherBand(const VoucherPrintData& data, const VoucherPrintSettings& settings);

// The vouchers in the given order, each repeated by its kind's copy count, on A4 portrait
// (three 99 mm vouchers a sheet, or one) or A5 landscape (one voucher in the middle).
ReportDocument BuildVoucherReport(const QList<VoucherPrintData>& vouchers,
                                  const VoucherPrintSettings& settings, const QString& documentName);

} // namespace kasszel
