/*
 * Times the program's own backup and restore of the benchmark company against the engine's plain
 * copy and a hand-written SQL rebuild, each scenario returning its seconds and a digest of what it
 * produced. On SQLite the plain copy is VACUUM INTO a file beside the data. On PostgreSQL it is
 * libpq's COPY of every table into one file per table in a temporary folder, which copyIn loads
 * back inside one transaction. Every restore writes into the single database named by kRestored,
 * dropped before the timed part and again once its rows are counted, so each scenario starts
 * without it.
 */
#include "backupscenarios.h"

#include "backup/databaserestore.h"
#include "backup/sqlitefile.h"
#include "backup/tableshape.h"
#include "common/messages.h"
#include "db/companyschema.h"
#include "db/databasenames.h"
#include "db/servermaintenance.h"
#include "stopwatch.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <libpq-fe.h>
#include <stdexcept>

namespace kasszel::bench {

namespace {
// The one database every restore scenario writes into and then drops; on SQLite DatabaseFilePath
// turns this name into a file in the data folder.
const QString kRestored = QStringLiteral("kv_kasszel_benchvissza");

// The backups go beside the data, so both sides write to the same disk.
QString workFolder(const ScenarioContext& c)
{
    // On PostgreSQL the data live on the server, so the work files go to the system's temporary
    // folder instead.
    const QString base = c.target.isSqlite() ? c.target.source.dataFolder : QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("bench-mentes"));
}

QString backupFile(const ScenarioContext& c)
{
    // Made on every call, so callers never prepare the folder; mkpath also succeeds when it
    // already exists.
    QDir().mkpath(workFolder(c));
    // Every scenario uses this same path, so each backup lands where the previous one was.
    return QDir(workFolder(c)).filePath(QStringLiteral("bench.grm"));
}

qint64 totalRows(Database& db)
{
    qint64 rows = 0;
    // Sums count(*) over every table DatabaseTables lists, as the digest that shows a restore
    // carried every row; for example, 10 vouchers and 3 partners give 13.
    for (const TableShape& t : DatabaseTables(db)) {
        rows += db.scalar(QStringLiteral("select count(*) from ") + t.name).toLongLong();
    }
    return rows;
}

QString rowsDigest(qint64 rows)
{
    return QStringLiteral("%1 rows").arg(rows);
}

PGconn* pg(Database& db)
{
    // Reaches the libpq connection under Qt's PostgreSQL driver, whose handle is a QVariant
    // holding a PGconn*; its data pointer is read as a pointer to that pointer, so this only works
    // on a PostgreSQL database.
    return *static_cast<PGconn* const*>(db.handle().driver()->handle().data());
}

void check(PGresult* r, ExecStatusType expected, PGconn* conn)
{
    // The result is freed in every case, before any throw, and the message thrown is the
    // connection's last error.
    const bool ok = PQresultStatus(r) == expected;
    PQclear(r);
    if (!ok) {
        throw std::runtime_error(PQerrorMessage(conn));
    }
}

// Every table's rows in COPY's text form, one file per table.
void copyOut(Database& db, const QString& folder)
{
    PGconn* conn = pg(db);
    for (const TableShape& t : DatabaseTables(db)) {
        QFile out(QDir(folder).filePath(t.name));
        if (!out.open(QIODevice::WriteOnly)) {
            throw std::runtime_error("cannot write the copy");
        }
        // The statement must enter the COPY OUT state; each PQgetCopyData call then hands over one
        // row in a buffer that PQfreemem releases.
        check(PQexec(conn, QStringLiteral("copy %1 to stdout").arg(t.name).toUtf8().constData()),
              PGRES_COPY_OUT, conn);
        char* line = nullptr;
        int n = 0;
        // With the async flag at 0 the call blocks; it returns -1 at the end of the data and -2 on
        // an error, and both end the loop.
        while ((n = PQgetCopyData(conn, &line, 0)) > 0) {
            out.write(line, n);
            PQfreemem(line);
        }
        // The command's final result must be drained before the next PQexec on this connection can
        // run.
        while (PGresult* r = PQgetResult(conn)) {
            PQclear(r);
        }
    }
}

void copyIn(Database& db, const QString& folder)
{
    PGconn* conn = pg(db);
    // Every table is emptied and loaded inside one transaction, committed only after the last
    // table.
    Transaction tx(db);
    for (const TableShape& t : DatabaseTables(db)) {
        QFile in(QDir(folder).filePath(t.name));
        if (!in.open(QIODevice::ReadOnly)) {
            // A table without a file is left as it is, neither emptied nor loaded.
            continue;
        }
        // Emptied first, so the copied rows replace whatever the schema set-up put there instead
        // of adding to it.
        db.exec(QStringLiteral("delete from ") + t.name);
        check(PQexec(conn, QStringLiteral("copy %1 from stdin").arg(t.name).toUtf8().constData()),
              PGRES_COPY_IN, conn);
        QByteArray chunk;
        // Sent in 1 MiB chunks (1 << 20 bytes) until read returns an empty array at the end of the
        // file.
        while (!(chunk = in.read(1 << 20)).isEmpty()) {
            PQputCopyData(conn, chunk.constData(), int(chunk.size()));
        }
        // Ends the COPY; PQgetResult then yields the command's outcome, each one checked for
        // COMMAND_OK, until it returns null.
        PQputCopyEnd(conn, nullptr);
        while (PGresult* r = PQgetResult(conn)) {
            check(r, PGRES_COMMAND_OK, conn);
        }
    }
    tx.commit();
}

void dropRestored(const ScenarioContext& c)
{
    DropDatabase(c.target.source, kRestored);
}

std::unique_ptr<Database> openRestored(const ScenarioContext& c)
{
    // The false flag opens the existing file without making one, so this must come after a restore
    // has created the database.
    return c.target.isSqlite()
               ? Database::openSqlite(DatabaseFilePath(c.target.source.dataFolder, kRestored), false)
               : Database::openPostgres(c.target.source.login, kRestored);
}

// The engine's copy of the company database, the rows a rebuild starts from (not timed).
QString engineCopy(ScenarioContext& c)
{
    const QString file = QDir(workFolder(c)).filePath(QStringLiteral("vacuum.sqlite"));
    QDir().mkpath(workFolder(c));
    // VACUUM INTO refuses a target file that already exists and is not empty, so the old copy is
    // removed first.
    QFile::remove(file);
    c.db.exec(QStringLiteral("vacuum into ?"), {file});
    return file;
}

// The definitions of the company database's tables and of its indexes, as its engine states
// them: SQLite's own texts, pg_dump's sections before and after the rows.
struct SchemaText {
    // On PostgreSQL each list holds one whole pg_dump script; on SQLite it holds one statement per
    // table or index, in sqlite_master's rowid order.
    QStringList tables;
    QStringList indexes;
};

QString pgDumpSection(const ScenarioContext& c, const QString& section)
{
    const ServerLogin& login = c.target.source.login;
    QProcess dump;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes through the environment so that pg_dump never prompts for it.
    env.insert(QStringLiteral("PGPASSWORD"), login.password);
    dump.setProcessEnvironment(env);
    dump.start(QStringLiteral("pg_dump"),
               {QStringLiteral("--schema-only"), QStringLiteral("--no-owner"), QStringLiteral("--section"),
                section, QStringLiteral("-h"), login.host, QStringLiteral("-p"), QString::number(login.port),
                QStringLiteral("-U"), login.user, QStringLiteral("-d"), c.databaseName});
    // Waits up to 120000 ms; a timeout or a non-zero exit throws with pg_dump's standard error.
    if (!dump.waitForFinished(120000) || dump.exitCode() != 0) {
        throw std::runtime_error("pg_dump failed: " + dump.readAllStandardError().toStdString());
    }
    // Only SQL: the lines for psql alone (\restrict and the like) are left out.
    QStringList lines = QString::fromUtf8(dump.readAllStandardOutput()).split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1Char('\\')); });
    return lines.join(QLatin1Char('\n'));
}

