/*
 * Copies one database, embedded or on the server, into a new SQLite file under a temporary name.
 * The table list, the row counts and every row are read in one transaction, so they all come from
 * one snapshot, and each table's copied rows are checked against its count. A meta table then
 * records the program, the database, a fresh backup ID and the per-table counts. The file's
 * integrity check and its BLAKE2b checksum run side by side before the information file is
 * written, and then both files are renamed into place, backup first. FinishHalfRenamedBackup
 * repairs the state left between those two renames, and ReadBackupContent reads the meta table
 * back.
 */
#include "backupfile.h"

#include "common/durablefile.h"
#include "pgrowstream.h"
#include "sqlitefile.h"

#include "common/crashpoint.h"
#include "common/filehelpers.h"
#include "common/version.h"
#include "db/databasenames.h"
#include "db/inspection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <future>
#include <sodium.h>
#include <sqlite3.h>

namespace kasszel {

namespace {
// Used twice: as the width of the ID ranges an embedded table is copied in, and in the server copy
// as the step of running totals at which progress is reported.
constexpr qint64 kChunk = 50000; // rows between two progress reports
// The upper bound of rows in one multi-row insert; it is lower when SQLite's parameter limit
// divided by the column count is smaller.
constexpr int kRowsPerInsert = 64;
// Large pages: a million rows are written and then checked in a sixteenth of the pages of
// SQLite's default, which costs less of both.
constexpr int kBackupPageSize = 65536;
constexpr int kBackupCacheKb = 2000; // SQLite's own default

// The meta key of a table's row count: metaRows writes it and ReadBackupContent reads it, so both
// must build it this one way.
QString rowsKey(const QString& table)
{
    return QStringLiteral("Sorok ") + table;
}

// Builds for example "create table bk.CEG (ID integer, NEV text)" from the shape's parallel column
// and type lists; the prefix names an attached schema or is empty.
QString createStatement(const QString& prefix, const TableShape& t)
{
    QStringList columns;
    for (int i = 0; i < t.columns.size(); ++i) {
        columns << t.columns.at(i) + QLatin1Char(' ') + t.types.at(i);
    }
    return QStringLiteral("create table %1%2 (%3)").arg(prefix, t.name, columns.join(QStringLiteral(", ")));
}

// An insert of `rows` rows at once: the statement's own work of each run is shared by them.
QString insertStatement(const TableShape& t, int rows)
{
    // One row's placeholder group, "(?,?)" for two columns; with rows = 3 the values part becomes
    // "(?,?),(?,?),(?,?)".
    const QString row = QLatin1Char('(') +
                        QStringList(t.columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                        QLatin1Char(')');
    return QStringLiteral("insert into %1 (%2) values %3")
        .arg(t.name, t.columns.join(QStringLiteral(", ")), QStringList(rows, row).join(QLatin1Char(',')));
}

// The meta rows of a backup.
QList<std::pair<QString, QString>> metaRows(const BackupContent& c)
{
    // These keys must equal the ones ReadBackupContent looks up; the table list is comma-joined in
    // the backup's order and is followed by one count row per table.
    QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Program típus"), c.programType},
        {QStringLiteral("Program verzió"), c.programVersion},
        {QStringLiteral("Adatbázis eredeti neve"), c.databaseName},
        {QStringLiteral("Mentett cég neve"), c.companyName},
        {QStringLiteral("Rendszeradatbázis"), c.systemDatabase ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Mentés azonosító"), c.backupId},
        {QStringLiteral("Táblák"),
         [&c] {
             QStringList names;
             for (const TableShape& t : c.tables) {
                 names << t.name;
             }
             return names.join(QLatin1Char(','));
         }()},
    };
    for (const TableShape& t : c.tables) {
        rows.append({rowsKey(t.name), QString::number(c.rowCounts.value(t.name))});
    }
    return rows;
}

void writeMeta(SqliteFile& out, const QString& prefix, const BackupContent& c)
{
    // KULCS is the primary key, so a repeated key makes its step fail and the whole write fail
    // through out.fail().
    out.exec(QStringLiteral("create table %1%2 (KULCS text primary key, ERTEK text)")
                 .arg(prefix, kBackupMetaTable));
    Statement insert(out.prepare(
        QStringLiteral("insert into %1%2 (KULCS, ERTEK) values (?, ?)").arg(prefix, kBackupMetaTable)));
    for (const auto& [key, value] : metaRows(c)) {
        const QByteArray k = key.toUtf8();
        const QByteArray v = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, because k and v are gone after each
        // turn of the loop.
        sqlite3_bind_text(insert.get(), 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.get(), 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            out.fail();
        }
        // The reset lets the same prepared insert run again, with the next pair bound over the old
        // one.
        sqlite3_reset(insert.get());
    }
}

void countRows(Database& db, BackupContent* c)
{
    for (const TableShape& t : c->tables) {
        // Runs inside the caller's transaction, so the counts belong to the same snapshot that the
        // rows are then copied from.
        c->rowCounts[t.name] = db.scalar(QStringLiteral("select count(*) from ") + t.name).toLongLong();
    }
}

// The rows written to the copy are the rows the snapshot counted in the source.
void requireAllRows(const TableShape& t, qint64 copied, const BackupContent& c)
{
    // Thrown as DbError, so WriteBackup's handler deletes the temporary files.
    if (copied != c.rowCounts.value(t.name)) {
        throw DbError(
            QStringLiteral("A mentésállomány %1 táblájának sorszáma eltér az adatbázisétól.").arg(t.name));
    }
}

// Embedded source: the file is attached to a connection of its own and each table copied by
// the engine itself, all in one read transaction, so the copy is one snapshot.
void copyFromSqlite(const QString& sourcePath, const QString& temp, BackupContent* c,
                    const RowProgress& progress)
{
    auto src = Database::openSqlite(sourcePath, false);
    // The empty file that WriteBackup created becomes schema bk of this connection, so each table
    // is copied by insert-select inside the engine and no row passes through this program.
    src->exec(QStringLiteral("attach database ? as bk"), {temp});
    // The copy is checked before it gets its name; a failed one is deleted, never rolled back.
    src->exec(QStringLiteral("pragma bk.page_size=%1").arg(kBackupPageSize));
    // The attached file's cache was counted in pages of the old size; it is given in bytes
    // again, or the larger pages would make it sixteen times larger.
    src->exec(QStringLiteral("pragma bk.cache_size=-%1").arg(kBackupCacheKb));
    // Writes to bk skip the rollback journal and every sync; the one flush to disk comes from
    // FlushFileToDisk in WriteBackup.
    src->exec(QStringLiteral("pragma bk.journal_mode=off"));
    src->exec(QStringLiteral("pragma bk.synchronous=off"));
    {
        // One transaction over both schemas: main is read as one snapshot, and all of bk's writes
        // commit together at the end.
        Transaction tx(*src);
        c->tables = DatabaseTables(*src);
        countRows(*src, c);
        const qint64 total = c->totalRows();
        qint64 done = 0;
        for (const TableShape& t : c->tables) {
            src->exec(createStatement(QStringLiteral("bk."), t));
            const QString columns = t.columns.join(QStringLiteral(", "));
            const QString insert =
                QStringLiteral("insert into bk.%1 (%2) select %2 from main.%1").arg(t.name, columns);
            qint64 copied = 0;
            // A table without an ID column goes in one statement, with no progress report until
            // the end.
            if (!t.hasId()) {
                copied = src->execAffected(insert);
            } else {
                // Example: IDs 1 to 120000 give from = 0, 50000 and 100000, and so the ranges
                // (0,50000], (50000,100000] and (100000,150000]. An empty table gives low = high =
                // 0 and one range that copies nothing.
                const qint64 low =
                    src->scalar(QStringLiteral("select coalesce(min(ID), 0) from ") + t.name).toLongLong();
                const qint64 high =
                    src->scalar(QStringLiteral("select coalesce(max(ID), 0) from ") + t.name).toLongLong();
                for (qint64 from = low - 1; from < high; from += kChunk) {
                    copied +=
                        src->execAffected(insert + QStringLiteral(" where ID > ? and ID <= ? order by ID"),
                                          {from, from + kChunk});
                    if (progress) {
                        // done + copied counts rows over all tables, measured against the sum of
                        // all counts.
                        progress(done + copied, total);
                    }
                }
            }
            requireAllRows(t, copied, *c);
            done += copied;
        }
        tx.commit();
    }
    // Detached only after the commit, so no open transaction still holds bk.
    src->exec(QStringLiteral("detach database bk"));
}

// The block's text stays where it is until the next block is asked for, which is after the
// statement has stepped, so text is bound without a copy.
void bindValue(sqlite3_stmt* stmt, int index, const RowBlock& block, const CopyValue& v)
{
    switch (v.kind) {
    case CopyValue::Kind::Null:
        sqlite3_bind_null(stmt, index);
        break;
    case CopyValue::Kind::Integer:
        sqlite3_bind_int64(stmt, index, v.integer);
        break;
    case CopyValue::Kind::Real:
        sqlite3_bind_double(stmt, index, v.real);
        break;
    case CopyValue::Kind::Text:
        // v.size is passed as the byte count, so SQLite reads exactly that many bytes and needs no
        // terminator.
        sqlite3_bind_text(stmt, index, block.text(v), v.size, SQLITE_STATIC);
        break;
    }
}

// Server source: one repeatable-read transaction on a connection of its own, each table read
// with COPY.
void copyFromPostgres(const ServerLogin& login, const QString& databaseName, const QString& temp,
                      BackupContent* c, const RowProgress& progress)
{
    auto src = Database::openPostgres(login, databaseName);
    Transaction tx(*src);
    // The isolation level is set as the transaction's first statement, so the table list, the
    // counts and every COPY see one snapshot; read only makes the server refuse any write in it.
    src->exec(QStringLiteral("set transaction isolation level repeatable read, read only"));
    c->tables = DatabaseTables(*src);
    countRows(*src, c);
    const qint64 total = c->totalRows();
    qint64 done = 0;

    // page_size is set before any table exists, because SQLite applies it only to a database that
    // is still empty.
    SqliteFile out(temp, SqliteFile::Mode::Create);
    out.exec(QStringLiteral("pragma page_size=%1").arg(kBackupPageSize));
    out.exec(QStringLiteral("pragma journal_mode=off"));
    out.exec(QStringLiteral("pragma synchronous=off"));
    // All tables go into one SQLite transaction that is committed after the last one; an error
    // before then leaves a file that WriteBackup deletes.
    out.exec(QStringLiteral("begin"));
    for (const TableShape& t : c->tables) {
        out.exec(createStatement(QString(), t));
        // Rows per multi-row insert are SQLite's parameter limit divided by the column count, held
        // between 1 and 64. Example: a limit of 999 with 20 columns gives 49; a limit of 32766
        // with 10 columns gives 3276, which is cut to 64.
        const int perInsert = std::clamp(sqlite3_limit(out.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1) /
                                             std::max(1, int(t.columns.size())),
                                         1, kRowsPerInsert);
        // Two prepared inserts: many for full groups, and one for the rows left at a block's end.
        Statement many(out.prepare(insertStatement(t, perInsert)));
        Statement one(out.prepare(insertStatement(t, 1)));
        // The server's rows are read and parsed by a thread of their own while these are written.
        PgRowStream rows(*src, t);
        qint64 copied = 0;
        while (const RowBlock* block = rows.next()) {
            for (int r = 0; r < block->rows();) {
                // Example: a block of 150 rows with perInsert 64 goes as 64, 64 and then 22
                // single-row inserts.
                const int n = block->rows() - r >= perInsert ? perInsert : 1;
                sqlite3_stmt* insert = n == 1 ? one.get() : many.get();
                for (int row = 0; row < n; ++row) {
                    for (int i = 0; i < block->columns(); ++i) {
                        // Placeholders are numbered from 1 across the whole statement: in a
                        // 5-column table, row 1 column 0 is parameter 6.
                        bindValue(insert, row * block->columns() + i + 1, *block, block->value(r + row, i));
                    }
                }
                if (sqlite3_step(insert) != SQLITE_DONE) {
                    out.fail();
                }
                sqlite3_reset(insert);
                r += n;
                copied += n;
                // Reports only when the running total crosses a multiple of kChunk. With n = 64,
                // going from 49990 to 50054 reports, while going from 50054 to 50118 does not.
                if (progress && (done + copied) / kChunk != (done + copied - n) / kChunk) {
                    progress(done + copied, total);
                }
            }
        }
        done += copied;
        // Checked after the table's stream is drained, against the count taken in the same
        // snapshot.
        requireAllRows(t, copied, *c);
    }
    // SQLite's writes are committed first; the server transaction was read only, so its commit
    // only ends the snapshot.
    out.exec(QStringLiteral("commit"));
    tx.commit();
}

// The copy's file passes the engine's own check (its rows were counted as they were written).
void checkCopy(const QString& temp)
{
    SqliteFile copy(temp, SqliteFile::Mode::ReadOnly);
    // integrity_check gives the single row "ok" only when it finds nothing wrong; any other text,
    // such as a first error line, is refused.
    if (copy.text(QStringLiteral("pragma integrity_check")) != QLatin1String("ok")) {
        throw DbError(QStringLiteral("A mentésállomány ellenőrzése hibát talált."));
    }
}

// The bytes the database takes where it is kept; -1 when that cannot be told.
qint64 sourceSize(const DataSource& source, const QString& databaseName)
{
    if (source.isEmbedded()) {
        const QString path = DatabaseFilePath(source.dataFolder, databaseName);
        // An embedded database may hold part of its data in the -wal file beside it; a missing
        // file counts as size 0.
        return QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
    }
    try {
        // Asked through the server's postgres database, so the backed-up database need not be
        // opened; -1 leaves the size unknown to the disk-full text.
        auto db = Database::openPostgres(source.login, QStringLiteral("postgres"));
        return db->scalar(QStringLiteral("select pg_database_size(?)"), {databaseName}).toLongLong();
    } catch (const DbError&) {
        return -1;
    }
}

QString engineVersion(const DataSource& source)
{
    if (source.isEmbedded()) {
        return QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion());
    }
    try {
        auto db = Database::openPostgres(source.login, QStringLiteral("postgres"));
        return QStringLiteral("PostgreSQL ") + db->scalar(QStringLiteral("show server_version")).toString();
    } catch (const DbError&) {
        // An empty version is written as it is into the information file.
        return QString();
    }
}
} // namespace

QString BackupTempPath(const QString& path)
{
    // For example "ceg.grs" becomes "ceg.grs.tmp"; the same is applied to the information file's
    // path.
    return path + QStringLiteral(".tmp");
}

QString FileChecksum(const QString& path)
{
    QFile f(path);
    // sodium_init is negative only when the library cannot start; calling it again after a success
    // is harmless.
    if (f.open(QIODevice::ReadOnly) == false || sodium_init() < 0) {
        return QString();
    }
    crypto_generichash_state state;
    // No key is used, so the hash depends only on the bytes, and the same file gives the same
    // checksum again in FinishHalfRenamedBackup.
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
    // Read in 1 MiB pieces, so the file's size does not set the memory used.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(buffer.data(), buffer.size());
        if (n < 0) {
            return QString();
        }
        if (n == 0) {
            break;
        }
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(buffer.constData()),
                                  static_cast<unsigned long long>(n));
    }
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash_final(&state, digest, sizeof digest);
    // The 32-byte digest gives 64 lowercase hex characters.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex());
}

