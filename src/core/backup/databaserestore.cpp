#include "databaserestore.h"

#include "backgroundrowcheck.h"
#include "cashbook/voucherhistory.h"
#include "common/durablefile.h"
#include "restorevalidation.h"
#include "sqlitefile.h"

#include "common/backgroundwriteback.h"
#include "common/crashpoint.h"
#include "common/filehelpers.h"
#include "common/messages.h"
#include "common/version.h"
#include "db/companyschema.h"
#include "db/databasenames.h"
#include "db/inspection.h"
#include "db/pgcopy.h"
#include "db/restoreswitch.h"
#include "db/servermaintenance.h"
#include "db/sqlitefunctions.h"
#include "db/systemschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <charconv>
#include <sqlite3.h>
#include <vector>

namespace kasszel {

namespace {
constexpr int kRestoreCacheKb = 64 * 1024;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString sqliteWorkPath(const QString& finalPath)
{
    return finalPath + QStringLiteral(".visszatoltes");
}

void removeSqliteFiles(const QString& path)
{
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        DeleteFileIfExists(path + suffix);
    }
}

// The schema check of the database kind; its warnings become the error.
void ensureSchema(Database& db, bool systemDatabase)
{
    SilentMessages messages;
    const bool ok =
        systemDatabase ? EnsureSystemSchema(db, messages) : EnsureCompanySchema(db, messages, {}, false);
    if (!ok) {
        throw DbError(messages.texts().join(QLatin1Char('\r')));
    }
}

TableShape targetShape(Database& db, const TableShape& backupTable)
{
    const TableShape target = TableShapeOf(db, backupTable.name);
    if (target.columns.isEmpty()) {
        throw DbError(QStringLiteral("A mentésállomány %1 táblája ismeretlen ennek a programnak.")
                          .arg(backupTable.name));
    }
    for (const QString& c : backupTable.columns) {
        if (!target.columns.contains(c)) {
            throw DbError(
                QStringLiteral("A mentésállomány %1 táblájának %2 mezője ismeretlen ennek a programnak.")
                    .arg(backupTable.name, c));
        }
    }
    return target;
}

// The table was emptied before the copy, so the rows the copy wrote are all its rows.
void checkCount(const QString& table, qint64 copied, qint64 expected)
{
    if (copied != expected) {
        throw DbError(
            QStringLiteral("A visszatöltött %1 tábla sorainak száma eltér a mentésállományétól.").arg(table));
    }
}

// A key the backup's rows break (an ID given twice) shows only when the rows go in or when the
// key is made: the file was edited by hand or damaged. Other errors are left as they are.
void refuseBrokenKey(const DbError& e, const QString& file)
{
    // SQLite's primary key and unique constraints, PostgreSQL's unique_violation.
    static const QStringList codes{QStringLiteral("1555"), QStringLiteral("2067"), QStringLiteral("23505")};
    if (codes.contains(e.nativeCode())) {
        throw DbError(
            QStringLiteral("A mentésállomány (%1) egyik táblájában ugyanaz az azonosító több sorban "
                           "is szerepel. A mentésállományt kézzel módosították vagy megsérült, ezért "
                           "nem tölthető be!")
                .arg(shown(file)),
            e.driverText(), e.nativeCode());
    }
}

// The indexes of the new database's tables, dropped while the rows go in and made again
// afterwards: building an index once, by a sort, costs less than keeping it up to date row by
// row, also when the rows come in the index's own order. Constraint indexes (primary keys)
// stay.
QStringList dropIndexes(Database& db)
{
    QStringList definitions;
    QStringList names;
    QSqlQuery q =
        db.exec(db.isSqlite() ? QStringLiteral("select name, sql from sqlite_master "
                                               "where type = 'index' and sql is not null")
                              : QStringLiteral("select indexname, indexdef from pg_indexes "
                                               "where schemaname = current_schema() and indexname not in "
                                               "(select conname from pg_constraint)"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (!IsPlainIdentifier(name)) {
            throw DbError(QStringLiteral("Érvénytelen indexnév: ") + name);
        }
        names << name;
        definitions << q.value(1).toString();
    }
    for (const QString& name : names) {
        db.exec(QStringLiteral("drop index ") + name);
    }
    return definitions;
}

// The server's key constraints (primary keys, unique keys), dropped while the rows go in and
// added again afterwards, as a dump's restore does: each key's index is then built once, by a
// sort, instead of taking every row as it comes. The statements that add them back are
// returned; a duplicate key in the rows is refused when they run, before anything is committed.
QStringList dropKeys(Database& db)
{
    QStringList drops;
    QStringList adds;
    QSqlQuery q = db.exec(QStringLiteral(
        "select c.conrelid::regclass::text, c.conname, pg_get_constraintdef(c.oid) from pg_constraint c "
        "where c.contype in ('p', 'u') and c.connamespace = current_schema()::regnamespace order by c.oid"));
    while (q.next()) {
        const QString table = q.value(0).toString();
        const QString name = q.value(1).toString();
        if (!IsPlainIdentifier(table) || !IsPlainIdentifier(name)) {
            throw DbError(QStringLiteral("Érvénytelen kulcsnév: ") + name);
        }
        drops << QStringLiteral("alter table %1 drop constraint %2").arg(table, name);
        adds << QStringLiteral("alter table %1 add constraint %2 %3").arg(table, name, q.value(2).toString());
    }
    for (const QString& sql : drops) {
        db.exec(sql);
    }
    return adds;
}

void createIndexes(Database& db, const QStringList& definitions)
{
    for (const QString& sql : definitions) {
        db.exec(sql);
    }
}

void copyIntoSqlite(Database& db, const CheckedBackup& backup, const RowProgress& progress)
{
    db.exec(QStringLiteral("attach database ? as bk"), {backup.file});
    try {
        Transaction tx(db);
        const QStringList indexes = dropIndexes(db);
        for (const TableShape& t : backup.content.tables) {
            targetShape(db, t);
        }
        // Each value is checked beside the copy; the first row the entry rules refuse is named
        // and nothing of the copy is kept.
        BackgroundRowCheck checks(db, backup.content, backup.file, shown(backup.file));
        const qint64 total = backup.content.totalRows();
        qint64 done = 0;
        for (const TableShape& t : backup.content.tables) {
            const QString columns = t.columns.join(QStringLiteral(", "));
            db.exec(QStringLiteral("delete from main.") + t.name);
            qint64 copied = 0;
            try {
                copied = db.execAffected(
                    QStringLiteral("insert into main.%1 (%2) select %2 from bk.%1").arg(t.name, columns));
            } catch (const DbError& e) {
                // A refused row says better what went wrong than the copy's own error.
                checks.finish();
                refuseBrokenKey(e, backup.file);
                throw;
            }
            checkCount(t.name, copied, backup.content.rowCounts.value(t.name));
            checks.throwIfRefused();
            done += copied;
            if (progress) {
                progress(done, total);
            }
        }
        createIndexes(db, indexes);
        checks.finish();
        tx.commit();
    } catch (...) {
        try {
            db.exec(QStringLiteral("detach database bk"));
        } catch (const DbError&) {
        }
        throw;
    }
    db.exec(QStringLiteral("detach database bk"));
}

// A value in COPY's text form.
void addCopyValue(PgCopyIn& copy, sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        copy.addField(QByteArrayView());
        return;
    case SQLITE_INTEGER: {
        // Most values are numbers: written in place, without a string made for each.
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(value)).ptr;
        copy.addPlainField(QByteArrayView(digits, end - digits));
        return;
    }
    case SQLITE_FLOAT: {
        // The shortest form that reads back as the same double.
        char digits[32];
        const char* end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_double(value)).ptr;
        copy.addPlainField(QByteArrayView(digits, end - digits));
        return;
    }
    default:
        break;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
    copy.addField(QByteArrayView(p ? p : "", sqlite3_value_bytes(value)));
}

