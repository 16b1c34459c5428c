#include "summaryopeners.h"

#include "balancewindow.h"
#include "context/runtimecontext.h"
#include "monthlyaveragewindow.h"
#include "registerfilterdialog.h"
#include "settings/settingkeys.h"
#include "turnoverfilterdialog.h"
#include "turnoverwindow.h"

namespace kasszel {

namespace {
template <typename Window> void openFiltered(QWidget* parent, RuntimeContext& ctx)
{
    Window window(ctx, parent);
    if (ctx.settings->read(settingkeys::filterBeforeLists) != QLatin1String("0") &&
        window.filterDialog()->exec() != QDialog::Accepted) {
        return;
    }
    window.exec();
}
} // namespace

void OpenBalanceOverview(QWidget* parent, RuntimeContext& ctx)
{
    openFiltered<BalanceWindow>(parent, ctx);
}

void OpenTurnoverSummary(QWidget* parent, RuntimeContext& ctx)
{
    openFiltered<TurnoverWindow>(parent, ctx);
}

void OpenMonthlyAverage(QWidget* parent, RuntimeContext& ctx)
{
    MonthlyAverageWindow window(ctx, parent);
    window.exec();
}

} // namespace kasszel
