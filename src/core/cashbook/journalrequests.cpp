/*
 * Decides whether a print or report action on the journal may go ahead, returning a JournalRequest
 * that either allows it or carries the warning to show. Each check first asks for the register
 * permission again, then the action's own rights, and then looks at the listed data. The cash
 * report also tests the filter period and daily balances through CashReportPeriodRefusal and
 * CashReportBalanceRefusal, which work on plain values without a Journal.
 */
#include "journalrequests.h"

#include "cashbook/journal.h"
#include "common/periodcheck.h"
#include "context/runtimecontext.h"
#include "users/permissions.h"

namespace kasszel {

namespace {
using namespace journalrequestmessages;

JournalRequest permission(const RuntimeContext& ctx, const QString& code)
{
    const std::optional<QString> refusal = PermissionRefusal(ctx, code);
    // The refusal text from PermissionRefusal becomes the warning shown.
    return refusal ? JournalRequest::refuse(*refusal) : JournalRequest::ok();
}

// The journal's register, asked again at each action: a denial made while the window is open
// counts from the next action on.
JournalRequest registerPermission(const RuntimeContext& ctx, const Journal& journal)
{
    return permission(ctx, RegisterPermissionCode(journal.registerId()));
}

} // namespace

JournalRequest CheckPrintListedRequest(const RuntimeContext& ctx, const Journal& journal)
{
    // An empty list is refused with an empty text, which means there is nothing to do and no
    // warning to show.
    if (journal.rowCount() == 0) {
        return JournalRequest::refuse(QString());
    }
    if (JournalRequest r = registerPermission(ctx, journal); !r) {
        return r;
    }
    const bool receipts = IsAllowed(ctx, TypedPermissionCode(permcodes::printVoucher, QLatin1Char('B')));
    const bool payments = IsAllowed(ctx, TypedPermissionCode(permcodes::printVoucher, QLatin1Char('K')));
    // Example: a user without the receipt print right passes only if the list holds payments only.
    // A mixed list needs both rights.
    if ((!receipts && !journal.paymentsOnly()) || (!payments && !journal.receiptsOnly())) {
        return JournalRequest::refuse(listedPrintDenied);
    }
    if (!IsAllowed(ctx, permcodes::ownView)) {
        return JournalRequest::refuse(listedPrintOwnView);
    }
    return JournalRequest::ok();
}

JournalRequest CheckVoucherListRequest(const RuntimeContext& ctx, const Journal& journal)
{
    if (journal.rowCount() == 0) {
        return JournalRequest::refuse(QString());
    }
    if (JournalRequest r = registerPermission(ctx, journal); !r) {
        return r;
    }
    return permission(ctx, permcodes::voucherListPrint);
}

JournalRequest CheckCashReportRequest(const RuntimeContext& ctx, const Journal& journal, bool daily)
{
    if (JournalRequest r = registerPermission(ctx, journal); !r) {
        return r;
    }
    if (JournalRequest r = permission(ctx, permcodes::cashReport); !r) {
        return r;
    }
    const QDate from = journal.filterFrom();
    const QDate to = journal.filterTo();
    // The daily report needs a valid, equal from and to date. needsSingleDay lets the caller open
    // the filter dialog in single-day mode.
    if (daily && !(from.isValid() && from == to)) {
        JournalRequest r = JournalRequest::refuse(dailyReportNeedsDay);
        r.needsSingleDay = true;
        return r;
    }
    if (const QString problem = CashReportPeriodRefusal(from, to); !problem.isEmpty()) {
        return JournalRequest::refuse(problem);
    }
    // Any filter criterion other than the dates refuses the report.
    if (!journal.unfilteredExceptByDate()) {
        return JournalRequest::refuse(otherCriteria);
    }
    CashReportBalances b;
    b.rows = journal.rowCount();
    // The per-row flags are asked for only when there are rows; with no rows,
    // CashReportBalanceRefusal decides on the closing balance instead.
    b.anyNegative = b.rows > 0 && journal.anyNegativeBalance();
    b.anyOverLimit = b.rows > 0 && journal.anyOverDailyLimit();
    // A missing closing balance counts as zero.
    b.closing = journal.periodClosing().value_or(Money());
    b.dailyLimit = journal.registerSettings().maxDailyClosing;
    if (const QString problem = CashReportBalanceRefusal(b); !problem.isEmpty()) {
        return JournalRequest::refuse(problem);
    }
    return JournalRequest::ok();
}

QString CashReportPeriodRefusal(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid()) {
        return reportNeedsDates;
    }
    return PeriodProblem(from, to);
}

QString CashReportBalanceRefusal(const CashReportBalances& b)
{
    // Example: no rows and a closing balance of -500 gives reportNegative, while 5 rows with
    // anyNegative false moves on to the limit check.
    if (b.rows == 0 ? b.closing.isNegative() : b.anyNegative) {
        return reportNegative;
    }
    // A daily limit of zero means there is no limit, so an empty period is refused only when a
    // positive limit exists and the closing balance exceeds it.
    if (b.rows == 0 ? (b.dailyLimit > Money() && b.closing > b.dailyLimit) : b.anyOverLimit) {
        return reportOverLimit;
    }
    return QString();
}

} // namespace kasszel
