/*
 * Tests the local-server start-up check against a scripted probe and the network knock against
 * real ports. startupCheck feeds CheckLocalServer a sequence of ServerAnswer values through a
 * ServerProbe. The probe's first callable returns those answers in turn, and its second records
 * each wait. The test then compares the status lines reported, the number of waits and the result.
 * onlyLocalServers counts knocks to show which data sources are probed at all. pingsARealServer
 * knocks at a closed port and, when it is configured, at the PostgreSQL test server.
 */
#include "db/localserver.h"
#include "scratchdatabase.h"

#include <QTest>

using namespace kasszel;

// Registers ServerAnswer with Qt's meta-type system so that QList<ServerAnswer> can be a QTest
// data column.
Q_DECLARE_METATYPE(kasszel::ServerAnswer)

namespace {
// Builds a PostgreSQL data source for the given host and port; the other login fields keep their
// defaults.
DataSource server(const QString& host, int port = 5432)
{
    DataSource s;
    s.engine = DbEngine::Postgres;
    s.login.host = host;
    s.login.port = port;
    return s;
}
} // namespace

class TestLocalServer : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The splash lines of the start-up check for the answers the server gives in turn.
    void startupCheck_data()
    {
        QTest::addColumn<QList<ServerAnswer>>("answers");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<int>("sleeps");
        // Every row below expects the checking line first.
        const QString checking = localservertexts::checking;
        const QString starting = localservertexts::starting;
        QTest::addRow("accepting") << QList<ServerAnswer>{ServerAnswer::Accepting} << true
                                   << QStringList{checking} << 0;
        QTest::addRow("not running: says how to start it")
            << QList<ServerAnswer>{ServerAnswer::NoResponse} << false
            << QStringList{checking, localservertexts::notRunning} << 0;
        // Each Starting answer costs one wait and adds one starting line before Accepting arrives,
        // so two Starting answers give two sleeps.
        QTest::addRow("starting, then accepting")
            << QList<ServerAnswer>{ServerAnswer::Starting, ServerAnswer::Starting, ServerAnswer::Accepting}
            << true << QStringList{checking, starting, starting} << 2;
        // One Starting answer gives one wait; the NoResponse that follows adds the not-running
        // text and makes the result false.
        QTest::addRow("starting, then gone")
            << QList<ServerAnswer>{ServerAnswer::Starting, ServerAnswer::NoResponse} << false
            << QStringList{checking, starting, localservertexts::notRunning} << 1;
        // Waiting is bounded; the connection then says what is wrong.
        QTest::addRow("still starting after the wait")
            << QList<ServerAnswer>(10, ServerAnswer::Starting) << true
            << QStringList{checking, starting, starting, starting} << 3;
        // An Unknown answer counts as running, with no status after checking and no wait.
        QTest::addRow("address not tried")
            << QList<ServerAnswer>{ServerAnswer::Unknown} << true << QStringList{checking} << 0;
    }
    void startupCheck()
    {
        QFETCH(QList<ServerAnswer>, answers);
        QFETCH(bool, running);
        QFETCH(QStringList, statuses);
        QFETCH(int, sleeps);
        QStringList seen;
        int slept = 0;
        int asked = 0;
        // Each knock gets the next scripted answer, and the last answer repeats once the list runs
        // out; the second callable stands in for sleeping.
        ServerProbe probe{[&](const ServerLogin& login) {
                              // QCOMPARE returns from its enclosing function, so it is wrapped in
                              // an immediately called lambda; this keeps the outer lambda
                              // returning a ServerAnswer.
                              [&] { QCOMPARE(login.host, QStringLiteral("localhost")); }();
                              return answers.at(qMin<qsizetype>(asked++, answers.size() - 1));
                          },
                          [&](int ms) {
                              // Every wait must be exactly 1000 ms.
                              QCOMPARE(ms, 1000);
                              ++slept;
                          }};
        // The 3 bounds the waits: the row with ten Starting answers stops after three sleeps and
        // still returns true.
        QCOMPARE(CheckLocalServer(
                     server(QStringLiteral("localhost")), QStringLiteral("GEP"),
                     [&](const QString& t) { seen << t; }, 3, probe),
                 running);
        QCOMPARE(seen, statuses);
        QCOMPARE(slept, sleeps);
    }

    // Only a server on this computer is knocked at; the embedded engine has nothing to start.
    void onlyLocalServers()
    {
        int asked = 0;
        ServerProbe probe{[&](const ServerLogin&) {
                              ++asked;
                              return ServerAnswer::NoResponse;
                          },
                          [](int) {}};
        // A default DataSource and a remote host both return true without a single knock.
        QVERIFY(CheckLocalServer(DataSource{}, QStringLiteral("GEP"), {}, 3, probe));
        QVERIFY(CheckLocalServer(server(QStringLiteral("db.example")), QStringLiteral("GEP"), {}, 3, probe));
        QCOMPARE(asked, 0);
        // Each of these four hosts counts as this computer, including its own name in another
        // letter case, so each is knocked once and NoResponse gives false.
        for (const char* host : {"127.0.0.1", "localhost", "gep", "::1"}) {
            QVERIFY(
                !CheckLocalServer(server(QString::fromLatin1(host)), QStringLiteral("GEP"), {}, 3, probe));
        }
        QCOMPARE(asked, 4);
    }

    // The real knock: the test server accepts, a closed port does not answer.
    void pingsARealServer()
    {
        // A closed loopback port answers NoResponse; this check runs even when no test server is
        // configured.
        QCOMPARE(PingServer(server(QStringLiteral("127.0.0.1"), 1).login, 2), ServerAnswer::NoResponse);
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        ServerLogin login = test::pgTestLogin();
        // A wrong password still yields Accepting, so the knock only tests whether the server
        // answers.
        login.password = QStringLiteral("not the password: a knock never logs in");
        QCOMPARE(PingServer(login), ServerAnswer::Accepting);
    }
};

QTEST_GUILESS_MAIN(TestLocalServer)
#include "tst_localserver.moc"
