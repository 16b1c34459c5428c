/*
 * Writes a company's or the system's database with WriteBackup, checks it with CheckBackupFile and
 * restores it with RestoreDatabase, comparing the restored tables with a DumpTables snapshot taken
 * before. Most tests then damage or hand-edit the written file, usually resealing it with
 * ResealBackupInfo so that only the check under test can catch the change, and expect a refusal
 * whose message names the fault. A refused restore must leave the old book's tables unchanged and
 * no work database beside it. The helpers in the anonymous namespace build the information, check
 * a file, run SQL on a backup file, fill the company and back it up.
 */
#include "backup/backupfile.h"
#include "backup/databaserestore.h"
#include "backup/sqlitefile.h"
#include "backupfixture.h"
#include "cashbook/periodseal.h"
#include "cashbook/voucherhistory.h"
#include "common/money.h"
#include "common/version.h"
#include "companies/companydatabases.h"
#include "db/inspection.h"
#include "db/servermaintenance.h"
#include "scratchdatabase.h"
#include "testsupport.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <sqlite3.h>

using namespace kasszel;
using namespace kasszel::test;

namespace {
// The program's own backup information with the given company name; the tests pass the fixture
// company's name, since an information file whose name was changed is refused (the renamed case).
BackupInfo companyInfo(const QString& name)
{
    BackupInfo info = BackupInfo::forThisProgram();
    info.companyName = name;
    return info;
}

// For files the check must accept, including those whose restore is then expected to fail; a
// refusal here stops the whole run with qFatal instead of failing one case.
CheckedBackup checked(const QString& file)
{
    QString refusal;
    std::optional<CheckedBackup> backup = CheckBackupFile(file, &refusal);
    if (!backup) {
        qFatal("backup refused: %s", qPrintable(refusal));
    }
    return *backup;
}

// Runs SQL straight on a backup file; after such an edit the file no longer matches its
// information, as the edited case shows, unless ResealBackupInfo follows. Create mode also lets
// the foreign case build a new file after the old one was removed.
void runSql(const QString& file, const QString& sql)
{
    SqliteFile f(file, SqliteFile::Mode::Create);
    f.exec(sql);
}

// Whether the restore's work database for databaseName still exists: a file for the embedded
// engine, a database on the server otherwise.
bool workLeftBehind(const DataSource& source, const QString& databaseName)
{
    const QString work = RestoreWorkName(source, databaseName);
    return source.isEmbedded() ? QFile::exists(work) : DatabaseExists(source, work);
}

// A restore of `file` that must be refused with a message holding every one of `said`: the
// company's book stays as `before` and no work is left beside it.
void expectRefusedRestore(BackupFixture& fx, int company, const QString& file,
                          const QMap<QString, QStringList>& before, const QStringList& said)
{
    // The restore must throw DbError, and its message must contain every part of said; returning
    // normally fails the case.
    try {
        RestoreDatabase(fx.ctx().dataSource, fx.databaseOf(company), checked(file));
        QFAIL("the restore was not refused");
    } catch (const DbError& e) {
        for (const QString& part : said) {
            QVERIFY2(e.message().contains(part), qPrintable(e.message()));
        }
    }
    // After the refusal the company's tables equal before and the work database is gone.
    QCOMPARE(DumpTables(*fx.open(company)), before);
    QVERIFY(!workLeftBehind(fx.ctx().dataSource, fx.databaseOf(company)));
}

// The lowest id in penztarak; the tests use it as the register for VerifySeals and for the rows
// they insert.
int registerOf(Database& db)
{
    return db.scalar(QStringLiteral("select min(id) from penztarak")).toInt();
}

// The company filled with the sample and whatever `more` adds; its tables as they are then.
QMap<QString, QStringList> fillCompany(BackupFixture& fx, int company,
                                       const std::function<void(Database&)>& more = {})
{
    // The handle is dropped on return, after the dump, so later fx.open calls get their own.
    auto db = fx.open(company);
    BackupFixture::fillSample(*db);
    // more runs on the same open database after the sample, so its rows are in the returned dump.
    if (more) {
        more(*db);
    }
    return DumpTables(*db);
}

// Always the file ceg.grm in the fixture's folder, with the fixture company's name in its
// information.
QString backUpCompany(BackupFixture& fx, int company)
{
    const QString file = fx.file(QStringLiteral("ceg.grm"));
    WriteBackup(fx.ctx().dataSource, fx.databaseOf(company), companyInfo(QStringLiteral("Példa Kft.")), file);
    return file;
}
} // namespace

