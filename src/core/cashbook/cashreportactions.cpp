/*
 * Decides whether a cash report may be printed for a register and period, and in the same pass
 * gathers what the report shows. CheckCashReport runs the cheap checks first: rights, dates,
 * period and filter. Only then does it call readPeriod, which streams the period's journal once,
 * summing totals and raising the negative and over-limit flags it is handed.
 */
#include "cashreportactions.h"

#include "cashbook/journalcriteria.h"
#include "cashbook/journalstream.h"
#include "cashbook/voucheractions.h"
#include "common/messages.h"
#include "common/periodcheck.h"
#include "common/userinput.h"
#include "context/runtimecontext.h"
#include "users/permissions.h"

namespace kasszel {

namespace {
using namespace cashreportmessages;

// The permission check's optional text becomes the answer: a present text refuses with it, and
// none allows.
ActionAnswer permission(const RuntimeContext& ctx, const QString& code)
{
    const std::optional<QString> refusal = PermissionRefusal(ctx, code);
    return refusal ? ActionAnswer::refused(*refusal) : ActionAnswer::allowed();
}

// The period's balances and totals from the book, in one chronological walk.
CashReportPeriod readPeriod(Database& db, int registerId, const JournalCriteria& criteria, bool daily,
                            bool* anyNegative, bool* anyOverLimit)
{
    CashReportPeriod p;
    JournalStream stream(db, registerId);
    Money last;
    // No warning inside a check: a numbering left broken is told in the period.
    SilentMessages quiet;
    const JournalSummary summary = stream.run(criteria, JournalField::Date, false, quiet,
                                              [&](const JournalRow& row, const JournalTextBuffer&) {
                                                  p.totals.add(row);
                                                  *anyNegative = *anyNegative || row.balance.isNegative();
                                                  *anyOverLimit = *anyOverLimit || row.overDailyLimit;
                                                  last = row.balance;
                                              });
    p.settings = stream.registerSettings();
    p.from = criteria.from;
    p.to = criteria.to;
    p.daily = daily;
    p.rows = summary.rows;
    p.opening = RoundTo(p.settings.decimals, summary.opening.value_or(Money()));
    // With no rows in the period the closing equals the opening; otherwise it is the last row's
    // balance, rounded the same way as the opening.
    p.closing = summary.rows == 0 ? p.opening : RoundTo(p.settings.decimals, last);
    p.numberingUnrepaired = summary.numberingUnrepaired;
    return p;
}
} // namespace

void CashReportTotals::add(const JournalRow& row)
{
    // Voided vouchers count in neither the counts nor the sums. Any type other than Payment is
    // counted as a receipt.
    if (row.voided) {
        return;
    }
    if (row.type == VoucherType::Payment) {
        ++paymentCount;
    } else {
        ++receiptCount;
    }
    receipts += row.receipt;
    payments += row.payment;
}

ActionAnswer CheckCashReport(const RuntimeContext& ctx, int registerId, const JournalCriteria& criteria,
                             bool daily, CashReportPeriod* period)
{
    if (ActionAnswer a = permission(ctx, RegisterPermissionCode(registerId)); !a) {
        return a;
    }
    if (ActionAnswer a = permission(ctx, permcodes::cashReport); !a) {
        return a;
    }
    const QDate& from = criteria.from;
    const QDate& to = criteria.to;
    // The one-day test comes before the date test. A daily report without a day is therefore
    // refused with dayField, which opens the filter in single-day mode, even when no date is set
    // at all.
    if (daily && !(from.isValid() && from == to)) {
        return ActionAnswer::refused(dailyNeedsDay, dayField);
    }
    if (!from.isValid() || !to.isValid()) {
        return ActionAnswer::refused(needsDates);
    }
    if (const QString problem = PeriodProblem(from, to); !problem.isEmpty()) {
        return ActionAnswer::refused(problem);
    }
    Database& db = *ctx.companyDb;
    try {
        // The filter is built with 0 decimals only to learn whether anything besides the dates
        // narrows the list. An InputError raised while building it becomes a refusal below.
        if (!BuildJournalFilter(criteria, db.engine(), 0).unfilteredExceptByDate) {
            return ActionAnswer::refused(voucheractionmessages::filteredBeyondDates);
        }
        bool anyNegative = false;
        bool anyOverLimit = false;
        const CashReportPeriod read =
            readPeriod(db, registerId, criteria, daily, &anyNegative, &anyOverLimit);
        const bool empty = read.rows == 0;
        const Money limit = read.settings.maxDailyClosing; // 0: none
        // With vouchers in the period, the per-row flags decide. Without any, the carried-in
        // closing balance decides: an opening of -5 with no rows is refused. A limit of 0 means
        // there is no limit.
        if (empty ? read.closing.isNegative() : anyNegative) {
            return ActionAnswer::refused(negative);
        }
        if (empty ? (limit > Money() && read.closing > limit) : anyOverLimit) {
            return ActionAnswer::refused(overLimit);
        }
        if (period) {
            *period = read;
        }
    } catch (const InputError& e) {
        // Only input errors become refusals; a DbError raised while reading passes on to the
        // caller.
        return ActionAnswer::refused(e.message());
    }
    return ActionAnswer::allowed();
}

} // namespace kasszel
