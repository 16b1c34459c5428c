/*
 * Puts a restore's staged databases in their live places and finishes or undoes a restore cut
 * short, for two back-ends: SQLite files in a data folder and PostgreSQL databases on a server. On
 * the embedded side a journal file is written and flushed before the first rename. At a later
 * start, a journal in state CSERE makes applyJournal replay the renames still due and
 * finishJournal clean up, while a journal in state ELOKESZITES means only work files exist, so
 * they are deleted. On the server every rename runs in one transaction, and the replaced and work
 * databases carry kRestoreWorkMark so a later start can find and drop them. RestoreLock keeps
 * restores and start-up recovery apart, with an flock on Unix or a server advisory lock, and
 * SwitchDatabases and FinishInterruptedRestore are the two entry points that dispatch to the
 * back-end.
 */
#include "restoreswitch.h"

#include "databasenames.h"
#include "lostsystemdatabase.h"
#include "servermaintenance.h"

#include "common/crashpoint.h"
#include "common/durablefile.h"
#include "common/filehelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <sqlite3.h>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kasszel {

namespace {
// The path is fixed, so a data folder holds at most one journal, and with it at most one recorded
// restore.
const QString kJournalName = QStringLiteral("kv_kasszel_visszatoltes.naplo");
// Opened and flocked by RestoreLock on Unix; the file itself stays in the folder after the lock is
// released.
const QString kLockName = QStringLiteral("kv_kasszel_visszatoltes.zar");
// readJournal refuses any file whose first line is not exactly this.
const QByteArray kJournalHeader = "KASSZEL VISSZATOLTES 1";
// Appended to a live file's path when it is moved aside; its log then becomes path + ".regi-wal".
const QString kOldSuffix = QStringLiteral(".regi");
// The server's advisory lock of restores (in its maintenance database).
constexpr qint64 kServerRestoreLock = 7141592653;

// Thrown when a live SQLite file is open elsewhere, or when the server renames fail on all three
// attempts.
const QString kInUse = QStringLiteral("- más felhasználó is használja a felülírni kívánt adatbázist");
const QString kOtherRestore =
    QStringLiteral("Egy másik visszatöltés van folyamatban ezen az adatforráson. Várja meg a végét, majd "
                   "próbálja újra!");

// Double quotes keep a PostgreSQL identifier's case as written instead of folding it to lower
// case.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString journalPath(const DataSource& source)
{
    return QDir(source.dataFolder).filePath(kJournalName);
}

// Each of the four paths is passed to DeleteFileIfExists in turn: the main file, its write-ahead
// log, its shared-memory file and its rollback journal.
void removeSqliteFiles(const QString& path)
{
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        DeleteFileIfExists(path + suffix);
    }
}

// Takes the SQLite file out of WAL mode, which needs the only connection to it, so that the file
// alone holds all its data while it is renamed; false when another program holds it.
bool releaseSqliteFile(const QString& path)
{
    sqlite3* handle = nullptr;
    bool released = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        // A zero busy timeout makes a lock held elsewhere fail at once instead of waiting.
        sqlite3_busy_timeout(handle, 0);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "pragma journal_mode=delete", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            released = qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "delete") == 0;
        }
        sqlite3_finalize(stmt);
    }
    // Called even when the open failed, because sqlite3_open_v2 can hand back a handle then;
    // closing a null handle does nothing.
    sqlite3_close(handle);
    return released;
}

// The embedded engine's journal: what a restore does, in the order it does it.
struct Journal {
    bool switching = false; // "CSERE": the renames are due; otherwise only work files exist
    // Written as CSERE lines; only the staged file's name is stored, and readJournal rebuilds the
    // path inside the data folder.
    QList<DatabaseSwap> swaps;
    // Live databases that are moved aside with nothing taking their place; written as TORLES
    // lines.
    QStringList removed;
};