SchemaText schemaText(ScenarioContext& c)
{
    SchemaText s;
    if (!c.target.isSqlite()) {
        s.tables << pgDumpSection(c, QStringLiteral("pre-data"));
        s.indexes << pgDumpSection(c, QStringLiteral("post-data"));
        return s;
    }
    // Rowid order is creation order, so each table comes before its indexes; sqlite_ internal
    // objects and entries without SQL text, such as automatic indexes, are left out.
    QSqlQuery q =
        c.db.exec(QStringLiteral("select type,sql from sqlite_master where sql is not null and "
                                 "name not like 'sqlite_%' and type in ('table','index') order by rowid"));
    while (q.next()) {
        (q.value(0).toString() == QLatin1String("table") ? s.tables : s.indexes) << q.value(1).toString();
    }
    return s;
}

void execScript(PGconn* conn, const QString& sql)
{
    // PQexec runs a multi-statement script in one call, and the status checked is the one it
    // returns for the script.
    check(PQexec(conn, sql.toUtf8().constData()), PGRES_COMMAND_OK, conn);
}

QString writeBackup(ScenarioContext& c)
{
    // An untimed helper that makes the same backup backupOurs times, for the restore scenarios to
    // read.
    BackupInfo info = BackupInfo::forThisProgram();
    info.companyName = QStringLiteral("bench");
    const QString file = backupFile(c);
    WriteBackup(c.target.source, c.databaseName, info, file);
    return file;
}

