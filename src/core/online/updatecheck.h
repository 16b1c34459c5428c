#pragma once

#include "common/version.h"
#include "context/runtimecontext.h"
#include "updateindex.h"
#include "waitfeedback.h"
#include "webclient.h"

#include <QDate>
#include <QUrl>
#include <functional>

namespace kasszel {

namespace updatemessages {
inline const QString caption = QStringLiteral("Frissítés");
inline const QString noticeCaption = QStringLiteral("Rendszerüzenet");
QString newVersion(const QString& version, const QString& description);
inline const QString networkWarning = QStringLiteral(
    "Figyelem!\r\rAmennyiben a programot hálózatosan használja más felhasználókkal közösen, úgy nagyon "
    "fontos, "
    "hogy a frissítést csak akkor telepítse, ha minden felhasználó, minden gépen bezárta a programot! Több "
    "számítógép esetén a frissítést minden számítógépen el kell majd végezni!\r\rÉrtesítse most a többi "
    "felhasználót, hogy zárják be a programot, majd kattintson az OK gombra!");
inline const QString allClosed =
    QStringLiteral("Biztos benne, hogy minden gépén bezárták a programot és indulhat a telepítés?");
inline const QString keepNotifying = QStringLiteral(
    "Szeretné, hogy a program a jövőben is automatikusan értesítse Önt az új verziók megjelenéséről?");
inline const QString upToDate = QStringLiteral("Jelenleg Ön a program legfrissebb verzióját használja!");
QString notice(const RemoteNotice& notice);
QString browserFailed(const QString& address);
inline const QString connectionFailed = QStringLiteral(
    "Nem sikerült az Interneten keresztül történő kapcsolódás!\r\rKívánja megnyitni a frissítés letöltésére "
    "szolgáló weboldalt?");
inline const QString exitBeforeInstall =
    QStringLiteral("A frissítés telepítése előtt feltétlen lépjen ki a programból!");
QString visitWebsite(const QString& website);
inline const QString signatureMissing = QStringLiteral(
    "A letöltött frissítéshez nem tartozik digitális aláírás, ezért a program nem indítja el, és a letöltött "
    "fájlt törölte.");
inline const QString signatureInvalid = QStringLiteral(
    "A letöltött frissítés digitális aláírása nem érvényes, ezért a program nem indítja el, és a letöltött "
    "fájlt törölte.");
inline const QString installerNotStarted =
    QStringLiteral("A frissítés telepítőjének elindítása nem sikerült!");
inline const QString installerNotDownloaded = QStringLiteral("A frissítés letöltése nem sikerült!");
inline const QString offerPage =
    QStringLiteral("Kívánja megnyitni a frissítés letöltésére szolgáló weboldalt?");
QString connecting(const QString& website);
} // namespace updatemessages

struct UpdateCheckRequest {
    bool automatic = false;   // at start-up: nothing is said when all is well or the check fails
    bool checkUpdates = true; // look for a newer version
    bool showNotices = false; // show the vendor's notices for this build
    int programBuild = ProgramBuildNumber();
};

// What the check may do beyond talking to the user; the desktop opens the browser and starts
// the installer, tests record the calls.
struct UpdateHooks {
    std::function<bool(const QUrl&)> openBrowser;
    // Starts the downloaded, verified installer; false when it could not be started.
    std::function<bool(const QString& path)> startInstaller;
    WaitFeedback wait;
};

struct UpdateCheckResult {
    bool fetched = false;
    QString newestVersion;
    bool newer = false;
    bool installerStarted = false; // the program ends now, so the installer can replace it
};

// Fetches the vendor's update index. On failure the reason is in `error`.
std::optional<UpdateIndex> FetchUpdateIndex(const SettingsStore& settings, WebClient& web,
                                            const QString& source, QString* error);

// Whether a version from the index is newer than the running build.
bool IsNewerVersion(const QString& version, int programBuild);

// The update check of the version menu (by hand: updates, no notices) and of start-up
// (automatic, with the two options). It offers a newer version with its description and,
// after the user confirmed that every workstation closed the program, downloads its
// installer and its signature, and starts it only when the vendor's signature is valid;
// otherwise the file is deleted, the reason told and the update page offered. Notices are
// shown by their build range and conditions unless the user asked not to see them again.
UpdateCheckResult FrissitesKeresese(RuntimeContext& ctx, WebClient& web, const UpdateCheckRequest& request,
                                    const UpdateHooks& hooks);

// The day number of a date as the stored options count it (days since 1899-12-30).
qint64 DayNumber(const QDate& date);

// Start-up's once-a-day check: when either option is on and the check did not run today it
// records today and returns the request to run; otherwise nothing.
std::optional<UpdateCheckRequest> DailyUpdateCheck(SettingsStore& settings, const QDate& today);

} // namespace kasszel
