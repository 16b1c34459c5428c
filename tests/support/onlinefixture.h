#pragma once

#include "cashbookfixture.h"
#include "localhttpserver.h"
#include "online/webclient.h"
#include "systemfixture.h"

#include <QTemporaryDir>

namespace kasszel::test {

// The path and query a URL asks a server for.
QString RequestTarget(const QUrl& url);
// A company's rates as "EUR|2024-01-02|382.53", by currency and day.
QStringList StoredRates(Database& companyDb);

// A logged-in administrator in a company, with the online services pointed at a local server
// and downloads going to a folder of the test's own.
struct OnlineFixture {
    SystemFixture sys;
    CashbookFixture book;
    LocalHttpServer server;
    QTemporaryDir downloads;
    WebClient web;

    explicit OnlineFixture(DbEngine engine);
    RuntimeContext& ctx() { return sys.ctx(); }
    ScriptedMessages& messages() { return sys.messages(); }
    SettingsStore& settings() { return sys.settings(); }

    // The year's rate page of the currencies, as the download asks for it.
    QString ratePagePath(int year, const QStringList& currencies) const;
    QStringList storedRates() { return StoredRates(book.db()); }
    // The files left in the download folder.
    QStringList downloadedFiles() const;
};

// Limits short enough for a test that waits for a silent server.
DownloadLimits QuickLimits();

} // namespace kasszel::test
