/*
 * Exercises EnsureDatabase and ConnectServer against a scratch data source on SQLite and, when a
 * PostgreSQL test server is configured, on PostgreSQL too. Each test builds a
 * test::ScratchDataSource and passes its context, settings and scripted message sink to the calls
 * under test. statusesOf collects the status texts EnsureDatabase reports through its callback, so
 * tests can compare their order. Tests then check the files and databases created, the messages
 * raised and the settings written. Answers to questions are queued on the message sink before the
 * call that asks them, and PostgreSQL tests skip themselves when engineAvailable reports no
 * server.
 */
#include "context/ensuredatabase.h"
#include "db/accentcheck.h"
#include "db/connectionkeys.h"
#include "db/databasenames.h"
#include "db/datasourceresolver.h"
#include "db/restoreswitch.h"
#include "db/servererror.h"
#include "db/servermaintenance.h"
#include "db/systemschema.h"
#include "scratchdatabase.h"
#include "scratchdatasource.h"
#include "settings/settingkeys.h"
#include "testsupport.h"

#include <QFile>
#include <QTest>
#include <QUuid>
#include <sys/stat.h>

using namespace kasszel;

namespace {
// Runs EnsureDatabase once, stores the returned database in *out and returns every status text in
// the order it was reported; out is written through without a check, so it must point at a real
// unique_ptr.
QStringList statusesOf(RuntimeContext& ctx, const QString& name, std::unique_ptr<Database>* out)
{
    QStringList statuses;
    *out = EnsureDatabase(ctx, name, [&](const QString& t) { statuses << t; });
    return statuses;
}

// Overwrites path with bytes. On an open failure QVERIFY only returns from this helper, but Qt
// Test still records the failure for the running test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns the file's bytes, or an empty array when the file cannot be opened, so a missing file
// never equals non-empty expected content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds the expected text for an unreadable database file: the path in native separators, placed
// between two carriage-return line breaks, so tests can compare the whole message exactly.
QString damagedText(const QString& path)
{
    return QStringLiteral("Az adatbázis fájlja sérült, vagy nem a program adatbázisa:\r%1\r"
                          "Állítsa vissza a legutóbbi biztonsági mentésből!")
        .arg(QDir::toNativeSeparators(path));
}

// A login role of its own on the test server, dropped at the end.
struct ScratchRole {
    // A fixed prefix plus the first ten hex digits of a fresh UUID without braces, so repeated or
    // parallel runs on one server do not clash.
    QString name;
    explicit ScratchRole(const QString& password)
        : name(QStringLiteral("kasszel_probe_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(10)))
    {
        // Role passwords cannot be bound parameters; the test's own value is a plain literal.
        test::openPgMaintenance()->exec(
            QStringLiteral("create role %1 login password '%2'").arg(name, password));
    }
    // Runs on every exit from the test, including the early return of a failed QVERIFY; 'if
    // exists' lets the drop pass even if the role was never made.
    ~ScratchRole() { test::openPgMaintenance()->exec(QStringLiteral("drop role if exists %1").arg(name)); }
};
} // namespace

// Qt Test runs these slots in declaration order, and each one builds its own scratch data source,
// so no test relies on another's leftovers.
class TestEnsureDatabase : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The first call reports connect, create, connect. After the schema is laid down, the second
    // call reports only the connect, which shows that an existing file is opened and not remade.
    void embeddedSystemDatabaseIsCreatedOnce()
    {
        test::ScratchDataSource s(DbEngine::Sqlite);
        std::unique_ptr<Database> db;
        QStringList statuses = statusesOf(s.context(), kSystemDatabaseName, &db);
        QVERIFY(db);
        QCOMPARE(statuses, (QStringList{"Kapcsolódás a Rendszeradatbázishoz", "Rendszeradatbázis létrehozása",
                                        "Kapcsolódás a Rendszeradatbázishoz"}));
        QCOMPARE(db->filePath(),
                 DatabaseFilePath(s.source().dataFolder, QStringLiteral("kv_kasszel_rendszer")));
        // EnsureDatabase only opens or makes the file. The schema, including the one user row
        // counted below, comes from EnsureSystemSchema.
        QVERIFY(EnsureSystemSchema(*db, s.messages()));
        db.reset();
        statuses = statusesOf(s.context(), kSystemDatabaseName, &db);
        QVERIFY(db);
        QCOMPARE(statuses, QStringList{"Kapcsolódás a Rendszeradatbázishoz"});
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from FELHASZNALOK")).toInt(), 1);
        QVERIFY(s.messages().messages().isEmpty());
    }