CheckedBackup checkedBackup(const QString& file)
{
    QString refusal;
    // A refused file throws with the reason CheckBackupFile gave.
    std::optional<CheckedBackup> checked = CheckBackupFile(file, &refusal);
    if (!checked) {
        throw std::runtime_error(refusal.toStdString());
    }
    return *checked;
}
} // namespace

ScenarioOutcome backupOurs(ScenarioContext& c)
{
    BackupInfo info = BackupInfo::forThisProgram();
    info.companyName = QStringLiteral("bench");
    // The stopwatch covers only the write; the count below, read from the finished file, is
    // outside the timing.
    Stopwatch watch;
    WriteBackup(c.target.source, c.databaseName, info, backupFile(c));
    const double seconds = watch.seconds();
    // The backup is itself an SQLite file, so its voucher table is counted directly for the
    // digest.
    SqliteFile file(backupFile(c), SqliteFile::Mode::ReadOnly);
    return {
        seconds,
        QStringLiteral("%1 vouchers").arg(file.number(QStringLiteral("select count(*) from PENZMOZGASOK")))};
}

ScenarioOutcome backupRaw(ScenarioContext& c)
{
    // The same steps as engineCopy, except that here VACUUM INTO is timed.
    if (c.target.isSqlite()) {
        const QString file = QDir(workFolder(c)).filePath(QStringLiteral("vacuum.sqlite"));
        QDir().mkpath(workFolder(c));
        QFile::remove(file);
        Stopwatch watch;
        c.db.exec(QStringLiteral("vacuum into ?"), {file});
        const double seconds = watch.seconds();
        SqliteFile copy(file, SqliteFile::Mode::ReadOnly);
        return {seconds, QStringLiteral("%1 vouchers")
                             .arg(copy.number(QStringLiteral("select count(*) from PENZMOZGASOK")))};
    }
    // The folder and its per-table files are removed when it goes out of scope at the end of the
    // function.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("bench-copy-XXXXXX")));
    Stopwatch watch;
    {
        // One repeatable-read, read-only transaction gives every table's COPY the same snapshot,
        // and its isolation level has to be set before any query runs in it.
        Transaction tx(c.db);
        c.db.exec(QStringLiteral("set transaction isolation level repeatable read, read only"));
        copyOut(c.db, folder.path());
        tx.commit();
    }
    const double seconds = watch.seconds();
    return {seconds, QStringLiteral("%1 vouchers")
                         .arg(c.db.scalar(QStringLiteral("select count(*) from penzmozgasok")).toLongLong())};
}

ScenarioOutcome restoreOurs(ScenarioContext& c)
{
    // The backup is written before the stopwatch starts, so only the check and the restore are
    // timed.
    const QString file = writeBackup(c);
    dropRestored(c);
    Stopwatch watch;
    // The file's checks (its checksum read through) are part of what a user waits for.
    RestoreDatabase(c.target.source, kRestored, checkedBackup(file));
    const double seconds = watch.seconds();
    // The restored database is opened only for this count, and the temporary pointer is released
    // at the end of the statement, before the drop below.
    const qint64 rows = totalRows(*openRestored(c));
    dropRestored(c);
    return {seconds, rowsDigest(rows)};
}

