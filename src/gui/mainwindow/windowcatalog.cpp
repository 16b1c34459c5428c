/*
 * Fills the catalog the main window uses to decide which buttons and links work and what they
 * open. Each main action and summary item maps to an opener taking a parent widget and the run
 * context. Openers that need to reach the main window, such as balance refreshing, company list
 * changes, restart and the installer, cast the parent to MainWindow. They do nothing extra when
 * the parent is some other widget. available answers for a main action from these maps, with Exit
 * and the summary menu as special cases.
 */
#include "windowcatalog.h"

#include "cashbook/voucher.h"
#include "context/runtimecontext.h"
#include "gui/cashbook/closingwindow.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/cashbook/voucherwindow.h"
#include "gui/charts/openchartwindow.h"
#include "gui/companies/companylistwindow.h"
#include "gui/masterdata/masterdatawindow.h"
#include "gui/online/onlineactions.h"
#include "gui/settings/settingswindow.h"
#include "gui/summaries/summaryopeners.h"
#include "gui/users/permissioneditorwindow.h"
#include "mainwindow.h"

#include <QPointer>

namespace kasszel {

namespace {

// The main window's balance is recomputed while a window is still open (after each saved
// voucher, deleted or voided one), not only when it closes.
std::function<void()> BalanceRefresher(QWidget* parent)
{
    // qobject_cast gives null when the parent is not a MainWindow. The QPointer also turns null if
    // that window is destroyed while the editor is still open. In both cases the refresher does
    // nothing.
    QPointer<MainWindow> main = qobject_cast<MainWindow*>(parent);
    return [main] {
        if (main) {
            main->refreshInfoPanel();
        }
    };
}

WindowOpener NewVoucherOpener(VoucherType type)
{
    return [type](QWidget* parent, RuntimeContext& ctx) {
        RunVoucherEditor(ctx, ctx.selectedRegisterId, type, 0, 0, parent, BalanceRefresher(parent));
    };
}

void OpenJournal(QWidget* parent, RuntimeContext& ctx)
{
    OpenCashJournal(ctx, ctx.selectedRegisterId, parent, BalanceRefresher(parent));
}

void OpenClosing(QWidget* parent, RuntimeContext& ctx)
{
    // When prepare fails, no dialog is shown.
    ClosingWindow closing(ctx, ctx.selectedRegisterId, parent);
    if (closing.prepare()) {
        closing.exec();
    }
}

void OpenMasterData(QWidget* parent, RuntimeContext& ctx)
{
    MasterDataWindow window(ctx, parent);
    window.exec();
}

void OpenCompanyRegister(QWidget* parent, RuntimeContext& ctx)
{
    // The database list lives on the stack, only as long as the company list dialog runs.
    DataSourceCompanyDatabases databases(ctx);
    CompanyListWindow window(ctx, databases, parent);
    if (auto* main = qobject_cast<MainWindow*>(parent)) {
        QObject::connect(&window, &CompanyListWindow::companiesRead, main,
                         &MainWindow::showCompanyRegisterChanges);
        // Queued, so terminate runs from the event loop after the emitting code has returned
        // rather than inside the emit.
        QObject::connect(&window, &CompanyListWindow::restartNeeded, main, &MainWindow::terminate,
                         Qt::QueuedConnection);
    }
    window.exec();
}

} // namespace

bool WindowCatalog::available(MainAction action) const
{
    // Exit has no opener in actions, so it must be answered here or it would read as unavailable.
    if (action == MainAction::Exit) {
        return true;
    }
    // The summary button counts as available when at least one summary item has a non-empty
    // opener.
    if (action == MainAction::Summary) {
        return anySummaryAvailable();
    }
    // A missing key gives an empty std::function from value(), and comparing it with nullptr is
    // true. So an action without an entry reads as unavailable.
    return actions.value(action) != nullptr;
}

bool WindowCatalog::anySummaryAvailable() const
{
    for (const WindowOpener& opener : summaries) {
        // An entry can exist and still hold an empty function, so the test is on the opener, not
        // the key.
        if (opener) {
            return true;
        }
    }
    return false;
}

WindowCatalog DefaultWindowCatalog()
{
    WindowCatalog catalog;
    catalog.actions[MainAction::Receipt] = NewVoucherOpener(VoucherType::Receipt);
    catalog.actions[MainAction::Payment] = NewVoucherOpener(VoucherType::Payment);
    catalog.actions[MainAction::Journal] = OpenJournal;
    catalog.actions[MainAction::Closing] = OpenClosing;
    catalog.actions[MainAction::MasterData] = OpenMasterData;
    catalog.actions[MainAction::Settings] = OpenSettingsWindow;
    // Each summary's window asks its right as it opens.
    catalog.summaries[SummaryItem::Charts] = [](QWidget* parent, RuntimeContext& ctx) {
        OpenChartWindow(parent, ctx, 0);
    };
    catalog.summaries[SummaryItem::TurnoverSummary] = OpenTurnoverSummary;
    catalog.summaries[SummaryItem::BalanceOverview] = OpenBalanceOverview;
    catalog.summaries[SummaryItem::MonthlyAverage] = OpenMonthlyAverage;
    catalog.companyRegister = OpenCompanyRegister;
    catalog.permissionEditor = OpenPermissionEditor;
    catalog.updateCheck = [](QWidget* parent, RuntimeContext& ctx) {
        // A started installer ends the program.
        if (RunManualUpdateCheck(parent, ctx)) {
            // Only a MainWindow parent can be ended; another parent leaves the program running
            // after a started installer.
            if (auto* main = qobject_cast<MainWindow*>(parent)) {
                main->terminate();
            }
        }
    };
    return catalog;
}

} // namespace kasszel
