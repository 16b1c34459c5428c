/*
 * Covers how the program decides where its data lives. ParseStartupSwitches turns command-line
 * arguments into StartupSwitches. ResolveDataSource combines those switches with values from a
 * SettingsStore and gives either the embedded engine with a data folder or a PostgreSQL login with
 * host, port, user, password and TLS settings. It throws DbError on a value it cannot use.
 * ParseServerAddress, the stored-password helpers, DataSourceDisplayName, IsLocalServer and
 * PostgresConnectOptions are checked on their own. Each settings test uses a fresh temporary
 * directory, so stored values never carry over between tests.
 */
#include "db/connectionkeys.h"
#include "db/datasourceresolver.h"
#include "settings/settingkeys.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestDataSourceResolver : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void switches()
    {
        // Switch letters ignore case and take the value glued to them with surrounding spaces
        // trimmed; arguments that are not dash switches, or not recognised, are skipped.
        const StartupSwitches s = ParseStartupSwitches(
            {"-reset", "-Uadmin", "-pTitok;jelszó", "-S  szerver01\\sql2 ", "/x", "valami", "-Q1"});
        QVERIFY(s.resetRequested);
        QCOMPARE(s.sqlUser, std::optional<QString>(QStringLiteral("admin")));
        // The semicolon stays inside the password because nothing splits on it.
        QCOMPARE(s.sqlPassword, std::optional<QString>(QStringLiteral("Titok;jelszó")));
        QCOMPARE(s.dataSource, std::optional<QString>(QStringLiteral("szerver01\\sql2")));
        // The reset switch matches as a prefix regardless of case, so RESETX counts, while RESE is
        // too short and RESET without a dash is not a switch.
        QVERIFY(ParseStartupSwitches({"-RESETX"}).resetRequested);
        QVERIFY(!ParseStartupSwitches({"-RESE", "RESET"}).resetRequested);
        const StartupSwitches none = ParseStartupSwitches({});
        QVERIFY(!none.sqlUser && !none.sqlPassword && !none.dataSource && !none.resetRequested);
        // A switch given with no value still counts: an empty password or data source.
        QCOMPARE(ParseStartupSwitches({"-P"}).sqlPassword, std::optional<QString>(QString()));
    }

    void serverAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // Without a port the PostgreSQL default of 5432 is used.
        QTest::addRow("host") << "server01" << true << "server01" << 5432;
        // A backslash and instance name after the host are accepted and dropped, even when the
        // instance is empty.
        QTest::addRow("instance ignored") << "server01\\sql2" << true << "server01" << 5432;
        QTest::addRow("default instance") << "server01\\\\" << true << "server01" << 5432;
        QTest::addRow("port") << "db.example.hu:5433" << true << "db.example.hu" << 5433;
        // The port sits between the host and the instance part.
        QTest::addRow("port and instance") << "10.0.0.5:6000\\KALVERIONT" << true << "10.0.0.5" << 6000;
        // An IPv6 address needs brackets to carry a port; a bare one is taken whole as the host
        // with the default port.
        QTest::addRow("bracketed v6") << "[::1]:5434" << true << "::1" << 5434;
        QTest::addRow("bare v6") << "::1" << true << "::1" << 5432;
        QTest::addRow("bad port") << "server:abc" << false << "" << 0;
        // 70000 lies outside the 16-bit port range.
        QTest::addRow("port out of range") << "server:70000" << false << "" << 0;
        QTest::addRow("empty port") << "server:" << false << "" << 0;
        // A port or an instance with no host in front is refused.
        QTest::addRow("no host") << ":5432" << false << "" << 0;
        QTest::addRow("only instance") << "\\KALVERIONT" << false << "" << 0;
        QTest::addRow("blank") << "  " << false << "" << 0;
    }
    void serverAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto a = ParseServerAddress(text);
        QCOMPARE(a.has_value(), valid);
        // host and port are fetched only for valid rows, the only rows whose columns carry real
        // values.
        if (valid) {
            QFETCH(QString, host);
            QFETCH(int, port);
            QCOMPARE(a->host, host);
            QCOMPARE(a->port, port);
        }
    }

    void resolution()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.path());

        // With nothing stored, the embedded engine is chosen and the folder defaults to the
        // application data location.
        DataSource embedded = ResolveDataSource(settings);
        QVERIFY(embedded.isEmbedded());
        QCOMPARE(embedded.dataFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        settings.write(connectionkeys::dataFolder, dir.filePath("adat/"));
        // A stored folder is used with its trailing slash removed.
        QCOMPARE(ResolveDataSource(settings).dataFolder, dir.filePath("adat"));

        settings.write(settingkeys::dataSource, QStringLiteral("szerver:5433"));
        // A stored server address selects PostgreSQL; the user defaults to sa, and with no
        // password stored the built-in one is used.
        DataSource server = ResolveDataSource(settings);
        QCOMPARE(server.engine, DbEngine::Postgres);
        QCOMPARE(server.login.host, QStringLiteral("szerver"));
        QCOMPARE(server.login.port, 5433);
        QCOMPARE(server.login.user, QStringLiteral("sa"));
        QCOMPARE(server.login.password, settings.read(connectionkeys::builtInPassword));

        // Switches win for this run only.
        StartupSwitches sw = ParseStartupSwitches({"-Skiszolgalo", "-Ukasszel", "-Pjelszo"});
        server = ResolveDataSource(settings, sw);
        QCOMPARE(server.login.host, QStringLiteral("kiszolgalo"));
        QCOMPARE(server.login.user, QStringLiteral("kasszel"));
        QCOMPARE(server.login.password, QStringLiteral("jelszo"));
        // The switches override the stored values for this resolution but are never written back.
        QCOMPARE(settings.read(settingkeys::dataSource), QStringLiteral("szerver:5433"));
        // An empty -S chooses the embedded engine even when a server is set.
        QVERIFY(ResolveDataSource(settings, ParseStartupSwitches({"-S"})).isEmbedded());

        // An unusable address given through -S throws rather than falling back to the stored one.
        QVERIFY_THROWS_EXCEPTION(DbError, ResolveDataSource(settings, ParseStartupSwitches({"-Sszerver:x"})));
    }

    void storedPassword()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.path());
        // A fresh store has no established password, and the stored password reads as the built-in
        // one.
        QVERIFY(!SqlPasswordEstablished(settings));
        QCOMPARE(StoredSqlPassword(settings), settings.read(connectionkeys::builtInPassword));
        // Setting the oldSqlPassword marker establishes the password and switches the read to the
        // legacy key.
        settings.write(connectionkeys::oldSqlPassword, QStringLiteral("1"));
        QVERIFY(SqlPasswordEstablished(settings));
        QCOMPARE(StoredSqlPassword(settings), settings.read(connectionkeys::legacyPassword));
        // A written legacy value is returned exactly as written.
        settings.write(connectionkeys::legacyPassword, QStringLiteral("helyi"));
        QCOMPARE(StoredSqlPassword(settings), QStringLiteral("helyi"));
        // An existing empty value is an empty password.
        settings.WriteSetting(SettingScope::Machine, {}, connectionkeys::kSqlPasswordKey, QString());
        QCOMPARE(StoredSqlPassword(settings), QString());
        // Removing the marker makes the password unestablished again, even with the empty value
        // still present; a non-empty kSqlPasswordKey value establishes it on its own.
        settings.RemoveSetting(SettingScope::Machine, {}, connectionkeys::oldSqlPassword.key);
        QVERIFY(!SqlPasswordEstablished(settings));
        settings.WriteSetting(SettingScope::Machine, {}, connectionkeys::kSqlPasswordKey,
                              QStringLiteral("x"));
        QVERIFY(SqlPasswordEstablished(settings));
    }

    void displayAndLocality_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("local");
        // The display is the host in upper case, with :port shown only when the port differs from
        // 5432.
        QTest::addRow("remote") << "server01" << 5432 << "SERVER01" << false;
        QTest::addRow("remote with port") << "server01" << 5433 << "SERVER01:5433" << false;
        // IsLocalServer compares the host with the given computer name regardless of case, so
        // gepem matches GEPEM.
        QTest::addRow("this computer by name") << "gepem" << 5432 << "GEPEM" << true;
        QTest::addRow("localhost") << "localhost" << 5432 << "LOCALHOST" << true;
        // Loopback addresses count as local, and a v6 host is put in brackets when a port is
        // shown.
        QTest::addRow("loopback") << "127.0.0.1" << 5432 << "127.0.0.1" << true;
        QTest::addRow("v6 loopback") << "::1" << 6000 << "[::1]:6000" << true;
    }
    void displayAndLocality()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, display);
        QFETCH(bool, local);
        DataSource s;
        s.engine = DbEngine::Postgres;
        s.login.host = host;
        s.login.port = port;
        QCOMPARE(DataSourceDisplayName(s), display);
        QCOMPARE(IsLocalServer(s, QStringLiteral("GEPEM")), local);
    }

    // The TLS settings of the machine, or the tool's switches for one run, reach the login; a
    // value libpq would misread is refused before anything connects.
    void serverTls_data()
    {
        QTest::addColumn<QString>("mode");      // stored "SSLMODE"
        QTest::addColumn<QString>("authority"); // stored "SSLROOTCERT"; "CA" stands for a real file
        QTest::addColumn<QString>("switchMode");
        QTest::addColumn<QString>("expectedMode"); // "!": refused
        QTest::addColumn<QString>("refusal");
        QTest::addRow("nothing set keeps libpq's default") << ""
                                                           << ""
                                                           << ""
                                                           << "" << QString();
        // Surrounding spaces are trimmed and letters lowered before the mode is checked.
        QTest::addRow("stored mode, letters folded") << " Verify-Full "
                                                     << "CA"
                                                     << ""
                                                     << "verify-full" << QString();
        QTest::addRow("the switch wins for the run") << "require"
                                                     << ""
                                                     << "verify-ca"
                                                     << "verify-ca" << QString();
        // A mode outside the known list is refused, and the message quotes it.
        QTest::addRow("unknown mode") << "strict"
                                      << ""
                                      << ""
                                      << "!"
                                      << "Ismeretlen titkosítási mód (SSLMODE): strict";
        // A root certificate path with no file behind it is refused before anything connects.
        QTest::addRow("missing authority") << "verify-full"
                                           << "/nincs/ilyen/ca.crt"
                                           << ""
                                           << "!"
                                           << "nem található: /nincs/ilyen/ca.crt";
        QTest::addRow("a ';' the driver would cut") << "verify-full"
                                                    << "/tmp/a;b.crt"
                                                    << ""
                                                    << "!"
                                                    << "nem tartalmazhat pontosvesszőt";
    }
    void serverTls()
    {
        QFETCH(QString, mode);
        QFETCH(QString, authority);
        QFETCH(QString, switchMode);
        QFETCH(QString, expectedMode);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString ca = dir.filePath(QStringLiteral("it's ca.crt")); // a quote and a space in the path
        // The certificate file only has to exist, so an empty file is enough.
        QFile(ca).open(QIODevice::WriteOnly);
        SettingsStore settings(dir.filePath(QStringLiteral("settings")));
        settings.write(settingkeys::dataSource, QStringLiteral("db.example"));
        settings.write(settingkeys::sslMode, mode);
        // CA is replaced by the real file path; any other authority is stored exactly as written.
        settings.write(settingkeys::sslRootCert, authority == QLatin1String("CA") ? ca : authority);
        StartupSwitches switches;
        if (!switchMode.isEmpty()) {
            switches.sslMode = switchMode;
        }
        // For refused rows, resolution must throw DbError with a message containing the expected
        // fragment.
        if (expectedMode == QLatin1String("!")) {
            try {
                ResolveDataSource(settings, switches);
                QFAIL("accepted");
            } catch (const DbError& e) {
                QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
            }
            return;
        }
        const DataSource source = ResolveDataSource(settings, switches);
        QCOMPARE(source.login.sslMode, expectedMode);
        // Only the CA row stores a certificate; the other accepted rows have none, so the login's
        // path stays empty.
        QCOMPARE(source.login.sslRootCert, authority == QLatin1String("CA") ? ca : QString());
        // The options libpq gets: quoted, so a path with a quote or a space stays one value.
        QString options = QStringLiteral("connect_timeout=10");
        // sslmode is added only when a mode resolved; an empty mode leaves libpq's default in
        // place.
        if (!expectedMode.isEmpty()) {
            options += QStringLiteral(" sslmode='%1'").arg(expectedMode);
        }
        if (authority == QLatin1String("CA")) {
            // A quote inside the path is escaped with a backslash, as libpq's connection string
            // syntax requires.
            options += QStringLiteral(" sslrootcert='%1'")
                           .arg(QString(ca).replace(QLatin1String("'"), QLatin1String("\\'")));
        }
        // The expected text is built here in the fixed order timeout, mode, root certificate.
        QCOMPARE(PostgresConnectOptions(source.login), options);
    }
};

QTEST_GUILESS_MAIN(TestDataSourceResolver)
#include "tst_datasourceresolver.moc"
