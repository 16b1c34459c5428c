/*
 * Exercises database creation, dropping and session ending on each engine row that
 * test::addEngineRows supplies, with a ScratchDataSource giving a fresh data folder or server
 * login and a unique database name per test. Each test creates an empty database through the
 * maintenance functions, then opens it directly with openDb to check what those functions left
 * behind. On the embedded engine the data folder must exist before a database file can be created,
 * so each test makes it first.
 */
#include "db/companyschema.h"
#include "db/databasenames.h"
#include "db/inspection.h"
#include "db/servermaintenance.h"
#include "scratchdatabase.h"
#include "scratchdatasource.h"

#include <QFile>
#include <QTest>

using namespace kasszel;

namespace {
// Opens a database the way the program would: a file named by DatabaseFilePath under the data
// folder for the embedded engine, otherwise a PostgreSQL connection using the source's login.
std::unique_ptr<Database> openDb(const DataSource& s, const QString& name)
{
    return s.isEmbedded() ? Database::openSqlite(DatabaseFilePath(s.dataFolder, name), false)
                          : Database::openPostgres(s.login, name);
}
} // namespace

class TestServerMaintenance : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void createAndDrop_data() { test::addEngineRows(); }
    void createAndDrop()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDataSource s(e);
        if (e == DbEngine::Sqlite) {
            QVERIFY(QDir().mkpath(s.source().dataFolder));
        }
        const QString name = s.uniqueName(QStringLiteral("Mixed"));
        QVERIFY(!DatabaseExists(s.source(), name));
        CreateEmptyDatabase(s.source(), name);
        QVERIFY(DatabaseExists(s.source(), name));
        // Creating a database that already exists must throw DbError rather than reuse or
        // overwrite it.
        QVERIFY_THROWS_EXCEPTION(DbError, CreateEmptyDatabase(s.source(), name));
        {
            auto db = openDb(s.source(), name);
            // A round trip of a non-ASCII character checks that the new database keeps text
            // intact.
            QCOMPARE(db->scalar(QStringLiteral("select 'ő'")).toString(), QStringLiteral("ő"));
            // The collation is there for the tables to come.
            db->exec(QStringLiteral("create table t (n varchar(10) collate hu_ci)"));
        }
        // The block above has already closed db, so no session holds the database when it is
        // dropped.
        QVERIFY(DropDatabase(s.source(), name));
        QVERIFY(!DatabaseExists(s.source(), name));
        // Dropping a database that is not there still reports success, so callers need not check
        // existence first.
        QVERIFY(DropDatabase(s.source(), name)); // already gone
        // A name carrying a quote, a semicolon and a comment marker must be refused with DbError.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 CreateEmptyDatabase(s.source(), QStringLiteral("x\"; select 1; --")));
    }

    void sessionsHoldingTheDatabase_data() { test::addEngineRows(); }
    void sessionsHoldingTheDatabase()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDataSource s(e);
        if (s.source().isEmbedded()) {
            QDir().mkpath(s.source().dataFolder);
        }
        const QString name = s.uniqueName();
        CreateEmptyDatabase(s.source(), name);
        auto other = openDb(s.source(), name);
        other->exec(QStringLiteral("create table t (a int)"));
        if (e == DbEngine::Sqlite) {
            // Another program's connection cannot be ended: the file is reported busy and kept.
            QVERIFY(!KillDatabaseSessions(s.source(), name));
            // While the file is busy the drop fails too, and the database stays in place.
            QVERIFY(!DropDatabase(s.source(), name));
            QVERIFY(DatabaseExists(s.source(), name));
            other.reset();
            QVERIFY(KillDatabaseSessions(s.source(), name));
            // The check leaves the file as it was, usable in WAL mode.
            auto again = openDb(s.source(), name);
            QCOMPARE(again->scalar(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
            QVERIFY(TableExists(*again, QStringLiteral("t")));
        } else {
            // On PostgreSQL the other session is ended, so its next statement must throw DbError.
            QVERIFY(KillDatabaseSessions(s.source(), name));
            bool ended = false;
            try {
                other->exec(QStringLiteral("select 1"));
            } catch (const DbError&) {
                ended = true;
            }
            QVERIFY(ended);
        }
    }

    void dropAllTables_data() { test::addEngineRows(); }
    void dropAllTables()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDataSource s(e);
        if (s.source().isEmbedded()) {
            QDir().mkpath(s.source().dataFolder);
        }
        const QString name = s.uniqueName();
        CreateEmptyDatabase(s.source(), name);
        auto db = openDb(s.source(), name);
        QVERIFY(EnsureCompanySchema(*db, s.messages()));
        // Drops every table the company schema created; the loop then checks the seven known
        // tables by name.
        QVERIFY(DropAllTables(*db));
        for (const char* t :
             {"BEALLITASOK", "PENZTARAK", "JOGCIM", "UGYFEL", "SZOVEGTORZS", "ARFOLYAM", "PENZMOZGASOK"}) {
            QVERIFY2(!TableExists(*db, QString::fromLatin1(t)), t);
        }
        // An empty database is fine too, and the schema can be built again.
        QVERIFY(DropAllTables(*db));
        // Rebuilding after the drop shows that nothing left over blocks the schema from being
        // created again.
        QVERIFY(EnsureCompanySchema(*db, s.messages()));
        db.reset();
    }
};

QTEST_GUILESS_MAIN(TestServerMaintenance)
#include "tst_servermaintenance.moc"
