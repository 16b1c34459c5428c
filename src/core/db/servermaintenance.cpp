/*
 * Creates, checks, drops and empties whole databases, either as SQLite files in the data folder or
 * as databases on a PostgreSQL server reached through a short-lived maintenance connection. Each
 * function that takes a database name checks it with requireName before it touches a file or the
 * server. DatabaseExists, DatabaseNameHeld and CreateEmptyDatabase let DbError through, while
 * KillDatabaseSessions, DropDatabase and DropAllTables turn it into false. On the embedded side,
 * SqliteFileInUse decides whether another connection holds the file.
 */
#include "servermaintenance.h"

#include "common/filehelpers.h"

#include "databasenames.h"
#include "hungariancollation.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace kasszel {

namespace {
// The check runs before the name is quoted into SQL or joined into a file path.
void requireName(const QString& name)
{
    if (!IsValidDatabaseName(name)) {
        throw DbError(QStringLiteral("Érvénytelen adatbázisnév: ") + name);
    }
}

// The side files SQLite keeps beside a database while it is in use or after a crash.
QStringList sqliteSideFiles(const QString& path)
{
    // Only the names are built; callers check whether each one exists.
    return {path + QStringLiteral("-wal"), path + QStringLiteral("-shm"), path + QStringLiteral("-journal")};
}

// Every file is tried even after one fails. The result is true only when each file that existed
// was removed; missing files count as gone.
bool removeSqliteFiles(const QString& path)
{
    bool ok = true;
    for (const QString& f : QStringList{path} + sqliteSideFiles(path)) {
        if (QFileInfo::exists(f) && !QFile::remove(f)) {
            ok = false;
        }
    }
    return ok;
}

// Database names cannot be bound as parameters, so they are spliced in quoted. Embedded quotes are
// not doubled here, so callers pass the name through requireName first.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}
} // namespace

std::unique_ptr<Database> OpenServerConnection(const ServerLogin& login)
{
    // The connection goes to the maintenance database rather than the target, because PostgreSQL
    // cannot create or drop the database a session is connected to.
    return Database::openPostgres(login, kServerMaintenanceDatabase);
}

bool DatabaseExists(const DataSource& source, const QString& name)
{
    requireName(name);
    if (source.isEmbedded()) {
        // Only the main file counts here; DatabaseNameHeld also looks at the side files.
        return QFileInfo::exists(DatabaseFilePath(source.dataFolder, name));
    }
    // A fresh maintenance connection is opened for this one query and closed when the unique_ptr
    // goes out of scope.
    return DatabaseExists(*OpenServerConnection(source.login), name);
}

bool DatabaseExists(Database& server, const QString& name)
{
    requireName(name);
    return server.scalar(QStringLiteral("select 1 from pg_database where datname = ?"), {name}).isValid();
}

bool DatabaseNameHeld(const DataSource& source, const QString& name)
{
    if (!source.isEmbedded()) {
        return DatabaseExists(source, name);
    }
    requireName(name);
    const QString path = DatabaseFilePath(source.dataFolder, name);
    // Example: after a crash a folder may hold only "x-wal". The name x is still held, so a new
    // database never picks up that stale log.
    for (const QString& f : QStringList{path} + sqliteSideFiles(path)) {
        if (QFileInfo::exists(f)) {
            return true;
        }
    }
    return false;
}

