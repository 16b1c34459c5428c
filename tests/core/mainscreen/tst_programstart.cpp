/*
 * Checks start-up through OpenRuntime. A RuntimeContext is given a settings store and a scripted
 * message sink, and OpenRuntime fills in the rest: data source, system database, navigation, grid
 * font size and computer name. Progress is reported through an optional status callback. The cases
 * are a first start that creates and seeds the embedded system database, a second start that
 * reuses it, a command-line data source that stops start-up without being saved, and a wrong -P
 * password against a PostgreSQL test server.
 */
#include "db/connectionkeys.h"
#include "db/databasenames.h"
#include "db/servererror.h"
#include "mainscreen/programstart.h"
#include "scratchdatabase.h"
#include "settings/settingkeys.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// Each slot builds its own temporary settings and context, so the cases share no state.
class TestProgramStart : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void freshMachineGetsTheEmbeddedSystemDatabase()
    {
        QTemporaryDir dir;
        // Settings live under the temporary directory, so the run starts from a machine with no
        // stored data source.
        SettingsStore settings(dir.filePath(QStringLiteral("settings")));
        // The data folder points into the temporary directory, which is where the embedded system
        // database file is expected to appear.
        settings.write(connectionkeys::dataFolder, dir.filePath(QStringLiteral("data")));
        // Stored as text; start-up must turn it into the integer 10 in ctx.gridFontSize.
        settings.write(settingkeys::gridFontSize, QStringLiteral("10"));
        ScriptedMessages messages;
        RuntimeContext ctx;
        ctx.settings = &settings;
        ctx.messages = &messages;
        QStringList statuses;
        // Must succeed without showing any message; the lambda collects each status text in the
        // order it is reported.
        QVERIFY(OpenRuntime(ctx, {}, [&](const QString& s) { statuses << s; }));
        QVERIFY(messages.messages().isEmpty());
        QVERIFY(ctx.dataSource.isEmbedded());
        QVERIFY(QFileInfo::exists(QDir(dir.filePath(QStringLiteral("data")))
                                      .filePath(QStringLiteral("kv_kasszel_rendszer.sqlite"))));
        // The freshly seeded users table holds exactly one account, checked here by its full name;
        // the second start below expects the count still to be 1.
        QCOMPARE(ctx.systemDb->scalar(QStringLiteral("select fullname from felhasznalok")).toString(),
                 QStringLiteral("Rendszergazda"));
        QVERIFY(ctx.enterNavigation);
        QCOMPARE(ctx.gridFontSize, 10);
        QVERIFY(!ctx.computerName.isEmpty());
        // The computer name must be non-empty and already in upper case.
        QCOMPARE(ctx.computerName, ctx.computerName.toUpper());
        QCOMPARE(statuses.first(), QStringLiteral("Képek és színek betöltése"));
        QVERIFY(statuses.contains(QStringLiteral("Rendszeradatbázis tábláinak ellenőrzése")));
        // The tables are checked only after the database is created, so the check status must come
        // later in the list than the creation status.
        QVERIFY(statuses.indexOf(QStringLiteral("Rendszeradatbázis tábláinak ellenőrzése")) >
                statuses.indexOf(QStringLiteral("Rendszeradatbázis létrehozása")));

        // A second start opens what is there and seeds nothing again.
        RuntimeContext again;
        again.settings = &settings;
        again.messages = &messages;
        // No status callback this time; -reset only sets resetRequested and does not stop the
        // opening.
        QVERIFY(OpenRuntime(again, {QStringLiteral("-reset")}));
        QVERIFY(again.resetRequested);
        QCOMPARE(again.systemDb->scalar(QStringLiteral("select count(*) from felhasznalok")).toInt(), 1);
    }

    void switchesOverrideForThisRunOnly()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("settings")));
        // Stored navigation is Tab, which must leave enterNavigation false.
        settings.write(settingkeys::navigation, QStringLiteral("Tab"));
        ScriptedMessages messages;
        RuntimeContext ctx;
        ctx.settings = &settings;
        ctx.messages = &messages;
        // A data source that names no server stops start-up with its message.
        QVERIFY(!OpenRuntime(ctx, {QStringLiteral("-Sszerver:notaport")}));
        // Exactly one message, and it quotes the data source as given after the -S prefix.
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.lastText().contains(QStringLiteral("szerver:notaport")));
        QVERIFY(!ctx.enterNavigation);
        // Start-up stopped before any system database was opened.
        QVERIFY(!ctx.systemDb);
        // The refused switch is not written to the settings: it would have applied to this run
        // only.
        QVERIFY(settings.read(settingkeys::dataSource).isEmpty());
    }

    // -P is the only password tried: a wrong one fails with the refused login's message even
    // when a built-in password would let the program in.
    void givenServerPasswordIsNotReplacedByABuiltInOne()
    {
        // Skips unless a PostgreSQL test server is configured; the other cases need none.
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        const ServerLogin server = test::pgTestLogin();
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("settings")));
        // Both stored passwords are the right one, so any fallback to them would let the login
        // through and fail the test.
        settings.write(connectionkeys::builtInPassword, server.password);
        settings.write(connectionkeys::legacyPassword, server.password);
        ScriptedMessages messages;
        RuntimeContext ctx;
        ctx.settings = &settings;
        ctx.messages = &messages;
        // host:port, the form -S takes; the same string must appear in the refused-login message.
        const QString address = server.host + QLatin1Char(':') + QString::number(server.port);
        QVERIFY(!OpenRuntime(ctx, {QStringLiteral("-S") + address, QStringLiteral("-U") + server.user,
                                   QStringLiteral("-Prossz-jelszo")}));
        QVERIFY(!ctx.systemDb);
        // Only the refused-login message is shown, built from the same address and user.
        QCOMPARE(messages.texts(), QStringList{LoginRefusedText(address, server.user)});
        // The rejected password is not kept as the old password either.
        QCOMPARE(settings.read(connectionkeys::oldSqlPassword), QString());
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
