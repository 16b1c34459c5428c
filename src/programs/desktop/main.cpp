// kasszel: the desktop program.
#include "common/hungarianformat.h"
#include "common/version.h"
#include "context/runtimecontext.h"
#include "gui/common/dialogmessages.h"
#include "gui/common/enternavigation.h"
#include "gui/common/palette.h"
#include "gui/mainwindow/desktopstartup.h"
#include "gui/mainwindow/kasszelapplication.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/qttranslations.h"
#include "gui/mainwindow/splashwindow.h"
#include "gui/mainwindow/windowcatalog.h"
#include "settings/settingsstore.h"

#include <QInputDialog>
#include <QLineEdit>
#include <cstdio>
#include <cstring>

using namespace kasszel;

namespace {
// Printed as it stands by answersAlone for --help or -h.
const char kUsage[] = "usage: kasszel [-SHOST[:PORT]] [-UNAME] [-PPASSWORD] [-RESET]\n"
                      "       kasszel --help | --version\n"
                      "A kapcsolók értéke szóköz nélkül követi a betűt.\n"
                      "  -SHOST[:PORT]  PostgreSQL-kiszolgáló a beépített adatbázis helyett\n"
                      "  -UNAME         a kiszolgáló felhasználóneve erre a futásra\n"
                      "  -PPASSWORD     a kiszolgáló jelszava erre a futásra\n"
                      "  -RESET         a meg nem nyitható céges adatbázis eldobásának felajánlása\n"
                      "  --help         ez a leírás\n"
                      "  --version      a program verziója és buildszáma\n"
                      "Beállítások: ~/.config/KALVERIONT/Kasszel.ini; súgó: kasszel(1), kasszel-cli(1).\n";

// --help and --version answer before any window (or display) exists.
bool answersAlone(int argc, char** argv, int* exitCode)
{
    // Every argument is scanned before any application object exists, and the first --help, -h or
    // --version wins; e.g. "kasszel -SHOST --version" only prints the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            *exitCode = 0;
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // ProgramVersion's QString is converted to UTF-8 for printf.
            std::printf("kasszel %s (build %d)\n", ProgramVersion().toUtf8().constData(),
                        ProgramBuildNumber());
            *exitCode = 0;
            return true;
        }
    }
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    // exitCode is read only when answersAlone returns true.
    if (int exitCode = 0; answersAlone(argc, argv, &exitCode)) {
        return exitCode;
    }
    KasszelApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KALVERIONT"));
    QCoreApplication::setApplicationName(QStringLiteral("Kasszel"));
    ApplyApplicationLook(app);
    InstallQtTranslations(app);
    // Hungarian dates and amounts whatever the machine's regional settings.
    UseHungarianLocale();

    SplashWindow splash;
    splash.show();
    // The splash is painted and the event queue is run once, so it shows before the slower startup
    // work that follows.
    splash.repaint();
    QCoreApplication::processEvents();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("KALVERIONT Kasszel"));

    SettingsStore settings;
    DialogMessages messages;
    // The context holds pointers to settings and messages. Both are locals declared before the
    // context and the main window, so they outlive the whole event loop.
    RuntimeContext ctx;
    ctx.settings = &settings;
    ctx.messages = &messages;
    // A server password refused (or not given): asked for in a window, never on the command line.
    ctx.askServerPassword = [&splash](const QString& question) -> std::optional<QString> {
        bool ok = false;
        // The dialog is parented to the splash, which stays open until startup ends; a cancel
        // gives nothing.
        const QString password = QInputDialog::getText(&splash, QStringLiteral("Kiszolgáló jelszava"),
                                                       question, QLineEdit::Password, QString(), &ok);
        return ok ? std::optional<QString>(password) : std::nullopt;
    };
    EnterNavigation enterNavigation(ctx);
    // Installed on the application, so the filter sees the events of every window.
    app.installEventFilter(&enterNavigation);

    const QStringList arguments = app.arguments().mid(1);
    MainWindow main(ctx, DefaultWindowCatalog(), arguments);
    // The handler captures the main window by reference, so it is set only after that window
    // exists.
    app.setErrorHandler([&main](const std::exception& e) { main.handleError(e); });
    DesktopStartupUi ui(ctx, &splash);
    // When startup fails, the program exits with 1 and the main window is never shown.
    if (!RunDesktopStartup(ctx, arguments, ui, main)) {
        return 1;
    }
    // The splash closes only after startup, because it is the parent of the password dialog until
    // then.
    splash.close();
    main.show();
    return app.exec();
}