    // Cash data and password hashes are for the owner only, whatever the umask lets through.
    void embeddedFilesAreTheOwnersOnly()
    {
        // A umask of 022 would let group and others read new files. Setting it before creation
        // proves the code narrows the modes itself, and the previous mask is restored straight
        // away so later tests are unaffected.
        const mode_t previous = ::umask(022);
        test::ScratchDataSource s(DbEngine::Sqlite);
        std::unique_ptr<Database> db;
        statusesOf(s.context(), kSystemDatabaseName, &db);
        ::umask(previous);
        QVERIFY(db);
        db->exec(QStringLiteral("create table proba (x int)")); // makes the write-ahead log
        const QString path = DatabaseFilePath(s.source().dataFolder, kSystemDatabaseName);
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Checks the folder, the database and its -wal file. Any group or other permission bit
        // fails the test, and the failure message names the file.
        for (const QString& file : {s.source().dataFolder, path, path + QStringLiteral("-wal")}) {
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            QVERIFY2(!(QFileInfo(file).permissions() & others), qPrintable(file));
        }
        // The folder must keep the owner's execute bit, or the files inside it could not be
        // reached.
        QVERIFY(QFileInfo(s.source().dataFolder).permissions() & QFileDevice::ExeOwner);
    }

    void serverCompanyDatabaseIsCreated()
    {
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        test::ScratchDataSource s(DbEngine::Postgres);
        const QString name = s.uniqueName(QStringLiteral("Ceg"));
        std::unique_ptr<Database> db;
        // On a server the first status is the server connect, followed by the database connect,
        // creation and a second connect; the reopen below drops the creation step.
        QStringList statuses = statusesOf(s.context(), name, &db);
        QVERIFY2(db, qPrintable(s.messages().texts().join('\n')));
        QCOMPARE(statuses, (QStringList{"Kapcsolódás a kiszolgálóhoz", "Kapcsolódás a Céges adatbázishoz",
                                        "Céges adatbázis létrehozása", "Kapcsolódás a Céges adatbázishoz"}));
        QCOMPARE(db->name(), name); // the name keeps its letter case
        // The new database's encoding is read from the server catalog by its exact name and must
        // be UTF8.
        QCOMPARE(db->scalar(QStringLiteral(
                                "select pg_encoding_to_char(encoding) from pg_database where datname = ?"),
                            {name})
                     .toString(),
                 QStringLiteral("UTF8"));
        db.reset();
        statuses = statusesOf(s.context(), name, &db);
        QVERIFY(db);
        QCOMPARE(statuses, (QStringList{"Kapcsolódás a kiszolgálóhoz", "Kapcsolódás a Céges adatbázishoz"}));
        QVERIFY(s.messages().messages().isEmpty());
    }

