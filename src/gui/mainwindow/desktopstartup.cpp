/*
 * Connects the start-up sequence to real windows. DesktopStartupUi sends status text to the splash
 * and shows each question as a modal window through ask, which hides the splash while the window
 * is open. RunDesktopStartup opens the runtime, runs the sequence with this UI, hands its result
 * to the main window and then runs the daily update check.
 */
#include "desktopstartup.h"

#include "gui/common/busycursor.h"
#include "gui/companies/companyeditwindow.h"
#include "gui/online/onlineactions.h"
#include "gui/users/loginwindow.h"
#include "mainscreen/programstart.h"
#include "mainwindow.h"
#include "settings/settingkeys.h"
#include "splashwindow.h"

#include <QDate>

namespace kasszel {

void DesktopStartupUi::status(const QString& text)
{
    if (m_splash) {
        m_splash->setStatus(text);
    }
}

template <class Window> bool DesktopStartupUi::ask(Window& window)
{
    // The splash is shown again only if it was visible before, so a splash hidden elsewhere stays
    // hidden.
    const bool splashShown = m_splash && m_splash->isVisible();
    if (splashShown) {
        m_splash->hide();
    }
    const bool ok = window.exec() == QDialog::Accepted;
    if (splashShown) {
        m_splash->show();
    }
    return ok;
}

bool DesktopStartupUi::chooseLogin(LoginForm& form)
{
    // The count rises before the window opens, so a cancelled login is counted too.
    ++m_loginWindows;
    LoginWindow window(m_ctx, form);
    return ask(window);
}

bool DesktopStartupUi::chooseCompany(CompanyChoice& choice)
{
    // The same login window class asks for the company when it is given a CompanyChoice.
    LoginWindow window(m_ctx, choice);
    return ask(window);
}

bool DesktopStartupUi::createFirstCompany(CompanyEditor& editor)
{
    CompanyEditWindow window(m_ctx, editor);
    return ask(window);
}

bool RunDesktopStartup(RuntimeContext& ctx, const QStringList& arguments, DesktopStartupUi& ui,
                       MainWindow& main)
{
    const StatusCallback status = [&ui](const QString& text) { ui.status(text); };
    // When opening the runtime fails, start-up stops before any database work or question.
    if (!OpenRuntime(ctx, arguments, status)) {
        return false;
    }
    DataSourceCompanyDatabases databases(ctx);
    StartupSequence sequence(ctx, *ctx.messages, ui, databases);
    if (!sequence.run()) {
        return false;
    }
    main.showCompany(sequence.entry(), sequence.companySwitchVisible());
    // Once a day: a newer version and the vendor's notices. A started installer ends the program.
    if (const std::optional<UpdateCheckRequest> check =
            DailyUpdateCheck(*ctx.settings, QDate::currentDate())) {
        ui.status(updatemessages::connecting(ctx.settings->read(settingkeys::vendorWebsite)));
        // True means an installer was started, so start-up returns false and the program ends.
        if (RunUpdateCheck(&main, ctx, *check)) {
            return false;
        }
    }
    return true;
}

} // namespace kasszel
