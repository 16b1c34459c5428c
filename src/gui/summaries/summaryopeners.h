#pragma once

class QWidget;

namespace kasszel {

struct RuntimeContext;

// The summaries of the main window's "Összegzés" menu, each opened once its check allows it
// (summaries/summaryactions.h); a refusal is shown instead.
// The two grids show their filter dialog first when "Kimutatások előtt mindig legyen szűrés"
// is on, and open only when it ends with OK.
void OpenBalanceOverview(QWidget* parent, RuntimeContext& ctx);
void OpenTurnoverSummary(QWidget* parent, RuntimeContext& ctx);
void OpenMonthlyAverage(QWidget* parent, RuntimeContext& ctx);

} // namespace kasszel