    // The start's probes share one server connection, which keeps no restore lock and is made
    // again when the server ended it.
    void serverProbesShareOneConnection()
    {
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        test::ScratchDataSource s(DbEngine::Postgres);
        RuntimeContext& ctx = s.context();
        const QString name = s.uniqueName(QStringLiteral("Ceg"));
        // The probe on a name not made yet returns false, and afterwards ctx.serverDb holds a
        // connection.
        QVERIFY(!DataSourceHasDatabase(ctx, name));
        // A raw pointer kept for identity checks: EnsureDatabase and each later probe must leave
        // this same object in ctx.serverDb.
        Database* const kept = ctx.serverDb.get();
        QVERIFY(kept);
        QVERIFY(EnsureDatabase(ctx, name));
        QCOMPARE(ctx.serverDb.get(), kept);
        QVERIFY(DataSourceHasDatabase(ctx, name));
        QCOMPARE(ctx.serverDb.get(), kept);

        QString report;
        // FinishInterruptedRestore runs over the kept connection and finds nothing to finish.
        QCOMPARE(FinishInterruptedRestore(ctx.dataSource, &report, kept), InterruptedRestore::None);
        const auto other = test::openPgMaintenance();
        // Another session can take this advisory lock only if no session still holds it. The
        // unlock then returns the lock, so the server is left as it was found.
        QVERIFY(other->scalar(QStringLiteral("select pg_try_advisory_lock(7141592653)")).toBool());
        other->exec(QStringLiteral("select pg_advisory_unlock(7141592653)"));

        // The backend pid is read over the kept connection itself, and that backend is ended from
        // the maintenance session.
        other->exec(QStringLiteral("select pg_terminate_backend(?)"),
                    {kept->scalar(QStringLiteral("select pg_backend_pid()"))});
        QVERIFY(DataSourceHasDatabase(ctx, name));
        // Neither the probes nor the reconnect raise any message.
        QVERIFY(s.messages().messages().isEmpty());
    }

    void fileThatIsNotADatabaseIsKept()
    {
        test::ScratchDataSource s(DbEngine::Sqlite);
        QDir().mkpath(s.source().dataFolder);
        const QString path = DatabaseFilePath(s.source().dataFolder, kSystemDatabaseName);
        // The file is several kilobytes of plain text with the database's file name.
        const QByteArray junk = QByteArray("Ez egy szövegfájl, nem adatbázis.\n").repeated(200);
        writeFile(path, junk);
        std::unique_ptr<Database> db;
        statusesOf(s.context(), kSystemDatabaseName, &db);
        QVERIFY(!db);
        // EnsureDatabase returns null with exactly the damaged-file text, and the file stays the
        // same byte for byte.
        QCOMPARE(s.messages().texts(), QStringList{damagedText(path)});
        QCOMPARE(readFile(path), junk);
        // The reset switch is for company databases only.
        s.context().resetRequested = true;
        s.messages().clear();
        // Even with a reset requested, the system database file is neither replaced nor opened.
        QVERIFY(!EnsureDatabase(s.context(), kSystemDatabaseName));
        QCOMPARE(readFile(path), junk);
    }

    void resetOffersToReplaceAnUnreadableCompanyFile()
    {
        test::ScratchDataSource s(DbEngine::Sqlite);
        QDir().mkpath(s.source().dataFolder);
        const QString name = QStringLiteral("kv_kasszel_Serult");
        const QString path = DatabaseFilePath(s.source().dataFolder, name);
        const QByteArray junk("not a database at all, just some bytes that are long enough to be looked at");
        writeFile(path, junk);

        // Without a reset request, the unreadable company file only produces the damaged-file
        // warning.
        QVERIFY(!EnsureDatabase(s.context(), name));
        // Said for what it is, with the file and what to do.
        QCOMPARE(s.messages().texts(), QStringList{damagedText(path)});

        s.context().resetRequested = true;
        s.messages().clear();
        QVERIFY(!EnsureDatabase(s.context(), name)); // the question's default is No
        const auto& asked = s.messages().messages();
        // Two messages: the deletion question, which falls to its No default because no answer is
        // queued, and then the notice that creation failed.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].kind, MessageInterface::Kind::Question);
        QCOMPARE(asked[0].text,
                 QStringLiteral("Biztos benne, hogy törölni kívánja ezt az adatbázist: kv_kasszel_Serult\r"
                                "(Az adatbázisban lévő összes adat el fog veszni!)"));
        QCOMPARE(asked[0].caption, captions::attention);
        QCOMPARE(asked[0].defaultAnswer, MessageInterface::Answer::No);
        QCOMPARE(asked[1].text, QStringLiteral("Nem sikerült a Céges adatbázis létrehozása!"));
        QCOMPARE(readFile(path), junk);

        s.messages().clear();
        // A queued Yes lets EnsureDatabase replace the file with a new empty database, so
        // sqlite_master lists no objects.
        s.messages().queueAnswer(MessageInterface::Answer::Yes);
        auto db = EnsureDatabase(s.context(), name);
        QVERIFY(db);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from sqlite_master")).toInt(), 0);
    }