// For example, one swap and no removals gives four lines: the header, "ALLAPOT CSERE",
// "CSERE<tab>name<tab>stagedfile", and "VEGE".
void writeJournal(const DataSource& source, const Journal& journal)
{
    QByteArray text = kJournalHeader + '\n';
    text += journal.switching ? "ALLAPOT CSERE\n" : "ALLAPOT ELOKESZITES\n";
    for (const DatabaseSwap& s : journal.swaps) {
        text += "CSERE\t" + s.databaseName.toUtf8() + '\t' + QFileInfo(s.staged).fileName().toUtf8() + '\n';
    }
    for (const QString& name : journal.removed) {
        text += "TORLES\t" + name.toUtf8() + '\n';
    }
    text += "VEGE\n";
    // QSaveFile writes to a temporary file and renames it on commit, so a crash leaves either the
    // old journal or the new one. The folder flush then makes that rename durable before any
    // database rename follows. Any failed step throws DbError.
    QSaveFile file(journalPath(source));
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(text) != text.size() || !file.commit() || !FlushFolderToDisk(source.dataFolder)) {
        throw DbError(QStringLiteral("A visszatöltés naplófájlja nem írható: ") +
                      QDir::toNativeSeparators(journalPath(source)));
    }
}

// Nothing when the file is not a whole journal of this program; names that could point
// outside the data folder are not accepted either.
std::optional<Journal> readJournal(const DataSource& source)
{
    QFile file(journalPath(source));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // At most 1 MiB is read; a longer file without VEGE inside that first part is refused.
    const QList<QByteArray> lines = file.read(1 << 20).split('\n');
    // The shortest valid journal, "header\nstate\nVEGE\n", splits into four pieces, the last one
    // empty after the final newline.
    if (lines.size() < 4 || lines.at(0) != kJournalHeader) {
        return std::nullopt;
    }
    Journal journal;
    if (lines.at(1) == "ALLAPOT CSERE") {
        journal.switching = true;
    } else if (lines.at(1) != "ALLAPOT ELOKESZITES") {
        return std::nullopt;
    }
    const QDir folder(source.dataFolder);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines.at(i).split('\t');
        // Parsing stops at the first VEGE; anything after it is ignored.
        if (f.at(0) == "VEGE") {
            return journal;
        }
        // value(1) gives an empty array when a line has no second field, and that empty name then
        // goes through the same check.
        const QString name = QString::fromUtf8(f.value(1));
        if (!IsValidDatabaseName(name)) {
            return std::nullopt;
        }
        if (f.at(0) == "CSERE" && f.size() == 3) {
            const QString staged = QString::fromUtf8(f.at(2));
            // A staged name must be the live file's name plus ".visszatoltes", so the journal
            // cannot make applyJournal rename an arbitrary file over a live one.
            if (staged != QFileInfo(DatabaseFilePath(source.dataFolder, name)).fileName() +
                              QStringLiteral(".visszatoltes")) {
                return std::nullopt;
            }
            journal.swaps.append({name, folder.filePath(staged)});
        } else if (f.at(0) == "TORLES" && f.size() == 2) {
            journal.removed << name;
        } else {
            return std::nullopt;
        }
    }
    // Reached when the lines run out without VEGE: the file counts as unknown and is left alone.
    return std::nullopt; // cut short: no end line
}

// The renames of a recorded switch; each is skipped when it was made before, so a start that
// finds the journal makes exactly the ones still due.
// The live file goes to its ".regi" name with its write-ahead log, so that the log can never
// be taken for the new file's.
bool moveAside(const QString& live)
{
    // The shared-memory file is only an index that SQLite rebuilds from the main file and its log,
    // so it is deleted rather than moved.
    DeleteFileIfExists(live + QStringLiteral("-shm"));
    const QString wal = live + QStringLiteral("-wal");
    // The log is moved first, so no "-wal" file is ever left beside a different main file.
    if (QFileInfo::exists(wal) && !RenameOver(wal, live + kOldSuffix + QStringLiteral("-wal"))) {
        return false;
    }
    return RenameOver(live, live + kOldSuffix);
}

