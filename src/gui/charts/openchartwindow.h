#pragma once

class QWidget;

namespace kasszel {

struct RuntimeContext;

// Opens the chart window after the "GRAFIKON_BELEP" check; `journalRegisterId` 0 from the main
// window, the journal's register from the journal.
void OpenChartWindow(QWidget* parent, RuntimeContext& ctx, int journalRegisterId);

// The same without the check, for the main window's summary menu, which has made it.
void ShowChartWindow(QWidget* parent, RuntimeContext& ctx, int journalRegisterId);

} // namespace kasszel
