#pragma once

#include "database.h"
#include "datasource.h"

#include <memory>

namespace kasszel {

// Whole databases of a data source: the embedded engine's files, or the databases of a
// PostgreSQL server reached through its maintenance database. Names must pass
// IsValidDatabaseName (databasenames.h).

inline const QString kServerMaintenanceDatabase = QStringLiteral("postgres");

// The server-level connection used to create, drop and inspect databases. Throws DbError.
std::unique_ptr<Database> OpenServerConnection(const ServerLogin& login);

// Throws DbError when the server cannot be asked.
bool DatabaseExists(const DataSource& source, const QString& name);
// The same asked through an open server connection (PostgreSQL).
bool DatabaseExists(Database& server, const QString& name);
// Whether the name is held on the data source: the database exists, or (embedded engine) any
// file of it does, a log left beside a missing file included. Such a name is never given to a
// new database. Throws DbError when the server cannot be asked.
bool DatabaseNameHeld(const DataSource& source, const QString& name);
// A new empty database (UTF-8 on PostgreSQL, with the collation hu_ci). Nothing is left
// behind when it fails. Throws DbError.
void CreateEmptyDatabase(const DataSource& source, const QString& name);
// Ends every other session of the database (PostgreSQL). The embedded engine cannot end
// another program's use of a file: there the answer is whether no other connection holds it.
bool KillDatabaseSessions(const DataSource& source, const QString& name);
// Drops the database after ending its other sessions; the embedded engine refuses (false)
// while another connection holds the file. A missing database counts as dropped.
bool DropDatabase(const DataSource& source, const QString& name);
// Drops every table of the database in one transaction; false (and nothing dropped) on error.
bool DropAllTables(Database& db);

// Whether a connection other than the caller's holds the SQLite file (in WAL mode every open
// connection counts). A missing file is not in use.
bool SqliteFileInUse(const QString& filePath);

} // namespace kasszel
