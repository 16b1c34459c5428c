// kasszel-cli print voucher VOUCHER-ID [--pdf FILE]: the voucher form as the voucher editor and
// the journal print it, with the logged-in user's rights, into a PDF file or to the printer.
#include "cashbook/voucher.h"
#include "cashbooksession.h"
#include "command.h"
#include "optionlist.h"
#include "print/output/pdfexport.h"
#include "print/output/printjob.h"
#include "print/voucher/voucherprinting.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {
const QString usage = QStringLiteral("print voucher VOUCHER-ID [--pdf FILE]  ") + kSessionUsage +
                      QStringLiteral("\n              without --pdf the voucher goes to the user's printer "
                                     "(the system's default unless chosen)");

int printVoucher(RuntimeContext& ctx, const OptionList& o)
{
    Database& db = *ctx.companyDb;
    MessageInterface& m = *ctx.messages;
    const QString idText = o.positional().first();
    bool isNumber = false;
    const qint64 id = idText.toLongLong(&isNumber);
    const std::optional<Voucher> v = isNumber ? LoadVoucher(db, id) : std::nullopt;
    if (!v) {
        err(kVoucherNotFound);
        return Failed;
    }
    // The rights of printing the selected voucher of the journal.
    if (!CheckPermission(ctx, m, RegisterPermissionCode(v->registerId)) ||
        !CheckPermission(ctx, m, TypedPermissionCode(permcodes::printVoucher, v->type)) ||
        !CheckOwnRecordPermission(ctx, m, permcodes::ownView, v->userName, false)) {
        return Failed;
    }
    const std::optional<ReportDocument> report = PrepareSingleVoucher(ctx, v->id);
    if (!report) {
        return Failed;
    }
    if (o.has(QStringLiteral("pdf"))) {
        if (!WritePdf(*report, o.value(QStringLiteral("pdf")))) {
            err(pdfmessages::saveFailed);
            return Failed;
        }
    } else if (!PrintReport(*report, VoucherPrinterSetup(*ctx.settings), false, m)) {
        return Failed;
    }
    out(report->documentName);
    return Ok;
}

int runPrintVoucher(const QStringList& args)
{
    return runInCompany(args, usage, {QStringLiteral("pdf")}, {}, printVoucher, 1);
}

const CommandRegistration reg{Command{QStringLiteral("print voucher"), usage, runPrintVoucher, true}};
} // namespace

} // namespace kasszel::cli
