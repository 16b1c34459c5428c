// kasszel-cli print voucher / cash-report / voucher-list: the printouts of the voucher editor and
// the journal, with the logged-in user's rights, into a PDF file or to the printer.
#include "cashbook/cashreportactions.h"
#include "cashbook/journal.h"
#include "cashbook/journallistactions.h"
#include "cashbook/voucher.h"
#include "cashbook/voucheractions.h"
#include "cashbooksession.h"
#include "command.h"
#include "common/userinput.h"
#include "journaloptions.h"
#include "optionlist.h"
#include "print/cashreport/cashreport.h"
#include "print/output/pdfexport.h"
#include "print/output/printjob.h"
#include "print/voucher/voucherprinting.h"
#include "print/voucherlist/voucherlist.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {
// Without --pdf, the voucher goes to the printer set in the user's settings.
const QString usage = QStringLiteral("print voucher VOUCHER-ID [--pdf FILE]  ") + kSessionUsage +
                      QStringLiteral("\n              without --pdf the voucher goes to the user's printer "
                                     "(the system's default unless chosen)");

// Into the --pdf file, or to the printer; the document's name is printed when done.
int deliver(RuntimeContext& ctx, const ReportDocument& report, const PrinterSetup& setup, const OptionList& o)
{
    // With --pdf, the printer setup is not used.
    if (o.has(QStringLiteral("pdf"))) {
        if (!WritePdf(report, o.value(QStringLiteral("pdf")))) {
            err(pdfmessages::saveFailed);
            return Failed;
        }
    } else if (!PrintReport(report, setup, false, *ctx.messages)) {
        return Failed;
    }
    // The document's name is printed only after the PDF was written or the print job succeeded.
    out(report.documentName);
    return Ok;
}

int printVoucher(RuntimeContext& ctx, const OptionList& o)
{
    bool isNumber = false;
    // A non-numeric argument is passed to the permission check as 0.
    const qint64 id = o.positional().first().toLongLong(&isNumber);
    if (const ActionAnswer a = CheckPrintVoucher(ctx, isNumber ? id : 0); a.isRefused()) {
        return refused(a);
    }
    // Preparing the voucher reports its own problems, so a missing report only sets the exit code.
    const std::optional<ReportDocument> report = PrepareSingleVoucher(ctx, id);
    if (!report) {
        return Failed;
    }
    // The printer setup comes from the stored voucher printing settings.
    return deliver(ctx, *report, VoucherPrinterSetup(*ctx.settings), o);
}

int runPrintVoucher(const QStringList& args)
{
    return runInCompany(args, usage, {QStringLiteral("pdf")}, {}, printVoucher, 1);
}

// The command is registered under two words, "print voucher", with the extra true argument.
const CommandRegistration reg{Command{QStringLiteral("print voucher"), usage, runPrintVoucher, true}};

const QString cashReportUsage =
    QStringLiteral(
        "print cash-report REGISTER-ID|NAME --from DATE --to DATE [--counts N,N,..] [--automatic]\n"
        "              [--without-denominations] [--pdf FILE]  ") +
    kSessionUsage +
    QStringLiteral("\n              one day (--from = --to) gives the daily report; the banknote and coin "
                   "counts,\n              largest denomination first, must add up to the closing balance "
                   "unless the\n              stored options or the switches fill them or leave them out");

