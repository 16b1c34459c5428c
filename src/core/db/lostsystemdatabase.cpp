/*
 * Decides whether the system database on a data source was made once and is now missing, empty or
 * damaged, and builds the message telling how to restore it. It also marks company databases on a
 * server with a comment that names their system database. For the embedded engine, lostSqlite
 * inspects the file and the data folder. For a server, lostPostgres looks the name up in
 * pg_database, then looks for a company database carrying the mark, then counts the tables of the
 * opened system database. CompanyDatabaseMark is the one text that MarkCompanyDatabase writes and
 * lostPostgres compares, so both must keep using it.
 */
#include "lostsystemdatabase.h"

#include "databasenames.h"
#include "datasourceresolver.h"
#include "servermaintenance.h"
#include "systemschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace kasszel {

namespace {
// %1 is the state, one of the k* fragments below, and %2 is the path or the database name; each \r
// starts a new line of the message.
QString lostText(const QString& what, const QString& where)
{
    return QStringLiteral("A rendszeradatbázis %1:\r%2\r\rA program ezért nem hoz létre helyette újat, mert "
                          "azzal a felhasználók, a jelszavak és a cégek listája végleg elveszne.\r"
                          "Állítsa vissza a legutóbbi biztonsági mentésből (rendszermentés): kasszel-cli "
                          "restore system MAPPA --yes")
        .arg(what, where);
}

const QString kMissing = QStringLiteral("hiányzik, pedig a cégek adatbázisai megvannak");
const QString kMissingOnServer =
    QStringLiteral("hiányzik a kiszolgálóról, pedig ezen a gépen már használták");
const QString kEmpty = QStringLiteral("üres");
const QString kDamaged = QStringLiteral("sérült vagy hiányos (nincs benne a cégek listája)");

// The number of tables in the file, or -1 when it is no database SQLite can read.
int sqliteTableCount(const QString& path)
{
    // The handle is closed after a failed open too; sqlite3_close accepts the null it may still
    // hold.
    sqlite3* handle = nullptr;
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        // A lock held longer than 2 s makes the step fail, so the count stays -1 and the file is
        // treated like an unreadable one.
        sqlite3_busy_timeout(handle, 2000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "select count(*) from sqlite_master where type = 'table'", -1, &stmt,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            count = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return count;
}

// The name is compared in upper case, so any letter case of the table counts. False when the file
// cannot be opened or queried.
bool sqliteHasCompanyTable(const QString& path)
{
    sqlite3* handle = nullptr;
    bool found = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle,
                               "select 1 from sqlite_master where type = 'table' and upper(name) = 'CEGEK'",
                               -1, &stmt, nullptr) == SQLITE_OK) {
            found = sqlite3_step(stmt) == SQLITE_ROW;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return found;
}

QString lostSqlite(const DataSource& source)
{
    const QString path = DatabaseFilePath(source.dataFolder, kSystemDatabaseName);
    const QString where = QDir::toNativeSeparators(path);
    const QFileInfo file(path);
    if (file.exists()) {
        // SQLite would open a zero-byte file as a database with no tables, which would pass as a
        // cut-short creation, so emptiness is caught by size first.
        if (file.size() == 0) {
            return lostText(kEmpty, where);
        }
        const int tables = sqliteTableCount(path);
        if (tables < 0) {
            return QString(); // not a database: opening it reports the damaged file
        }
        // For example, 0 tables gives an empty answer so that creation completes the file, and 7
        // tables without the company table gives the damaged text.
        return tables > 0 && !sqliteHasCompanyTable(path) ? lostText(kDamaged, where) : QString();
    }
    const QDir folder(source.dataFolder);
    // Any company book matching the prefix, or the restore journal, shows that the system database
    // existed in this folder.
    const QStringList books = folder.entryList({kDatabasePrefix + QStringLiteral("*.sqlite")}, QDir::Files);
    if (!books.isEmpty() || folder.exists(QStringLiteral("kv_kasszel_visszatoltes.naplo"))) {
        return lostText(kMissing, where);
    }
    return QString();
}

QString lostPostgres(const DataSource& source, bool seenBefore, Database* given,
                     std::unique_ptr<Database>* opened)
{
    const QString where = QStringLiteral("%1 (%2)").arg(kSystemDatabaseName, DataSourceDisplayName(source));
    try {
        std::unique_ptr<Database> own;
        Database* server = given;
        // Without a caller's connection, one is opened to the maintenance database; `own` closes
        // it on every return.
        if (!server) {
            own = OpenServerConnection(source.login);
            server = own.get();
        }
        // scalar yields an invalid value when no row matches, so this branch means the database
        // name is absent.
        if (!server
                 ->scalar(QStringLiteral("select 1 from pg_database where datname = ?"),
                          {kSystemDatabaseName})
                 .isValid()) {
            if (seenBefore) {
                return lostText(kMissingOnServer, where);
            }
            // A company database whose shared comment equals the mark proves that this system
            // database once listed it, even to a workstation that never opened it.
            const bool marked = server
                                    ->scalar(QStringLiteral("select 1 from pg_database where "
                                                            "shobj_description(oid, 'pg_database') = ?"),
                                             {CompanyDatabaseMark(kSystemDatabaseName)})
                                    .isValid();
            return marked ? lostText(kMissing, where) : QString();
        }
        // The maintenance connection opened here is closed before the system database is opened; a
        // connection given by the caller is left open.
        own.reset();
        auto db = Database::openPostgres(source.login, kSystemDatabaseName);
        // Both counts come from one row: all tables of the current schema, and those named exactly
        // 'cegek' in lower case.
        QSqlQuery q = db->exec(QStringLiteral(
            "select count(*), count(*) filter (where table_name = 'cegek') from information_schema.tables "
            "where table_schema = current_schema()"));
        const bool found = q.next();
        const qint64 tables = found ? q.value(0).toLongLong() : 0;
        const bool companies = found && q.value(1).toLongLong() > 0;
        // The query is released before `db` is handed to the caller.
        q.finish();
        if (tables > 0 && !companies) {
            return lostText(kDamaged, where);
        }
        // The connection goes to the caller only on an empty answer; on the damaged answer it is
        // dropped on return.
        if (opened) {
            *opened = std::move(db);
        }
        return QString();
    } catch (const DbError&) {
        return QString();
    }
}
} // namespace

