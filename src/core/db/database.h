#pragma once

#include "common/dbengine.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

namespace kasszel {

// A failed statement or connection. `driverText` is the engine's own words (for the error
// handler); what() is the Hungarian summary. Never carries a password.
class DbError : public std::runtime_error {
  public:
    enum class Kind {
        Other,
        LockTimeout, // another connection held a lock longer than the wait allowed
        Damaged,     // the database file is not a database or is corrupt
        Overflow,    // a sum of amounts beyond 64 bits
        DiskFull,    // the disk (or the server's) has no room left; the data are intact
    };
    DbError(const QString& message, const QString& driverText = QString(),
            const QString& nativeCode = QString(), Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString()), m_message(message), m_driverText(driverText),
          m_nativeCode(nativeCode), m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }
    bool isLockTimeout() const { return m_kind == Kind::LockTimeout; }
    // Whether message() tells the user what happened and what to do (a lock held elsewhere, a
    // damaged file, an overflowing sum), so an action shows it instead of its general failure.
    bool hasOwnMessage() const { return m_kind != Kind::Other; }
    QString message() const { return m_message; }
    QString driverText() const { return m_driverText; }
    // SQLSTATE on PostgreSQL, the result code on SQLite.
    QString nativeCode() const { return m_nativeCode; }

  private:
    QString m_message;
    QString m_driverText;
    QString m_nativeCode;
    Kind m_kind = Kind::Other;
};

// "Another workstation is working in this company (or with the users and companies); try again":
// the message of a statement that waited for a lock in vain.
QString LockTimeoutText(const QString& databaseName);

// "The disk is full": the folder (or the server's database), the room left and the room the work
// needs, and that nothing was damaged. `freeBytes` or `neededBytes` below 0: not known.
QString DiskFullText(const QString& where, qint64 freeBytes, qint64 neededBytes);
// The same for a folder of this computer, its free room measured now.
QString DiskFullTextForFolder(const QString& folder, qint64 neededBytes);
// Whether the engine's error code says the disk is full (SQLite's SQLITE_FULL, PostgreSQL's
// disk_full 53100).
bool IsDiskFullCode(const QString& nativeCode);

// Where a PostgreSQL server is and who logs in.
struct ServerLogin {
    QString host;
    int port = 5432;
    QString user;
    QString password;
    // libpq's TLS mode (disable, allow, prefer, require, verify-ca, verify-full) and the file of
    // the certificate authority that signed the server's certificate; empty: libpq's defaults.
    QString sslMode;
    QString sslRootCert;
};

// The libpq connection options of a login beyond host, port, user and password (the Qt driver
// passes them on as they are: values are quoted here, and a ';' cannot be passed at all).
QString PostgresConnectOptions(const ServerLogin& login);

class RowCursor;

// One open connection to one database (the system database, a company database, or the
// server-level maintenance database). Every value goes in as a bound parameter: SQL text
// is only ever program constants. Failures throw DbError.
class Database {
  public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an SQLite file; with create=false a missing file is an error, not a new database.
    static std::unique_ptr<Database> openSqlite(const QString& filePath, bool create);
    static std::unique_ptr<Database> openPostgres(const ServerLogin& login, const QString& databaseName);

    DbEngine engine() const { return m_engine; }
    bool isSqlite() const { return m_engine == DbEngine::Sqlite; }
    // The database's name: the SQLite file's base name or the PostgreSQL database.
    QString name() const { return m_name; }
    QString filePath() const { return m_filePath; } // SQLite only
    QSqlDatabase handle() const;
    bool isOpen() const;
    // Whether the connection still answers a trivial statement (a server may have gone away).
    bool answers();
    // Closes and opens the connection again with the same settings, after it was lost. An open
    // transaction is gone with the old connection. Throws DbError when the database is unreachable.
    void reopen();

    // How long a statement waits for a lock another connection holds before it fails with a
    // DbError of kind LockTimeout (the default is kDefaultLockTimeoutMs).
    static constexpr int kDefaultLockTimeoutMs = 10000;
    void setLockTimeout(int milliseconds);

    // Runs one statement with positional "?" parameters and returns the query positioned
    // before the first row (forward only).
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // Number of rows changed by one statement.
    int execAffected(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs an INSERT into a table with an ID column and returns the new ID.
    qint64 insertReturningId(const QString& sql, const QVariantList& params = {});

    // Transactions. Immediate takes the write lock at once (SQLite BEGIN IMMEDIATE); on
    // PostgreSQL callers lock the rows they serialise on (SELECT ... FOR UPDATE).
    enum class TxMode { Deferred, Immediate };
    void begin(TxMode mode = TxMode::Deferred);
    void commit();
    void rollback() noexcept;
    bool inTransaction() const { return m_inTransaction; }

    // The login of the user working on this connection, kept with the changes the program
    // records of vouchers.
    void setActor(const QString& login) { m_actor = login; }
    const QString& actor() const { return m_actor; }

    // A column folded to lower case for LIKE (see LowerForLike).
    QString lowerForLike(const QString& column) const { return LowerForLike(m_engine, column); }

    // The engine's text for "lock this row for the rest of the transaction": " for update"
    // on PostgreSQL, nothing on SQLite (where the immediate transaction already serialises).
    QString forUpdate() const { return isSqlite() ? QString() : QStringLiteral(" for update"); }

  private:
    friend class RowCursor;
    Database(DbEngine engine, QString connectionName, QString name, QString filePath);
    // A streamed cursor's rows are read ahead before anything else uses the connection.
    void settleStream() const;
    QSqlQuery prepare(const QString& sql, const QVariantList& params);
    // Per-connection set-up after every open: SQLite functions and pragmas, PostgreSQL options.
    void prepareSession();
    DbError statementError(const QSqlError& e) const;

    DbEngine m_engine;
    QString m_connectionName;
    QString m_name;
    QString m_filePath;
    bool m_inTransaction = false;
    int m_lockTimeoutMs = kDefaultLockTimeoutMs;
    RowCursor* m_stream = nullptr; // the cursor whose rows the server is still sending
    QString m_actor;
};

// Commits when told, rolls back when left any other way (an exception included).
class Transaction {
  public:
    explicit Transaction(Database& db, Database::TxMode mode = Database::TxMode::Deferred) : m_db(db)
    {
        m_db.begin(mode);
    }
    ~Transaction()
    {
        if (!m_done) {
            m_db.rollback();
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit()
    {
        m_db.commit();
        m_done = true;
    }

  private:
    Database& m_db;
    bool m_done = false;
};

} // namespace kasszel
