#include "companydatabases.h"

#include "context/ensuredatabase.h"
#include "db/databasenames.h"
#include "db/servermaintenance.h"

namespace kasszel {

namespace {
// Company database names come from the system database; one that could steer a path or a
// statement elsewhere is never used.
void requireValidName(const QString& databaseName)
{
    if (!IsValidDatabaseName(databaseName)) {
        throw DbError(QStringLiteral("Érvénytelen adatbázisnév: ") + databaseName);
    }
}
} // namespace

std::unique_ptr<Database> DataSourceCompanyDatabases::open(const QString& databaseName)
{
    requireValidName(databaseName);
    const DataSource& source = m_ctx.dataSource;
    if (source.isEmbedded()) {
        return Database::openSqlite(DatabaseFilePath(source.dataFolder, databaseName), false);
    }
    return Database::openPostgres(source.login, databaseName);
}

std::unique_ptr<Database> DataSourceCompanyDatabases::ensure(const QString& databaseName,
                                                             const StatusCallback& status)
{
    return EnsureDatabase(m_ctx, databaseName, status);
}

bool DataSourceCompanyDatabases::drop(const QString& databaseName)
{
    if (!IsValidDatabaseName(databaseName)) {
        return false;
    }
    try {
        return DropDatabase(m_ctx.dataSource, databaseName);
    } catch (const DbError&) {
        return false;
    }
}

} // namespace kasszel