// Repeatable: a swap whose staged file is gone is taken as done. If a crash came after the live
// file was moved aside, a rerun finds the staged file but no live one, so it skips moveAside and
// makes only the second rename.
void applyJournal(const DataSource& source, const Journal& journal)
{
    for (const DatabaseSwap& s : journal.swaps) {
        const QString live = DatabaseFilePath(source.dataFolder, s.databaseName);
        if (!QFileInfo::exists(s.staged)) {
            continue; // in place already
        }
        // The live file is missing when the database did not exist before or was already moved
        // aside by an earlier run.
        if (QFileInfo::exists(live)) {
            if (!moveAside(live)) {
                throw DbError(QStringLiteral("Az adatbázis fájlja nem nevezhető át: ") +
                              QDir::toNativeSeparators(live));
            }
            CrashPoint("restore.switch.step");
        }
        if (!RenameOver(s.staged, live)) {
            throw DbError(QStringLiteral("A visszatöltött adatbázis nem kerülhetett a helyére: ") +
                          QDir::toNativeSeparators(live));
        }
        CrashPoint("restore.switch.step");
    }
    // Removed names are only moved aside. One that is already gone is skipped, so reruns also pass
    // over it.
    for (const QString& name : journal.removed) {
        const QString live = DatabaseFilePath(source.dataFolder, name);
        if (QFileInfo::exists(live)) {
            if (!moveAside(live)) {
                throw DbError(QStringLiteral("Az adatbázis fájlja nem nevezhető át: ") +
                              QDir::toNativeSeparators(live));
            }
            CrashPoint("restore.switch.step");
        }
    }
    // The flush makes the renames durable before finishJournal deletes the ".regi" copies and the
    // journal.
    FlushFolderToDisk(source.dataFolder);
}

// After the switch: the replaced files and the journal go.
void finishJournal(const DataSource& source, const Journal& journal)
{
    // The old copies go first and the journal last. After a crash in between, the next start finds
    // the journal, applyJournal finds no staged files left, and this cleanup runs again.
    QStringList names = journal.removed;
    for (const DatabaseSwap& s : journal.swaps) {
        names << s.databaseName;
    }
    for (const QString& name : names) {
        removeSqliteFiles(DatabaseFilePath(source.dataFolder, name) + kOldSuffix);
    }
    CrashPoint("restore.switch.cleaning");
    DeleteFileIfExists(journalPath(source));
    FlushFolderToDisk(source.dataFolder);
}

QString oldServerName(const QString& databaseName)
{
    // PostgreSQL identifiers hold at most 63 bytes, so the name is cut to 58 characters before the
    // 5-character suffix; "ceg" becomes "ceg_regi".
    return databaseName.left(63 - 5) + QStringLiteral("_regi");
}

void switchSqlite(const DataSource& source, const QList<DatabaseSwap>& swaps, const QStringList& removed)
{
    QStringList live = removed;
    for (const DatabaseSwap& s : swaps) {
        live << s.databaseName;
    }
    for (const QString& name : live) {
        const QString path = DatabaseFilePath(source.dataFolder, name);
        removeSqliteFiles(path + kOldSuffix); // left by nobody's journal: not data of any state
        if (QFileInfo::exists(path)) {
            // The file is checked before the journal is written, so a refusal here leaves nothing
            // switched and the staged work in place.
            if (SqliteFileInUse(path)) {
                throw DbError(kInUse);
            }
            // A damaged file (a lost system database) cannot leave WAL mode, nor needs to.
            releaseSqliteFile(path);
        }
    }
    // State CSERE is written over the ELOKESZITES journal that RecordStaging left, naming the same
    // work files.
    Journal journal{true, swaps, removed};
    writeJournal(source, journal);
    CrashPoint("restore.switch.recorded");
    try {
        // Failing here can leave some renames made, and the journal then holds the rest for the
        // next start.
        applyJournal(source, journal);
    } catch (const DbError& e) {
        // Recorded: the journal stays, and the next start makes the renames still due.
        throw DbError(e.message() + QStringLiteral("\rA program a következő indításakor befejezi a "
                                                   "visszatöltést."));
    }
    CrashPoint("restore.switch.applied");
    finishJournal(source, journal);
}

