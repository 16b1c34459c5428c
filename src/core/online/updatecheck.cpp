/*
 * Runs the program's update check. FrissitesKeresese builds a one-shot UpdateRun, which downloads
 * the vendor's index through WebClient and walks its entries in file order: it offers each version
 * line and shows each notice. When the user agrees, it downloads the installer, verifies it and
 * starts it. The run holds its context, request and hooks by reference and gathers its findings in
 * one UpdateCheckResult. A failed download, signature check or installer start ends by offering
 * the update web page. DailyUpdateCheck decides at start-up whether an automatic run is due, and
 * it stores the day before the run begins.
 */
#include "updatecheck.h"

#include "webtext.h"

#include "common/filehelpers.h"
#include "db/companysettings.h"
#include "db/inspection.h"
#include "installersignature.h"
#include "onlineaddress.h"
#include "onlinekeys.h"
#include "settings/settingkeys.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace kasszel {

namespace updatemessages {
// Without a description the version is followed by "!". With one, the description sits between
// blank lines. Every line break is "\r".
QString newVersion(const QString& version, const QString& description)
{
    QString text = QStringLiteral("Már elérhető a program új verziója (") + version + QLatin1Char(')');
    if (description.isEmpty()) {
        text += QStringLiteral("!\r\r");
    } else {
        text += QStringLiteral(", mely az alábbi fejlesztéseket tartalmazza:\r\r") + description +
                QStringLiteral("\r\r");
    }
    return text + QStringLiteral("Kívánja most feltelepíteni az új verziót?");
}

// The address paragraph appears only when showNotice kept the address, which it does only for an
// http or https page.
QString notice(const RemoteNotice& notice)
{
    QString text = notice.text + QStringLiteral("\r\r");
    if (!notice.address.isEmpty()) {
        text += QStringLiteral("Az üzenet elolvasása után a program fel fogja navigálni erre az oldalra:\r") +
                notice.address + QStringLiteral("\r\r");
    }
    return text + QStringLiteral("Szeretné, hogy ez az üzenet legközelebb is megjelenjen?");
}

QString browserFailed(const QString& address)
{
    return QStringLiteral(
               "Az internet böngésző alkalmazás automatikus megnyitása nem sikerült!\rLátogassa meg az "
               "alábbi linket:\r") +
           address;
}

QString visitWebsite(const QString& website)
{
    return QStringLiteral("Az internet böngésző alkalmazás automatikus megnyitása nem sikerült!\rA frissítés "
                          "letöltéséhez látogasson el honlapunkra: ") +
           website;
}

QString connecting(const QString& website)
{
    return QStringLiteral("Kapcsolódás (") + website + QLatin1Char(')');
}
} // namespace updatemessages

