/*
 * Opens the summary windows. Each opener runs its summary's check and shows the refusal as a
 * warning when the check fails. The balance and turnover grids go through openFiltered, which
 * builds the window and shows its filter dialog first unless the filterBeforeLists setting reads
 * "0". The window then runs modally only if that dialog was accepted. The monthly average opens
 * without a filter step.
 */
#include "summaryopeners.h"

#include "balancewindow.h"
#include "context/runtimecontext.h"
#include "monthlyaveragewindow.h"
#include "registerfilterdialog.h"
#include "settings/settingkeys.h"
#include "summaries/summaryactions.h"
#include "turnoverfilterdialog.h"
#include "turnoverwindow.h"

namespace kasszel {

namespace {
// Opens the window once the summary's check allows it, else tells why.
bool allowed(RuntimeContext& ctx, const ActionAnswer& check)
{
    if (!check) {
        ctx.messages->showWarning(check.message);
    }
    return bool(check);
}

template <typename Window> void openFiltered(QWidget* parent, RuntimeContext& ctx)
{
    Window window(ctx, parent);
    // Any stored value other than exactly "0" counts as on.
    if (ctx.settings->read(settingkeys::filterBeforeLists) != QLatin1String("0") &&
        window.filterDialog()->exec() != QDialog::Accepted) {
        return;
    }
    window.exec();
}
} // namespace

void OpenBalanceOverview(QWidget* parent, RuntimeContext& ctx)
{
    if (!allowed(ctx, CheckBalanceOverview(ctx))) {
        return;
    }
    openFiltered<BalanceWindow>(parent, ctx);
}

void OpenTurnoverSummary(QWidget* parent, RuntimeContext& ctx)
{
    if (!allowed(ctx, CheckTurnoverSummary(ctx))) {
        return;
    }
    openFiltered<TurnoverWindow>(parent, ctx);
}

void OpenMonthlyAverage(QWidget* parent, RuntimeContext& ctx)
{
    if (!allowed(ctx, CheckMonthlyAverage(ctx))) {
        return;
    }
    MonthlyAverageWindow window(ctx, parent);
    window.exec();
}

} // namespace kasszel
