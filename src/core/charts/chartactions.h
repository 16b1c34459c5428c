#pragma once

#include "charts/chartdata.h"
#include "common/actionanswer.h"

namespace kasszel {

struct RuntimeContext;

// The charts as the current user may see them; nothing is shown.

// The chart right, and for one register's chart (`journalRegisterId` not 0) that register's.
ActionAnswer CheckCharts(const RuntimeContext& ctx, int journalRegisterId);

// Checks again and draws up the request's series over the registers the user may handle.
ActionAnswer ChartDataFor(const RuntimeContext& ctx, ChartRequest request, ChartData* data);

} // namespace kasszel
