/*
 * Sets up the online-service tests. The fixture joins a system database, a cashbook database and a
 * local HTTP server. Its constructor points the rate-page and update settings at that server and
 * the download folder at a temporary folder, and the helpers read back what a download requested
 * and stored.
 */
#include "onlinefixture.h"

#include "online/onlineaddress.h"
#include "settings/settingkeys.h"
#include "testsupport.h"

#include <QDir>

namespace kasszel::test {

// The whole download may take three seconds, may stay silent for one second, and may be at most 1
// MiB (1048576 bytes).
DownloadLimits QuickLimits()
{
    DownloadLimits l;
    l.timeoutMs = 3000;
    l.idleMs = 1000;
    l.maxBytes = 1024 * 1024;
    return l;
}

// Members are built in declaration order, so the server and the download folder already exist when
// the body runs. The company connection is a second connection to the cashbook database.
OnlineFixture::OnlineFixture(DbEngine engine) : sys(engine), book(engine), web(QuickLimits())
{
    ctx().companyDb = book.scratch().openAnother();
    ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
    settings().write(settingkeys::ratePageSite, server.base());
    settings().write(settingkeys::updateFolderSite, server.base());
    settings().write(settingkeys::updatePageSite, server.base());
    settings().write(settingkeys::downloadFolder, downloads.path());
}

QString RequestTarget(const QUrl& url)
{
    return QString::fromLatin1(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
}

QString OnlineFixture::ratePagePath(int year, const QStringList& currencies) const
{
    return RequestTarget(RatePageUrl(QUrl(server.base()), year, currencies));
}

QStringList StoredRates(Database& companyDb)
{
    QStringList out;
    QSqlQuery q = companyDb.exec(
        QStringLiteral("select devizanem, datum, ertek from arfolyam order by devizanem, datum"));
    while (q.next()) {
        // The first arg() fills %1 and %2, the second fills %3; 'g' with 10 digits writes 382.53
        // as 382.53.
        out << QStringLiteral("%1|%2|%3")
                   .arg(q.value(0).toString(), q.value(1).toDate().toString(Qt::ISODate))
                   .arg(q.value(2).toDouble(), 0, 'g', 10);
    }
    return out;
}

QStringList OnlineFixture::downloadedFiles() const
{
    return QDir(downloads.path()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace kasszel::test
