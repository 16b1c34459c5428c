/*
 * Runs the command-line tool as a separate process against scratch data folders and checks what
 * init and the commands beside it print, which exit codes they return and what they leave on disk.
 * Each test makes its own QTemporaryDir and calls run(), which copies a shared environment whose
 * config and data homes point into a scratch home and lays per-call variables over it. After the
 * tool exits, the resulting SQLite files are opened directly to count or compare rows. snapshot()
 * turns every table into ordered text lines, so a rerun can be shown to change nothing. Across
 * these tests, 0 means success, 1 a refused or failed action and 2 bad usage.
 */
#include "clirunner.h"
#include "db/database.h"
#include "db/inspection.h"
#include "scratchdatabase.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

namespace {
// Every row of every table, as text: what "changes nothing" is checked against.
QStringList snapshot(const QString& file)
{
    auto db = Database::openSqlite(file, false);
    // Table names come from sqlite_master in name order, so the output order never depends on how
    // the tables were created.
    QStringList tables;
    QSqlQuery t =
        db->exec(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    while (t.next()) {
        tables << t.value(0).toString();
    }
    QStringList rows;
    for (const QString& table : tables) {
        // Rows are ordered by their first column, and each becomes the table name followed by
        // every cell, joined with '|'; a row (1, x) in table T gives "T|1|x". Two snapshots of
        // unchanged files therefore compare equal line for line.
        QSqlQuery q = db->exec(QStringLiteral("select * from %1 order by 1").arg(table));
        while (q.next()) {
            QStringList cells{table};
            for (int c = 0; c < q.record().count(); ++c) {
                cells << q.value(c).toString();
            }
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}
} // namespace

class TestCmdInit : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    // Holds only the scratch config and data homes. run() copies it on every call, so extra
    // variables never carry over from one run to the next.
    QProcessEnvironment m_env;

    test::CliResult run(const QStringList& args, QProcessEnvironment extra = {})
    {
        QProcessEnvironment env = m_env;
        // A variable present in both sets takes the value from extra.
        env.insert(extra);
        return test::runCli(args, env);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // Stops the whole suite at once when the tool binary is missing or not executable, and
        // prints the path it looked for.
        QVERIFY2(QFileInfo(test::cliToolPath()).isExecutable(), qPrintable(test::cliToolPath()));
        // The tool's own settings stay in a scratch home.
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("share")));
    }

    void firstCompanyOnAnEmptyFolder()
    {
        QTemporaryDir dir;
        // The data folder does not exist yet, so init has to create it as well as both databases.
        const QString data = dir.filePath(QStringLiteral("adat"));
        test::CliResult r = run({"--data", data, "init", "--company", "Kovács és Társa Kft."});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(QStringLiteral("Rendszeradatbázis létrehozása\n")));
        QVERIFY(r.out.contains(
            QStringLiteral("Cég létrehozva: Kovács és Társa Kft. (kv_kasszel_KovcssTrsaKft)\n")));

        // The system database has a fixed file name. The company database is named from the
        // company name with accented letters, spaces and punctuation dropped, as the printed
        // message shows.
        const QString system = data + QStringLiteral("/kv_kasszel_rendszer.sqlite");
        const QString company = data + QStringLiteral("/kv_kasszel_KovcssTrsaKft.sqlite");
        {
            // These handles live only inside the braces, so they are closed before the tool is run
            // again below.
            auto db = Database::openSqlite(company, false);
            QCOMPARE(db->scalar(QStringLiteral("select MEGNEVEZES from PENZTARAK")).toString(),
                     QStringLiteral("Főpénztár"));
            // A fresh company book has one register, eight JOGCIM rows and the running build
            // number stored in BEALLITASOK.
            QCOMPARE(CountRows(*db, QStringLiteral("*"), QStringLiteral("JOGCIM")), 8);
            QCOMPARE(StoredBuildNumber(*db, 0, QStringLiteral("BEALLITASOK")), KASSZEL_BUILD_NUMBER);
            auto sys = Database::openSqlite(system, false);
            QCOMPARE(sys->scalar(QStringLiteral("select CEGNEV || '|' || ADATBAZIS from CEGEK")).toString(),
                     QStringLiteral("Kovács és Társa Kft.|kv_kasszel_KovcssTrsaKft"));
            // The system database holds the new company row and one user row.
            QCOMPARE(CountRows(*sys, QStringLiteral("*"), QStringLiteral("FELHASZNALOK")), 1);
        }

