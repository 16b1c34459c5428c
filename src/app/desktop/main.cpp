// kasszel: the desktop program.
#include "common/hungarianformat.h"
#include "context/runtimecontext.h"
#include "gui/app/desktopstartup.h"
#include "gui/app/kasszelapplication.h"
#include "gui/app/mainwindow.h"
#include "gui/app/qttranslations.h"
#include "gui/app/splashwindow.h"
#include "gui/app/windowcatalog.h"
#include "gui/common/dialogmessages.h"
#include "gui/common/enternavigation.h"
#include "gui/common/palette.h"
#include "settings/settingsstore.h"

using namespace kasszel;

int main(int argc, char** argv)
{
    // The application object comes first, because the name setters, the look and the translations
    // below need it.
    KasszelApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KALVERIONT"));
    QCoreApplication::setApplicationName(QStringLiteral("Kasszel"));
    ApplyApplicationLook(app);
    InstallQtTranslations(app);
    // Hungarian dates and amounts whatever the machine's regional settings.
    UseHungarianLocale();

    // Shown and painted at once, with pending events processed, so the splash appears before the
    // slow startup.
    SplashWindow splash;
    splash.show();
    splash.repaint();
    QCoreApplication::processEvents();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("KALVERIONT Kasszel"));

    SettingsStore settings;
    DialogMessages messages;
    RuntimeContext ctx;
    ctx.settings = &settings;
    ctx.messages = &messages;
    // Installed on the application, the filter sees the events of every window.
    EnterNavigation enterNavigation(ctx);
    app.installEventFilter(&enterNavigation);

    const QStringList arguments = app.arguments().mid(1);
    MainWindow main(ctx, DefaultWindowCatalog(), arguments);
    // Exceptions the application catches go to the main window's handler.
    app.setErrorHandler([&main](const std::exception& e) { main.handleError(e); });
    DesktopStartupUi ui(ctx, &splash);
    // If startup fails, the program exits with 1 and the main window is never shown.
    if (!RunDesktopStartup(ctx, arguments, ui, main)) {
        return 1;
    }
    splash.close();
    main.show();
    return app.exec();
}
