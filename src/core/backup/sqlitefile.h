#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace kasszel {

// A plain SQLite connection to a backup file, without the program's collation and functions,
// as any other SQLite tool sees the file. Failures throw DbError. Used by one thread at a time.
class SqliteFile {
  public:
    enum class Mode { ReadOnly, Create };
    SqliteFile(const QString& path, Mode mode);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }
    void exec(const QString& sql);
    // First column of the first row as text; empty when there is no row.
    QString text(const QString& sql);
    qint64 number(const QString& sql);
    // A prepared statement owned by the caller (sqlite3_finalize).
    sqlite3_stmt* prepare(const QString& sql);
    // The connection's last error as a DbError to throw.
    [[noreturn]] void fail() const;

  private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

// Statement guard.
class Statement {
  public:
    explicit Statement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

  private:
    sqlite3_stmt* m_stmt;
};

} // namespace kasszel