    void folderThatCannotBeMadeLeavesNothing()
    {
        test::ScratchDataSource s(DbEngine::Sqlite);
        // A regular file stands where a parent folder of the data folder would have to be, so the
        // data folder path cannot be created.
        const QString blocker = s.folder() + QStringLiteral("/fajl");
        writeFile(blocker, "x");
        s.source().dataFolder = blocker + QStringLiteral("/adat");
        std::unique_ptr<Database> db;
        const QStringList statuses = statusesOf(s.context(), kSystemDatabaseName, &db);
        QVERIFY(!db);
        // Creation is the last status reported, followed by a single failure notice, and no folder
        // is left behind.
        QCOMPARE(statuses.last(), QStringLiteral("Rendszeradatbázis létrehozása"));
        QCOMPARE(s.messages().texts(),
                 QStringList{QStringLiteral("Nem sikerült a Rendszeradatbázis létrehozása!")});
        QVERIFY(!QFileInfo::exists(s.source().dataFolder));
    }

    // The write-ahead log beside a missing file may hold committed data: nothing is deleted and
    // no new database is made over it.
    void leftoverLogIsKeptAndStopsTheCreation()
    {
        test::ScratchDataSource s(DbEngine::Sqlite);
        QDir().mkpath(s.source().dataFolder);
        const QString name = QStringLiteral("kv_kasszel_Regi");
        const QString path = DatabaseFilePath(s.source().dataFolder, name);
        const QString wal = path + QStringLiteral("-wal");
        // Only the -wal file exists; the main database file is absent.
        writeFile(wal, "stale");
        // A Yes is ready in case something is asked, yet the single message must be a warning. The
        // log and the missing file are left as they were.
        s.messages().queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY(!EnsureDatabase(s.context(), name));
        QCOMPARE(s.messages().messages().size(), 1);
        QCOMPARE(s.messages().messages().first().kind, MessageInterface::Kind::Warning);
        // The warning gives the log file's native path and includes the same backup phrase that
        // the damaged-file text uses.
        QVERIFY(s.messages().lastText().contains(QDir::toNativeSeparators(wal)));
        QVERIFY(s.messages().lastText().contains(QStringLiteral("biztonsági mentésből")));
        QCOMPARE(readFile(wal), QByteArray("stale"));
        QVERIFY(!QFileInfo::exists(path));
    }

    void accentsThatDoNotSurvive()
    {
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        test::ScratchDataSource s(DbEngine::Postgres);
        const QString name = s.uniqueName(QStringLiteral("latin"));
        // The database is made directly on the server with LATIN1 encoding and the C locale.
        // template0 is needed because PostgreSQL allows an encoding different from the template's
        // only with that template.
        test::openPgMaintenance()->exec(
            QStringLiteral(
                "create database \"%1\" encoding 'LATIN1' lc_collate 'C' lc_ctype 'C' template template0")
                .arg(name));

        // With the accent check on, the encoding question is asked, and its No default makes
        // EnsureDatabase fail.
        QVERIFY(!EnsureDatabase(s.context(), name));
        QCOMPARE(s.messages().messages().size(), 1);
        const auto question = s.messages().messages().first();
        QCOMPARE(question.kind, MessageInterface::Kind::Question);
        QCOMPARE(question.caption, captions::attention);
        QCOMPARE(question.defaultAnswer, MessageInterface::Answer::No);
        // It names the database's encoding and the cure on the server, not a desktop setting.
        QCOMPARE(question.text, AccentWarningText(QStringLiteral("LATIN1")));
        QVERIFY(question.text.startsWith(QStringLiteral("Az adatbázis karakterkészlete (LATIN1) nem tudja")));
        QVERIFY(question.text.contains(QStringLiteral("UTF8")));
        // A No leaves the accent check setting at 1.
        QCOMPARE(s.settings().read(settingkeys::checkAccents), QStringLiteral("1"));

        s.messages().clear();
        s.messages().queueAnswer(MessageInterface::Answer::Yes);
        // A Yes lets the open go on and writes 0 to the setting, so later opens skip the question.
        QVERIFY(EnsureDatabase(s.context(), name));
        QCOMPARE(s.settings().read(settingkeys::checkAccents), QStringLiteral("0"));
        // Switched off for good: no more questions.
        s.messages().clear();
        QVERIFY(EnsureDatabase(s.context(), name));
        QVERIFY(s.messages().messages().isEmpty());
    }

