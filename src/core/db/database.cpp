#include "database.h"

#include "rowcursor.h"
#include "sqlitefunctions.h"

#include "common/money.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

namespace kasszel {

namespace {
QString nextConnectionName()
{
    // The atomic counter keeps names unique across threads: kasszel-0, kasszel-1 and so on.
    static QAtomicInteger<int> counter;
    return QStringLiteral("kasszel-%1").arg(counter.fetchAndAddRelaxed(1));
}

// SQLite result codes and PostgreSQL SQLSTATEs that get a message of their own.
bool isLockTimeoutCode(DbEngine engine, const QString& code)
{
    // Worked example: code "517" gives 517 & 0xff = 5, a lock timeout. A non-numeric code converts
    // to 0 and matches nothing.
    if (engine == DbEngine::Sqlite) {
        const int primary = code.toInt() & 0xff; // an extended code carries the primary one below
        return primary == 5 || primary == 6;     // SQLITE_BUSY, SQLITE_LOCKED
    }
    return code == QLatin1String("55P03"); // lock_not_available (lock_timeout)
}

bool isDamagedCode(DbEngine engine, const QString& code)
{
    // Only SQLite codes can mark damage; on PostgreSQL the engine test rejects every code.
    const int primary = code.toInt() & 0xff;
    return engine == DbEngine::Sqlite && (primary == 11 || primary == 26); // SQLITE_CORRUPT, SQLITE_NOTADB
}

QString damagedText(const QString& filePath)
{
    // The lines are separated by \r, and the path is shown with the platform's separators.
    return QStringLiteral("Az adatbázis fájlja sérült, vagy nem a program adatbázisa:\r%1\r"
                          "Állítsa vissza a legutóbbi biztonsági mentésből!")
        .arg(QDir::toNativeSeparators(filePath));
}
} // namespace

QString LockTimeoutText(const QString& databaseName)
{
    // The system database, named kv_kasszel_rendszer and matched regardless of case, gets the
    // wording about users and companies. Every other name is treated as a company.
    const QString where = databaseName.compare(QLatin1String("kv_kasszel_rendszer"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("a felhasználók és a cégek adataival")
                              : QStringLiteral("ebben a cégben");
    return QStringLiteral("Egy másik munkaállomás éppen %1 dolgozik, ezért a művelet most nem végezhető el.\r"
                          "Kérem, próbálja újra néhány másodperc múlva!")
        .arg(where);
}

// The tests run in a fixed order, and the first match wins: lock timeout, overflow, damage, then a
// generic message.
DbError Database::statementError(const QSqlError& e) const
{
    const QString code = e.nativeErrorCode();
    if (isLockTimeoutCode(m_engine, code)) {
        return DbError(LockTimeoutText(m_name), e.text(), code, DbError::Kind::LockTimeout);
    }
    // SQLite reports an overflowing sum() as a plain error; PostgreSQL as numeric_value_out_of_range.
    if (code == QLatin1String("22003") ||
        (isSqlite() && e.text().contains(QLatin1String("integer overflow"), Qt::CaseInsensitive))) {
        return DbError(AmountOverflow().message(), e.text(), code, DbError::Kind::Overflow);
    }
    if (isDamagedCode(m_engine, code)) {
        return DbError(damagedText(m_filePath), e.text(), code, DbError::Kind::Damaged);
    }
    // Kind Other, so hasOwnMessage() is false and callers fall back to their own failure text.
    return DbError(QStringLiteral("Adatbázis hiba: ") + e.text(), e.text(), code);
}

Database::Database(DbEngine engine, QString connectionName, QString name, QString filePath)
    : m_engine(engine), m_connectionName(std::move(connectionName)), m_name(std::move(name)),
      m_filePath(std::move(filePath))
{
}

// An open transaction is rolled back first. The QSqlDatabase copy lives in its own block so it is
// gone before removeDatabase, which Qt would otherwise warn about as a connection still in use.
Database::~Database()
{
    if (m_inTransaction) {
        rollback();
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Database> Database::openSqlite(const QString& filePath, bool create)
{
    const QFileInfo info(filePath);
    if (!create && !info.exists()) {
        throw DbError(QStringLiteral("Az adatbázis nem található: ") + filePath);
    }
    const QString connection = nextConnectionName();
    std::unique_ptr<Database> result(
        new Database(DbEngine::Sqlite, connection, info.completeBaseName(), info.absoluteFilePath()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(info.absoluteFilePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kDefaultLockTimeoutMs));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        throw DbError(QStringLiteral("Nem sikerült megnyitni az adatbázist: ") + filePath, e.text(),
                      e.nativeErrorCode());
    }
    // A lock wait is passed on unchanged. Any other set-up failure means the file opened but is no
    // usable database, so it becomes Damaged and keeps the driver's text and code.
    try {
        result->prepareSession();
    } catch (const DbError& e) {
        if (e.isLockTimeout()) {
            throw;
        }
        throw DbError(damagedText(info.absoluteFilePath()), e.driverText(), e.nativeCode(),
                      DbError::Kind::Damaged);
    }
    return result;
}

QString PostgresConnectOptions(const ServerLogin& login)
{
    // libpq's own quoting of a value: single quotes, with ' and \ escaped by a backslash.
    const auto quoted = [](QString value) {
        // Backslashes are doubled first, so the backslashes added before quotes are not doubled
        // again. For example, a'b becomes 'a\'b'.
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        value.replace(QLatin1Char('\''), QLatin1String("\\'"));
        return QLatin1Char('\'') + value + QLatin1Char('\'');
    };
    // libpq counts connect_timeout in seconds. Empty TLS values are left out so libpq's defaults
    // apply.
    QString options = QStringLiteral("connect_timeout=10");
    if (!login.sslMode.isEmpty()) {
        options += QStringLiteral(" sslmode=") + quoted(login.sslMode);
    }
    if (!login.sslRootCert.isEmpty()) {
        options += QStringLiteral(" sslrootcert=") + quoted(login.sslRootCert);
    }
    return options;
}

std::unique_ptr<Database> Database::openPostgres(const ServerLogin& login, const QString& databaseName)
{
    const QString connection = nextConnectionName();
    std::unique_ptr<Database> result(new Database(DbEngine::Postgres, connection, databaseName, QString()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(login.host);
    db.setPort(login.port);
    db.setUserName(login.user);
    db.setPassword(login.password);
    db.setDatabaseName(databaseName);
    db.setConnectOptions(PostgresConnectOptions(login));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        throw DbError(QStringLiteral("Nem sikerült kapcsolódni az adatbázishoz: ") + databaseName, e.text(),
                      e.nativeErrorCode());
    }
    // Unlike SQLite, a set-up failure here propagates unchanged.
    result->prepareSession();
    return result;
}

void Database::prepareSession()
{
    if (isSqlite()) {
        QSqlDatabase db = handle();
        registerSqliteFunctions(db);
        // Touching the schema tells a file that is not a database at once.
        exec(QStringLiteral("select count(*) from sqlite_master"));
        exec(QStringLiteral("pragma journal_mode=wal"));
        exec(QStringLiteral("pragma synchronous=normal"));
        exec(QStringLiteral("pragma foreign_keys=on"));
    } else {
        exec(QStringLiteral("set client_min_messages to warning"));
    }
    // The stored value is applied again, so after reopen a timeout set earlier still holds.
    setLockTimeout(m_lockTimeoutMs);
}

void Database::setLockTimeout(int milliseconds)
{
    m_lockTimeoutMs = milliseconds;
    // Both settings are in milliseconds; PostgreSQL reads a unitless lock_timeout as milliseconds.
    exec(isSqlite() ? QStringLiteral("pragma busy_timeout=%1").arg(milliseconds)
                    : QStringLiteral("set lock_timeout = %1").arg(milliseconds));
}

void Database::reopen()
{
    // The flag is cleared first because the old transaction dies with the connection. Left set, it
    // would make the next begin throw and the destructor send a needless rollback.
    m_inTransaction = false;
    QSqlDatabase db = handle();
    db.close();
    if (!db.open()) {
        const QSqlError e = db.lastError();
        throw DbError(QStringLiteral("Nem sikerült újra kapcsolódni az adatbázishoz: ") + m_name, e.text(),
                      e.nativeErrorCode());
    }
    prepareSession();
}

bool Database::answers()
{
    try {
        exec(QStringLiteral("select 1"));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

void Database::settleStream() const
{
    if (m_stream) {
        m_stream->readAhead(); // clears m_stream
    }
}

QSqlDatabase Database::handle() const
{
    // Every use of the connection passes through here, so a pending stream is always settled
    // before another statement runs. Passing false fetches the connection without opening it.
    settleStream();
    return QSqlDatabase::database(m_connectionName, false);
}

bool Database::isOpen() const
{
    return handle().isOpen();
}

QSqlQuery Database::prepare(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(handle());
    // Forward only lets the driver skip caching rows already read.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        throw statementError(q.lastError());
    }
    // Values bind to the "?" placeholders in list order.
    for (const QVariant& p : params) {
        q.addBindValue(p);
    }
    return q;
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& params)
{
    if (params.isEmpty()) {
        // Statements without values need no preparation (and some, like PRAGMA or CREATE
        // DATABASE, cannot be prepared on every engine).
        QSqlQuery q(handle());
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            throw statementError(q.lastError());
        }
        return q;
    }
    QSqlQuery q = prepare(sql, params);
    if (!q.exec()) {
        throw statementError(q.lastError());
    }
    return q;
}

int Database::execAffected(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    // Qt returns -1 when the driver cannot tell the count.
    return q.numRowsAffected();
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    // An invalid QVariant lets callers tell "no row" from a row whose value is NULL.
    if (!q.next()) {
        return {};
    }
    return q.value(0);
}

qint64 Database::insertReturningId(const QString& sql, const QVariantList& params)
{
    // The caller's INSERT must end where " returning id" can be appended, with no trailing
    // semicolon.
    QSqlQuery q = exec(sql + QStringLiteral(" returning id"), params);
    if (!q.next()) {
        throw DbError(QStringLiteral("Az új sor azonosítója nem olvasható vissza."));
    }
    return q.value(0).toLongLong();
}

void Database::begin(TxMode mode)
{
    if (m_inTransaction) {
        throw DbError(QStringLiteral("Belső hiba: egymásba ágyazott tranzakció."));
    }
    if (isSqlite()) {
        // SQLite's plain BEGIN defers locking until the first write. Immediate takes the write
        // lock now, so a conflict shows at begin.
        exec(mode == TxMode::Immediate ? QStringLiteral("begin immediate") : QStringLiteral("begin"));
    } else {
        // PostgreSQL ignores the mode; callers lock rows with forUpdate().
        exec(QStringLiteral("begin"));
    }
    m_inTransaction = true;
}

void Database::commit()
{
    // If commit throws, the flag stays set, so Transaction's destructor still issues a rollback.
    exec(QStringLiteral("commit"));
    m_inTransaction = false;
}

void Database::rollback() noexcept
{
    if (!m_inTransaction) {
        return;
    }
    // The flag is cleared before the statement, and its result is ignored. This keeps the method
    // noexcept for use from destructors.
    m_inTransaction = false;
    QSqlQuery q(handle());
    q.exec(QStringLiteral("rollback"));
}

} // namespace kasszel
