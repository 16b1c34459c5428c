/*
 * Connects the online operations to the desktop. Each call creates an OnlineWait for the busy
 * cursor and the progress window and a WebClient, both living only for that call, and hands them
 * to the online layer. The update check also receives the browser and installer hooks.
 */
#include "onlineactions.h"

#include "online/automaticratedownload.h"
#include "onlinewait.h"

#include <QDesktopServices>
#include <QProcess>

namespace kasszel {

namespace {
// Windows starts the installer as a detached process. Elsewhere the file is handed to the
// desktop's opener for its URL.
bool startInstaller(const QString& path)
{
#ifdef Q_OS_WIN
    return QProcess::startDetached(path, {});
#else
    // A package is installed by the system's software installer.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}
} // namespace

void RunAutomaticRateDownload(QWidget* parent, RuntimeContext& ctx, bool forced)
{
    OnlineWait wait(parent);
    WebClient web;
    AutomaticRateDownload(ctx, web, forced, {}, wait.feedback());
}

bool RunUpdateCheck(QWidget* parent, RuntimeContext& ctx, const UpdateCheckRequest& request)
{
    OnlineWait wait(parent);
    WebClient web;
    UpdateHooks hooks;
    hooks.openBrowser = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    hooks.startInstaller = startInstaller;
    hooks.wait = wait.feedback();
    // Of the check's outcome only installerStarted is passed on.
    return FrissitesKeresese(ctx, web, request, hooks).installerStarted;
}

bool RunManualUpdateCheck(QWidget* parent, RuntimeContext& ctx)
{
    UpdateCheckRequest request;
    request.automatic = false;
    request.checkUpdates = true;
    request.showNotices = false;
    return RunUpdateCheck(parent, ctx, request);
}

} // namespace kasszel
