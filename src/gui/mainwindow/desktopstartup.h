#pragma once

#include "startup/startupsequence.h"

#include <QStringList>

namespace kasszel {

class MainWindow;
class SplashWindow;

// Start-up's questions answered by the windows: the login window in both modes and the
// company edit window for the first company. Status texts go to the splash.
class DesktopStartupUi : public StartupUi {
  public:
    DesktopStartupUi(RuntimeContext& ctx, SplashWindow* splash) : m_ctx(ctx), m_splash(splash) {}

    void status(const QString& text) override;
    bool chooseLogin(LoginForm& form) override;
    bool chooseCompany(CompanyChoice& choice) override;
    bool createFirstCompany(CompanyEditor& editor) override;

    int loginWindowsShown() const { return m_loginWindows; }

  private:
    // The splash steps aside while a window asks something, and comes back afterwards.
    template <class Window> bool ask(Window& window);

    RuntimeContext& m_ctx;
    SplashWindow* m_splash;
    int m_loginWindows = 0;
};

// The whole start-up up to a main window showing the entered company. False when a step
// failed (its message was shown) and the program is to end.
bool RunDesktopStartup(RuntimeContext& ctx, const QStringList& arguments, DesktopStartupUi& ui,
                       MainWindow& main);

} // namespace kasszel