int printCashReport(RuntimeContext& ctx, const OptionList& o)
{
    const std::optional<JournalCommandRequest> command = ReadJournalCommand(ctx, o);
    if (!command) {
        return Failed;
    }
    // One day gives the daily report, as the journal's daily report asks for one day.
    const JournalCriteria& criteria = command->options.criteria;
    // Only a valid start date equal to the end date gives the daily report. With no dates the
    // start is invalid, so the report is never daily.
    const bool daily = criteria.from.isValid() && criteria.from == criteria.to;
    CashReportPeriod period;
    // CheckCashReport fills in the period the report is built from.
    if (const ActionAnswer answer = CheckCashReport(ctx, command->registerId, criteria, daily, &period);
        !answer) {
        return refused(answer);
    }
    // A numbering that could not be repaired only raises a warning; the report is still made.
    if (period.numberingUnrepaired) {
        ctx.messages->showWarning(journalmessages::renumberFailed);
    }
    CashReport report = CashReportOfPeriod(ctx, period);
    // These switches can only turn options on; when absent, the stored choices stay as they are.
    if (o.has(QStringLiteral("without-denominations"))) {
        report.setWithoutDenominations(true);
    }
    if (o.has(QStringLiteral("automatic"))) {
        report.setAutomatic(true);
    }
    if (o.has(QStringLiteral("counts"))) {
        const QStringList counts = o.value(QStringLiteral("counts")).split(QLatin1Char(','));
        // There must be one count for each denomination of the register. For example, five
        // denominations need five comma-separated numbers.
        if (counts.size() != report.denominations().size()) {
            err(QStringLiteral("A pénztár címleteinek száma: ") +
                QString::number(report.denominations().size()));
            return Failed;
        }
        for (int i = 0; i < counts.size(); ++i) {
            const QString c = counts.at(i).trimmed();
            // Each count is trimmed and must be one to seven digits, so " 3" is accepted and "3a"
            // or "" is refused.
            if (c.isEmpty() || c.size() > 7 ||
                !std::all_of(c.begin(), c.end(), [](QChar ch) { return ch.isDigit(); })) {
                err(QStringLiteral("Hibás darabszám: ") + c);
                return Failed;
            }
            QString problem;
            // Counts are set by position, in the order of the register's denominations.
            if (!report.denominations().setCountText(i, c, &problem)) {
                err(problem);
                return Failed;
            }
        }
    }
    // The check runs after all counts and switches are set, and reports through the message
    // handler.
    if (!report.check(*ctx.messages)) {
        return Failed;
    }
    return deliver(ctx, report.document(), report.printerSetup(), o);
}

int runPrintCashReport(const QStringList& args)
{
    return runInCompany(
        args, cashReportUsage,
        {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("counts"), QStringLiteral("pdf")},
        {QStringLiteral("automatic"), QStringLiteral("without-denominations")}, printCashReport, 1);
}

const CommandRegistration cashReportReg{
    Command{QStringLiteral("print cash-report"), cashReportUsage, runPrintCashReport, true}};

const QString voucherListUsage =
    QStringLiteral("print voucher-list REGISTER-ID|NAME ") + kJournalCriteriaUsage +
    QStringLiteral("\n              [--detailed] [--pdf FILE]  ") + kSessionUsage;

int printVoucherList(RuntimeContext& ctx, const OptionList& o)
{
    const std::optional<JournalCommandRequest> command = ReadJournalCommand(ctx, o);
    if (!command) {
        return Failed;
    }
    const JournalRequestOptions& request = command->options;
    // The journal is shared because VoucherList keeps it after this function hands it over.
    auto journal = std::make_shared<Journal>(*ctx.companyDb, command->registerId);
    try {
        // Bad criteria raise InputError while the rows are gathered; the message goes to standard
        // error.
        journal->rebuild(request.criteria, *ctx.messages);
    } catch (const InputError& e) {
        err(e.message());
        return Failed;
    }
    // Sorting follows the rebuild, so the list prints in the requested order.
    journal->sortBy(request.sortField, request.descending);
    // The check is told whether the journal is empty. A refusal with no message is reported here
    // as an empty list.
    if (const ActionAnswer answer = CheckVoucherList(ctx, command->registerId, journal->rowCount() == 0);
        !answer) {
        if (answer.message.isEmpty()) {
            err(QStringLiteral("A listában nincs nyomtatható bizonylat."));
            return Failed;
        }
        return refused(answer);
    }
    VoucherList list(ctx, journal);
    // The detailed layout is chosen only by the flag on each run.
    list.options().detailed = o.has(QStringLiteral("detailed"));
    return deliver(ctx, list.document(), list.printerSetup(), o);
}

int runPrintVoucherList(const QStringList& args)
{
    // The journal's criteria options are extended with --pdf and --detailed.
    QStringList values = JournalCriteriaValueOptions();
    values << QStringLiteral("pdf");
    QStringList flags = JournalCriteriaFlags();
    flags << QStringLiteral("detailed");
    return runInCompany(args, voucherListUsage, values, flags, printVoucherList, 1);
}

const CommandRegistration voucherListReg{
    Command{QStringLiteral("print voucher-list"), voucherListUsage, runPrintVoucherList, true}};
} // namespace

} // namespace kasszel::cli
