// Connections to a PostgreSQL server under the TLS settings, against a cluster of the test's
// own whose certificate names "localhost" only (scripts/pg-cluster.sh --tls).
#include "context/ensuredatabase.h"
#include "db/datasourceresolver.h"
#include "db/servererror.h"
#include "db/systemschema.h"
#include "settings/settingkeys.h"
#include "tlscluster.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestServerTls : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TlsCluster> m_cluster;

    // Builds a login for the test cluster from the given host name, TLS mode and
    // certificate-authority file; the port, user and password always come from the cluster.
    ServerLogin login(const QString& host, const QString& mode, const QString& authority) const
    {
        return ServerLogin{host, m_cluster->port(), m_cluster->user(), m_cluster->password(),
                           mode, authority};
    }

  private Q_SLOTS:
    // The cluster is started once for the whole case; when it cannot be, unavailable() holds the
    // reason, and skipping here skips every test rather than failing it.
    void initTestCase()
    {
        m_cluster = std::make_unique<test::TlsCluster>();
        if (!m_cluster->unavailable().isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("no TLS test cluster: ") + m_cluster->unavailable()));
        }
    }
    void cleanupTestCase() { m_cluster.reset(); }

    void modes_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("authority"); // "ca", "other" or empty
        QTest::addColumn<int>("encrypted");     // 1 yes, 0 no, -1 refused
        QTest::addColumn<QString>("why");       // libpq's words of the refusal
        QTest::addRow("full verification, the name on the certificate") << "localhost"
                                                                        << "verify-full"
                                                                        << "ca" << 1 << QString();
        QTest::addRow("full verification, a name the certificate lacks")
            << "127.0.0.1"
            << "verify-full"
            << "ca" << -1 << "does not match host name";
        QTest::addRow("full verification, another authority") << "localhost"
                                                              << "verify-full"
                                                              << "other" << -1 << "certificate verify failed";
        QTest::addRow("authority only, any name") << "127.0.0.1"
                                                  << "verify-ca"
                                                  << "ca" << 1 << QString();
        // With no mode and no authority the connection is still encrypted but unverified, so a
        // host name the certificate lacks still connects.
        QTest::addRow("no settings: as before, encrypted unverified") << "127.0.0.1"
                                                                      << ""
                                                                      << "" << 1 << QString();
        // disable connects in plain text, so pg_stat_ssl must report no TLS for the session.
        QTest::addRow("disable") << "127.0.0.1"
                                 << "disable"
                                 << "" << 0 << QString();
    }
    void modes()
    {
        QFETCH(QString, host);
        QFETCH(QString, mode);
        QFETCH(QString, authority);
        QFETCH(int, encrypted);
        QFETCH(QString, why);
        // Turns the authority column into a file: the cluster's own CA, an unrelated CA that must
        // fail verification, or no file at all.
        const QString file = authority == QLatin1String("ca")      ? m_cluster->authority()
                             : authority == QLatin1String("other") ? m_cluster->otherAuthority()
                                                                   : QString();
        try {
            auto db = Database::openPostgres(login(host, mode, file), QStringLiteral("postgres"));
            // Reaching this line on a refusal row means the connection opened when it should not
            // have.
            QVERIFY2(encrypted >= 0, "connected although the certificate does not match");
            // pg_stat_ssl is filtered to this session's own backend, so the answer describes this
            // connection only.
            QCOMPARE(db->scalar(QStringLiteral("select ssl from pg_stat_ssl where pid = pg_backend_pid()"))
                         .toBool(),
                     encrypted == 1);
        } catch (const DbError& e) {
            // Only refusal rows may throw; the driver text is printed so that an unexpected
            // failure is readable.
            QVERIFY2(encrypted < 0, qPrintable(e.driverText()));
            QVERIFY2(e.driverText().contains(why), qPrintable(e.driverText()));
            // IsTlsRefusal must classify each of these libpq refusal texts as a TLS refusal.
            QVERIFY(IsTlsRefusal(e.driverText()));
        }
    }

    // The machine-wide settings reach every connection of a run, and a refusal is told as such.
    void settingsOfTheMachine_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("opens");
        QTest::addRow("the certificate's name") << "localhost" << true;
        QTest::addRow("another name of the same server") << "127.0.0.1" << false;
    }
    void settingsOfTheMachine()
    {
        QFETCH(QString, host);
        QFETCH(bool, opens);
        // A temporary folder gives the settings store files of its own, so the machine-wide values
        // written here affect no other test.
        QTemporaryDir dir;
        SettingsStore settings(dir.path());
        settings.write(settingkeys::dataSource, QStringLiteral("%1:%2").arg(host).arg(m_cluster->port()));
        settings.write(settingkeys::sqlUser, m_cluster->user());
        settings.write(settingkeys::sqlPassword, m_cluster->password());
        settings.write(settingkeys::sslMode, QStringLiteral("verify-full"));
        settings.write(settingkeys::sslRootCert, m_cluster->authority());
        ScriptedMessages messages;
        RuntimeContext ctx;
        ctx.settings = &settings;
        ctx.messages = &messages;
        // ResolveDataSource must carry the TLS mode from the settings into the login, which the
        // next line confirms before any connection is tried.
        ctx.dataSource = ResolveDataSource(settings);
        QCOMPARE(ctx.dataSource.login.sslMode, QStringLiteral("verify-full"));
        // EnsureDatabase returns null on failure instead of throwing, and reports the failure
        // through ctx.messages.
        const std::unique_ptr<Database> db = EnsureDatabase(ctx, QStringLiteral("postgres"));
        QCOMPARE(bool(db), opens);
        if (opens) {
            QVERIFY(messages.messages().isEmpty());
            return;
        }
        // A refused connection yields exactly one message, which names the host, port and mode but
        // must not contain the password.
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY2(messages.lastText().startsWith(
                     QStringLiteral("Nem sikerült a titkosított kapcsolat a kiszolgálóhoz (%1:%2)!")
                         .arg(host)
                         .arg(m_cluster->port())),
                 qPrintable(messages.lastText()));
        QVERIFY(messages.lastText().contains(QStringLiteral("titkosítás módja: verify-full")));
        QVERIFY(!messages.lastText().contains(m_cluster->password()));
    }
};

QTEST_GUILESS_MAIN(TestServerTls)
#include "tst_servertls.moc"