ScenarioOutcome restoreRaw(ScenarioContext& c)
{
    dropRestored(c);
    double seconds = 0;
    if (c.target.isSqlite()) {
        // The source copy is made untimed; only the second VACUUM INTO, into the restore target's
        // file, is timed.
        const QString file = engineCopy(c);
        const QString target = DatabaseFilePath(c.target.source.dataFolder, kRestored);
        Stopwatch watch;
        // The copy's schema names the program's collation, which the program's connection knows.
        Database::openSqlite(file, false)->exec(QStringLiteral("vacuum into ?"), {target});
        seconds = watch.seconds();
    } else {
        QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("bench-copy-XXXXXX")));
        // The COPY files are written untimed; creating the database, building the program's schema
        // and loading the rows are timed.
        copyOut(c.db, folder.path());
        Stopwatch watch;
        CreateEmptyDatabase(c.target.source, kRestored);
        auto db = openRestored(c);
        ScriptedMessages messages;
        EnsureCompanySchema(*db, messages, {}, false);
        copyIn(*db, folder.path());
        seconds = watch.seconds();
    }
    const qint64 rows = totalRows(*openRestored(c));
    dropRestored(c);
    return {seconds, rowsDigest(rows)};
}

ScenarioOutcome RestoreBySqlRebuild(ScenarioContext& c)
{
    dropRestored(c);
    // The schema text is read from the company database before anything is timed.
    const SchemaText schema = schemaText(c);
    double seconds = 0;
    if (c.target.isSqlite()) {
        // The rows the restore reads: the backup's own tables, attached.
        const QString backup = writeBackup(c);
        const QString target = DatabaseFilePath(c.target.source.dataFolder, kRestored);
        QList<QPair<QString, QString>> tables; // name, columns
        for (const TableShape& t : DatabaseTables(c.db)) {
            QStringList columns;
            QSqlQuery q = c.db.exec(QStringLiteral("select name from pragma_table_info(?)"), {t.name});
            while (q.next()) {
                columns << q.value(0).toString();
            }
            tables.append({t.name, columns.join(QLatin1Char(','))});
        }
        Stopwatch watch;
        {
            // A bulk load as the restore makes it: no journal, no syncs, the same cache.
            auto db = Database::openSqlite(target, true);
            db->exec(QStringLiteral("pragma journal_mode=off"));
            db->exec(QStringLiteral("pragma synchronous=off"));
            // A negative cache_size is in KiB: -65536 is 64 MiB.
            db->exec(QStringLiteral("pragma cache_size=-65536"));
            // The backup file is attached as schema src, so each table is filled by INSERT ...
            // SELECT from its namesake there.
            db->exec(QStringLiteral("attach ? as src"), {backup});
            Transaction tx(*db);
            // Tables first, then rows, then indexes, so each index is built once over the loaded
            // rows instead of being updated row by row.
            for (const QString& sql : schema.tables) {
                db->exec(sql);
            }
            for (const auto& [table, columns] : tables) {
                db->exec(
                    QStringLiteral("insert into main.%1 (%2) select %2 from src.%1").arg(table, columns));
            }
            for (const QString& sql : schema.indexes) {
                db->exec(sql);
            }
            tx.commit();
        }
        seconds = watch.seconds();
    } else {
        QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("bench-copy-XXXXXX")));
        copyOut(c.db, folder.path());
        Stopwatch watch;
        // Made with an explicit UTF8 encoding from template0, which allows an encoding that
        // differs from template1's.
        OpenServerConnection(c.target.source.login)
            ->exec(QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(kRestored));
        auto db = openRestored(c);
        PGconn* conn = pg(*db);
        execScript(conn, schema.tables.join(QLatin1Char('\n')));
        // pg_dump's pre-data script empties the search_path; resetting it lets copyIn's
        // unqualified table names resolve.
        execScript(conn, QStringLiteral("reset search_path"));
        copyIn(*db, folder.path());
        // The post-data section's indexes and constraints are built after the rows are in.
        execScript(conn, schema.indexes.join(QLatin1Char('\n')));
        seconds = watch.seconds();
    }
    const qint64 rows = totalRows(*openRestored(c));
    dropRestored(c);
    return {seconds, rowsDigest(rows)};
}

} // namespace kasszel::bench