        const QStringList before = snapshot(system) + snapshot(company);
        // The options follow the subcommand here, so option order does not matter. A repeated init
        // for the same company is reported as existing rather than redone.
        r = run({"init", "--company", "Kovács és Társa Kft.", "--data", data});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(
            QStringLiteral("A cég már létezik: Kovács és Társa Kft. (kv_kasszel_KovcssTrsaKft)")));
        // No creation step may be announced on the rerun.
        QVERIFY(!r.out.contains(QStringLiteral("létrehozása")));
        // Both files must be unchanged row for row after the rerun.
        QCOMPARE(snapshot(system) + snapshot(company), before);
        // entryList sorts by name, so the expected list is in a fixed order and also shows that no
        // third database file appeared.
        QCOMPARE(QDir(data).entryList({"*.sqlite"}),
                 (QStringList{"kv_kasszel_KovcssTrsaKft.sqlite", "kv_kasszel_rendszer.sqlite"}));

        r = run({"--data", data, "company", "list"});
        QCOMPARE(r.exitCode, 0);
        // Each company is listed as id, name and database name, separated by tabs.
        QCOMPARE(r.out, QStringLiteral("1\tKovács és Társa Kft.\tkv_kasszel_KovcssTrsaKft\n"));

        // Only the first company is made this way.
        r = run({"--data", data, "init", "--company", "Másik Bt."});
        // init refuses a second company with exit code 1 and creates no file for it.
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Már van cég a rendszerben")));
        QCOMPARE(QDir(data).entryList({"*.sqlite"}).size(), 2);
    }

    // A company database that was made once is never made again empty, not even by a command
    // that only reads: the user is told where it is missing and to restore it.
    void missingCompanyDatabaseIsReportedNotRecreated()
    {
        QTemporaryDir dir;
        QCOMPARE(run({"--data", dir.path(), "init", "--company", "Minta Kft."}).exitCode, 0);
        const QString company = dir.filePath(QStringLiteral("kv_kasszel_MintaKft.sqlite"));
        // Deleting the company file while its row stays in the system database is the situation
        // under test.
        QVERIFY(QFile::remove(company));
        // Two commands that only read and a repeated init must all stop with the same message.
        for (const QStringList& args : {QStringList{"register", "list"}, QStringList{"journal", "1"},
                                        QStringList{"init", "--company", "Minta Kft."}}) {
            const test::CliResult r = run(QStringList{"--data", dir.path()} + args);
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(QStringLiteral("A cég adatbázisa nem található:")), qPrintable(r.err));
            // The tool prints the path with the platform's separators, so the expected path is
            // converted the same way.
            QVERIFY2(r.err.contains(QDir::toNativeSeparators(company)), qPrintable(r.err));
            // Checked after each command, so none of the three may bring the file back.
            QVERIFY(!QFileInfo::exists(company));
        }
    }

    // A damaged system database is said to be damaged, in Hungarian, with the file and the
    // advice to restore it; the engine's own words stay out of the message.
    void damagedSystemDatabaseIsNamed()
    {
        QTemporaryDir dir;
        QCOMPARE(run({"--data", dir.path(), "init", "--company", "Minta Kft."}).exitCode, 0);
        const QString system = dir.filePath(QStringLiteral("kv_kasszel_rendszer.sqlite"));
        {
            // The header stays, the pages after it become noise.
            QFile file(system);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The file must be longer than one 4096-byte page, so that the overwrite reaches pages
            // that hold data.
            QVERIFY(file.size() > 4096);
            // SQLite's file header is the first 100 bytes. Keeping it means the file still opens
            // as SQLite, and the damage shows up only once pages are read.
            file.seek(100);
            file.write(QByteArray(int(file.size()) - 100, '\xA5'));
        }
        const test::CliResult r = run({"--data", dir.path(), "company", "list"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("sérült")), qPrintable(r.err));
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(system)), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("biztonsági mentésből")), qPrintable(r.err));
        // The engine's English wording must not leak into the user's message.
        QVERIFY2(!r.err.contains(QStringLiteral("malformed")) && !r.err.contains(QStringLiteral("database")),
                 qPrintable(r.err));
    }

    void initWithoutCompany()
    {
        QTemporaryDir dir;
        test::CliResult r = run({"--data", dir.path(), "init"});
        QCOMPARE(r.exitCode, 0);
        // The connection is announced twice, once to create the system database and once to check
        // its tables. The last line names the data folder in native form.
        QCOMPARE(r.out, QStringLiteral(
                            "Kapcsolódás a Rendszeradatbázishoz\nRendszeradatbázis létrehozása\n"
                            "Kapcsolódás a Rendszeradatbázishoz\nRendszeradatbázis tábláinak ellenőrzése\n"
                            "Rendszergazda felhasználó rögzítése\nA rendszeradatbázis rendben: %1\n")
                            .arg(QDir::toNativeSeparators(dir.path())));
        r = run({"--data", dir.path(), "company", "list"});
        QCOMPARE(r.exitCode, 0);
        // A system database without a company lists nothing and still exits with 0.
        QCOMPARE(r.out, QString());
    }

    void badUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        // An "x" argument stands for a data folder and is rewritten into the test's own temporary
        // directory before the run.
        QTest::addRow("unknown option") << QStringList{"--data", "x", "init", "--force"};
        QTest::addRow("company without name") << QStringList{"--data", "x", "init", "--company"};
        QTest::addRow("data without folder") << QStringList{"init", "--data"};
        QTest::addRow("data and server") << QStringList{"--data", "x", "--server", "h", "init"};
        QTest::addRow("user without server") << QStringList{"--sql-user", "u", "init"};
        QTest::addRow("company without list") << QStringList{"--data", "x", "company"};
        // A port that is not a number.
        QTest::addRow("bad port") << QStringList{"--server", "h:port", "company", "list"};
    }
    void badUsage()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        for (QString& a : args) {
            if (a == QLatin1String("x")) {
                // The placeholder becomes a path that does not exist yet, so the check below can
                // tell whether the tool created it.
                a = dir.filePath(QStringLiteral("x"));
            }
        }
        const test::CliResult r = run(args);
        // Every row must fail as usage with code 2. Only the bad-port row may instead fail with 1,
        // as a failed action.
        QVERIFY2(r.exitCode == 2 || (args.contains("h:port") && r.exitCode == 1), qPrintable(r.err));
        QVERIFY(!r.err.isEmpty());
        // A refused command line must not create the data folder it names.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x"))));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::addRow("system file that is no database")
            << "junk-system" << QStringList{"init"}
            << "Az adatbázis fájlja sérült, vagy nem a program adatbázisa:";
        QTest::addRow("listing a folder without data")
            << "" << QStringList{"company", "list"} << "A rendszeradatbázis nem található";
        // A regular file stands where a parent folder of the data folder would have to be made.
        QTest::addRow("folder that cannot be made")
            << "blocked" << QStringList{"init"} << "Nem sikerült a Rendszeradatbázis létrehozása!";
        // Something already holds the company's database name: it is neither taken nor replaced.
        QTest::addRow("company database in the way")
            << "company-dir" << QStringList{"init", "--company", "Kovács és Társa Kft."}
            << "korábbi telepítésből fennmaradt pénztárkönyvet talált";
        // The company is made first, and then its stored build is raised above the program's own.
        QTest::addRow("company database from a newer build")
            << "newer-company" << QStringList{"init", "--company", "Kovács és Társa Kft."}
            << "Az adatbázis verziója frissebb, mint a program verziója";
        // A name of spaces only counts as empty.
        QTest::addRow("empty company name")
            << "" << QStringList{"init", "--company", "  "} << "A cég neve nem lehet üres";
    }
    void refusals()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString data = dir.filePath(QStringLiteral("adat"));
        // The data folder exists beforehand for every row. The blocked row points data elsewhere.
        QDir().mkpath(data);
        if (setup == QLatin1String("junk-system")) {
            QFile f(data + QStringLiteral("/kv_kasszel_rendszer.sqlite"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 4096 bytes that carry no SQLite header, so the file is not a database at all.
            f.write(QByteArray(4096, 'x'));
        } else if (setup == QLatin1String("blocked")) {
            QFile f(dir.filePath(QStringLiteral("fajl")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // mkpath cannot succeed under a plain file, so the tool cannot create the system
            // database.
            data = dir.filePath(QStringLiteral("fajl/adat"));
        } else if (setup == QLatin1String("company-dir")) {
            // A directory holds the company database's file name, so that name is taken by
            // something that is not a book.
            QVERIFY(QDir().mkpath(data + QStringLiteral("/kv_kasszel_KovcssTrsaKft.sqlite")));
        } else if (setup == QLatin1String("newer-company")) {
            QCOMPARE(run({"--data", data, "init", "--company", "Kovács és Társa Kft."}).exitCode, 0);
            auto db = Database::openSqlite(data + QStringLiteral("/kv_kasszel_KovcssTrsaKft.sqlite"), false);
            // Raising the build and emptying JOGCIM make any upgrade or reseeding of the newer
            // book visible in the checks after the run.
            db->exec(QStringLiteral("update BEALLITASOK set ERTEK = '99999' where CIM = 'Build'"));
            db->exec(QStringLiteral("delete from JOGCIM"));
        }
        // Directories are listed too, so a folder created or removed by the tool is also caught.
        const QStringList filesBefore = QDir(data).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        const test::CliResult r = run(QStringList{"--data", data} + args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));

        // The system database is created before the refusal, but no company row may point at the
        // missing book.
        if (setup == QLatin1String("company-dir")) {
            // The system database is made, but no company row points at a database that is not there.
            auto sys = Database::openSqlite(data + QStringLiteral("/kv_kasszel_rendszer.sqlite"), false);
            QCOMPARE(CountRows(*sys, QStringLiteral("*"), QStringLiteral("CEGEK")), 0);
        } else if (setup == QLatin1String("newer-company")) {
            // The newer book must keep its raised build and its empty JOGCIM table.
            auto db = Database::openSqlite(data + QStringLiteral("/kv_kasszel_KovcssTrsaKft.sqlite"), false);
            QCOMPARE(StoredBuildNumber(*db, 0, QStringLiteral("BEALLITASOK")), 99999);
            QCOMPARE(CountRows(*db, QStringLiteral("*"), QStringLiteral("JOGCIM")), 0);
        } else if (setup != QLatin1String("")) {
            // For the junk and blocked rows the folder looks the same as before. For blocked the
            // path does not exist, so both listings are empty.
            QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), filesBefore);
        }
        // Rows with no setup start from an empty folder, and a refusal must leave it empty.
        if (setup.isEmpty()) {
            QVERIFY(QDir(data).isEmpty());
        }
    }

    void serverThatRefuses_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        // Nothing listens on port 1 on the loopback address, so the connection fails at once.
        QTest::addRow("nothing listening") << "127.0.0.1:1"
                                           << "whatever";
        // An empty server means the configured PostgreSQL test server, reached with a wrong
        // password.
        QTest::addRow("wrong password") << ""
                                        << "surely-not-the-password";
    }
    void serverThatRefuses()
    {
        QFETCH(QString, server);
        QFETCH(QString, password);
        QString user = QStringLiteral("kasszel");
        if (server.isEmpty()) {
            // The wrong-password row needs a real server and is skipped when none is configured.
            if (!test::pgTestServer().isSet()) {
                QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
            }
            server = QStringLiteral("%1:%2").arg(test::pgTestServer().host).arg(test::pgTestServer().port);
            user = test::pgTestServer().user;
        }
        QProcessEnvironment env;
        // The password goes in through the environment rather than the command line.
        env.insert(QStringLiteral("KASSZEL_SQL_PASSWORD"), password);
        const test::CliResult r = run({"--server", server, "--sql-user", user, "init"}, env);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (")),
                 qPrintable(r.err));
        // The password may appear in neither output stream, even when the connection fails.
        QVERIFY(!r.err.contains(password));
        QVERIFY(!r.out.contains(password));
    }

    // The TLS options reach the connection: a mode libpq does not know is refused before any
    // server is asked, and they make no sense beside the embedded database.
    void tlsOptions()
    {
        QTemporaryDir dir;
        // An unknown mode is refused with code 1. The address has nothing listening, so a
        // connection attempt would fail with a different message.
        test::CliResult r = run({"--server", "127.0.0.1:1", "--sslmode", "strict", "init"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Ismeretlen titkosítási mód (SSLMODE): strict")),
                 qPrintable(r.err));
        // A root certificate file that does not exist is reported by its option name.
        r = run({"--server", "127.0.0.1:1", "--sslmode", "verify-full", "--sslrootcert",
                 dir.filePath("nincs.crt"), "init"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("(SSLROOTCERT) nem található")), qPrintable(r.err));
        // TLS options beside the embedded database are a usage error, and nothing is created.
        r = run({"--data", dir.path(), "--sslmode", "require", "init"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("kv_kasszel_rendszer.sqlite"))));
    }

    // A book left in the data folder (a company dropped from the list with its file kept, or a
    // book copied in by hand): a company of the same name neither adopts it nor passes it by
    // without being told, and never touches it. (With the system database itself lost, every
    // command refuses and advises a restore: tst_cmd_restorecrash.)
    void leftoverBookNeedsAnExplicitChoice()
    {
        QTemporaryDir dir;
        const QString lostData = dir.filePath(QStringLiteral("regi"));
        // The old book is made under its own system database, which is then left behind.
        QCOMPARE(run({"--data", lostData, "init", "--company", "Régi Kft."}).exitCode, 0);
        const QString book = QDir(lostData).filePath(QStringLiteral("kv_kasszel_RgiKft.sqlite"));
        // Renaming the register marks the old book, so the later runs can tell whether it is the
        // one in use.
        Database::openSqlite(book, false)
            ->exec(QStringLiteral("update PENZTARAK set MEGNEVEZES = 'Régi kassza'"));
        const QStringList bookRows = snapshot(book);

        // A fresh system database beside a copy of the old book, for each way of going on.
        auto fresh = [&](const QString& name) {
            const QString data = dir.filePath(name);
            // QCOMPARE and QVERIFY return from the function they are in when they fail. Wrapping
            // them in void lambdas lets them be used inside a lambda that returns a QString.
            [&] { QCOMPARE(run({"--data", data, "init"}).exitCode, 0); }();
            [&] {
                QVERIFY(QFile::copy(book, QDir(data).filePath(QStringLiteral("kv_kasszel_RgiKft.sqlite"))));
            }();
            return data;
        };
        // Each way of going on gets its own data folder, with a new system database and a copy of
        // the old book.
        const QString refused = fresh(QStringLiteral("nincs-valasztas"));
        test::CliResult r = run({"--data", refused, "init", "--company", "Régi Kft."});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("korábbi telepítésből fennmaradt pénztárkönyvet")),
                 qPrintable(r.err));
        // The refusal names the leftover file in native form and offers both choices.
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(QDir(refused).filePath("kv_kasszel_RgiKft.sqlite"))),
                 qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("--use-existing-book")) &&
                r.err.contains(QStringLiteral("--new-book")));
        // No second book is made beside the leftover, and the leftover itself is unchanged row for
        // row.
        QCOMPARE(QDir(refused).entryList({"kv_kasszel_Rgi*"}), QStringList{"kv_kasszel_RgiKft.sqlite"});
        QCOMPARE(snapshot(QDir(refused).filePath("kv_kasszel_RgiKft.sqlite")), bookRows);
        // No company row is added when the tool refuses.
        QCOMPARE(run({"--data", refused, "company", "list"}).out, QString());

        // The two choices exclude each other, and giving both is a usage error.
        r = run({"--data", refused, "init", "--company", "Régi Kft.", "--use-existing-book", "--new-book"});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(run({"--data", refused, "init", "--new-book"}).exitCode, 2); // no company to make

        const QString adopted = fresh(QStringLiteral("regi-konyv"));
        // Adopting the book prints its own confirmation message.
        r = run({"--data", adopted, "init", "--company", "Régi Kft.", "--use-existing-book"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(
            QStringLiteral("Cég létrehozva a korábbi pénztárkönyvvel: Régi Kft. (kv_kasszel_RgiKft)")));
        r = run({"--data", adopted, "register", "list"});
        QCOMPARE(r.exitCode, 0);
        // The renamed register shows that the adopted book is the one in use.
        QVERIFY2(r.out.contains(QStringLiteral("Régi kassza")), qPrintable(r.out));

        const QString beside = fresh(QStringLiteral("uj-konyv"));
        r = run({"--data", beside, "init", "--company", "Régi Kft.", "--new-book"});
        QCOMPARE(r.exitCode, 0);
        // A new book beside the leftover gets the derived name with 2 appended, and the old file
        // stays untouched.
        QVERIFY(r.out.contains(QStringLiteral("Cég létrehozva: Régi Kft. (kv_kasszel_RgiKft2)")));
        QCOMPARE(snapshot(QDir(beside).filePath("kv_kasszel_RgiKft.sqlite")), bookRows);
        r = run({"--data", beside, "register", "list"});
        QVERIFY2(r.out.contains(QStringLiteral("Főpénztár")) &&
                     !r.out.contains(QStringLiteral("Régi kassza")),
                 qPrintable(r.out));

        // "company add" asks for the same choice.
        QVERIFY(QFile::copy(book, QDir(beside).filePath(QStringLiteral("kv_kasszel_RgiBt.sqlite"))));
        // company add refuses a leftover book in the same way when no choice is given.
        r = run({"--data", beside, "company", "add", "Régi Bt."});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("--use-existing-book")), qPrintable(r.err));
        // Copying tables into an adopted book is refused, and the leftover keeps its rows.
        r = run({"--data", beside, "company", "add", "Régi Bt.", "--copy-from", "Régi Kft.", "--tables",
                 "UGYFEL", "--use-existing-book"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("nem vehetők át adatok")), qPrintable(r.err));
        QCOMPARE(snapshot(QDir(beside).filePath("kv_kasszel_RgiBt.sqlite")), bookRows);
        r = run({"--data", beside, "company", "add", "Régi Bt.", "--use-existing-book"});
        QCOMPARE(r.exitCode, 0);
        // The added company's row is the last line of the company list.
        QVERIFY2(r.out.endsWith(QStringLiteral("\tRégi Bt.\tkv_kasszel_RgiBt\n")), qPrintable(r.out));
    }
};

// Runs the test object with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCmdInit)
#include "tst_cmd_init.moc"
