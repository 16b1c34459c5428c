#pragma once

#include "common/actionanswer.h"
#include "common/messages.h"
#include "context/runtimecontext.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kasszel {

// The large buttons of the main window, in their order on the panel.
enum class MainAction { Receipt, Payment, Journal, Closing, MasterData, Settings, Summary, Exit };

struct MainActionInfo {
    MainAction action;
    QString caption; // with the "&" letter it underlines
    QString key;     // "Alt+B"; bound as given: "&Kasszel" marks K but answers Alt+H
};

const QList<MainActionInfo>& MainActions();
const MainActionInfo& MainActionOf(MainAction action);

// The codes an action checks, in order, for the selected register.
QStringList MainActionPermissionCodes(MainAction action, int registerId);

// The summary menu: its items in order; an empty caption is a separator. Each item's window
// asks its own right as it opens (summaries/summaryactions.h, charts/chartactions.h).
enum class SummaryItem { None, TurnoverSummary, BalanceOverview, Charts, MonthlyAverage };
struct SummaryMenuEntry {
    SummaryItem item;
    QString caption;
};
const QList<SummaryMenuEntry>& SummaryMenu();

} // namespace kasszel
