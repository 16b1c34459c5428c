/*
 * Opens, creates, drops and locates company databases for the current data source, either embedded
 * files under the data folder or server databases, and keeps the company rows of the system
 * database. Each name from outside is validated before it forms a path or statement. open simply
 * connects. openCreated serves a company already created: it refuses a missing file, an empty file
 * or a database without PENZTARAK, with advice to restore from a backup.
 */
#include "companydatabases.h"

#include "context/ensuredatabase.h"
#include "db/databasenames.h"
#include "db/datasourceresolver.h"
#include "db/inspection.h"
#include "db/lostsystemdatabase.h"
#include "db/servermaintenance.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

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

const QString kRestoreAdvice =
    QStringLiteral("A cég adatai ebben az adatbázisban voltak, ezért a program nem hoz létre helyette "
                   "újat.\rÁllítsa vissza az adatbázist a legutóbbi biztonsági mentésből!");

// Builds the message in order, with CR between lines: the location, an optional note, then the
// restore advice.
[[noreturn]] void missing(const QString& where, const QString& note = QString())
{
    throw DbError(QStringLiteral("A cég adatbázisa nem található:\r%1\r").arg(where) + note + kRestoreAdvice);
}

[[noreturn]] void empty(const QString& where)
{
    throw DbError(QStringLiteral("A cég adatbázisa üres:\r%1\r").arg(where) + kRestoreAdvice);
}

// A database without the company's tables holds nothing of the company.
std::unique_ptr<Database> withCompanyTables(std::unique_ptr<Database> db, const QString& where)
{
    // PENZTARAK stands for the company tables: without it the database is reported as empty.
    if (!TableExists(*db, QStringLiteral("PENZTARAK"))) {
        empty(where);
    }
    return db;
}
} // namespace

std::unique_ptr<Database> DataSourceCompanyDatabases::open(const QString& databaseName)
{
    requireValidName(databaseName);
    const DataSource& source = m_ctx.dataSource;
    std::unique_ptr<Database> db =
        source.isEmbedded() ? Database::openSqlite(DatabaseFilePath(source.dataFolder, databaseName), false)
                            : Database::openPostgres(source.login, databaseName);
    db->setActor(m_ctx.currentLoginName);
    return db;
}

std::unique_ptr<Database> DataSourceCompanyDatabases::openCreated(const QString& databaseName)
{
    requireValidName(databaseName);
    const DataSource& source = m_ctx.dataSource;
    if (source.isEmbedded()) {
        const QString path = DatabaseFilePath(source.dataFolder, databaseName);
        const QString where = QDir::toNativeSeparators(path);
        const QFileInfo file(path);
        if (!file.exists()) {
            // The write-ahead log holds committed data of the missing file: it stays.
            const QString wal = path + QStringLiteral("-wal");
            // A missing file is reported with its write-ahead log named when one exists, so the
            // user keeps that file.
            missing(where,
                    QFileInfo::exists(wal)
                        ? QStringLiteral("A naplófájlja (%1) megvan, és mentett adatokat tartalmazhat: "
                                         "ne törölje!\r")
                              .arg(QDir::toNativeSeparators(wal))
                        : QString());
        }
        if (file.size() == 0) {
            empty(where); // opening it would make it a new, empty database
        }
        return withCompanyTables(Database::openSqlite(path, false), where);
    }
    const QString where = QStringLiteral("%1 (%2)").arg(databaseName, DataSourceDisplayName(source));
    // On a server, a missing database is reported before any connection is tried.
    if (!DataSourceHasDatabase(m_ctx, databaseName)) {
        missing(where);
    }
    std::unique_ptr<Database> db =
        withCompanyTables(Database::openPostgres(source.login, databaseName), where);
    // Marking happens only when a system database is open, and the mark takes that database's
    // name.
    if (m_ctx.systemDb) {
        MarkCompanyDatabase(*db, m_ctx.systemDb->name()); // books made before the mark get it here
    }
    return db;
}

std::unique_ptr<Database> DataSourceCompanyDatabases::ensure(const QString& databaseName,
                                                             const StatusCallback& status)
{
    return EnsureDatabase(m_ctx, databaseName, status);
}

// Reports an invalid name or any DbError as false instead of throwing, unlike exists, which throws
// on an invalid name.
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

bool DataSourceCompanyDatabases::exists(const QString& databaseName)
{
    requireValidName(databaseName);
    return DatabaseNameHeld(m_ctx.dataSource, databaseName);
}

// Gives the same location text as openCreated's messages, without validating the name.
QString DataSourceCompanyDatabases::location(const QString& databaseName) const
{
    const DataSource& source = m_ctx.dataSource;
    if (source.isEmbedded()) {
        return QDir::toNativeSeparators(DatabaseFilePath(source.dataFolder, databaseName));
    }
    return QStringLiteral("%1 (%2)").arg(databaseName, DataSourceDisplayName(source));
}

// A company counts as created once its letrehozva column holds a value.
bool CompanyDatabaseCreated(Database& systemDb, int companyId)
{
    return !systemDb.scalar(QStringLiteral("select letrehozva from cegek where id = ?"), {companyId})
                .isNull();
}

int InsertCompanyRow(Database& systemDb, const QString& name, const QString& databaseName)
{
    // A new row starts with build number 0 and no creation time; MarkCompanyDatabaseCreated fills
    // in the time later.
    return int(systemDb.insertReturningId(
        QStringLiteral("insert into cegek (cegnev, adatbazis, buildno) values (?, ?, 0)"),
        {name, databaseName}));
}

void MarkCompanyDatabaseCreated(Database& systemDb, int companyId)
{
    // The null test keeps the first creation time, so a repeated call changes nothing.
    systemDb.exec(QStringLiteral("update cegek set letrehozva = ? where id = ? and letrehozva is null"),
                  {QDateTime::currentDateTime(), companyId});
}

} // namespace kasszel
