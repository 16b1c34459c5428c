/*
 * Runs the automatic rate download when the timing, the company's setting and the user's
 * permission allow it. The retry count is kept in the runtime context, so later unforced calls
 * know whether to try again.
 */
#include "automaticratedownload.h"

#include "db/inspection.h"
#include "settings/settingkeys.h"
#include "users/permissions.h"

namespace kasszel {

namespace {
const QTime kFirstRetry(11, 45);
const QTime kLastRetry(12, 0);

bool hasRateOf(Database& db, const QDate& day)
{
    return CountRows(db, QStringLiteral("id"), QStringLiteral("arfolyam"), QStringLiteral("datum = ?"),
                     {day}) > 0;
}
} // namespace

void AutomaticRateDownload(RuntimeContext& ctx, WebClient& web, bool forced, const Clock& clock,
                           const WaitFeedback& wait)
{
    try {
        if (!forced && ctx.rateRetryCount == 0) {
            return;
        }
        const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
        const QTime time = now.time();
        // An unforced call with one pending retry runs from 11:45, and with any pending retry from
        // 12:00. At 11:50 with a count of 2 it returns.
        if (!forced && !((ctx.rateRetryCount == 1 && time >= kFirstRetry) || time >= kLastRetry)) {
            return;
        }
        if (!ctx.companyDb ||
            !ctx.settings->readFlag(settingkeys::automaticRateDownload(ctx.currentCompanyId)) ||
            !bool(CheckPermissionFor(ctx, permcodes::newRate, ctx.currentCompanyId, ctx.currentUserId))) {
            return;
        }
        // This is read before the download, so the reset below treats 12:00 as the last try only
        // when a retry was already pending.
        const bool retryPending = ctx.rateRetryCount > 0;
        RateDownloadOptions options;
        options.wait = wait;
        DownloadExchangeRates(ctx, web, now.date().year(), true, options);
        if ((retryPending && time >= kLastRetry) || now.date().dayOfWeek() == Qt::Sunday ||
            hasRateOf(*ctx.companyDb, now.date())) {
            ctx.rateRetryCount = 0;
        } else {
            ++ctx.rateRetryCount;
        }
    } catch (...) {
        // A failed automatic download must never stop the user's work.
    }
}

} // namespace kasszel