QString LostSystemDatabaseText(const DataSource& source, bool seenBefore, Database* server,
                               std::unique_ptr<Database>* opened)
{
    // seenBefore, server and opened matter only on a server.
    return source.isEmbedded() ? lostSqlite(source) : lostPostgres(source, seenBefore, server, opened);
}

QString CompanyDatabaseMark(const QString& systemDatabaseName)
{
    return QStringLiteral("Kasszel cégadatbázis, nyilvántartja: ") + systemDatabaseName;
}

QString CompanyDatabaseMarkStatement(const QString& databaseName, const QString& systemDatabaseName)
{
    // The names go into the statement as text, which is why the header asks for valid database
    // names; an empty system name writes null and removes the comment.
    return QStringLiteral("comment on database \"%1\" is %2")
        .arg(databaseName,
             systemDatabaseName.isEmpty()
                 ? QStringLiteral("null")
                 : QLatin1Char('\'') + CompanyDatabaseMark(systemDatabaseName) + QLatin1Char('\''));
}

void MarkCompanyDatabase(Database& companyDb, const QString& systemDatabaseName)
{
    // Only a server's company database with valid names is marked; anything else returns without
    // touching it.
    if (companyDb.engine() != DbEngine::Postgres || !IsValidDatabaseName(companyDb.name()) ||
        !IsValidDatabaseName(systemDatabaseName)) {
        return;
    }
    const QString mark = CompanyDatabaseMark(systemDatabaseName);
    try {
        // The present comment is read first, so a database that already carries this exact mark
        // gets no statement.
        if (companyDb
                .scalar(QStringLiteral("select shobj_description(oid, 'pg_database') from pg_database "
                                       "where datname = current_database()"))
                .toString() == mark) {
            return;
        }
        // A refused statement, for example from a login that does not own the database, is
        // swallowed and the database stays unmarked.
        companyDb.exec(CompanyDatabaseMarkStatement(companyDb.name(), systemDatabaseName));
    } catch (const DbError&) {
    }
}

} // namespace kasszel
