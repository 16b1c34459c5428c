#pragma once

#include "database.h"
#include "datasource.h"

#include <QList>
#include <QString>
#include <memory>

namespace kasszel {

// A restore builds every database it replaces beside the live one first, and only then puts
// them in place together, in one recorded step:
// - embedded engine: a journal file in the data folder lists every rename before the first one
//   is made; a start that finds it makes the rest (the staged files were complete before it was
//   written). A journal written before the staging lists the work files, which a start after a
//   restore cut short removes.
// - server: every rename happens in one transaction (PostgreSQL renames databases inside one);
//   the work databases and the replaced ones carry a comment, so a start after a restore cut
//   short drops them.

// One database of a restore: its live name and the restored copy waiting beside it.
struct DatabaseSwap {
    QString databaseName;
    QString staged; // the work file's path (embedded) or the work database's name (server)
    // A company's: the system database that lists it, which a server's company database names
    // in its comment (CompanyDatabaseMark); empty for the system database itself.
    QString listedBy = {};
};

// Held by a restore from before its first work database until its switch is over, so that a
// program starting meanwhile does not take the restore's work for leftovers, nor two restores
// mix. On a server a second restore waits for the first; on the embedded engine it is refused
// (DbError, Hungarian).
class RestoreLock {
  public:
    explicit RestoreLock(const DataSource& source);
    ~RestoreLock();
    RestoreLock(const RestoreLock&) = delete;
    RestoreLock& operator=(const RestoreLock&) = delete;

  private:
    int m_fd = -1;
    std::unique_ptr<Database> m_server;
};

// The comment that marks a restore's work databases on a server.
inline const QString kRestoreWorkMark = QStringLiteral("Kasszel visszatöltés munkaadatbázisa");

// Records the work files a restore is about to build (embedded engine; nothing on a server).
void RecordStaging(const DataSource& source, const QList<DatabaseSwap>& swaps);
// Removes the work of a restore that does not go ahead, and its record.
void DiscardStaging(const DataSource& source, const QList<DatabaseSwap>& swaps);

// Puts every staged database in its live place and moves the live databases named in
// `removed` away, as one step; the replaced databases are deleted afterwards. Throws DbError
// when the step could not be taken (a database in use): then nothing was switched, and the
// staged work is still there for DiscardStaging.
void SwitchDatabases(const DataSource& source, const QList<DatabaseSwap>& swaps, const QStringList& removed);

enum class InterruptedRestore {
    None,       // nothing was left
    Completed,  // a recorded switch was finished now, or only its clean-up was left
    RolledBack, // a restore cut short before its switch: its work was removed, nothing changed
    Running,    // another program is restoring right now
};

// Run at every start before the system database is opened. `report` gets a text for the user
// when there was something. Throws nothing; a server that cannot be reached counts as None.
// `server`: a connection to the server's maintenance database to use instead of a new one.
InterruptedRestore FinishInterruptedRestore(const DataSource& source, QString* report,
                                            Database* server = nullptr);

} // namespace kasszel
