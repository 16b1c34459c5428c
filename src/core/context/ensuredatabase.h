#pragma once

#include "common/statuscallback.h"
#include "context/runtimecontext.h"

#include <memory>

namespace kasszel {

// Connects to the data source's server as a whole (PostgreSQL; nothing to do for the embedded
// engine, which returns nullptr with ok set). While no password has been established on this
// computer, tries the login's password, then the legacy built-in one, then an empty one,
// records which worked ("OLDSQLPASS", "SQLPASS") and puts it into ctx.dataSource (not when
// ctx.sqlPasswordGiven: that password is the only one tried). A server
// that does not answer (or refuses every try) gets ShowServerError and ok = false.
std::unique_ptr<Database> ConnectServer(RuntimeContext& ctx, bool* ok);

// Run before the system database is opened or made: a restore cut short is completed or rolled
// back (and the user told so), and a system database that was made once and is now missing,
// empty or damaged is refused with the advice to restore it, never made again. False after the
// warning when the program cannot go on. EnsureDatabase runs it for the system database.
bool PrepareSystemDatabase(RuntimeContext& ctx);

// Whether the database exists on ctx.dataSource, asked on the run's kept server connection
// (made and kept when there is none). Throws DbError when the server cannot be asked.
bool DataSourceHasDatabase(RuntimeContext& ctx, const QString& name);

// Opens the named database of ctx.dataSource, creating it first when it does not exist,
// then runs CheckAccents. Progress goes to `status` ("Kapcsolódás a kiszolgálóhoz",
// "Kapcsolódás a Rendszeradatbázishoz", "Céges adatbázis létrehozása", ...). With
// ctx.resetRequested, a company database that exists but cannot be opened is offered for
// dropping and created anew. Every failure is reported through ctx.messages; the result is
// then nullptr and nothing half-created is left behind.
std::unique_ptr<Database> EnsureDatabase(RuntimeContext& ctx, const QString& databaseName,
                                         const StatusCallback& status = {});

} // namespace kasszel
