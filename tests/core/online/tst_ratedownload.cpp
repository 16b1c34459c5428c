// The central bank download into a company: what it stores, what it leaves alone, how it fails
// loudly or quietly, the master data button's checks, and the automatic download's retries
// around noon on a clock the test sets.
#include "online/automaticratedownload.h"
#include "online/onlinekeys.h"
#include "online/ratedownload.h"
#include "onlinefixture.h"
#include "ratepagefixture.h"
#include "settings/settingkeys.h"

#include <QDir>
#include <QTest>

Q_DECLARE_METATYPE(kasszel::test::HttpAnswer)

using namespace kasszel;
using test::HttpAnswer;
using test::OnlineFixture;
using test::RatePage;
using test::RatePageRow;

namespace {
int addForeignRegister(OnlineFixture& f, const QString& currency)
{
    test::RegisterSetup setup;
    static int registers = 0;
    setup.name = QStringLiteral("Valuta %1").arg(++registers);
    setup.currency = currency;
    setup.decimals = 2;
    return f.book.addRegister(setup);
}

const QString kRefused = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");
} // namespace

class TestRateDownload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rates are stored per unit, a row with a bad date is skipped, a rate the company already
    // has is kept as it is and not counted, and the downloaded file is gone afterwards.
    void storesTheRatesItLacks_data() { test::addEngineRows(); }
    void storesTheRatesItLacks()
    {
        KASSZEL_FETCH_ENGINE(e);
        OnlineFixture f(e);
        addForeignRegister(f, QStringLiteral("jpy"));
        addForeignRegister(f, QStringLiteral("EUR"));
        addForeignRegister(f, QStringLiteral("Eur"));
        f.book.addRate(QStringLiteral("EUR"), QDate(2024, 1, 2), 999);
        f.server.answer(f.ratePagePath(2024, {"EUR", "JPY"}),
                        RatePage({"EUR", "JPY"}, {1, 100},
                                 {{"2024. január 02.", {"382,53", "250,5"}},
                                  {"2024. január 0?.", {"383,00", "251"}},
                                  {"2024. január 03.", {"383,1", "251,25"}}}));

        const RateDownloadResult first = DownloadExchangeRates(f.ctx(), f.web, 2024, false);
        QVERIFY2(first.fetched, qPrintable(first.failure));
        QCOMPARE(first.stored, 3);
        QCOMPARE(f.storedRates(), (QStringList{"EUR|2024-01-02|999", "EUR|2024-01-03|383.1", "JPY|2024-01-02|2.505",
                                               "JPY|2024-01-03|2.5125"}));
        QCOMPARE(f.messages().texts(), QStringList());
        QCOMPARE(f.downloadedFiles(), QStringList());

        const RateDownloadResult again = DownloadExchangeRates(f.ctx(), f.web, 2024, false);
        QVERIFY(again.fetched);
        QCOMPARE(again.stored, 0);
        QVERIFY(!again.anyStored());
        QCOMPARE(f.storedRates().size(), 4);
    }

    // Registers only in forints: nothing is asked for and nothing said.
    void forintRegistersOnly()
    {
        OnlineFixture f(DbEngine::Sqlite);
        addForeignRegister(f, QStringLiteral("huf"));
        const RateDownloadResult result = DownloadExchangeRates(f.ctx(), f.web, 2024, false);
        QVERIFY(!result.fetched && !result.anyStored());
        QCOMPARE(f.server.requests(), QStringList());
        QCOMPARE(f.messages().texts(), QStringList());
    }

    // A page that cannot be had: the warning names the address and the folder unless silent,
    // and no file is left behind.
    void failedDownloads_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<bool>("silent");
        HttpAnswer silentServer;
        silentServer.silent = true;
        QTest::addRow("not found") << HttpAnswer{404, "nincs"} << false;
        QTest::addRow("not found, silent") << HttpAnswer{404, "nincs"} << true;
        QTest::addRow("no answer") << silentServer << false;
        QTest::addRow("no answer, silent") << silentServer << true;
    }
    void failedDownloads()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(bool, silent);
        OnlineFixture f(DbEngine::Sqlite);
        addForeignRegister(f, QStringLiteral("EUR"));
        const QString path = f.ratePagePath(2024, {"EUR"});
        f.server.answer(path, answer);
        const RateDownloadResult result = DownloadExchangeRates(f.ctx(), f.web, 2024, silent);
        QVERIFY(!result.fetched && !result.anyStored());
        QVERIFY(!result.failure.isEmpty());
        const QStringList expected{ratedownloadmessages::downloadFailed(
            f.server.base() + path, QDir::toNativeSeparators(f.downloads.path()))};
        QCOMPARE(f.messages().texts(), silent ? QStringList() : expected);
        QCOMPARE(f.downloadedFiles(), QStringList());
        QCOMPARE(f.storedRates(), QStringList());
    }

    // The master data window's button: its right, a foreign currency and a year come first;
    // success is told only when new rates were stored.
    void onRequest()
    {
        OnlineFixture f(DbEngine::Sqlite);
        const std::optional<int> year = 2024;
        QCOMPARE(DownloadRatesOnRequest(f.ctx(), f.web, year).stored, 0);
        QCOMPARE(f.messages().texts(), QStringList{ratedownloadmessages::noForeignCurrency});

        addForeignRegister(f, QStringLiteral("EUR"));
        f.server.answer(f.ratePagePath(2024, {"EUR"}), RatePage({"EUR"}, {1}, {{"2024. május 02.", {"390"}}}));
        f.messages().clear();
        DownloadRatesOnRequest(f.ctx(), f.web, std::nullopt);
        QCOMPARE(f.messages().texts(), QStringList{ratedownloadmessages::noYear});

        f.messages().clear();
        QCOMPARE(DownloadRatesOnRequest(f.ctx(), f.web, year).stored, 1);
        QCOMPARE(f.messages().texts(), QStringList{ratedownloadmessages::done});
        QCOMPARE(f.messages().messages().first().caption, QStringLiteral("Információ"));

        f.messages().clear();
        QCOMPARE(DownloadRatesOnRequest(f.ctx(), f.web, year).stored, 0);
        QCOMPARE(f.messages().texts(), QStringList());

        const int clerk = f.sys.addUser(QStringLiteral("penztaros"), QStringLiteral("Pénztáros"));
        f.sys.deny(clerk, f.ctx().currentCompanyId, QStringLiteral("ARFOLYAM_UJ"));
        f.sys.loginAs(clerk);
        const int before = int(f.server.requests().size());
        DownloadRatesOnRequest(f.ctx(), f.web, year);
        QCOMPARE(f.messages().texts(), QStringList{kRefused});
        QCOMPARE(f.server.requests().size(), before);
    }

    // Company entry on a Monday morning before the day's rate is out schedules a retry; the
    // journal opened at 11:30 does nothing, at 11:50 retries; still missing, the next window
    // after 12:00 retries a last time and the schedule ends.
    void retriesAroundNoon_data() { test::addEngineRows(); }
    void retriesAroundNoon()
    {
        KASSZEL_FETCH_ENGINE(e);
        OnlineFixture f(e);
        addForeignRegister(f, QStringLiteral("EUR"));
        f.settings().writeFlag(settingkeys::automaticRateDownload(f.ctx().currentCompanyId), true);
        const QString path = f.ratePagePath(2024, {"EUR"});
        f.server.answer(path, RatePage({"EUR"}, {1}, {{"2024. május 31.", {"390"}}}));
        QDateTime now(QDate(2024, 6, 3), QTime(9, 0));
        const Clock clock = [&now] { return now; };
        const auto downloads = [&] { return f.server.requests().count(path); };

        f.ctx().rateRetryCount = 0;
        AutomaticRateDownload(f.ctx(), f.web, true, clock);
        QCOMPARE(downloads(), 1);
        QCOMPARE(f.ctx().rateRetryCount, 1);

        now.setTime(QTime(11, 30));
        AutomaticRateDownload(f.ctx(), f.web, false, clock);
        QCOMPARE(downloads(), 1);

        now.setTime(QTime(11, 50));
        AutomaticRateDownload(f.ctx(), f.web, false, clock);
        QCOMPARE(downloads(), 2);
        QCOMPARE(f.ctx().rateRetryCount, 2);

        now.setTime(QTime(11, 55)); // the second retry waits for noon
        AutomaticRateDownload(f.ctx(), f.web, false, clock);
        QCOMPARE(downloads(), 2);

        now.setTime(QTime(12, 5));
        AutomaticRateDownload(f.ctx(), f.web, false, clock);
        QCOMPARE(downloads(), 3);
        QCOMPARE(f.ctx().rateRetryCount, 0);
        AutomaticRateDownload(f.ctx(), f.web, false, clock);
        QCOMPARE(downloads(), 3);
        QCOMPARE(f.messages().texts(), QStringList());
        QCOMPARE(f.storedRates(), QStringList{"EUR|2024-05-31|390"});
    }

    // When the retry finds the day's rate the schedule ends; on a Sunday none is made; without
    // the company's option or the right nothing is downloaded at all.
    void retryEnds_data()
    {
        QTest::addColumn<QDateTime>("entry");
        QTest::addColumn<QDateTime>("later");
        QTest::addColumn<bool>("optionOn");
        QTest::addColumn<bool>("denied");
        QTest::addColumn<int>("downloads");
        QTest::addColumn<int>("countAfterEntry");
        const QDateTime monday(QDate(2024, 6, 3), QTime(8, 0));
        const QDateTime mondayNoon(QDate(2024, 6, 3), QTime(11, 47));
        const QDateTime sunday(QDate(2024, 6, 9), QTime(8, 0));
        QTest::addRow("published by the retry") << monday << mondayNoon << true << false << 2 << 1;
        QTest::addRow("sunday") << sunday << sunday.addSecs(5 * 3600) << true << false << 1 << 0;
        QTest::addRow("option off") << monday << mondayNoon << false << false << 0 << 0;
        QTest::addRow("right denied") << monday << mondayNoon << true << true << 0 << 0;
    }
    void retryEnds()
    {
        QFETCH(QDateTime, entry);
        QFETCH(QDateTime, later);
        QFETCH(bool, optionOn);
        QFETCH(bool, denied);
        QFETCH(int, downloads);
        QFETCH(int, countAfterEntry);
        OnlineFixture f(DbEngine::Sqlite);
        addForeignRegister(f, QStringLiteral("EUR"));
        f.settings().writeFlag(settingkeys::automaticRateDownload(f.ctx().currentCompanyId), optionOn);
        if (denied) {
            const int clerk = f.sys.addUser(QStringLiteral("penztaros"), QStringLiteral("Pénztáros"));
            f.sys.deny(clerk, f.ctx().currentCompanyId, QStringLiteral("ARFOLYAM_UJ"));
            f.sys.loginAs(clerk);
        }
        const QString path = f.ratePagePath(entry.date().year(), {"EUR"});
        f.server.answer(path, RatePage({"EUR"}, {1}, {{"2024. május 31.", {"390"}}}));
        QDateTime now = entry;
        const Clock clock = [&now] { return now; };

        AutomaticRateDownload(f.ctx(), f.web, true, clock);
        QCOMPARE(f.ctx().rateRetryCount, countAfterEntry);
        f.server.answer(path, RatePage({"EUR"}, {1}, {{"2024. május 31.", {"390"}}, {"2024. június 03.", {"391"}}}));
        now = later;
        AutomaticRateDownload(f.ctx(), f.web, false, clock);
        QCOMPARE(int(f.server.requests().count(path)), downloads);
        QCOMPARE(f.ctx().rateRetryCount, 0);
        QCOMPARE(f.messages().texts(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRateDownload)
#include "tst_ratedownload.moc"