void switchPostgres(const DataSource& source, const QList<DatabaseSwap>& swaps, const QStringList& removed)
{
    auto server = OpenServerConnection(source.login);
    QStringList live = removed;
    for (const DatabaseSwap& s : swaps) {
        live << s.databaseName;
    }
    // Leftover "_regi" databases from earlier runs are dropped first, so the renames below cannot
    // collide with them.
    for (const QString& name : live) {
        server->exec(
            QStringLiteral("drop database if exists %1 with (force)").arg(quoted(oldServerName(name))));
    }
    // The lambda treats an invalid result from scalar as "no such row".
    auto exists = [&server](const QString& name) {
        return server->scalar(QStringLiteral("select 1 from pg_database where datname = ?"), {name})
            .isValid();
    };
    // Renaming a database and commenting it with the work mark go together, which is how
    // finishPostgres later finds it.
    auto markOld = [&server](const QString& name) {
        server->exec(
            QStringLiteral("alter database %1 rename to %2").arg(quoted(name), quoted(oldServerName(name))));
        server->exec(QStringLiteral("comment on database %1 is '%2'")
                         .arg(quoted(oldServerName(name)), kRestoreWorkMark));
    };
    // Three attempts at most (0, 1, 2). Each one first ends the other sessions on the names
    // involved, because PostgreSQL will not rename a database that others are connected to, and a
    // session can reconnect in between.
    for (int attempt = 0;; ++attempt) {
        for (const QString& name : live) {
            server->exec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                        "where datname = ? and pid <> pg_backend_pid()"),
                         {name});
        }
        try {
            // Every name changes in this one transaction: the data source holds the old
            // databases or the restored ones, never some of each.
            Transaction tx(*server);
            for (const DatabaseSwap& s : swaps) {
                if (exists(s.databaseName)) {
                    markOld(s.databaseName);
                }
                // The staged database takes the live name only after any existing database holding
                // that name has been renamed away.
                server->exec(QStringLiteral("alter database %1 rename to %2")
                                 .arg(quoted(s.staged), quoted(s.databaseName)));
                // The work's mark goes; a company gets the mark that names its system database.
                server->exec(CompanyDatabaseMarkStatement(
                    s.databaseName, IsValidDatabaseName(s.listedBy) ? s.listedBy : QString()));
            }
            for (const QString& name : removed) {
                if (exists(name)) {
                    markOld(name);
                }
            }
            CrashPoint("restore.switch.recorded");
            tx.commit();
            break;
        } catch (const DbError&) {
            // After the third failure the user gets the "in use" message; the first two failures
            // are retried silently.
            if (attempt >= 2) {
                throw DbError(kInUse);
            }
        }
    }
    // From here the switch is committed; dropping the old databases is only cleanup.
    CrashPoint("restore.switch.applied");
    for (const QString& name : live) {
        try {
            server->exec(
                QStringLiteral("drop database if exists %1 with (force)").arg(quoted(oldServerName(name))));
        } catch (const DbError&) {
            // Marked: the next start drops it.
        }
    }
}

QStringList names(const QList<DatabaseSwap>& swaps)
{
    QStringList out;
    for (const DatabaseSwap& s : swaps) {
        out << s.databaseName;
    }
    return out;
}