namespace {
// A company setting. A non-blank value makes conditionsHold count the company as connected.
const QString kNavUserSetting = QStringLiteral("NAVONLINE-USER");
const QString kNavConnected = QStringLiteral("NAVBEKOT_1");
const QString kNavNotConnected = QStringLiteral("NAVBEKOT_0");
// Upper bound for the signature download. A larger answer fails that fetch, and the then empty
// signature goes to the check.
constexpr qint64 kSignatureBytes = 4096;

// Only web pages are opened from the vendor's file, never another kind of address.
bool isWebPage(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// One check from start to end. Its members refer to the caller's objects, so it lives only for the
// FrissitesKeresese call that creates it.
class UpdateRun {
  public:
    UpdateRun(RuntimeContext& ctx, WebClient& web, const UpdateCheckRequest& request,
              const UpdateHooks& hooks)
        : m_ctx(ctx), m_messages(*ctx.messages), m_web(web), m_request(request), m_hooks(hooks)
    {
    }

    UpdateCheckResult run();

  private:
    // False when the user chose to install this version.
    bool offerVersion(const QString& version, const QString& description);
    void showNotice(RemoteNotice notice);
    bool conditionsHold(const QString& conditions);
    bool install(const QString& version);
    void offerUpdatePage(const QString& question);

    RuntimeContext& m_ctx;
    MessageInterface& m_messages;
    WebClient& m_web;
    const UpdateCheckRequest& m_request;
    const UpdateHooks& m_hooks;
    // Filled in step by step by run() and install(), then returned whole.
    UpdateCheckResult m_result;
};

UpdateCheckResult UpdateRun::run()
{
    std::optional<UpdateIndex> index;
    {
        // The braces end the wait feedback before any message box opens. The fetch's error text is
        // not used here.
        WaitScope wait(m_hooks.wait, QString());
        QString error;
        index = FetchUpdateIndex(*m_ctx.settings, m_web, QString(), &error);
    }
    // An index without this program's version is as good as none when a version was asked.
    m_result.fetched = index && !(m_request.checkUpdates && index->newestVersion().isEmpty());
    // An automatic run stays silent on failure, and so does a run that only shows notices.
    if (!m_result.fetched) {
        if (!m_request.automatic && m_request.checkUpdates) {
            offerUpdatePage(updatemessages::connectionFailed);
        }
        return m_result;
    }
    QString installVersion;
    // Each version line is offered in turn, and newestVersion follows the last one reached. Once
    // the user chooses a version, the loop breaks, so later versions and notices are skipped.
    for (const UpdateIndexEntry& entry : index->entries) {
        if (entry.kind == UpdateIndexEntry::Kind::Version) {
            m_result.newestVersion = entry.version;
            if (m_request.checkUpdates && !offerVersion(entry.version, index->description)) {
                installVersion = entry.version;
                break;
            }
        } else if (m_request.showNotices) {
            showNotice(entry.notice);
        }
    }
    // The comparison uses the last version reached, which is the chosen one when the loop broke.
    m_result.newer = IsNewerVersion(m_result.newestVersion, m_request.programBuild);
    if (!installVersion.isEmpty()) {
        // The installer runs only after the loop, so notices that came before the chosen version
        // have already been shown.
        m_result.installerStarted = install(installVersion);
    }
    return m_result;
}

// A version that is not newer only reports "up to date", and only on a manual run. After a Yes,
// the user still has to confirm that every machine closed the program, and that prompt defaults to
// No. A No there returns true and skips both the install and the keep-notifying question. Turning
// down the offer asks whether to keep notifying, and a No clears the flag that DailyUpdateCheck
// reads.
bool UpdateRun::offerVersion(const QString& version, const QString& description)
{
    if (!IsNewerVersion(version, m_request.programBuild)) {
        if (!m_request.automatic) {
            m_messages.showInfo(updatemessages::upToDate);
        }
        return true;
    }
    if (m_messages.askYes(updatemessages::newVersion(version, description), updatemessages::caption)) {
        m_messages.showWarning(updatemessages::networkWarning);
        return !m_messages.askYes(updatemessages::allClosed, captions::attention,
                                  MessageInterface::Answer::No);
    }
    if (!m_messages.askYes(updatemessages::keepNotifying)) {
        m_ctx.settings->writeFlag(settingkeys::updateCheck, false);
    }
    return true;
}

// With no condition word the notice always holds. With both words it never holds, because
// connected cannot be both true and false. A missing company database or a read error hides the
// notice.
bool UpdateRun::conditionsHold(const QString& conditions)
{
    const bool needsConnected = conditions.contains(kNavConnected, Qt::CaseInsensitive);
    const bool needsNotConnected = conditions.contains(kNavNotConnected, Qt::CaseInsensitive);
    if (!needsConnected && !needsNotConnected) {
        return true;
    }
    if (!m_ctx.companyDb) {
        return false;
    }
    try {
        const bool connected = !ReadCompanySetting(*m_ctx.companyDb, kNavUserSetting).trimmed().isEmpty();
        return (!needsConnected || connected) && (!needsNotConnected || !connected);
    } catch (const DbError&) {
        return false;
    }
}

// The notice is taken by value so that a non-web address can be cleared without touching the
// index.
void UpdateRun::showNotice(RemoteNotice notice)
{
    const int build = m_request.programBuild;
    // The build range is inclusive. For a range of 10-20, build 20 shows the notice and build 21
    // does not.
    if (build < notice.lowestBuild || build > notice.highestBuild || !conditionsHold(notice.conditions)) {
        return;
    }
    const SettingKey read = onlinekeys::noticeRead(notice.id);
    // The notice shows only when the stored value is exactly "0". Any other value counts as read.
    if (m_ctx.settings->read(read) != QLatin1String("0")) {
        return;
    }
    if (!isWebPage(notice.address)) {
        notice.address.clear();
    }
    // Answering No marks the notice read. The browser is still opened afterwards, whatever the
    // answer.
    if (!m_messages.askYes(updatemessages::notice(notice), updatemessages::noticeCaption)) {
        m_ctx.settings->write(read, QStringLiteral("1"));
    }
    if (!notice.address.isEmpty() && !(m_hooks.openBrowser && m_hooks.openBrowser(QUrl(notice.address)))) {
        m_messages.showWarning(updatemessages::browserFailed(notice.address));
    }
}

// Any leftover file is deleted first because opening with NewOnly fails on an existing file. The
// folder is private and the file is readable and writable by its owner only.
bool UpdateRun::install(const QString& version)
{
    const std::optional<QUrl> base = ServiceBase(*m_ctx.settings, settingkeys::updateFolderSite);
    const QString folder = DownloadFolder(*m_ctx.settings);
    const QString path = QDir(folder).filePath(InstallerFileName(version));
    DeleteFileIfExists(path);
    bool downloaded = false;
    QByteArray signature;
    {
        WaitScope wait(m_hooks.wait, QStringLiteral("A frissítés letöltése folyamatban..."));
        QFile file(path);
        if (base && MakePrivateFolder(folder) &&
            file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            downloaded = m_web.fetch(InstallerUrl(*base, version), file, DownloadLimits::installer()).ok;
            // A failed flush also counts as a failed download, because the file on disk could be
            // incomplete.
            downloaded = file.flush() && downloaded;
            file.close();
        }
        // The signature is fetched only after the installer has arrived. It uses the page limits,
        // capped at kSignatureBytes.
        if (downloaded) {
            DownloadLimits small = m_web.pageLimits();
            small.maxBytes = kSignatureBytes;
            QBuffer buffer(&signature);
            buffer.open(QIODevice::WriteOnly);
            if (!m_web.fetch(InstallerSignatureUrl(*base, version), buffer, small).ok) {
                signature.clear();
            }
        }
    }
    if (!downloaded) {
        // A partial download is deleted, so it is never started later.
        DeleteFileIfExists(path);
        m_messages.showWarning(updatemessages::installerNotDownloaded);
        offerUpdatePage(updatemessages::offerPage);
        return false;
    }
    const SignatureCheck check =
        CheckInstallerSignature(path, signature, m_ctx.settings->read(settingkeys::updateSigningKey));
    // Only a valid signature lets the installer start. A missing or invalid one removes the file
    // and names the reason.
    if (check != SignatureCheck::Valid) {
        DeleteFileIfExists(path);
        m_messages.showWarning(check == SignatureCheck::Missing ? updatemessages::signatureMissing
                                                                : updatemessages::signatureInvalid);
        offerUpdatePage(updatemessages::offerPage);
        return false;
    }
    // A missing hook counts as a failed start. On a failure the verified file stays in the
    // download folder.
    if (!m_hooks.startInstaller || !m_hooks.startInstaller(path)) {
        m_messages.showWarning(updatemessages::installerNotStarted);
        offerUpdatePage(updatemessages::offerPage);
        return false;
    }
    return true;
}

// A No ends here. After a Yes the user is told to exit first. If there is no page address or no
// hook, or the hook fails, the vendor's website is shown as text.
void UpdateRun::offerUpdatePage(const QString& question)
{
    if (!m_messages.askYes(question, updatemessages::caption)) {
        return;
    }
    m_messages.showWarning(updatemessages::exitBeforeInstall);
    const std::optional<QUrl> base = ServiceBase(*m_ctx.settings, settingkeys::updatePageSite);
    if (!base || !m_hooks.openBrowser || !m_hooks.openBrowser(UpdatePageUrl(*base))) {
        m_messages.showWarning(
            updatemessages::visitWebsite(m_ctx.settings->read(settingkeys::vendorWebsite)));
    }
}
} // namespace

// A non-empty source replaces the stored address. error must not be null: both failure paths write
// to it.
std::optional<UpdateIndex> FetchUpdateIndex(const SettingsStore& settings, WebClient& web,
                                            const QString& source, QString* error)
{
    const std::optional<QUrl> base = ServiceBase(settings, settingkeys::updateFolderSite, source);
    if (!base) {
        *error = QStringLiteral("érvénytelen internetcím: ") +
                 (source.isEmpty() ? settings.read(settingkeys::updateFolderSite) : source);
        // The error names whichever address was used, the given one or the stored one.
        return std::nullopt;
    }
    // Parsed as it arrives: the body itself is never held.
    UpdateIndexParser parser;
    WebLineReader lines(false, [&parser](const QString& line) { parser.addLine(line); });
    WebLineSink sink(lines);
    const DownloadResult result = web.fetch(UpdateIndexUrl(*base), sink);
    if (!result.ok) {
        *error = result.error;
        return std::nullopt;
    }
    // finish runs only after a successful download. On failure, whatever the parser gathered is
    // dropped.
    lines.finish(true);
    return parser.index();
}

// A version with anything but digits and points is never newer, so it is never offered or
// downloaded.
bool IsNewerVersion(const QString& version, int programBuild)
{
    return IsPlainVersion(version) && BuildNumber(version) > programBuild;
}

UpdateCheckResult FrissitesKeresese(RuntimeContext& ctx, WebClient& web, const UpdateCheckRequest& request,
                                    const UpdateHooks& hooks)
{
    return UpdateRun(ctx, web, request, hooks).run();
}

// 1899-12-30 gives 0 and 1900-01-01 gives 2.
qint64 DayNumber(const QDate& date)
{
    return QDate(1899, 12, 30).daysTo(date);
}

std::optional<UpdateCheckRequest> DailyUpdateCheck(SettingsStore& settings, const QDate& today)
{
    const bool updates = settings.readFlag(settingkeys::updateCheck);
    const bool notices = settings.readFlag(settingkeys::remoteNotices);
    if (!updates && !notices) {
        return std::nullopt;
    }
    const qint64 day = DayNumber(today);
    // A stored value that is not a number reads as 0, so the check runs. A stored day later than
    // today, after the clock was set back, holds the check off until that day has passed.
    if (day <= settings.read(settingkeys::lastUpdateTry).trimmed().toLongLong()) {
        return std::nullopt;
    }
    // The day is recorded before the run, so a check that fails is not retried the same day.
    settings.write(settingkeys::lastUpdateTry, QString::number(day));
    UpdateCheckRequest request;
    request.automatic = true;
    request.checkUpdates = updates;
    request.showNotices = notices;
    return request;
}

} // namespace kasszel
