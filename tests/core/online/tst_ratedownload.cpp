// The central bank download into a company: what it stores, what it leaves alone, how it fails
// loudly or quietly, the master data button's checks, and the automatic download's retries
// around noon on a clock the test sets.
#include "online/automaticratedownload.h"
#include "online/onlinekeys.h"
#include "online/ratedownload.h"
#include "onlinefixture.h"
#include "ratepagefixture.h"
#include "settings/settingkeys.h"
#include "testsupport.h"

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
        QCOMPARE(f.storedRates(), (QStringList{"EUR|2024-01-02|999", "EUR|2024-01-03|383.1",
                                               "JPY|2024-01-02|2.505", "JPY|2024-01-03|2.5125"}));
        QCOMPARE(f.messages().texts(), QStringList());
        QCOMPARE(f.downloadedFiles(), QStringList());

        const RateDownloadResult again = DownloadExchangeRates(f.ctx(), f.web, 2024, false);
        QVERIFY(again.fetched);
        QCOMPARE(again.stored, 0);
        QVERIFY(!again.anyStored());
        QCOMPARE(f.storedRates().size(), 4);
    }

    // A downloaded rate obeys the bounds of a typed one: above 0 after rounding to four
    // decimals, at most 999999, dated inside the page's year and the program's dates. Each bad
    // one is left out and named; the good ones around it are stored, on PostgreSQL too, where
    // one refused statement would otherwise abort the whole transaction.
    void hostileRows_data() { test::addEngineRows(); }
    void hostileRows()
    {
        KASSZEL_FETCH_ENGINE(e);
        OnlineFixture f(e);
        addForeignRegister(f, QStringLiteral("EUR"));
        f.server.answer(f.ratePagePath(2024, {"EUR"}), RatePage({"EUR"}, {1},
                                                                {{"2024. január 02.", {"390,5"}},
                                                                 {"2024. január 03.", {"1e30"}},
                                                                 {"2024. január 04.", {"1e308"}},
                                                                 {"2024. január 05.", {"1e-300"}},
                                                                 {"2024. január 08.", {"0,00004"}},
                                                                 {"2024. január 09.", {"999999,5"}},
                                                                 {"1900. január 01.", {"391"}},
                                                                 {"9999. december 31.", {"392"}},
                                                                 {"2023. december 29.", {"393"}},
                                                                 {"2024. január 10.", {"391,12345"}}}));

        const RateDownloadResult r = DownloadExchangeRates(f.ctx(), f.web, 2024, false);
        QVERIFY2(r.fetched, qPrintable(r.failure));
        QCOMPARE(r.stored, 2);
        QCOMPARE(f.storedRates(), (QStringList{"EUR|2024-01-02|390.5", "EUR|2024-01-10|391.1235"}));
        const QString rate = QStringLiteral("az árfolyam 0,0001 és 999999 között lehet");
        const QString year = QStringLiteral("a dátum nem a(z) 2024. évre esik");
        QCOMPARE(r.skipped, (QStringList{QStringLiteral("2024.01.03. EUR 1e+30: ") + rate,
                                         QStringLiteral("2024.01.04. EUR 1e+308: ") + rate,
                                         QStringLiteral("2024.01.05. EUR 1e-300: ") + rate,
                                         QStringLiteral("2024.01.08. EUR 4e-05: ") + rate,
                                         QStringLiteral("2024.01.09. EUR 999999.5: ") + rate,
                                         QStringLiteral("1900.01.01. EUR 391: ") + year,
                                         QStringLiteral("9999.12.31. EUR 392: ") + year,
                                         QStringLiteral("2023.12.29. EUR 393: ") + year}));
        QCOMPARE(f.messages().texts(), QStringList{ratedownloadmessages::rowsSkipped(r.skipped)});
        QCOMPARE(f.messages().messages().first().caption, QStringLiteral("Figyelmeztetés"));

        // The automatic download says nothing, and stores nothing of them either.
        f.messages().clear();
        const RateDownloadResult quiet = DownloadExchangeRates(f.ctx(), f.web, 2024, true);
        QCOMPARE(quiet.skipped.size(), 8);
        QCOMPARE(f.messages().texts(), QStringList());
        QCOMPARE(f.storedRates().size(), 2);
    }

    // A rate page that never ends (1 GB, chunked, no length told) is cut off at the page
    // limit as its bytes arrive; the download's memory stays far below what was sent (such a
    // page once reached 945 MB before the 16 MB limit stopped it).
    void endlessPageWithinMemory()
    {
        OnlineFixture f(DbEngine::Sqlite);
        f.web.setPageLimits(DownloadLimits::page()); // the program's own: 16 MB
        addForeignRegister(f, QStringLiteral("EUR"));
        HttpAnswer endless{200, RatePage({"EUR"}, {1}, {{"2024. január 02.", {"390"}}}).left(300)};
        endless.fill = "<td>390,5</td>\n";
        endless.fillBytes = qint64(1) << 30;
        f.server.answer(f.ratePagePath(2024, {"EUR"}), endless);
        const long before = test::PeakKilobytes();
        const RateDownloadResult r = DownloadExchangeRates(f.ctx(), f.web, 2024, true);
        QVERIFY(!r.fetched);
        QVERIFY2(r.failure.contains(QStringLiteral("nagyobb a megengedettnél")), qPrintable(r.failure));
        QVERIFY2(test::PeakKilobytes() - before < 32 * 1024,
                 qPrintable(QStringLiteral("peak grew by %1 kB").arg(test::PeakKilobytes() - before)));
        QCOMPARE(f.downloadedFiles(), QStringList());
        QCOMPARE(f.storedRates(), QStringList());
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
        f.server.answer(f.ratePagePath(2024, {"EUR"}),
                        RatePage({"EUR"}, {1}, {{"2024. május 02.", {"390"}}}));
        f.messages().clear();
        DownloadRatesOnRequest(f.ctx(), f.web, std::nullopt);
        QCOMPARE(f.messages().texts(), QStringList{ratedownloadmessages::noYear});

        f.messages().clear();
        QCOMPARE(DownloadRatesOnRequest(f.ctx(), f.web, year).stored, 1);
        QCOMPARE(f.messages().texts(), QStringList{ratedownloadmessages::done});
        QCOMPARE(f.messages().messages().first().caption, QStringLiteral("Információ"));

        // Again for the same year: nothing new, and it says so, with what the first time stored.
        f.messages().clear();
        QCOMPARE(DownloadRatesOnRequest(f.ctx(), f.web, year).stored, 0);
        QCOMPARE(f.messages().texts(), QStringList{ratedownloadmessages::upToDate(2024, 1)});
        QVERIFY(f.messages().lastText().contains(QStringLiteral("mind a(z) 1 árfolyama")));

        // A page without a single rate is told as well, never passed over in silence.
        f.server.answer(f.ratePagePath(2023, {"EUR"}), RatePage({"EUR"}, {1}, {}));
        f.messages().clear();
        QCOMPARE(DownloadRatesOnRequest(f.ctx(), f.web, 2023).stored, 0);
        QCOMPARE(f.messages().texts(), QStringList{ratedownloadmessages::noRates(2023)});

        const int clerk = f.sys.addUser(QStringLiteral("penztaros"), QStringLiteral("Pénztáros"));
        f.sys.deny(clerk, f.ctx().currentCompanyId, QStringLiteral("ARFOLYAM_UJ"));
        f.sys.loginAs(clerk);
        f.messages().clear();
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
        f.server.answer(
            path, RatePage({"EUR"}, {1}, {{"2024. május 31.", {"390"}}, {"2024. június 03.", {"391"}}}));
        now = later;
        AutomaticRateDownload(f.ctx(), f.web, false, clock);
        QCOMPARE(int(f.server.requests().count(path)), downloads);
        QCOMPARE(f.ctx().rateRetryCount, 0);
        QCOMPARE(f.messages().texts(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRateDownload)
#include "tst_ratedownload.moc"