InterruptedRestore finishSqlite(const DataSource& source, QString* report)
{
    // With no journal there is nothing to do, and no lock is taken.
    if (!QFileInfo::exists(journalPath(source))) {
        return InterruptedRestore::None;
    }
    std::unique_ptr<RestoreLock> lock;
    try {
        // The lock is held until this function returns. If another restore holds it, its journal
        // is in use, so nothing here touches it.
        lock = std::make_unique<RestoreLock>(source);
    } catch (const DbError&) {
        *report =
            QStringLiteral("Egy visszatöltés éppen folyamatban van ezen az adatforráson (%1). Várja meg "
                           "a végét, majd indítsa újra a programot!")
                .arg(QDir::toNativeSeparators(source.dataFolder));
        return InterruptedRestore::Running;
    }
    const std::optional<Journal> journal = readJournal(source);
    // A journal that cannot be parsed is reported as Running, and the files and the journal are
    // left exactly as they are.
    if (!journal) {
        *report =
            QStringLiteral("A visszatöltés naplófájlja (%1) sérült vagy ismeretlen, ezért a program nem "
                           "nyúl hozzá. Állítsa vissza az adatokat a legutóbbi mentésből!")
                .arg(QDir::toNativeSeparators(journalPath(source)));
        return InterruptedRestore::Running;
    }
    try {
        // In state ELOKESZITES no rename was ever made, so removing the work files and the journal
        // restores the state from before the restore.
        if (!journal->switching) {
            for (const DatabaseSwap& s : journal->swaps) {
                removeSqliteFiles(s.staged);
            }
            DeleteFileIfExists(journalPath(source));
            *report =
                QStringLiteral("Egy korábbi visszatöltés megszakadt, mielőtt bármit felülírt volna: a "
                               "félkész munkafájlokat a program eltávolította, az adatok a visszatöltés "
                               "előtti állapotukban maradtak.");
            return InterruptedRestore::RolledBack;
        }
        // Any DbError thrown here keeps the journal, and the next start tries again.
        applyJournal(source, *journal);
        finishJournal(source, *journal);
    } catch (const DbError& e) {
        *report = QStringLiteral("Egy korábbi visszatöltés befejezése nem sikerült: %1").arg(e.message());
        return InterruptedRestore::Running;
    }
    *report = QStringLiteral("Egy korábbi visszatöltés az adatbázisok cseréje közben megszakadt; a program "
                             "most befejezte. Visszatöltve: %1.")
                  .arg(names(journal->swaps).join(QStringLiteral(", ")));
    if (!journal->removed.isEmpty()) {
        *report += QStringLiteral(" Eltávolítva: %1").arg(journal->removed.join(QStringLiteral(", ")));
    }
    return InterruptedRestore::Completed;
}

InterruptedRestore finishPostgres(const DataSource& source, Database* given, QString* report)
{
    try {
        std::unique_ptr<Database> own;
        Database* server = given;
        if (!server) {
            own = OpenServerConnection(source.login);
            server = own.get();
        }
        // Only tries the lock and does not wait for it. A restore that holds it switches in one
        // transaction, so it leaves nothing to finish yet.
        if (!server->scalar(QStringLiteral("select pg_try_advisory_lock(?)"), {kServerRestoreLock})
                 .toBool()) {
            return InterruptedRestore::None; // a restore is running; its switch is one transaction
        }
        // A connection kept for the run must not keep the lock when a step below fails.
        const auto unlock = qScopeGuard([server] {
            try {
                server->exec(QStringLiteral("select pg_advisory_unlock(?)"), {kServerRestoreLock});
            } catch (const DbError&) {
                // Ends with the connection anyway.
            }
        });
        QStringList marked;
        // Lists every database whose shared comment equals the work mark.
        QSqlQuery q = server->exec(
            QStringLiteral("select d.datname from pg_database d join pg_shdescription s on s.objoid = d.oid "
                           "and s.classoid = 'pg_database'::regclass where s.description = ?"),
            {kRestoreWorkMark});
        while (q.next()) {
            marked << q.value(0).toString();
        }
        q.finish();
        bool completed = false;
        for (const QString& name : marked) {
            // Only marked names ending in "_regi" or "_visszatolt" are dropped; other marked names
            // are skipped.
            if (!IsValidDatabaseName(name) ||
                !(name.endsWith(QStringLiteral("_regi")) || name.endsWith(QStringLiteral("_visszatolt")))) {
                continue;
            }
            // A marked "_regi" database exists only after a committed switch, because markOld runs
            // inside that transaction. Only "_visszatolt" names mean the restore never switched.
            completed = completed || name.endsWith(QStringLiteral("_regi"));
            server->exec(QStringLiteral("drop database if exists %1 with (force)").arg(quoted(name)));
        }
        if (marked.isEmpty()) {
            return InterruptedRestore::None;
        }
        *report = completed
                      ? QStringLiteral("Egy korábbi visszatöltés az adatbázisok cseréje után szakadt meg: "
                                       "a program eltávolította a felülírt adatbázisokat.")
                      : QStringLiteral("Egy korábbi visszatöltés megszakadt, mielőtt bármit felülírt "
                                       "volna: a félkész munka-adatbázisokat a program eltávolította, az "
                                       "adatok a visszatöltés előtti állapotukban maradtak.");
        return completed ? InterruptedRestore::Completed : InterruptedRestore::RolledBack;
    } catch (const DbError&) {
        // Any DbError, including a failed connection, gives None.
        return InterruptedRestore::None; // the connection's own check reports the server
    }
}
} // namespace