BackupInfo WriteBackup(const DataSource& source, const QString& databaseName, BackupInfo info,
                       const QString& path, const RowProgress& progress)
{
    // The name is checked before it is used to build a file path or to open a server database.
    if (!IsValidDatabaseName(databaseName)) {
        throw DbError(QStringLiteral("Érvénytelen adatbázisnév: ") + databaseName);
    }
    const QString temp = BackupTempPath(path);
    const QString infoPath = InfoFilePath(path);
    const QString infoTemp = BackupTempPath(infoPath);
    // An earlier run cut short between its two renames left its whole pair as the backup file
    // and the temporary information file: that pair gets its names before anything is removed.
    FinishHalfRenamedBackup(path);
    // Left-overs of a run that died are removed; after FinishHalfRenamedBackup, any information
    // temp still here does not belong to the named backup.
    DeleteFileIfExists(temp);
    DeleteFileIfExists(infoTemp);
    // The empty file is created first so that copyFromSqlite can attach it and copyFromPostgres
    // can open it; if it cannot be created, nothing is copied.
    if (!CreatePrivateFile(temp)) {
        throw DbError(QStringLiteral("A mentésállomány nem hozható létre: ") +
                      QDir::toNativeSeparators(temp));
    }

    BackupContent content;
    content.programType = kProgramType;
    content.programVersion = info.programVersion;
    content.databaseName = databaseName;
    content.companyName = info.companyName;
    content.systemDatabase = info.systemDatabase;
    // A fresh ID for each run ties the file's meta table to its information file;
    // FinishHalfRenamedBackup matches the pair by this ID.
    content.backupId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        if (source.isEmbedded()) {
            copyFromSqlite(DatabaseFilePath(source.dataFolder, databaseName), temp, &content, progress);
        } else {
            copyFromPostgres(source.login, databaseName, temp, &content, progress);
        }
        {
            // Opened again after the copy's connection is gone, so the meta table is written by a
            // connection and transaction of its own.
            SqliteFile out(temp, SqliteFile::Mode::Create);
            out.exec(QStringLiteral("pragma journal_mode=off"));
            out.exec(QStringLiteral("pragma synchronous=off"));
            out.exec(QStringLiteral("begin"));
            writeMeta(out, QString(), content);
            out.exec(QStringLiteral("commit"));
        }
        // The file is complete and no longer written: its checksum is read beside the check.
        std::future<QString> checksum = std::async(std::launch::async, FileChecksum, temp);
        checkCopy(temp);
        if (!FlushFileToDisk(temp)) {
            throw DbError(QStringLiteral("A mentésállomány nem írható ki a lemezre: ") +
                          QDir::toNativeSeparators(temp));
        }

        info.backupId = content.backupId;
        info.checksum = checksum.get();
        // An empty checksum means the file could not be read back, so the backup is refused rather
        // than written without one.
        if (info.checksum.isEmpty()) {
            throw DbError(QStringLiteral("A mentésállomány nem olvasható vissza: ") +
                          QDir::toNativeSeparators(temp));
        }
        info.databaseName = databaseName;
        // Asked only now, once the copy is done; a failure gives an empty text, not an error.
        info.engineVersion = engineVersion(source);
        if (!WriteBackupInfo(infoTemp, info)) {
            throw DbError(
                QStringLiteral("Hiba történt a mentés információs fájl (%1) létrehozása közben!\r"
                               "Ellenőrizze, hogy valóban van-e írási jogosultsága a megadott könyvtárban!")
                    .arg(QDir::toNativeSeparators(infoPath)));
        }
        // Until the backup file's rename the old pair is whole; after it the new file and the
        // temporary information file are (the restore takes that pair, the next backup names it).
        CrashPoint("backup.renaming");
        // From here on the old backup file is replaced, while the matching information file still
        // waits under its temporary name.
        if (!RenameOver(temp, path)) {
            throw DbError(QStringLiteral("A mentésállomány nem nevezhető át: ") +
                          QDir::toNativeSeparators(path));
        }
    } catch (const DbError& e) {
        // A failure before the first rename leaves the earlier backup pair untouched; only this
        // run's temporary files go.
        DeleteFileIfExists(temp);
        DeleteFileIfExists(infoTemp);
        // A full disk is reported again with the folder and sourceSize's estimate, keeping the
        // driver's text and code.
        if (e.kind() == DbError::Kind::DiskFull) {
            // Said with the room the backup needs: about the size of the database.
            throw DbError(
                DiskFullTextForFolder(QFileInfo(path).absolutePath(), sourceSize(source, databaseName)),
                e.driverText(), e.nativeCode(), DbError::Kind::DiskFull);
        }
        throw;
    } catch (...) {
        DeleteFileIfExists(temp);
        DeleteFileIfExists(infoTemp);
        throw;
    }
    CrashPoint("backup.halfrenamed");
    // A failure here is outside the handler, so the information temp stays beside the new backup
    // file, and FinishHalfRenamedBackup names it on the next run.
    if (!RenameOver(infoTemp, infoPath)) {
        throw DbError(QStringLiteral("A mentés információs fájlja nem nevezhető át: ") +
                      QDir::toNativeSeparators(infoTemp));
    }
    // Makes both renames durable in the folder's entries.
    FlushFolderToDisk(QFileInfo(path).absolutePath());
    if (progress) {
        // A last report of the full count, which also covers tables copied in one statement
        // without progress.
        progress(content.totalRows(), content.totalRows());
    }
    return info;
}

