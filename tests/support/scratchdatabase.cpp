/*
 * Makes throwaway databases on either engine. addEngineRows and engineAvailable run data-driven
 * tests over both engines. ScratchDatabase creates a uniquely named database and removes it in its
 * destructor, and the PostgreSQL helpers read the server from the environment.
 */
#include "scratchdatabase.h"

#include "testsupport.h"

#include <QTest>
#include <QUuid>

namespace kasszel::test {

void addEngineRows()
{
    QTest::addColumn<DbEngine>("engine");
    QTest::newRow("sqlite") << DbEngine::Sqlite;
    QTest::newRow("postgres") << DbEngine::Postgres;
}

bool engineAvailable(DbEngine engine)
{
    // SQLite needs nothing, while PostgreSQL is available only when KASSZEL_TEST_PG names a host.
    return engine == DbEngine::Sqlite || pgTestServer().isSet();
}

ServerLogin pgTestLogin()
{
    const PgTestServer s = pgTestServer();
    return ServerLogin{s.host, s.port, s.user, s.password};
}

std::unique_ptr<Database> openPgMaintenance()
{
    return Database::openPostgres(pgTestLogin(), QStringLiteral("postgres"));
}

ScratchDatabase::ScratchDatabase(DbEngine engine, const QString& tag) : m_engine(engine)
{
    // For the tag "sys" the name is "kasszel_test_sys_" plus 12 lowercase hex digits, which can be
    // used unquoted in SQL.
    m_name =
        QStringLiteral("kasszel_test_%1_%2").arg(tag, QUuid::createUuid().toString(QUuid::Id128).left(12));
    if (engine == DbEngine::Sqlite) {
        m_dir = std::make_unique<QTemporaryDir>();
        m_db = Database::openSqlite(m_dir->filePath(m_name + QStringLiteral(".sqlite")), true);
    } else {
        // template0 lets the new database take UTF8 whatever the encoding of template1 is. The
        // maintenance connection closes at the end of the statement.
        openPgMaintenance()->exec(
            QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(m_name));
        m_db = Database::openPostgres(pgTestLogin(), m_name);
    }
}

std::unique_ptr<Database> ScratchDatabase::openAnother() const
{
    if (m_engine == DbEngine::Sqlite) {
        return Database::openSqlite(m_db->filePath(), false);
    }
    return Database::openPostgres(pgTestLogin(), m_name);
}

ScratchDatabase::~ScratchDatabase()
{
    // The own connection closes before the drop. The SQLite file is removed together with the
    // temporary folder.
    m_db.reset();
    if (m_engine == DbEngine::Postgres) {
        try {
            openPgMaintenance()->exec(QStringLiteral("drop database if exists %1 with (force)").arg(m_name));
        } catch (const DbError&) {
            // A leftover test database is harmless; the cluster is thrown away after the run.
        }
    }
}

} // namespace kasszel::test
