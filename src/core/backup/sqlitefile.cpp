/*
 * Wraps one raw SQLite connection to a backup file. The constructor opens the connection or
 * throws. exec, text and number each run one statement, and every failure goes through fail(),
 * which turns the connection's last error into a DbError. prepare hands out bare statements, while
 * text and number wrap theirs in a Statement so they are finalized on every exit, including the
 * throw from fail().
 */
#include "sqlitefile.h"

#include "db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace kasszel {

SqliteFile::SqliteFile(const QString& path, Mode mode) : m_path(path)
{
    // One thread uses the connection: no locking of the connection around each call, which
    // counts when a million rows are bound value by value.
    const int flags =
        SQLITE_OPEN_NOMUTEX |
        (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    // On a failed open SQLite may still have allocated a handle, so its message is read before the
    // handle is closed. m_db is then reset so the destructor does not close it a second time.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(QStringLiteral("A fájl nem nyitható meg: ") + QDir::toNativeSeparators(path), text);
    }
    // A locked file is retried for up to the program's usual lock timeout before a call fails as
    // busy.
    sqlite3_busy_timeout(m_db, Database::kDefaultLockTimeoutMs);
}

SqliteFile::~SqliteFile()
{
    sqlite3_close_v2(m_db);
}

void SqliteFile::fail() const
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
    const QString code = QString::number(sqlite3_extended_errcode(m_db));
    // A disk-full extended code gets its own message about the folder that holds the file, and the
    // DiskFull kind, so callers can tell it apart from other failures.
    if (IsDiskFullCode(code)) {
        throw DbError(DiskFullTextForFolder(QFileInfo(m_path).absolutePath(), -1), text, code,
                      DbError::Kind::DiskFull);
    }
    throw DbError(QStringLiteral("Adatbázis hiba (%1): %2").arg(QDir::toNativeSeparators(m_path), text), text,
                  QString::number(sqlite3_extended_errcode(m_db)));
}

void SqliteFile::exec(const QString& sql)
{
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail();
    }
}

sqlite3_stmt* SqliteFile::prepare(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail();
    }
    return stmt;
}

QString SqliteFile::text(const QString& sql)
{
    Statement stmt(prepare(sql));
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt.get(), 0)) : QString();
    }
    if (rc != SQLITE_DONE) {
        fail();
    }
    return QString();
}

qint64 SqliteFile::number(const QString& sql)
{
    Statement stmt(prepare(sql));
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        return sqlite3_column_int64(stmt.get(), 0);
    }
    if (rc != SQLITE_DONE) {
        fail();
    }
    return 0;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

} // namespace kasszel
