#pragma once

#include "database.h"

#include <QString>

namespace kasszel {

// Every database of the program is "kv_kasszel_" + a name: the system database
// "kv_kasszel_rendszer" and one per company. The embedded engine keeps each in the file
// <name>.sqlite of its data folder; a PostgreSQL server holds databases of the same names.
inline const QString kDatabasePrefix = QStringLiteral("kv_kasszel_");

QString DatabaseFilePath(const QString& folder, const QString& databaseName);
// Letters, digits and "_", at most 63 characters (PostgreSQL's limit): safe as a file name
// and as a quoted database name.
bool IsValidDatabaseName(const QString& databaseName);
// "Rendszeradatbázis" for the system database, "Céges adatbázis" for any other: the word of
// the status texts and messages about creating and opening it.
QString DatabaseKindWord(const QString& databaseName);

// A database name for a new company: the first 15 ASCII letters and digits of its name
// (accented letters, spaces and signs skipped), or "DB" + a random number when there are
// none, after the prefix; when CEGEK already lists that name, 2, 3, ... is appended.
QString MakeCompanyDatabaseName(Database& systemDb, const QString& companyName);

} // namespace kasszel