// Returns the rows the server says it stored. Each row's values are checked on the way: a
// row the entry rules refuse abandons the copy, so nothing of it is stored.
qint64 copyTableIntoPostgres(Database& db, SqliteFile& file, const TableShape& t, qint64* done, qint64 total,
                             const RowProgress& progress)
{
    const BackupRowCheck rules(db, t, shown(file.path()), file.handle());
    PgCopyIn copy(db, t.name, t.columns);
    Statement rows(file.prepare(QStringLiteral("select %1 from %2").arg(rules.arguments(), t.name)));
    // The row's values are taken from the statement once, for the check and for the copy.
    std::vector<sqlite3_value*> values(size_t(t.columns.size()) + 1);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = sqlite3_column_value(rows.get(), int(i));
        }
        rules.check(values.data());
        // The first value is the rowid, for the message.
        for (size_t i = 1; i < values.size(); ++i) {
            addCopyValue(copy, values[i]);
        }
        copy.endRow();
        if (++*done % 50000 == 0 && progress) {
            progress(*done, total);
        }
    }
    if (rc != SQLITE_DONE) {
        file.fail(); // the copy is abandoned on the way out: nothing of it is stored
    }
    return copy.finish();
}

void copyIntoPostgres(Database& db, const CheckedBackup& backup, const RowProgress& progress)
{
    SqliteFile file(backup.file, SqliteFile::Mode::ReadOnly);
    Transaction tx(db);
    const QStringList indexes = dropIndexes(db);
    const QStringList keys = dropKeys(db);
    const qint64 total = backup.content.totalRows();
    qint64 done = 0;
    for (const TableShape& t : backup.content.tables) {
        const TableShape target = targetShape(db, t);
        db.exec(QStringLiteral("delete from ") + t.name);
        const qint64 copied = copyTableIntoPostgres(db, file, t, &done, total, progress);
        if (target.hasId()) {
            // Rows came with their IDs: the next generated one follows the largest.
            db.exec(QStringLiteral(
                        "select setval(pg_get_serial_sequence('%1', 'id'), coalesce(max(id), 0) + 1, false) "
                        "from %1")
                        .arg(t.name.toLower()));
        }
        checkCount(t.name, copied, backup.content.rowCounts.value(t.name));
        if (progress) {
            progress(done, total);
        }
    }
    try {
        createIndexes(db, keys);
    } catch (const DbError& e) {
        refuseBrokenKey(e, backup.file);
        throw;
    }
    createIndexes(db, indexes);
    tx.commit();
}

