#pragma once

#include "database.h"
#include "datasource.h"

#include <QString>
#include <functional>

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

// Whether a database name is already held outside CEGEK (by the data source).
using DatabaseNameHeldCheck = std::function<bool(const QString& databaseName)>;

// The database names a new company can get. The base is the first 15 ASCII letters and
// digits of its name (accented letters, spaces and signs skipped), or "DB" + a random number
// when there are none, after the prefix; 2, 3, ... is appended while a name is taken.
struct CompanyDatabaseNames {
    // The first name CEGEK does not list, when the data source already holds it: a book an
    // earlier installation left behind (never reported for a random name). Empty otherwise.
    QString leftover;
    // The first name neither CEGEK lists nor the data source holds.
    QString fresh;
};
// `held` throws DbError when the data source cannot be asked.
CompanyDatabaseNames ProposeCompanyDatabaseNames(Database& systemDb, const QString& companyName,
                                                 const DatabaseNameHeldCheck& held);
// The fresh name on `source` (a database or a file of one there is never reused).
QString MakeCompanyDatabaseName(Database& systemDb, const DataSource& source, const QString& companyName);

} // namespace kasszel
