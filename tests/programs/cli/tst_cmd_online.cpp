/*
 * Tests the command-line program's online commands against test::LocalHttpServer, which answers
 * only the request targets registered with answer() and records every request it receives. The
 * targets are built with RatePageUrl and UpdateIndexUrl over the server's base address, and the
 * same address is passed to each command with --source. initTestCase must run first: it adds EUR
 * and JPY registers, and the rate page served in ratesDownload is built for exactly those two
 * currencies. Only the 2024 page is ever answered, so the 2023 download in ratesDownloadRefusals
 * meets a 404.
 */
#include "clicompany.h"
#include "common/version.h"
#include "localhttpserver.h"
#include "online/onlineaddress.h"
#include "onlinefixture.h"
#include "ratepagefixture.h"

#include <QDir>
#include <QTest>

using namespace kasszel;

// "rates download" stores a year's rates from the base address given for the run, under the
// master data window's right; "update check" reports the newest version and nothing more.
class TestCmdOnline : public QObject {
    Q_OBJECT

  public:
    explicit TestCmdOnline(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    test::LocalHttpServer m_server;

    // Returns the stored rates as CURRENCY|ISO date|value strings, the form the comparisons below
    // use.
    QStringList rates() { return test::StoredRates(*m_company.companyDb()); }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Valuta Kft."), &error), qPrintable(error));
        // Each register is added through the CLI as the default user and must exit with 0, else
        // its error text is shown.
        for (const QString& currency : {QStringLiteral("EUR"), QStringLiteral("JPY")}) {
            const test::CliResult added =
                m_company.run({"register", "add", "--name", currency + QStringLiteral(" pénztár"),
                               "--currency", currency, "--small-change"});
            QVERIFY2(added.exitCode == 0, qPrintable(added.err));
        }
    }

    void ratesDownload()
    {
        // The page lists EUR per 1 unit and JPY per 100 units over two days; the JPY cell of the
        // second day is the unparsable x.
        m_server.answer(
            test::RequestTarget(RatePageUrl(QUrl(m_server.base()), 2024, {"EUR", "JPY"})),
            test::RatePage({"EUR", "JPY"}, {1, 100},
                           {{"2024. január 02.", {"382,53", "250,5"}}, {"2024. január 03.", {"383", "x"}}}));
        const QStringList download{"rates", "download", "2024", "--source", m_server.base()};
        const test::CliResult first = m_company.run(download);
        QCOMPARE(first.exitCode, 0);
        // Three rates come from four cells: EUR 382,53 and 383, JPY 250,5 divided by its unit of
        // 100 into 2.505, while the x cell is skipped; decimal commas are stored with points.
        QCOMPARE(first.out, QStringLiteral("3\n"));
        QCOMPARE(rates(),
                 (QStringList{"EUR|2024-01-02|382.53", "EUR|2024-01-03|383", "JPY|2024-01-02|2.505"}));
        // Running the same download again stores nothing new, so a rate already held for a
        // currency and day is not added twice, and the printed count is 0.
        const test::CliResult again = m_company.run(download);
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out, QStringLiteral("0\n"));
    }

    void ratesDownloadRefusals()
    {
        // No answer was registered for 2023, so the server replies 404 and the error names both
        // the failed download and the HTTP status.
        const test::CliResult missing =
            m_company.run({"rates", "download", "2023", "--source", m_server.base()});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.contains(
                     QStringLiteral("Az árfolyam frissítéshez szükséges fájl letöltése nem sikerült!")),
                 qPrintable(missing.err));
        QVERIFY2(missing.err.contains(QStringLiteral("HTTP 404")), qPrintable(missing.err));

        // A base address with an extra path is rejected with its own message and exit code 1.
        const test::CliResult badSource = m_company.run(
            {"rates", "download", "2024", "--source", m_server.base() + QStringLiteral("/mnb")});
        QCOMPARE(badSource.exitCode, 1);
        QVERIFY2(badSource.err.contains(QStringLiteral("érvénytelen internetcím")),
                 qPrintable(badSource.err));

        // A year that is not a number and an unknown subcommand both end with exit code 2.
        QCOMPARE(m_company.run({"rates", "download", "20x4"}).exitCode, 2);
        QCOMPARE(m_company.run({"rates", "fetch", "2024"}).exitCode, 2);

        m_company.addUser(QStringLiteral("penztaros"), QStringLiteral("titok"), QStringLiteral("Pénztáros"),
                          {QStringLiteral("ARFOLYAM_UJ")});
        // The request count is taken before the denied run, proving that the right is checked
        // before any request is sent.
        const int before = int(m_server.requests().size());
        const test::CliResult denied =
            m_company.run({"rates", "download", "2024", "--source", m_server.base(), "--login", "penztaros"},
                          QStringLiteral("penztaros"), QStringLiteral("titok"));
        QCOMPARE(denied.exitCode, 1);
        QVERIFY2(denied.err.contains(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")),
                 qPrintable(denied.err));
        QCOMPARE(m_server.requests().size(), before);
    }

    // Each row gives the body served as the update index, the expected exit code and the exact
    // standard output; ProgramVersion() is the running version, so the "the same" row compares it
    // with itself and expects nem.
    void updateCheck_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addRow("newer") << QByteArray("DETAIL:7|2099.01.01|Új<br>verzió\r\n7|9.0.0.999\r\n") << 0
                               << "Legújabb verzió: 9.0.0.999\nFutó verzió: " + ProgramVersion() +
                                      "\nÚjabb: igen\n";
        QTest::addRow("the same") << ("7|" + ProgramVersion().toLatin1()) << 0
                                  << "Legújabb verzió: " + ProgramVersion() +
                                         "\nFutó verzió: " + ProgramVersion() + "\nÚjabb: nem\n";
        // A body without a line that the check accepts as a version fails with exit code 1 and
        // prints nothing.
        QTest::addRow("no version") << QByteArray("8|1.0.0.1\n") << 1 << "";
    }
    void updateCheck()
    {
        QFETCH(QByteArray, index);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        m_server.answer(test::RequestTarget(UpdateIndexUrl(QUrl(m_server.base()))), index);
        const test::CliResult r = m_company.run({"update", "check", "--source", m_server.base()});
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, out);
        // The check must request no address containing kasszel_frissites, so it reports the
        // version without fetching more.
        for (const QString& request : m_server.requests()) {
            QVERIFY(!request.contains(QStringLiteral("kasszel_frissites")));
        }
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // One TestCmdOnline is run per engine, each building its own company and local server.
    return test::RunOnEveryEngine<TestCmdOnline>(argc, argv);
}

#include "tst_cmd_online.moc"