void fill(Database& db, const CheckedBackup& backup, const RowProgress& progress, const RestoredCheck& check)
{
    const bool system = backup.content.systemDatabase;
    ensureSchema(db, system);
    if (db.isSqlite()) {
        copyIntoSqlite(db, backup, progress);
    } else {
        copyIntoPostgres(db, backup, progress);
    }
    // The backup's own build row is back: an older backup is upgraded now.
    ensureSchema(db, system);
    if (!system && backup.restoredBy) {
        db.setActor(*backup.restoredBy);
        RecordRestore(db, QStringLiteral("mentés: %1").arg(backup.info.date));
    }
    QString why;
    if (check && !check(db, &why)) {
        throw DbError(why);
    }
}

const QString kInUse = QStringLiteral("- más felhasználó is használja a felülírni kívánt adatbázist");

QString stageSqlite(const DataSource& target, const QString& databaseName, const CheckedBackup& backup,
                    const RowProgress& progress, const RestoredCheck& check)
{
    const QString finalPath = DatabaseFilePath(target.dataFolder, databaseName);
    const QString work = sqliteWorkPath(finalPath);
    // Refused before the work, not after it.
    if (QFileInfo::exists(finalPath) && SqliteFileInUse(finalPath)) {
        throw DbError(kInUse);
    }
    removeSqliteFiles(work);
    if (!CreatePrivateFile(work)) {
        throw DbError(QStringLiteral("Az adatbázis fájlja nem hozható létre: ") + shown(work));
    }
    try {
        {
            // The pages go to the disk while the copy works on, so the flush at the end is short.
            // Made before the connection and so closed after it: closing another descriptor of
            // the file while the connection holds it would drop the connection's locks.
            const BackgroundWriteback writeback(work);
            auto db = Database::openSqlite(work, true);
            // A failed work file is deleted, never rolled back; it is flushed once at the end.
            db->exec(QStringLiteral("pragma journal_mode=off"));
            db->exec(QStringLiteral("pragma synchronous=off"));
            // The indexes are built after the rows, each by one sort; in a cache this large
            // the sort of a book of about a million vouchers stays in memory. The size is fixed,
            // so a larger book spills to temporary files rather than growing the memory.
            db->exec(QStringLiteral("pragma cache_size=-%1").arg(kRestoreCacheKb));
            fill(*db, backup, progress, check);
            db->exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
            db->exec(QStringLiteral("pragma journal_mode=delete"));
        }
        if (!FlushFileToDisk(work)) {
            throw DbError(QStringLiteral("Az adatbázis fájlja nem írható ki a lemezre: ") + shown(work));
        }
    } catch (...) {
        removeSqliteFiles(work);
        throw;
    }
    return work;
}

