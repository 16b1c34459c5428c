#pragma once

#include "backupfile.h"

#include <functional>
#include <optional>

namespace kasszel {

// A backup file whose information file, checksum and content were checked: it is a backup of
// this program, whole and unchanged, and no newer build made it.
struct CheckedBackup {
    QString file;
    BackupInfo info;
    BackupContent content;
    // Said to the user before the restore: which pair was used when the named one was left
    // half-written by a backup cut short.
    QString note;
    // Set by a restore (not by a move): the login its registers' history names as restoring it.
    std::optional<QString> restoredBy;
};

// Checks a backup before anything is touched. Nothing, with the Hungarian reason in `refusal`,
// when the information file is missing or not this program's, the file is missing, empty,
// damaged, changed by hand, not a backup of this program, or made by a newer build. When the
// pair was left half-renamed by a backup cut short, the complete pair is used (see `note`).
std::optional<CheckedBackup> CheckBackupFile(const QString& file, QString* refusal);

// A last look at the restored database before it takes the target's place; false (with the
// reason) keeps the old database.
using RestoredCheck = std::function<bool(Database& restored, QString* why)>;

// Re-creates the database `databaseName` of `target` from the backup: a new database is
// built beside it (the program's schema, the backup's rows copied in one transaction, an
// older backup upgraded by the schema check, row counts compared) and only then takes the
// target's place in one step, so a restore cut short leaves the old database or the restored
// one, never a mixture. The target must not be in use: the server's other sessions of it are
// ended, an embedded file that another program holds is refused. Throws DbError; the old
// database is then unchanged.
// A company's database names `listedBy`, the system database that lists it (DatabaseSwap).
void RestoreDatabase(const DataSource& target, const QString& databaseName, const CheckedBackup& backup,
                     const RowProgress& progress = {}, const RestoredCheck& check = {},
                     const QString& listedBy = QString());

// Builds the restored database where RestoreWorkName says, beside the live one, which stays
// untouched; the caller puts it in place with SwitchDatabases (db/restoreswitch.h), under a
// RestoreLock. Returns the work's name. Throws DbError; nothing of the work is left then.
QString StageDatabase(const DataSource& target, const QString& databaseName, const CheckedBackup& backup,
                      const RowProgress& progress = {}, const RestoredCheck& check = {});

// Where the restored database is built before it replaces the target: the work file's path
// on the embedded engine, the work database's name on a server.
QString RestoreWorkName(const DataSource& target, const QString& databaseName);

} // namespace kasszel