void CreateEmptyDatabase(const DataSource& source, const QString& name)
{
    requireName(name);
    if (source.isEmbedded()) {
        const QString path = DatabaseFilePath(source.dataFolder, name);
        if (QFileInfo::exists(path)) {
            throw DbError(QStringLiteral("Az adatbázis már létezik: ") + path);
        }
        // Cash data and password hashes: only the owner may read the file (and the log files
        // SQLite makes beside it, which take its permissions).
        if (!CreatePrivateFile(path)) {
            throw DbError(QStringLiteral("Az adatbázis fájlja nem hozható létre: ") + path);
        }
        try {
            // The connection opened on the prepared file is dropped at once. On failure the file
            // and any side files are removed, so nothing is left behind.
            Database::openSqlite(path, true);
        } catch (const DbError&) {
            removeSqliteFiles(path);
            throw;
        }
        return;
    }
    auto server = OpenServerConnection(source.login);
    // A different encoding can only be chosen when copying template0.
    server->exec(QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(quoted(name)));
    try {
        // The collation belongs to each database, so it must be made through a connection to the
        // new one.
        auto db = Database::openPostgres(source.login, name);
        EnsureHungarianCollation(*db);
    } catch (const DbError&) {
        try {
            // Undoes the creation; "with (force)" also ends any session that has already reached
            // the new database.
            server->exec(QStringLiteral("drop database if exists %1 with (force)").arg(quoted(name)));
        } catch (const DbError&) {
            // The first error is the one worth reporting.
        }
        throw;
    }
}

bool KillDatabaseSessions(const DataSource& source, const QString& name)
{
    try {
        requireName(name);
        if (source.isEmbedded()) {
            // Nothing can be ended here, so the answer only says whether no other connection holds
            // the file.
            return !SqliteFileInUse(DatabaseFilePath(source.dataFolder, name));
        }
        // pg_backend_pid() leaves out this maintenance session; the name is bound as a parameter.
        OpenServerConnection(source.login)
            ->exec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                  "where datname = ? and pid <> pg_backend_pid()"),
                   {name});
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool DropDatabase(const DataSource& source, const QString& name)
{
    try {
        requireName(name);
        if (source.isEmbedded()) {
            const QString path = DatabaseFilePath(source.dataFolder, name);
            // The short-circuit leaves the files untouched while another connection holds them.
            return !SqliteFileInUse(path) && removeSqliteFiles(path);
        }
        OpenServerConnection(source.login)
            ->exec(QStringLiteral("drop database if exists %1 with (force)").arg(quoted(name)));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool DropAllTables(Database& db)
{
    try {
        Transaction tx(db);
        QStringList tables;
        QSqlQuery q =
            db.exec(db.isSqlite() ? QStringLiteral("select name from sqlite_master where type = 'table' "
                                                   "and name not like 'sqlite\\_%' escape '\\' order by name")
                                  : QStringLiteral("select tablename from pg_tables "
                                                   "where schemaname = current_schema() order by tablename"));
        while (q.next()) {
            tables << q.value(0).toString();
        }
        // The names are collected first, so the listing query is not read while tables are being
        // dropped.
        for (const QString& t : tables) {
            QString escaped = t;
            // Embedded double quotes are doubled so the name stays one quoted identifier.
            escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            db.exec(QStringLiteral("drop table \"%1\"").arg(escaped));
        }
        tx.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool SqliteFileInUse(const QString& filePath)
{
    if (!QFileInfo::exists(filePath)) {
        return false;
    }
    sqlite3* handle = nullptr;
    // Without SQLITE_OPEN_CREATE, no file is made. A file that cannot be opened counts as in use,
    // and the handle may be set even on failure, so it is closed.
    if (sqlite3_open_v2(QFile::encodeName(filePath).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(handle);
        return true;
    }
    // A zero timeout makes lock attempts fail at once instead of waiting on another connection.
    sqlite3_busy_timeout(handle, 0);
    // Leaving WAL mode needs the only connection to the file; when it works, WAL is set again.
    auto journalMode = [handle](const char* sql) {
        QString mode;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        return mode.toLower();
    };
    const QString before = journalMode("pragma journal_mode");
    bool inUse = false;
    if (before == QLatin1String("wal")) {
        inUse = journalMode("pragma journal_mode=delete") != QLatin1String("delete");
        if (!inUse) {
            journalMode("pragma journal_mode=wal");
        }
    } else {
        // A file that is no database at all is nobody's either.
        const int rc = sqlite3_exec(handle, "begin exclusive; commit", nullptr, nullptr, nullptr);
        // The exclusive lock needs the file free of every other reader and writer.
        inUse = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
    }
    sqlite3_close(handle);
    return inUse;
}

} // namespace kasszel
