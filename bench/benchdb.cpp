/*
 * Finds, opens and creates the benchmark companies the way the program keeps companies: the system
 * database's CEGEK table maps a company name to its database name, and openByName turns that name
 * into an SQLite file in the data folder or a database on the PostgreSQL server.
 * CreateBenchCompany drops a company's earlier database and its CEGEK row before making a new one,
 * so repeated runs leave a single entry per company.
 */
#include "benchdb.h"

#include "common/messages.h"
#include "db/companyschema.h"
#include "db/databasenames.h"
#include "db/servermaintenance.h"
#include "db/systemschema.h"

#include <QDir>
#include <stdexcept>

namespace kasszel::bench {

namespace {
std::unique_ptr<Database> openByName(const DataSource& source, const QString& name, bool create)
{
    if (source.isEmbedded()) {
        return Database::openSqlite(DatabaseFilePath(source.dataFolder, name), create);
    }
    // On a server the database is created first, and only when create is set and it does not exist
    // yet.
    if (create && !DatabaseExists(source, name)) {
        CreateEmptyDatabase(source, name);
    }
    return Database::openPostgres(source.login, name);
}

QString companyDatabaseName(Database& systemDb, const QString& company)
{
    // Callers treat an empty result as a company that has not been made yet.
    return systemDb.scalar(QStringLiteral("select ADATBAZIS from CEGEK where CEGNEV = ?"), {company})
        .toString();
}
} // namespace

QString BenchCompanyName(int registers)
{
    // Any count other than 4 gives the one-register company.
    return registers == 4 ? kBenchFourRegistersCompanyName : kBenchCompanyName;
}

BenchTarget SqliteTarget(const QString& dataFolder)
{
    BenchTarget t;
    t.source.engine = DbEngine::Sqlite;
    t.source.dataFolder = QDir(dataFolder).absolutePath();
    return t;
}

BenchTarget PostgresTargetFromEnvironment()
{
    const QString server = qEnvironmentVariable("KASSZEL_TEST_PG");
    if (server.isEmpty()) {
        throw std::runtime_error("KASSZEL_TEST_PG is not set (host:port of the PostgreSQL server)");
    }
    BenchTarget t;
    t.source.engine = DbEngine::Postgres;
    t.source.login.host = server.section(QLatin1Char(':'), 0, 0);
    // Splits at the first colon, so "db:6543" gives host db and port 6543; with no colon the port
    // is 5432.
    t.source.login.port =
        server.contains(QLatin1Char(':')) ? server.section(QLatin1Char(':'), 1, 1).toInt() : 5432;
    // User and password may be unset, which leaves them empty.
    t.source.login.user = qEnvironmentVariable("KASSZEL_TEST_PG_USER");
    t.source.login.password = qEnvironmentVariable("KASSZEL_TEST_PG_PASSWORD");
    return t;
}

QString BenchCompanyDatabase(const BenchTarget& target, const QString& company)
{
    const QString name = companyDatabaseName(*openByName(target.source, kSystemDatabaseName, false), company);
    if (name.isEmpty()) {
        throw std::runtime_error("the benchmark company is not there yet: run kasszel-bench generate first");
    }
    return name;
}

std::unique_ptr<Database> OpenBenchCompany(const BenchTarget& target, const QString& company)
{
    return openByName(target.source, BenchCompanyDatabase(target, company), false);
}

std::unique_ptr<Database> CreateBenchCompany(const BenchTarget& target, const QString& company)
{
    if (target.isSqlite()) {
        // On SQLite the folder must exist before the files are made in it.
        QDir().mkpath(target.source.dataFolder);
    }
    ConsoleMessages messages;
    auto system = openByName(target.source, kSystemDatabaseName, true);
    if (!EnsureSystemSchema(*system, messages)) {
        throw std::runtime_error("the system database could not be made");
    }
    QString name = companyDatabaseName(*system, company);
    if (!name.isEmpty()) {
        // A failed drop stops the run while the old CEGEK row is still in place.
        if (!DropDatabase(target.source, name)) {
            throw std::runtime_error("the earlier benchmark company is in use");
        }
        system->exec(QStringLiteral("delete from CEGEK where CEGNEV = ?"), {company});
    }
    // A new name is requested only after any old row has been removed.
    name = MakeCompanyDatabaseName(*system, target.source, company);
    auto db = openByName(target.source, name, true);
    if (!EnsureCompanySchema(*db, messages)) {
        throw std::runtime_error("the company schema could not be made");
    }
    // Registered only once the schema has been made, so an earlier failure adds no row for this
    // company.
    system->exec(QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?)"), {company, name});
    return db;
}

} // namespace kasszel::bench
