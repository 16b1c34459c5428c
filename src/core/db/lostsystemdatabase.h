#pragma once

#include "database.h"
#include "datasource.h"

#include <QString>
#include <memory>

namespace kasszel {

// Whether the system database was made on this data source once and is now missing, empty or
// damaged. Such a one is never made again: a new one would lose the users, their passwords and
// the company list for good, and orphan every company. Made once means: its file or database
// is there (an empty file, or one with tables but not the program's), or it is gone while
// company books or a restore's journal are still in the data folder, or from a server on which
// this user has opened it before (`seenBefore`) or which still holds a company database marked
// as listed by it. A file that a creation cut short left
// without any table is not lost: it is completed.
//
// The text says what is wrong, where, and how to restore it; empty when the system database
// may be opened or made. Throws nothing: a server that cannot be asked counts as not lost (the
// connection reports it).
//
// On a server, `server` is a connection to its maintenance database to ask instead of a new
// one, and `opened` (when given) receives the system database's connection the check made,
// for the caller to go on with when the answer is empty.
QString LostSystemDatabaseText(const DataSource& source, bool seenBefore, Database* server = nullptr,
                               std::unique_ptr<Database>* opened = nullptr);

// The comment a server keeps on each company database, naming the system database that lists
// it: when the system database is gone, a workstation that never opened it still learns from
// its companies that it existed.
QString CompanyDatabaseMark(const QString& systemDatabaseName);
// The statement that gives the server's database `databaseName` the mark of the system database
// that lists it, or takes any comment away when `systemDatabaseName` is empty. Both names must
// be valid database names (a utility statement takes no parameters).
QString CompanyDatabaseMarkStatement(const QString& databaseName, const QString& systemDatabaseName);
// Marks a server's company database as listed by `systemDatabaseName`, unless it is already.
// Best effort: a login that does not own the database leaves it unmarked.
void MarkCompanyDatabase(Database& companyDb, const QString& systemDatabaseName);

} // namespace kasszel
