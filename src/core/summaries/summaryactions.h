#pragma once

#include "cashbook/voucherhistory.h"
#include "common/actionanswer.h"
#include "summaries/balanceoverview.h"
#include "summaries/monthlyaverage.h"
#include "summaries/turnoversummary.h"

#include <QDate>
#include <QList>

namespace kasszel {

struct RuntimeContext;

// The summaries as the current user may see them. Each one's check is asked before its window
// opens; the computation asks the right again itself, so a window and the tool cannot differ,
// and takes only the registers the user may handle. Nothing is shown.

ActionAnswer CheckBalanceOverview(const RuntimeContext& ctx);
ActionAnswer BalanceOverviewFor(const RuntimeContext& ctx, const QDate& cutoff, const BalanceFilter& filter,
                                BalanceOverview* overview);

ActionAnswer CheckTurnoverSummary(const RuntimeContext& ctx);
ActionAnswer TurnoverSummaryFor(const RuntimeContext& ctx, const TurnoverCriteria& criteria,
                                TurnoverSummary* summary);

// Refused also when the year cannot be averaged (a voucher without its rate).
ActionAnswer CheckMonthlyAverage(const RuntimeContext& ctx);
ActionAnswer MonthlyAverageFor(const RuntimeContext& ctx, int year, MonthlyAverage* result);

// The history of a register's vouchers: the register, the journal and the history right. A
// user who may not view other users' vouchers reads only the history of her own.
ActionAnswer CheckVoucherHistory(const RuntimeContext& ctx, int registerId);
ActionAnswer VoucherHistoryFor(const RuntimeContext& ctx, HistoryCriteria criteria,
                               QList<HistoryEntry>* entries);

} // namespace kasszel
