/*
 * Turns voucher ids into ready-to-print report documents. Each entry point reads the voucher print
 * options with ReadVoucherPrintSettings, loads each voucher's print data with LoadVoucherPrintData
 * and hands the result to BuildVoucherReport. The bulk path first overrides the paper and copy
 * counts with the dialog's choice. Vouchers that no longer exist produce a warning through the
 * context's message interface rather than a document.
 */
#include "voucherprinting.h"

#include "cashbook/voucheractions.h"
#include "common/messages.h"
#include "context/runtimecontext.h"

namespace kasszel {

VoucherBulkChoice StoredVoucherBulkChoice(RuntimeContext& ctx)
{
    SilentMessages quiet; // the font is checked again when printing
    const VoucherPrintSettings s = ReadVoucherPrintSettings(*ctx.companyDb, *ctx.settings, quiet);
    // Only the paper and the two copy counts reach the dialog; the other options read here are
    // dropped.
    return VoucherBulkChoice{s.a4, s.receiptCopies, s.paymentCopies};
}

std::optional<ReportDocument> PrepareSingleVoucher(RuntimeContext& ctx, qint64 voucherId)
{
    const VoucherPrintSettings settings =
        ReadVoucherPrintSettings(*ctx.companyDb, *ctx.settings, *ctx.messages);
    const std::optional<VoucherPrintData> data = LoadVoucherPrintData(ctx, voucherId, settings);
    if (!data) {
        ctx.messages->showWarning(voucheractionmessages::printNotFound);
        return std::nullopt;
    }
    return BuildVoucherReport({*data}, settings, VoucherDocumentName(*data));
}

std::optional<ReportDocument> PrepareVoucherBulk(RuntimeContext& ctx, const QList<qint64>& voucherIds,
                                                 const VoucherBulkChoice& choice)
{
    // The choice replaces only the paper and copies. Colours, font, layout flags and recorder
    // printing still come from storage. The settings are complete before any voucher is loaded,
    // because LoadVoucherPrintData takes them.
    VoucherPrintSettings settings = ReadVoucherPrintSettings(*ctx.companyDb, *ctx.settings, *ctx.messages);
    settings.a4 = choice.a4;
    settings.receiptCopies = choice.receiptCopies;
    settings.paymentCopies = choice.paymentCopies;
    QList<VoucherPrintData> vouchers;
    QStringList missing;
    for (qint64 id : voucherIds) {
        if (std::optional<VoucherPrintData> d = LoadVoucherPrintData(ctx, id, settings)) {
            vouchers.append(*d);
        } else {
            missing.append(QString::number(id));
        }
    }
    if (!missing.isEmpty()) {
        // When every id is missing, the single-print not-found text is shown. When some remain,
        // the missing ids are listed, for example ids 12 and 15 gone out of five.
        ctx.messages->showWarning(vouchers.isEmpty() ? voucheractionmessages::printNotFound
                                                     : MissingVouchersWarning(missing));
    }
    if (vouchers.isEmpty()) {
        return std::nullopt;
    }
    return BuildVoucherReport(vouchers, settings, kBulkVoucherDocumentName);
}

PrinterSetup VoucherPrinterSetup(const SettingsStore& settings)
{
    PrinterSetup setup = StoredPrinterSetup(settings);
    setup.duplex = false;
    return setup;
}

QString MissingVouchersWarning(const QStringList& ids)
{
    // For ids "7" and "9" this gives the count 2, a "\r" line break, then "(Azonosító: 7, 9)".
    return QStringLiteral("A listában szereplő ") + QString::number(ids.size()) +
           QStringLiteral(" pénztárbizonylatot időközben egy másik felhasználó törölte, ezek nem kerülnek "
                          "nyomtatásra!\r(Azonosító: ") +
           ids.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace kasszel