QString stagePostgres(const DataSource& target, const QString& databaseName, const CheckedBackup& backup,
                      const RowProgress& progress, const RestoredCheck& check)
{
    const QString work = RestoreWorkName(target, databaseName);
    auto server = OpenServerConnection(target.login);
    server->exec(QStringLiteral("drop database if exists %1 with (force)").arg(quoted(work)));
    CreateEmptyDatabase(target, work);
    try {
        // Marked at once: a start after this process was cut short finds and drops it.
        server->exec(QStringLiteral("comment on database %1 is '%2'").arg(quoted(work), kRestoreWorkMark));
        auto db = Database::openPostgres(target.login, work);
        fill(*db, backup, progress, check);
    } catch (...) {
        try {
            server->exec(QStringLiteral("drop database if exists %1 with (force)").arg(quoted(work)));
        } catch (const DbError&) {
        }
        throw;
    }
    return work;
}
} // namespace

QString RestoreWorkName(const DataSource& target, const QString& databaseName)
{
    if (target.isEmbedded()) {
        return sqliteWorkPath(DatabaseFilePath(target.dataFolder, databaseName));
    }
    // PostgreSQL names end at 63 characters.
    return databaseName.left(63 - 12) + QStringLiteral("_visszatolt");
}

namespace {
// One backup file with one information file: both whole and belonging together.
std::optional<CheckedBackup> checkPair(const QString& file, const QString& infoPath, const QString& name,
                                       QString* refusal)
{
    CheckedBackup result;
    result.file = file;
    auto refuse = [refusal](const QString& text) {
        *refusal = text;
        return std::nullopt;
    };
    if (!ReadBackupInfo(infoPath, &result.info) || result.info.programType.isEmpty()) {
        return refuse(
            QStringLiteral("A mentésállományt kísérő GRI kiterjesztésű információs fájl hiányzik vagy "
                           "érvénytelen!\r(%1)")
                .arg(shown(infoPath)));
    }
    if (result.info.programType != kProgramType) {
        return refuse(QStringLiteral("A mentésállomány (%1) nem kompatilibis ezzel a programmal!").arg(name));
    }
    const QString version =
        result.info.programVersion.isEmpty() ? QStringLiteral("0.0.0.0") : result.info.programVersion;
    if (BuildNumber(version) > ProgramBuildNumber()) {
        return refuse(
            QStringLiteral("A mentésállomány (%1) nem tölthető be, mert a program egy frissebb verziójával "
                           "készült!")
                .arg(name));
    }
    if (result.info.databaseName.isEmpty() || !IsValidDatabaseName(result.info.databaseName)) {
        return refuse(
            QStringLiteral("A mentésállomány (%1) nem tölthető be, mert az adatbázis eredeti nevét tároló "
                           "bejegyzés hiányos!")
                .arg(name));
    }
    const QFileInfo fileInfo(file);
    if (!fileInfo.exists() || fileInfo.size() == 0) {
        return refuse(QStringLiteral("A mentésállomány (%1) hiányzik vagy üres!").arg(name));
    }
    const QString damaged =
        QStringLiteral("A mentésállomány (%1) sérült, hiányos vagy utólag módosították, ezért nem "
                       "tölthető be!")
            .arg(name);
    if (result.info.checksum.isEmpty() || FileChecksum(file) != result.info.checksum) {
        return refuse(damaged);
    }
    QString shape;
    try {
        SqliteFile backup(file, SqliteFile::Mode::ReadOnly);
        result.content = ReadBackupContent(backup);
        // Before any row is read: a view could run for ever, a trigger fire.
        BackupHasOnlyTables(backup, result.content, name, &shape);
    } catch (const DbError&) {
        return refuse(QStringLiteral("A mentésállomány (%1) nem kompatilibis ezzel a programmal!").arg(name));
    }
    if (!shape.isEmpty()) {
        return refuse(shape);
    }
    const BackupContent& c = result.content;
    if (c.programType != kProgramType || c.tables.isEmpty()) {
        return refuse(QStringLiteral("A mentésállomány (%1) nem kompatilibis ezzel a programmal!").arg(name));
    }
    if (BuildNumber(c.programVersion) > ProgramBuildNumber()) {
        return refuse(
            QStringLiteral("A mentésállomány (%1) nem tölthető be, mert a program egy frissebb verziójával "
                           "készült!")
                .arg(name));
    }
    if (c.backupId != result.info.backupId || c.databaseName != result.info.databaseName ||
        c.systemDatabase != result.info.systemDatabase ||
        (!c.systemDatabase && c.companyName != result.info.companyName) ||
        c.programVersion != result.info.programVersion) {
        return refuse(
            QStringLiteral("A mentésállomány (%1) és a mellette lévő információs fájl nem tartozik össze, "
                           "ezért a mentésállomány nem tölthető be!")
                .arg(name));
    }
    for (const TableShape& t : c.tables) {
        if (c.rowCounts.value(t.name) < 0 || t.columns.isEmpty()) {
            return refuse(damaged);
        }
    }
    return result;
}
} // namespace