void FinishHalfRenamedBackup(const QString& path)
{
    const QString infoPath = InfoFilePath(path);
    const QString infoTemp = BackupTempPath(infoPath);
    // Nothing to do unless both the named backup file and a temporary information file exist.
    if (!QFileInfo::exists(infoTemp) || !QFileInfo::exists(path)) {
        return;
    }
    BackupInfo named;
    BackupInfo pending;
    // A temp without a backup ID cannot be matched to any file, so it is left for the caller to
    // delete.
    if (!ReadBackupInfo(infoTemp, &pending) || pending.backupId.isEmpty()) {
        return;
    }
    ReadBackupInfo(infoPath, &named);
    // Already named. A failed read of the named file leaves its ID empty, which never equals the
    // pending non-empty ID.
    if (named.backupId == pending.backupId) {
        return;
    }
    try {
        SqliteFile file(path, SqliteFile::Mode::ReadOnly);
        // Both the backup ID in the file's meta table and the checksum of its bytes must match, so
        // only the file this information was written for receives it.
        if (ReadBackupContent(file).backupId == pending.backupId && FileChecksum(path) == pending.checksum) {
            RenameOver(infoTemp, infoPath);
        }
    } catch (const DbError&) {
        // Not that pair: the temporary file is an unfinished one and goes.
    }
}