// Each _data slot that calls addEngineRows makes its test run once per engine row it adds.
class TestBackupRestore : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void roundTripRestoresEveryRow_data() { addEngineRows(); }
    void roundTripRestoresEveryRow()
    {
        KASSZEL_FETCH_ENGINE(eng);
        BackupFixture fx(eng);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        const QMap<QString, QStringList> before = fillCompany(fx, company);
        const QString file = backUpCompany(fx, company);
        // A finished backup leaves no temporary file beside it.
        QVERIFY(!QFile::exists(BackupTempPath(file)));

        {
            // The scope closes this handle before the restore; deleting rows past sorszam 8 and
            // renaming every ugyfel row gives the restore something to undo.
            auto db = fx.open(company);
            db->exec(QStringLiteral("delete from penzmozgasok where sorszam > 8"));
            db->exec(QStringLiteral("update ugyfel set megnevezes = 'más'"));
        }
        // The backup is restored over the company's own, changed database.
        RestoreDatabase(fx.ctx().dataSource, fx.databaseOf(company), checked(file));

        auto db = fx.open(company);
        // Every table as it was backed up, and the register's seals still verify.
        QCOMPARE(DumpTables(*db), before);
        QVERIFY2(VerifySeals(*db, registerOf(*db)).ok(),
                 qPrintable(VerifySeals(*db, registerOf(*db)).message()));
        // New rows continue after the restored IDs.
        const qint64 maxId = db->scalar(QStringLiteral("select max(id) from penzmozgasok")).toLongLong();
        // The database picks the new ID; a value above the largest restored one shows the ID
        // sequence was moved past the restored rows.
        const qint64 next = db->insertReturningId(
            QStringLiteral(
                "insert into penzmozgasok (tipus, sorszam, datum, ugyfelnev, bizonylatszam1, jogcim1, "
                "penztarid) values ('B', 99, ?, 'x', 'x', 'x', ?)"),
            {QDate(2026, 4, 1), registerOf(*db)});
        QVERIFY(next > maxId);
        // A successful restore also removes its work database.
        QVERIFY(!workLeftBehind(fx.ctx().dataSource, fx.databaseOf(company)));
    }

    // The restored book has every key and index of the one backed up, on either engine (the
    // server's keys are dropped while the rows go in); a backup whose rows break a key (an ID
    // given twice, row counts unchanged) is refused and the old data stay.
    void keysAndIndexesAreMadeAgain_data() { addEngineRows(); }
    void keysAndIndexesAreMadeAgain()
    {
        KASSZEL_FETCH_ENGINE(eng);
        BackupFixture fx(eng);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        const QMap<QString, QStringList> before = fillCompany(fx, company);
        auto keys = [&fx, company] {
            auto db = fx.open(company);
            // Indexes by name and SQL on SQLite; on PostgreSQL indexes and constraints of the
            // current schema, sorted on both columns, so the lists compare in order.
            return QueryRows(
                *db, db->isSqlite() ? QStringLiteral("select name, sql from sqlite_master where type = "
                                                     "'index' order by name")
                                    : QStringLiteral("select indexname, indexdef from pg_indexes where "
                                                     "schemaname = current_schema() union all select "
                                                     "conname, pg_get_constraintdef(oid) from pg_constraint "
                                                     "where connamespace = current_schema()::regnamespace "
                                                     "order by 1, 2"));
        };
        const QStringList keysBefore = keys();
        // More than five entries, so the comparisons cannot pass by two empty lists matching.
        QVERIFY(keysBefore.size() > 5);
        const QString file = backUpCompany(fx, company);
        RestoreDatabase(fx.ctx().dataSource, fx.databaseOf(company), checked(file));
        QCOMPARE(keys(), keysBefore);
        QCOMPARE(DumpTables(*fx.open(company)), before);

        // Gives the row with ID 3 the ID 2 in the backup, so two rows share an ID while the counts
        // stay; after resealing, the file check passes and only the restore's keys can catch it.
        runSql(file, QStringLiteral("update PENZMOZGASOK set ID = 2 where ID = 3"));
        ResealBackupInfo(file);
        // The live book is changed first, so a restore that went through would show in the
        // comparison.
        fx.open(company)->exec(QStringLiteral("delete from penzmozgasok where sorszam > 8"));
        QMap<QString, QStringList> changed = DumpTables(*fx.open(company));
        expectRefusedRestore(fx, company, file, changed,
                             {QStringLiteral("azonosító több sorban"), QStringLiteral("nem tölthető be")});
        // The refused restore left the keys and indexes as they were.
        QCOMPARE(keys(), keysBefore);
    }

    // A restore leaves one row in each register's history, naming who restored which backup;
    // the history the backup carried comes back before it, and the seals still hold.
    void restoreIsRecordedInTheHistory_data() { addEngineRows(); }
    void restoreIsRecordedInTheHistory()
    {
        KASSZEL_FETCH_ENGINE(eng);
        BackupFixture fx(eng);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        fillCompany(fx, company);
        // For each id in penztarak, the entries ReadHistory returns for that register, keyed by
        // the register's ID.
        const auto historyOf = [](Database& db) {
            QList<int> registers;
            QSqlQuery q = db.exec(QStringLiteral("select id from penztarak"));
            while (q.next()) {
                registers << q.value(0).toInt();
            }
            QMap<int, QList<HistoryEntry>> all;
            for (const int id : registers) {
                HistoryCriteria c;
                c.registerId = id;
                all.insert(id, ReadHistory(db, c));
            }
            return all;
        };
        QMap<int, QList<HistoryEntry>> before;
        {
            auto db = fx.open(company);
            before = historyOf(*db);
        }
        // The sample has two registers, so the restore must add one entry to each of both.
        QCOMPARE(before.size(), 2);
        const QString file = backUpCompany(fx, company);
        CheckedBackup backup = checked(file);
        // restoredBy is set on the checked backup before restoring and must appear as the user of
        // each new entry.
        backup.restoredBy = QStringLiteral("zoli");
        RestoreDatabase(fx.ctx().dataSource, fx.databaseOf(company), backup);

        auto db = fx.open(company);
        const QMap<int, QList<HistoryEntry>> after = historyOf(*db);
        QCOMPARE(after.keys(), before.keys());
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const QList<HistoryEntry>& h = it.value();
            // One entry more than before for each register, the last being the restore itself.
            QCOMPARE(h.size(), before.value(it.key()).size() + 1);
            QCOMPARE(h.last().action, HistoryAction::Restored);
            QCOMPARE(h.last().user, QStringLiteral("zoli"));
            // That entry's voucher number is the text followed by the backup's date, cut to 40
            // characters.
            QCOMPARE(h.last().voucherNumber, QStringLiteral("mentés: %1").arg(backup.info.date).left(40));
        }
        QVERIFY2(VerifySeals(*db, registerOf(*db)).ok(),
                 qPrintable(VerifySeals(*db, registerOf(*db)).message()));
    }

    // A book large enough that its rows travel in many runs, some cut short by long texts full
    // of escapes, and a count that is no multiple of any run: every value comes back in order.
    void manyRowsRoundTrip_data() { addEngineRows(); }
    void manyRowsRoundTrip()
    {
        KASSZEL_FETCH_ENGINE(eng);
        BackupFixture fx(eng);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        const QMap<QString, QStringList> before = fillCompany(fx, company, [](Database& db) {
            const int reg = registerOf(db);
            Transaction tx(db);
            // 4999 rows, sorszam 100 upwards; two in three (i % 3 nonzero) get twenty repeats of
            // an accented letter, a backslash, an n and a carriage return, the rest a short word,
            // so i = 0 gets "0\t" and the word and i = 1 the long text.
            for (int i = 0; i < 4999; ++i) {
                const QString text = QStringLiteral("%1\t%2").arg(i).arg(
                    i % 3 ? QStringLiteral("ő\\n\r").repeated(20) : QStringLiteral("rövid"));
                // For every seventh row (i % 7 zero) szoveg2 is an empty string; amounts are i *
                // 10000 + 1, dates cycle over 200 days and the rate grows by 0.001 per row.
                db.exec(QStringLiteral("insert into penzmozgasok (tipus, sorszam, bevetel, datum, ugyfelnev, "
                                       "bizonylatszam1, jogcim1, szoveg1, szoveg2, szoveg3, osszeg1, "
                                       "penztarid, arfolyam) values ('B', ?, ?, ?, ?, 'X', 'Egyéb', ?, ?, ?, "
                                       "?, ?, ?)"),
                        {100 + i, qint64(i) * 10000 + 1, QDate(2026, 4, 1).addDays(i % 200), text, text,
                         i % 7 ? QVariant(text) : QVariant(QString()), text, qint64(i) * 10000 + 1, reg,
                         1.0 + i / 1000.0});
            }
            tx.commit();
        });
        const QString file = backUpCompany(fx, company);
        // Only the rows added here, sorszam 100 and up, are deleted, so the restore must bring
        // back exactly those.
        fx.open(company)->exec(QStringLiteral("delete from penzmozgasok where sorszam >= 100"));
        RestoreDatabase(fx.ctx().dataSource, fx.databaseOf(company), checked(file));
        QCOMPARE(DumpTables(*fx.open(company)), before);
    }

    // A large book restored into the embedded engine whether its rows come in the order of its
    // indexes or not: the same rows, every index made again, and each index holding the rows.
    void largeBookIndexes_data()
    {
        QTest::addColumn<QString>("dayOfRow");
        // Forty consecutive rows share each day, so dates grow with the row number.
        QTest::newRow("rows in date order") << QStringLiteral("i / 40");
        // Consecutive rows land far apart: i = 1 gives 7919 % 3650 = 619 days, i = 2 gives 15838 %
        // 3650 = 1238.
        QTest::newRow("dates scrambled") << QStringLiteral("(i * 7919) % 3650");
    }
    void largeBookIndexes()
    {
        QFETCH(QString, dayOfRow);
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        const QMap<QString, QStringList> before = fillCompany(fx, company, [&dayOfRow](Database& db) {
            // 120000 rows from a recursive CTE in one statement; %1 becomes the row's day offset
            // from 2016-01-01, and sorszam repeats every 5000 rows.
            db.exec(QStringLiteral(
                        "insert into penzmozgasok (tipus, sorszam, bevetel, datum, ugyfelnev, "
                        "bizonylatszam1, jogcim1, osszeg1, penztarid) "
                        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 120000) "
                        "select 'B', i % 5000, 10000, date('2016-01-01', '+' || (%1) || ' days'), "
                        "'Tömeges', 'T-' || i, 'Egyéb', 10000, (select min(id) from penztarak) from n")
                        .arg(dayOfRow));
        });
        auto indexes = [&fx, company] {
            return QueryRows(*fx.open(company), QStringLiteral("select name, sql from sqlite_master "
                                                               "where type = 'index' order by name"));
        };
        const auto indexesBefore = indexes();
        const QString file = backUpCompany(fx, company);
        // Every penzmozgasok row is deleted, so each one must come from the backup.
        fx.open(company)->exec(QStringLiteral("delete from penzmozgasok"));
        RestoreDatabase(fx.ctx().dataSource, fx.databaseOf(company), checked(file));

        QCOMPARE(DumpTables(*fx.open(company)), before);
        QCOMPARE(indexes(), indexesBefore);
        // integrity_check also compares each index with its table's rows, which the comparison of
        // index names and SQL cannot do.
        QCOMPARE(fx.open(company)->scalar(QStringLiteral("pragma integrity_check")).toString(),
                 QStringLiteral("ok"));
    }

    // SQLite -> PostgreSQL -> SQLite: the same rows, and the seal still verifies.
    void acrossEngines()
    {
        // The test needs both engines at once, so without a PostgreSQL server it is skipped.
        if (!engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        BackupFixture lite(DbEngine::Sqlite);
        BackupFixture server(DbEngine::Postgres);
        const int company = lite.addCompany(QStringLiteral("Példa Kft."));
        QMap<QString, QStringList> before;
        {
            auto db = lite.open(company);
            BackupFixture::fillSample(*db);
            before = DumpTables(*db);
        }
        const QString first = lite.file(QStringLiteral("egy.grm"));
        WriteBackup(lite.ctx().dataSource, lite.databaseOf(company),
                    companyInfo(QStringLiteral("Példa Kft.")), first);

        // A new name on the server, so the backup is restored into a database no company of that
        // fixture uses.
        const QString onServer = server.uniqueName(QStringLiteral("mv"));
        RestoreDatabase(server.ctx().dataSource, onServer, checked(first));
        {
            // Opened directly with the server login and the new name.
            auto db = Database::openPostgres(server.ctx().dataSource.login, onServer);
            QCOMPARE(DumpTables(*db), before);
            QVERIFY(VerifySeals(*db, registerOf(*db)).ok());
        }
        const QString second = server.file(QStringLiteral("ketto.grm"));
        WriteBackup(server.ctx().dataSource, onServer, companyInfo(QStringLiteral("Példa Kft.")), second);

        const QString back = lite.uniqueName(QStringLiteral("vissza"));
        RestoreDatabase(lite.ctx().dataSource, back, checked(second));
        // The SQLite copy is opened by its name through DataSourceCompanyDatabases.
        auto db = DataSourceCompanyDatabases(lite.ctx()).open(back);
        QCOMPARE(DumpTables(*db), before);
        QVERIFY(VerifySeals(*db, registerOf(*db)).ok());
    }

    // The file opens in any SQLite tool: no collation or function of the program in its schema.
    void backupIsPlainSqlite()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        BackupFixture::fillSample(*fx.open(company));
        const QString file = fx.file(QStringLiteral("ceg.grm"));
        WriteBackup(fx.ctx().dataSource, fx.databaseOf(company), companyInfo(QStringLiteral("Példa Kft.")),
                    file);

        // Both files name the company and hold its data: only their owner reads them.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Group and other permission bits must all be clear on both the backup and its information
        // file.
        for (const QString& written : {file, InfoFilePath(file)}) {
            QCOMPARE(QFile::permissions(written) & others, QFileDevice::Permissions());
        }

        SqliteFile plain(file, SqliteFile::Mode::ReadOnly);
        // No schema SQL in the file may mention hu_ci.
        QCOMPARE(plain.number(QStringLiteral("select count(*) from sqlite_master where sql like '%hu_ci%'")),
                 0);
        QCOMPARE(plain.text(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
        // Read with SQLite alone, using the table and column names as stored in the file.
        QCOMPARE(
            plain.text(QStringLiteral("select UGYFELNEV from PENZMOZGASOK order by UGYFELNEV, ID limit 1")),
            QStringLiteral("Kovács Béla"));
        // The sum over rows whose RONTOTT is null must equal the same sum in the live book.
        QCOMPARE(plain.number(QStringLiteral("select sum(BEVETEL) from PENZMOZGASOK where RONTOTT is null")),
                 fx.open(company)
                     ->scalar(QStringLiteral("select sum(bevetel) from penzmozgasok where rontott is null"))
                     .toLongLong());
    }

    void badBackupsAreRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("no information file") << "noinfo"
                                             << "GRI kiterjesztésű információs fájl hiányzik";
        QTest::newRow("empty information file") << "emptyinfo"
                                                << "GRI kiterjesztésű információs fájl hiányzik";
        QTest::newRow("foreign program") << "foreigntype"
                                         << "nem kompatilibis ezzel a programmal";
        QTest::newRow("empty backup") << "empty"
                                      << "hiányzik vagy üres";
        QTest::newRow("truncated backup") << "truncated"
                                          << "sérült, hiányos vagy utólag módosították";
        QTest::newRow("value edited by hand") << "edited"
                                              << "sérült, hiányos vagy utólag módosították";
        QTest::newRow("any other SQLite file") << "foreign"
                                               << "nem kompatilibis ezzel a programmal";
        QTest::newRow("newer build") << "newer"
                                     << "a program egy frissebb verziójával készült";
        QTest::newRow("information file of another backup") << "otherinfo"
                                                            << "nem tartozik össze";
        QTest::newRow("company name edited in the information file") << "renamed"
                                                                     << "nem tartozik össze";
        QTest::newRow("version raised in the information file") << "version"
                                                                << "frissebb verziójával";
    }
    void badBackupsAreRefused()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        BackupFixture::fillSample(*fx.open(company));
        const QString file = fx.file(QStringLiteral("ceg.grm"));
        const QString info = InfoFilePath(file);
        BackupInfo written = companyInfo(QStringLiteral("Példa Kft."));
        // Set before the file is written, so the newer case needs no resealing.
        if (damage == QLatin1String("newer")) {
            written.programVersion = QStringLiteral("9.0.0.99999");
        }
        WriteBackup(fx.ctx().dataSource, fx.databaseOf(company), written, file);

        // Reads the information file, changes one field (type, name, or version for any other key)
        // and writes it back.
        auto edit = [&info](const QString& key, const QString& value) {
            BackupInfo i;
            ReadBackupInfo(info, &i);
            if (key == QLatin1String("type")) {
                i.programType = value;
            } else if (key == QLatin1String("name")) {
                i.companyName = value;
            } else {
                i.programVersion = value;
            }
            WriteBackupInfo(info, i);
        };
        if (damage == QLatin1String("noinfo")) {
            QFile::remove(info);
        } else if (damage == QLatin1String("emptyinfo")) {
            // Opening with Truncate leaves the information file empty.
            QFile f(info);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else if (damage == QLatin1String("foreigntype")) {
            edit(QStringLiteral("type"), QStringLiteral("K1"));
        } else if (damage == QLatin1String("empty")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else if (damage == QLatin1String("truncated")) {
            QFile f(file);
            // The data file is cut to half its size.
            QVERIFY(f.resize(f.size() / 2));
        } else if (damage == QLatin1String("edited")) {
            // Changed without resealing, so the file no longer fits its information.
            runSql(file, QStringLiteral("update PENZMOZGASOK set BEVETEL = BEVETEL + 1 where ID = 2"));
        } else if (damage == QLatin1String("foreign")) {
            // A new SQLite file holding only a one-column table of the same name, resealed so its
            // content alone must give it away.
            QFile::remove(file);
            runSql(file, QStringLiteral(
                             "create table PENZMOZGASOK (ID integer); insert into PENZMOZGASOK values (1)"));
            ResealBackupInfo(file);
        } else if (damage == QLatin1String("otherinfo")) {
            // A second backup of the same company, whose information file replaces this one's.
            const QString other = fx.file(QStringLiteral("masik.grm"));
            WriteBackup(fx.ctx().dataSource, fx.databaseOf(company),
                        companyInfo(QStringLiteral("Példa Kft.")), other);
            QFile::remove(info);
            QVERIFY(QFile::copy(InfoFilePath(other), info));
            ResealBackupInfo(file); // even with the right checksum the two do not belong together
        } else if (damage == QLatin1String("renamed")) {
            edit(QStringLiteral("name"), QStringLiteral("Másik Bt."));
        } else if (damage == QLatin1String("version")) {
            edit(QStringLiteral("version"), QStringLiteral("1.0.0.99999"));
        }

        // Each damage must make CheckBackupFile return no backup and give a refusal holding the
        // row's text.
        QString refusal;
        QVERIFY(!CheckBackupFile(file, &refusal));
        QVERIFY2(refusal.contains(message), qPrintable(refusal));
    }

    // A backup of an older build: a column missing and the old build number; the restore
    // brings it to the program's schema and runs the data upgrades.
    void olderBackupIsUpgraded()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        BackupFixture::fillSample(*fx.open(company));
        const QString file = fx.file(QStringLiteral("regi.grm"));
        WriteBackup(fx.ctx().dataSource, fx.databaseOf(company), companyInfo(QStringLiteral("Példa Kft.")),
                    file);
        // Makes the file look like an older build's: a column dropped, the stored build set to 10,
        // a MAXNAPIZARO value the restore must clear, and the version in MENTESINFO lowered.
        runSql(file,
               QStringLiteral("alter table PENZMOZGASOK drop column FELHASZNALONEV; "
                              "update BEALLITASOK set ERTEK = '10' where CIM = 'Build'; "
                              "update PENZTARAK set MAXNAPIZARO = 5000000000; "
                              "update MENTESINFO set ERTEK = '1.0.0.10' where KULCS = 'Program verzió'"));
        // The information file's version is lowered to match while resealing.
        ResealBackupInfo(file, [](BackupInfo& i) { i.programVersion = QStringLiteral("1.0.0.10"); });

        RestoreDatabase(fx.ctx().dataSource, fx.databaseOf(company), checked(file));
        auto db = fx.open(company);
        // The restore put the column back, stored the program's build number, set MAXNAPIZARO to 0
        // and kept all 12 sample rows.
        QVERIFY(ColumnExists(*db, QStringLiteral("PENZMOZGASOK"), QStringLiteral("FELHASZNALONEV")));
        QCOMPARE(StoredBuildNumber(*db, 0, QStringLiteral("BEALLITASOK")), ProgramBuildNumber());
        QCOMPARE(db->scalar(QStringLiteral("select max(maxnapizaro) from penztarak")).toLongLong(), 0);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from penzmozgasok")).toInt(), 12);
    }

    // A restore that fails on the way, or whose result is not accepted, leaves the old data.
    void failedRestoreKeepsTheOldDatabase_data() { addEngineRows(); }
    void failedRestoreKeepsTheOldDatabase()
    {
        KASSZEL_FETCH_ENGINE(eng);
        BackupFixture fx(eng);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        // The backup is taken of the still empty company and the sample goes in afterwards, so a
        // restore that went through would show as missing rows.
        const QString file = fx.file(QStringLiteral("ures.grm"));
        WriteBackup(fx.ctx().dataSource, fx.databaseOf(company), companyInfo(QStringLiteral("Példa Kft.")),
                    file);
        QMap<QString, QStringList> before;
        {
            auto db = fx.open(company);
            BackupFixture::fillSample(*db);
            before = DumpTables(*db);
        }
        const CheckedBackup backup = checked(file);
        // The last argument checks the restored result and rejects it with a reason; the restore
        // must then throw DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, RestoreDatabase(fx.ctx().dataSource, fx.databaseOf(company), backup,
                                                          {}, [](Database&, QString* why) {
                                                              *why = QStringLiteral("nem");
                                                              return false;
                                                          }));
        QCOMPARE(DumpTables(*fx.open(company)), before);
        QVERIFY(!workLeftBehind(fx.ctx().dataSource, fx.databaseOf(company)));
    }

    // A backup that lost a row after its counts were written (resealed, so the file checks
    // pass) is refused while the rows go in, on either engine, and the old data stay.
    void lostRowIsRefused_data() { addEngineRows(); }
    void lostRowIsRefused()
    {
        KASSZEL_FETCH_ENGINE(eng);
        BackupFixture fx(eng);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        BackupFixture::fillSample(*fx.open(company));
        const QString file = fx.file(QStringLiteral("ceg.grm"));
        WriteBackup(fx.ctx().dataSource, fx.databaseOf(company), companyInfo(QStringLiteral("Példa Kft.")),
                    file);
        // The row with the largest ID is deleted from the backup and the file resealed, so the
        // file checks pass but the row count the backup holds no longer fits its rows.
        runSql(file,
               QStringLiteral("delete from PENZMOZGASOK where ID = (select max(ID) from PENZMOZGASOK)"));
        ResealBackupInfo(file);
        QMap<QString, QStringList> before;
        {
            auto db = fx.open(company);
            db->exec(QStringLiteral("delete from penzmozgasok where sorszam > 8"));
            before = DumpTables(*db);
        }

        // The refusal must name the penzmozgasok table's row count.
        expectRefusedRestore(fx, company, file, before,
                             {QStringLiteral("PENZMOZGASOK tábla sorainak száma eltér")});
    }

    // Hand-made backups whose checksum was made again: a value the program's entry rules would
    // not take is refused before one row goes in, naming its table, row and column, on either
    // engine; the old data stay.
    void craftedValuesAreRefused_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        // Each case: a name, the SQL that plants one value in the backup, and the part of the
        // refusal that must name its table, row and column. printf('%.101c', 'x') makes 101
        // letters, one more than the 100 taken in valuesAtTheirLimitsAreTaken.
        const QList<std::tuple<const char*, QString, QString>> cases{
            {"text in an amount", QStringLiteral("update PENZMOZGASOK set BEVETEL = 'sok pénz' where ID = 2"),
             QStringLiteral(
                 "PENZMOZGASOK táblájának egyik sorában (ID = 2) a(z) BEVETEL mező értéke (\"sok pénz\")")},
            {"negative amount", QStringLiteral("update PENZMOZGASOK set KIADAS = -10000 where ID = 3"),
             QStringLiteral("(ID = 3) a(z) KIADAS mező")},
            {"amount above the largest",
             QStringLiteral("update PENZMOZGASOK set OSSZEG1 = 1000000000000 where ID = 2"),
             QStringLiteral("(ID = 2) a(z) OSSZEG1 mező")},
            {"opening balance as a fraction", QStringLiteral("update PENZTARAK set NYITOEGYENLEG = 12.5"),
             QStringLiteral("PENZTARAK táblájának")},
            {"date before the program's dates",
             QStringLiteral("update PENZMOZGASOK set DATUM = '1900-01-01' where ID = 2"),
             QStringLiteral("(ID = 2) a(z) DATUM mező")},
            {"a day that does not exist",
             QStringLiteral("update PENZMOZGASOK set DATUM = '2026-02-30' where ID = 2"),
             QStringLiteral("a(z) DATUM mező")},
            {"text too long",
             QStringLiteral("update PENZMOZGASOK set UGYFELNEV = printf('%.101c', 'x') where ID = 2"),
             QStringLiteral("a(z) UGYFELNEV mező")},
            {"required value empty", QStringLiteral("update PENZMOZGASOK set JOGCIM1 = NULL where ID = 2"),
             QStringLiteral("a(z) JOGCIM1 mező értéke (üres)")},
            {"rate out of bounds", QStringLiteral("update PENZMOZGASOK set ARFOLYAM = 1e30 where ID = 2"),
             QStringLiteral("a(z) ARFOLYAM mező")},
            {"binary in a text", QStringLiteral("update PENZMOZGASOK set SZOVEG1 = x'00ff' where ID = 2"),
             QStringLiteral("a(z) SZOVEG1 mező értéke (bináris adat)")},
            {"date written otherwise",
             QStringLiteral("update PENZMOZGASOK set DATUM = '2026.02.03' where ID = 2"),
             QStringLiteral("(ID = 2) a(z) DATUM mező értéke (\"2026.02.03\")")},
            {"date as a number", QStringLiteral("update PENZMOZGASOK set DATUM = 20260203 where ID = 2"),
             QStringLiteral("(ID = 2) a(z) DATUM mező")},
            {"accented text one letter too long",
             QStringLiteral("update PENZMOZGASOK set UGYFELNEV = replace(printf('%.101c', 'x'), 'x', 'ő') "
                            "where ID = 3"),
             QStringLiteral("(ID = 3) a(z) UGYFELNEV mező")},
            {"row of a table without IDs",
             QStringLiteral("update BEALLITASOK set CIM = printf('%.51c', 'x') where rowid = 1"),
             QStringLiteral("BEALLITASOK táblájának 1. sorában a(z) CIM mező")},
        };
        // Every case runs on both engines, with the engine's name leading the row name.
        for (DbEngine engine : {DbEngine::Sqlite, DbEngine::Postgres}) {
            for (const auto& [name, change, named] : cases) {
                QTest::addRow("%s: %s", engine == DbEngine::Sqlite ? "sqlite" : "postgres", name)
                    << engine << change << named;
            }
        }
    }
    void craftedValuesAreRefused()
    {
        KASSZEL_FETCH_ENGINE(eng);
        QFETCH(QString, change);
        QFETCH(QString, named);
        BackupFixture fx(eng);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        BackupFixture::fillSample(*fx.open(company));
        const QString file = backUpCompany(fx, company);
        runSql(file, change);
        ResealBackupInfo(file);
        QMap<QString, QStringList> before;
        {
            auto db = fx.open(company);
            db->exec(QStringLiteral("delete from penzmozgasok where sorszam > 8"));
            before = DumpTables(*db);
        }
        // The refusal must name the value's place and hold the common ending the other refusals
        // use.
        expectRefusedRestore(fx, company, file, before, {named, QStringLiteral("nem tölthető be")});
    }

    // Values at the very edge of the entry rules are taken as they are, on either engine: the
    // longest text in accented letters (twice as many bytes as letters), the largest amount,
    // the last day and the largest rate.
    void valuesAtTheirLimitsAreTaken_data() { addEngineRows(); }
    void valuesAtTheirLimitsAreTaken()
    {
        KASSZEL_FETCH_ENGINE(eng);
        BackupFixture fx(eng);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        BackupFixture::fillSample(*fx.open(company));
        const QString file = backUpCompany(fx, company);
        // 100 copies of one accented letter: 100 characters but 200 bytes in UTF-8, so a limit
        // counted in bytes would refuse it.
        const QString name = QString(100, QChar(u'ő'));
        // The largest amount, the last day and the rate 999999 go into the same row, ID 2, and the
        // file is resealed.
        runSql(file,
               QStringLiteral("update PENZMOZGASOK set UGYFELNEV = '%1', BEVETEL = %2, DATUM = '2099-12-31', "
                              "ARFOLYAM = 999999 where ID = 2")
                   .arg(name)
                   .arg(kMaxAmount.units()));
        ResealBackupInfo(file);

        RestoreDatabase(fx.ctx().dataSource, fx.databaseOf(company), checked(file));
        auto db = fx.open(company);
        QSqlQuery q = db->exec(
            QStringLiteral("select ugyfelnev, bevetel, datum, arfolyam from penzmozgasok where id = 2"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), name);
        QCOMPARE(q.value(1).toLongLong(), kMaxAmount.units());
        QCOMPARE(q.value(2).toDate(), QDate(2099, 12, 31));
        QCOMPARE(q.value(3).toDouble(), 999999.0);
    }

    // A system backup's times are read as SQLite reads a time: a company's creation time in
    // either of its forms is taken, a word in its place is refused, on either engine.
    void systemTimesAreChecked_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("created");
        QTest::addColumn<bool>("taken");
        for (DbEngine engine : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* e = engine == DbEngine::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: with a space", e) << engine << QStringLiteral("2026-03-01 10:20:30") << true;
            QTest::addRow("%s: with T and milliseconds", e)
                << engine << QStringLiteral("2026-03-01T10:20:30.125") << true;
            QTest::addRow("%s: a word", e) << engine << QStringLiteral("tegnap") << false;
            // Month 13 does not exist, so the text has the right form but no such day.
            QTest::addRow("%s: no such day", e) << engine << QStringLiteral("2026-13-01 10:20:30") << false;
        }
    }
    void systemTimesAreChecked()
    {
        KASSZEL_FETCH_ENGINE(eng);
        QFETCH(QString, created);
        QFETCH(bool, taken);
        BackupFixture fx(eng);
        fx.addCompany(QStringLiteral("Példa Kft."));
        const QString file = fx.file(QStringLiteral("rendszer.grm"));
        BackupInfo info = BackupInfo::forThisProgram();
        // Marked as a system backup; the system database is written under its own name.
        info.systemDatabase = true;
        WriteBackup(fx.ctx().dataSource, fx.ctx().systemDb->name(), info, file);
        // Every CEGEK row gets the row's LETREHOZVA text.
        runSql(file, QStringLiteral("update CEGEK set LETREHOZVA = '%1'").arg(created));
        ResealBackupInfo(file);

        // Restored under a name of its own: the live system database stays open meanwhile.
        const QString restored = fx.uniqueName(QStringLiteral("rendszer"));
        // A taken time must restore; a refused one must throw DbError naming CEGEK and the value,
        // and leave no work database.
        try {
            RestoreDatabase(fx.ctx().dataSource, restored, checked(file));
            QVERIFY2(taken, "a time that is none was taken");
        } catch (const DbError& e) {
            QVERIFY2(!taken, qPrintable(e.message()));
            QVERIFY2(
                e.message().contains(QStringLiteral("CEGEK táblájának")) &&
                    e.message().contains(QStringLiteral("a(z) LETREHOZVA mező értéke (\"%1\")").arg(created)),
                qPrintable(e.message()));
            QVERIFY(!workLeftBehind(fx.ctx().dataSource, restored));
        }
    }

    // Anything in a backup besides its plain tables is refused when the file is checked, before
    // a row is read: an endless view would otherwise run for ever, a trigger fire.
    void foreignObjectsAreRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        QTest::newRow("endless view in place of a table")
            << QStringLiteral("drop table SZOVEGTORZS; create view SZOVEGTORZS as with recursive r(i) as "
                              "(select 1 union all select i + 1 from r) select i as ID from r")
            << QStringLiteral("(view: SZOVEGTORZS)");
        QTest::newRow("trigger") << QStringLiteral("create trigger TORLO after insert on UGYFEL begin "
                                                   "delete from PENZMOZGASOK; end")
                                 << QStringLiteral("(trigger: TORLO)");
        // Even an ordinary index is refused, since anything besides the plain tables is.
        QTest::newRow("index") << QStringLiteral("create index IX_DATUM on PENZMOZGASOK (DATUM)")
                               << QStringLiteral("(index: IX_DATUM)");
        QTest::newRow("table the backup does not list")
            << QStringLiteral("create table IDEGEN (A text)") << QStringLiteral("(table: IDEGEN)");
        QTest::newRow("listed table missing")
            << QStringLiteral("drop table SZOVEGTORZS") << QStringLiteral("hiányzik a(z) SZOVEGTORZS tábla");
    }
    void foreignObjectsAreRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        BackupFixture::fillSample(*fx.open(company));
        const QString file = backUpCompany(fx, company);
        runSql(file, change);
        ResealBackupInfo(file);
        // The refusal must name the object's kind and name and hold the common refusal ending.
        QString refusal;
        QVERIFY(!CheckBackupFile(file, &refusal));
        QVERIFY2(refusal.contains(named) && refusal.contains(QStringLiteral("nem tölthető be")),
                 qPrintable(refusal));
    }

    // The embedded engine cannot end another program's use of a file: the restore refuses.
    void fileInUseIsRefused()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        const QString file = fx.file(QStringLiteral("ceg.grm"));
        WriteBackup(fx.ctx().dataSource, fx.databaseOf(company), companyInfo(QStringLiteral("Példa Kft.")),
                    file);
        // holder keeps the company's database open and has written to it when the restore starts.
        auto holder = fx.open(company);
        holder->exec(QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('M', 'Új')"));
        try {
            RestoreDatabase(fx.ctx().dataSource, fx.databaseOf(company), checked(file));
            QFAIL("restored over a file in use");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("más felhasználó is használja")),
                     qPrintable(e.message()));
        }
        // The holder still counts the one row it inserted, so the restore did not replace the
        // file.
        QCOMPARE(holder->scalar(QStringLiteral("select count(*) from ugyfel")).toInt(), 1);
    }
};

// Runs the test class with a core application object and no GUI.
QTEST_GUILESS_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
