/*
 * Tests the texts shown when a server cannot be reached or refuses an encrypted connection.
 * ServerErrorText builds its advice from three flags: whether the server is on this computer,
 * whether it worked before, and whether a probe found it down. Every case is checked for advice
 * that fits this platform and for the absence of another system's wording. IsTlsRefusal classifies
 * a driver message, and TlsRefusedText builds the matching explanation. ShowServerError turns a
 * data source and stored settings into a single warning.
 */
#include "db/connectionkeys.h"
#include "db/servererror.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestServerError : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each case names what is true on this platform: the PostgreSQL service and how to start
    // it, its listen_addresses and pg_hba.conf, the firewall; never another system's cures.
    void texts_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("workedBefore");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QStringList>("names");
        // The closing line expected in several rows; it contains the site name passed to
        // ServerErrorText below.
        const QString closing =
            QStringLiteral("További információk a Súgóban, illetve a www.example.hu oldalon olvashatók!");
        // For a remote server the advice covers the firewall, the default port, listen_addresses,
        // pg_hba.conf and the service on the far machine.
        QTest::addRow("remote") << false << true << false << QStringList{"tűzfala",
                                                                         "5432",
                                                                         "listen_addresses",
                                                                         "pg_hba.conf",
                                                                         "nincs bekapcsolva",
                                                                         "PostgreSQL szolgáltatás",
                                                                         closing};
        // A remote server ignores the down flag, so the listen_addresses and pg_hba.conf advice
        // still appears.
        QTest::addRow("remote, whatever the probe said")
            << false << false << true << QStringList{"listen_addresses", "pg_hba.conf"};
        // Local and down: the text says the server is not running and names the start command, the
        // log command and an alternative port.
        QTest::addRow("local, not running")
            << true << true << true
            << QStringList{"nem fut", "sudo systemctl start postgresql", "journalctl -u postgresql",
                           "localhost:5433", closing};
        // Local, reachable before and not found down: the status and start commands appear along
        // with the configuration advice.
        QTest::addRow("local, worked before")
            << true << true << false
            << QStringList{"systemctl status postgresql", "sudo systemctl start postgresql",
                           "listen_addresses", "pg_hba.conf", "ügyfélszolgálatunkat"};
        // Local but never reached: the text gives start, configuration and firewall advice.
        QTest::addRow("local, never reached")
            << true << false << false
            << QStringList{"sudo systemctl start postgresql", "listen_addresses", "pg_hba.conf", "tűzfal",
                           closing};
    }
    void texts()
    {
        QFETCH(bool, local);
        QFETCH(bool, workedBefore);
        QFETCH(bool, down);
        QFETCH(QStringList, names);
        const QString text = ServerErrorText(QStringLiteral("SRV"), local, workedBefore,
                                             QStringLiteral("www.example.hu"), down);
        // Every text opens with the same headline, which names the server given as the first
        // argument.
        QVERIFY(text.startsWith(QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (SRV)!\r\n\r\n")));
        for (const QString& n : names) {
            QVERIFY2(text.contains(n), qPrintable(n + QStringLiteral(" missing from: ") + text));
        }
        // None of these words for another operating system or database may appear in any case.
        for (const char* foreign : {"Windows", "rendszergazdaként", "Microsoft", "SQL szerver"}) {
            QVERIFY2(!text.contains(QLatin1String(foreign)), foreign);
        }
        // A remote server is never said to be down on this computer.
        QCOMPARE(text.contains(QStringLiteral("nem fut")), local && down);
    }

    void tlsRefusals_data()
    {
        QTest::addColumn<QString>("driverText");
        QTest::addColumn<bool>("tls");
        // The first four rows are certificate or TLS-support failures; the last three are ordinary
        // refusals.
        QTest::addRow("host name mismatch")
            << "server certificate for \"localhost\" does not match host name \"127.0.0.1\"" << true;
        QTest::addRow("unknown authority") << "SSL error: certificate verify failed" << true;
        QTest::addRow("no authority file")
            << "root certificate file \"/nincs/ca.crt\" does not exist\nEither provide the file or change "
               "sslmode to disable server certificate verification."
            << true;
        QTest::addRow("server without TLS") << "server does not support SSL, but SSL was required" << true;
        // A pg_hba refusal that mentions SSL encryption still does not count as a TLS refusal.
        QTest::addRow("pg_hba refusal naming the encryption")
            << "FATAL:  no pg_hba.conf entry for host \"10.0.0.5\", user \"kasszel\", database \"x\", SSL "
               "encryption"
            << false;
        QTest::addRow("refused connection")
            << "connection to server at \"127.0.0.1\", port 1 failed: Connection refused" << false;
        QTest::addRow("wrong password")
            << "FATAL:  password authentication failed for user \"kasszel\"" << false;
    }
    void tlsRefusals()
    {
        QFETCH(QString, driverText);
        QFETCH(bool, tls);
        QCOMPARE(IsTlsRefusal(driverText), tls);
        // The text is built for every row, whatever IsTlsRefusal returned, and must quote the
        // trimmed driver text, the given mode and the SSLROOTCERT setting name.
        const QString text =
            TlsRefusedText(QStringLiteral("DB.EXAMPLE"), QStringLiteral("verify-full"), driverText);
        QVERIFY(text.startsWith(
            QStringLiteral("Nem sikerült a titkosított kapcsolat a kiszolgálóhoz (DB.EXAMPLE)!")));
        QVERIFY(text.contains(QStringLiteral("titkosítás módja: verify-full")));
        QVERIFY(text.contains(driverText.trimmed()));
        QVERIFY(text.contains(QStringLiteral("\"SSLROOTCERT\"")));
        // An empty mode is shown as the default, prefer.
        QVERIFY(TlsRefusedText(QStringLiteral("X"), QString(), driverText)
                    .contains(QStringLiteral("prefer (alapértelmezés)")));
    }

    void shownForTheDataSourceWithoutThePassword()
    {
        QTemporaryDir dir;
        // The settings store lives in a temporary directory and holds only the one value written
        // here.
        SettingsStore settings(dir.path());
        settings.write(connectionkeys::oldSqlPassword, QStringLiteral("0"));
        DataSource s;
        s.engine = DbEngine::Postgres;
        // The login carries a password only so that the test can check it never reaches the shown
        // text.
        s.login = ServerLogin{QStringLiteral("localhost"), 5499, QStringLiteral("kasszel"),
                              QStringLiteral("S3cret-pw")};
        ScriptedMessages messages;
        // ShowServerError must produce exactly one message, with the warning caption.
        ShowServerError(s, QStringLiteral("GEP"), settings, messages);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages().first().caption, captions::warning);
        const QString text = messages.lastText();
        // The headline shows the host in capitals together with the port, as in LOCALHOST:5499.
        QVERIFY(
            text.startsWith(QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (LOCALHOST:5499)!")));
        QVERIFY(text.contains(QStringLiteral("systemctl status postgresql"))); // local, and it worked before
        QVERIFY(text.endsWith(QStringLiteral("helyreállításhoz!")));
        QVERIFY(!text.contains(QStringLiteral("S3cret-pw")));
    }
};

QTEST_GUILESS_MAIN(TestServerError)
#include "tst_servererror.moc"
