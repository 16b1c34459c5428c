#pragma once

#include "backupfile.h"

#include "db/database.h"

namespace kasszel {

class SqliteFile;

// A backup holds plain tables only: those its meta table lists, the meta table itself and the
// key indexes SQLite makes for them. A view (one that never ends, say), a trigger or any other
// object is refused before anything reads a row; false with the reason, naming the first such
// object.
bool BackupHasOnlyTables(SqliteFile& file, const BackupContent& content, const QString& shownName,
                         QString* why);

// Every value of the backup against the column of the restored database it goes to, as the
// program's own entry rules take it: its type, whether it may be empty, the length of a text,
// a date inside the program's dates, an amount from 0 to the largest amount, a rate from 0 to
// the largest rate. Throws DbError naming the first table, row and column that break them.
void CheckBackupValues(Database& target, const QString& backupFile, const BackupContent& content);

} // namespace kasszel