BackupContent ReadBackupContent(SqliteFile& file)
{
    BackupContent c;
    QMap<QString, QString> meta;
    {
        // Every key/value pair is read into a map first; KULCS is the primary key in files that
        // writeMeta writes, so no key there is repeated.
        Statement rows(file.prepare(QStringLiteral("select KULCS, ERTEK from ") + kBackupMetaTable));
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            auto text = [&rows](int column) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), column));
                return p ? QString::fromUtf8(p, sqlite3_column_bytes(rows.get(), column)) : QString();
            };
            meta.insert(text(0), text(1));
        }
        // Any end other than SQLITE_DONE fails, so a meta table read only in part is never taken
        // as complete.
        if (rc != SQLITE_DONE) {
            file.fail();
        }
    }
    c.programType = meta.value(QStringLiteral("Program típus"));
    c.programVersion = meta.value(QStringLiteral("Program verzió"));
    c.databaseName = meta.value(QStringLiteral("Adatbázis eredeti neve"));
    c.companyName = meta.value(QStringLiteral("Mentett cég neve"));
    // Only the exact text "1" marks a system database, which is how metaRows writes it.
    c.systemDatabase = meta.value(QStringLiteral("Rendszeradatbázis")) == QLatin1String("1");
    c.backupId = meta.value(QStringLiteral("Mentés azonosító"));
    for (const QString& name :
         meta.value(QStringLiteral("Táblák")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!IsPlainIdentifier(name)) {
            throw DbError(QStringLiteral("Érvénytelen táblanév a mentésállományban: ") + name);
        }
        TableShape t;
        t.name = name;
        Statement columns(file.prepare(
            QStringLiteral("select name, type from pragma_table_info('%1') order by cid").arg(name)));
        while (sqlite3_step(columns.get()) == SQLITE_ROW) {
            const QString column =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0)))
                    .toUpper();
            if (!IsPlainIdentifier(column)) {
                throw DbError(QStringLiteral("Érvénytelen mezőnév a mentésállományban: ") + column);
            }
            t.columns << column;
            t.types << PortableType(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1))));
        }
        c.tables << t;
        // -1 when the file gives no count for the table, so a missing count stays distinct from a
        // true count of 0.
        c.rowCounts[name] = meta.value(rowsKey(name), QStringLiteral("-1")).toLongLong();
    }
    return c;
}

} // namespace kasszel