RestoreLock::RestoreLock(const DataSource& source)
{
    if (!source.isEmbedded()) {
        // Restores of different companies on one server take turns; a start meanwhile only
        // tries the lock and leaves the work alone.
        m_server = OpenServerConnection(source.login);
        // pg_advisory_lock waits until it is granted. It is a session lock, held as long as
        // m_server stays open.
        m_server->setLockTimeout(0);
        m_server->exec(QStringLiteral("select pg_advisory_lock(?)"), {kServerRestoreLock});
        return;
    }
#ifdef Q_OS_UNIX
    // The folder is created first, because the lock file is opened inside it.
    if (!MakePrivateFolder(source.dataFolder)) {
        throw DbError(QStringLiteral("A mappa nem hozható létre: ") +
                      QDir::toNativeSeparators(source.dataFolder));
    }
    const QByteArray path = QFile::encodeName(QDir(source.dataFolder).filePath(kLockName));
    // O_CLOEXEC keeps child processes from inheriting the descriptor, and with it the lock.
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        throw DbError(QStringLiteral("A visszatöltés zárolófájlja nem hozható létre: ") +
                      QDir::toNativeSeparators(QString::fromLocal8Bit(path)));
    }
    // Released by the system when the process ends, however it ends.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        // m_fd is set back to -1 after the close, so it does not hold a closed descriptor.
        m_fd = -1;
        throw DbError(kOtherRestore);
    }
#endif
}

RestoreLock::~RestoreLock()
{
#ifdef Q_OS_UNIX
    // Closing the descriptor releases the flock.
    if (m_fd >= 0) {
        ::close(m_fd);
    }
#endif
    if (m_server) {
        try {
            // Released here; the connection closes afterwards, which would end the session lock
            // anyway.
            m_server->exec(QStringLiteral("select pg_advisory_unlock(?)"), {kServerRestoreLock});
        } catch (const DbError&) {
            // Ends with the connection anyway.
        }
    }
}

void RecordStaging(const DataSource& source, const QList<DatabaseSwap>& swaps)
{
    if (source.isEmbedded()) {
        // The ELOKESZITES journal is written before the staged files are built, so a crash during
        // staging leaves a record that finishSqlite uses to delete them.
        writeJournal(source, Journal{false, swaps, {}});
    }
}

void DiscardStaging(const DataSource& source, const QList<DatabaseSwap>& swaps)
{
    if (source.isEmbedded()) {
        const std::optional<Journal> journal = readJournal(source);
        // Once CSERE is recorded, the staged files belong to the switch and must not be deleted.
        if (journal && journal->switching) {
            return; // the switch was recorded: its files are the restored data now
        }
        for (const DatabaseSwap& s : swaps) {
            removeSqliteFiles(s.staged);
        }
        DeleteFileIfExists(journalPath(source));
        return;
    }
    try {
        auto server = OpenServerConnection(source.login);
        for (const DatabaseSwap& s : swaps) {
            // Only staged names that pass the check are dropped. Errors are swallowed, because the
            // marked work databases are dropped by a later start.
            if (IsValidDatabaseName(s.staged)) {
                server->exec(QStringLiteral("drop database if exists %1 with (force)").arg(quoted(s.staged)));
            }
        }
    } catch (const DbError&) {
        // Marked: the next start drops them.
    }
}

void SwitchDatabases(const DataSource& source, const QList<DatabaseSwap>& swaps, const QStringList& removed)
{
    // Every name is checked before any change, so a bad name throws with nothing switched.
    for (const QString& name : names(swaps) + removed) {
        if (!IsValidDatabaseName(name)) {
            throw DbError(QStringLiteral("Érvénytelen adatbázisnév: ") + name);
        }
    }
    if (source.isEmbedded()) {
        switchSqlite(source, swaps, removed);
    } else {
        switchPostgres(source, swaps, removed);
    }
}

InterruptedRestore FinishInterruptedRestore(const DataSource& source, QString* report, Database* server)
{
    // Cleared first, so an empty report means there was nothing to tell the user.
    report->clear();
    return source.isEmbedded() ? finishSqlite(source, report) : finishPostgres(source, server, report);
}

} // namespace kasszel
