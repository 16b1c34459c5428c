#pragma once

class QWidget;

namespace kasszel {

struct RuntimeContext;

// Opens the chart window after the charts' check (charts/chartactions.h); `journalRegisterId`
// 0 from the main window's summary menu, the journal's register from the journal.
void OpenChartWindow(QWidget* parent, RuntimeContext& ctx, int journalRegisterId);

} // namespace kasszel