std::optional<CheckedBackup> CheckBackupFile(const QString& file, QString* refusal)
{
    const QString infoPath = InfoFilePath(file);
    const QString name = shown(file);
    if (std::optional<CheckedBackup> whole = checkPair(file, infoPath, name, refusal)) {
        return whole;
    }
    // A backup cut short between its renames leaves its complete new pair partly under the
    // temporary names; that pair is the newest whole backup.
    const QList<std::pair<QString, QString>> others{{file, BackupTempPath(infoPath)},
                                                    {BackupTempPath(file), BackupTempPath(infoPath)}};
    for (const auto& [data, info] : others) {
        QString ignored;
        if (!QFileInfo::exists(data) || !QFileInfo::exists(info)) {
            continue;
        }
        if (std::optional<CheckedBackup> pair = checkPair(data, info, name, &ignored)) {
            pair->note = QStringLiteral("A mentésállomány (%1) mentése félbeszakadt; a program a teljes "
                                        "párját tölti be: %2 és %3.")
                             .arg(name, shown(data), shown(info));
            return pair;
        }
    }
    return std::nullopt;
}

QString StageDatabase(const DataSource& target, const QString& databaseName, const CheckedBackup& backup,
                      const RowProgress& progress, const RestoredCheck& check)
{
    if (!IsValidDatabaseName(databaseName)) {
        throw DbError(QStringLiteral("Érvénytelen adatbázisnév: ") + databaseName);
    }
    const QString staged = target.isEmbedded() ? stageSqlite(target, databaseName, backup, progress, check)
                                               : stagePostgres(target, databaseName, backup, progress, check);
    CrashPoint("restore.staged");
    return staged;
}

void RestoreDatabase(const DataSource& target, const QString& databaseName, const CheckedBackup& backup,
                     const RowProgress& progress, const RestoredCheck& check, const QString& listedBy)
{
    RestoreLock lock(target);
    const QList<DatabaseSwap> swaps{{databaseName, RestoreWorkName(target, databaseName), listedBy}};
    RecordStaging(target, swaps);
    try {
        StageDatabase(target, databaseName, backup, progress, check);
        SwitchDatabases(target, swaps, {});
    } catch (...) {
        DiscardStaging(target, swaps);
        throw;
    }
}

} // namespace kasszel
