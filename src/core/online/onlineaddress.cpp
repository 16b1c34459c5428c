/*
 * Builds the addresses of the online services from a base address. BaseAddress reduces typed text
 * to scheme, host and port, or rejects it. ServiceBase chooses between the command line's source
 * and the stored option. Each service's URL then appends an already encoded path and query to that
 * base through withPathAndQuery. It also makes the settings key for a remote notice and picks the
 * download folder.
 */
#include "onlineaddress.h"

#include "onlinekeys.h"
#include "settings/settingkeys.h"

#include <QStandardPaths>

namespace kasszel {

namespace onlinekeys {
SettingKey noticeRead(const QString& noticeId)
{
    // The ID comes from the vendor's file: a separator in it must not reach another section.
    QString id = noticeId;
    // For example, an ID of "a/b" becomes the key "Olvasott uzenet_a_b", with "0" as its default.
    id.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return {SettingScope::User, QStringLiteral("Rendszeruzenet"), QStringLiteral("Olvasott uzenet_") + id,
            QStringLiteral("0")};
}
} // namespace onlinekeys

namespace {
const QString kUpdateFolder = QStringLiteral("/letoltes/frissitesek");

QUrl withPathAndQuery(const QUrl& base, const QString& encodedPathAndQuery)
{
    // The base carries no path, because BaseAddress drops even a trailing "/". Appending therefore
    // gives exactly one "/" before the service's path. The tail must already be percent-encoded,
    // since StrictMode parsing refuses raw special characters.
    return QUrl::fromEncoded(base.toEncoded() + encodedPathAndQuery.toLatin1(), QUrl::StrictMode);
}

QString installerPath(const QString& version)
{
    return kUpdateFolder + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(InstallerFileName(version)));
}
} // namespace

std::optional<QUrl> BaseAddress(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A path other than empty or "/", or any credentials, query or fragment, is rejected rather
    // than dropped. A stored address with extra parts is therefore refused as a whole.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
        (!url.path().isEmpty() && url.path() != QLatin1String("/"))) {
        return std::nullopt;
    }
    QUrl base;
    base.setScheme(scheme);
    base.setHost(url.host());
    base.setPort(url.port());
    return base;
}

std::optional<QUrl> ServiceBase(const SettingsStore& settings, const SettingKey& option,
                                const QString& source)
{
    return BaseAddress(source.isEmpty() ? settings.read(option) : source);
}

QUrl RatePageUrl(const QUrl& base, int year, const QStringList& currencies)
{
    const QString y = QString::number(year);
    // For year 2024 with EUR and USD, the tail is the fixed 2024.01.01.–2024.12.31. range with
    // order=1, followed by one customdeviza parameter per currency, in the list's order.
    QString tail = QStringLiteral("/arfolyam-tablazat?deviza=rbCustom&datefrom=") + y +
                   QStringLiteral(".01.01.&datetill=") + y + QStringLiteral(".12.31.&order=1");
    for (const QString& currency : currencies) {
        // A currency is typed by users: encoded, it cannot add parameters of its own.
        tail +=
            QStringLiteral("&customdeviza%5B%5D=") + QString::fromLatin1(QUrl::toPercentEncoding(currency));
    }
    return withPathAndQuery(base, tail);
}

QUrl UpdateIndexUrl(const QUrl& base)
{
    return withPathAndQuery(base, kUpdateFolder + QStringLiteral("/!fajlinfo.txt"));
}

QString InstallerFileName(const QString& version)
{
#ifdef Q_OS_WIN
    const QString extension = QStringLiteral(".exe");
#else
    const QString extension = QStringLiteral(".deb");
#endif
    return QStringLiteral("kasszel_frissites_") +
           QString(version).replace(QLatin1Char('.'), QLatin1Char('_')) + extension;
}

QUrl InstallerUrl(const QUrl& base, const QString& version)
{
    return withPathAndQuery(base, installerPath(version));
}

QUrl InstallerSignatureUrl(const QUrl& base, const QString& version)
{
    return withPathAndQuery(base, installerPath(version) + QStringLiteral(".sig"));
}

QUrl UpdatePageUrl(const QUrl& base)
{
    return withPathAndQuery(base, QStringLiteral("/frissites.php?programid=%1").arg(kProgramCatalogueNumber));
}

QString DownloadFolder(const SettingsStore& settings)
{
    const QString chosen = settings.read(settingkeys::downloadFolder).trimmed();
    // Blank or whitespace-only text in the setting falls back to the platform's cache folder.
    return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) : chosen;
}

} // namespace kasszel