    void unreachableServer()
    {
        test::ScratchDataSource s(DbEngine::Postgres);
        // Port 1 on the loopback address: nothing listens there, so the very first connect fails.
        s.source().login =
            ServerLogin{QStringLiteral("127.0.0.1"), 1, QStringLiteral("kasszel"), QStringLiteral("pw")};
        std::unique_ptr<Database> db;
        const QStringList statuses = statusesOf(s.context(), QStringLiteral("kv_kasszel_x"), &db);
        QVERIFY(!db);
        // Only the server connect status is reported before EnsureDatabase gives up.
        QCOMPARE(statuses, QStringList{"Kapcsolódás a kiszolgálóhoz"});
        // Nothing answers on this computer's port: the warning says the server does not run here.
        QCOMPARE(s.messages().texts(),
                 QStringList{ServerErrorText(QStringLiteral("127.0.0.1:1"), true, false,
                                             s.settings().read(settingkeys::vendorWebsite), true)});
        QVERIFY(s.messages().lastText().contains(QStringLiteral("sudo systemctl start postgresql")));
    }

    void passwordIsProbedOnce_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addRow("current built-in password") << false;
        QTest::addRow("legacy built-in password") << true;
    }
    // The store holds a current and a legacy built-in password, and the role accepts only one of
    // them. ConnectServer must find the one that works, record it in oldSqlPassword ('1' for
    // legacy, '0' for current) and switch the context to it.
    void passwordIsProbedOnce()
    {
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        QFETCH(bool, legacy);
        test::ScratchDataSource s(DbEngine::Postgres);
        SettingsStore& settings = s.settings();
        // With the stored SQL password removed, ResolveDataSource falls back to the current
        // built-in password, as the comparison below shows.
        settings.RemoveSetting(SettingScope::Machine, {}, connectionkeys::kSqlPasswordKey);
        settings.write(connectionkeys::builtInPassword, QStringLiteral("current-Pw1"));
        settings.write(connectionkeys::legacyPassword, QStringLiteral("legacy-Pw2"));
        ScratchRole role(legacy ? QStringLiteral("legacy-Pw2") : QStringLiteral("current-Pw1"));
        settings.write(settingkeys::sqlUser, role.name);
        settings.write(settingkeys::dataSource, test::pgTestServer().host + QLatin1Char(':') +
                                                    QString::number(test::pgTestServer().port));
        s.context().dataSource = ResolveDataSource(settings);
        QCOMPARE(s.context().dataSource.login.password, QStringLiteral("current-Pw1"));

        bool ok = false;
        QVERIFY(ConnectServer(s.context(), &ok));
        QVERIFY(ok);
        QCOMPARE(settings.read(connectionkeys::oldSqlPassword),
                 legacy ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(s.context().dataSource.login.password,
                 legacy ? QStringLiteral("legacy-Pw2") : QStringLiteral("current-Pw1"));
        QVERIFY(s.messages().messages().isEmpty());

        // The next start reads the password that worked and tries nothing else.
        QVERIFY(SqlPasswordEstablished(settings));
        QCOMPARE(ResolveDataSource(settings).login.password, s.context().dataSource.login.password);

        // Once established, a wrong password is not probed around: the server error is shown.
        s.context().dataSource.login.password = QStringLiteral("wrong");
        QVERIFY(!ConnectServer(s.context(), &ok));
        QVERIFY(!ok);
        QCOMPARE(s.messages().messages().size(), 1);
        // Said as what it is, a refused login, not as an unreachable server.
        QCOMPARE(s.messages().lastText(),
                 LoginRefusedText(DataSourceDisplayName(s.context().dataSource), role.name));
        QVERIFY(!s.messages().lastText().contains(QStringLiteral("Windows")));
        QVERIFY(!s.messages().lastText().contains(QStringLiteral("wrong")));
    }

    void noPasswordWorks()
    {
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        test::ScratchDataSource s(DbEngine::Postgres);
        s.settings().RemoveSetting(SettingScope::Machine, {}, connectionkeys::kSqlPasswordKey);
        // The role accepts only its own password, and none of the passwords tried here matches it.
        ScratchRole role(QStringLiteral("only-this-one"));
        s.source().login.user = role.name;
        s.source().login.password = QStringLiteral("current");
        // ok starts as true, so the test proves that ConnectServer sets it to false.
        bool ok = true;
        QVERIFY(!ConnectServer(s.context(), &ok));
        QVERIFY(!ok);
        QCOMPARE(s.messages().messages().size(), 1);
        // A failed probe leaves oldSqlPassword unset, not '0' or '1'.
        QCOMPARE(s.settings().read(connectionkeys::oldSqlPassword), QString()); // nothing recorded
    }

    // A password given for the run (-P) is the only one tried: a wrong one is refused even
    // when a built-in one would work, and nothing is recorded about the built-in ones.
    void givenPasswordIsTheOnlyOneTried_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addRow("wrong password given") << false;
        QTest::addRow("right password given") << true;
    }
    void givenPasswordIsTheOnlyOneTried()
    {
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        QFETCH(bool, right);
        test::ScratchDataSource s(DbEngine::Postgres);
        SettingsStore& settings = s.settings();
        settings.RemoveSetting(SettingScope::Machine, {}, connectionkeys::kSqlPasswordKey);
        ScratchRole role(QStringLiteral("legacy-Pw2"));
        settings.write(connectionkeys::legacyPassword, QStringLiteral("legacy-Pw2"));
        const QString server =
            test::pgTestServer().host + QLatin1Char(':') + QString::number(test::pgTestServer().port);
        RuntimeContext& ctx = s.context();
        ctx.systemDb.reset();
        // Switches in command-line form, each value written straight after its flag letter:
        // server, user and the password for this run.
        const QStringList args{QStringLiteral("-S") + server, QStringLiteral("-U") + role.name,
                               QStringLiteral("-P") +
                                   (right ? QStringLiteral("legacy-Pw2") : QStringLiteral("rossz"))};
        const StartupSwitches switches = ParseStartupSwitches(args);
        ctx.dataSource = ResolveDataSource(settings, switches);
        // Tells ConnectServer that the password came from -P.
        ctx.sqlPasswordGiven = switches.sqlPassword.has_value();
        bool ok = false;
        const std::unique_ptr<Database> connected = ConnectServer(ctx, &ok);
        QCOMPARE(ok, right);
        QCOMPARE(bool(connected), right);
        // In both outcomes oldSqlPassword stays unset.
        QCOMPARE(settings.read(connectionkeys::oldSqlPassword), QString());
        if (!right) {
            // The refusal names the server exactly as given on the command line, host:port,
            // together with the role.
            QCOMPARE(s.messages().texts(), QStringList{LoginRefusedText(server, role.name)});
        }
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestEnsureDatabase)
#include "tst_ensuredatabase.moc"
