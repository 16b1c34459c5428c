#pragma once

#include "backupfile.h"

#include "db/database.h"

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace kasszel {

class SqliteFile;
class Statement;

// A backup holds plain tables only: those its meta table lists, the meta table itself and the
// key indexes SQLite makes for them. A view (one that never ends, say), a trigger or any other
// object is refused before anything reads a row; false with the reason, naming the first such
// object.
bool BackupHasOnlyTables(SqliteFile& file, const BackupContent& content, const QString& shownName,
                         QString* why);

// The values of one backup table against the columns of the restored database they go to, as
// the program's own entry rules take them: the type, whether it may be empty, the length of a
// text, a date inside the program's dates, an amount from 0 to the largest amount, a rate from
// 0 to the largest rate. Checked row by row: beside the copy into SQLite (BackgroundRowCheck),
// or on the way into a server's COPY.
class BackupRowCheck {
  public:
    // What a column of the restored database takes.
    struct Rule {
        enum class Kind { Integer, Amount, Real, Date, DateTime, Text };
        int column = 0; // in a row as check() takes it
        QString name;
        Kind kind = Kind::Text;
        int maxLength = 0; // texts; 0: no limit
        bool required = false;
        QString expected; // the rule in words, for the message
    };

    // `shownFile` names the backup in the message; `connection` is any SQLite connection, which
    // reads a timestamp as SQLite's date functions do.
    BackupRowCheck(Database& target, const TableShape& table, QString shownFile, sqlite3* connection);
    ~BackupRowCheck();
    BackupRowCheck(const BackupRowCheck&) = delete;
    BackupRowCheck& operator=(const BackupRowCheck&) = delete;

    // The values a row is checked by, as a list for a statement: the rowid (named in the message
    // of a table without an ID), then the table's columns in their order.
    const QString& arguments() const { return m_arguments; }
    // Throws DbError naming the table, the row and the first column whose value breaks its rule.
    void check(sqlite3_value** row) const;
    // The same on a statement that selects arguments().
    void check(sqlite3_stmt* row) const;

  private:
    bool fits(const Rule& rule, sqlite3_value* value) const;
    bool isTimestamp(sqlite3_value* value) const;

    QString m_table;
    QString m_shownFile;
    sqlite3* m_connection;
    QString m_arguments;
    int m_idColumn = -1;
    std::vector<Rule> m_rules;
    mutable std::vector<sqlite3_value*> m_values;
    mutable std::unique_ptr<Statement> m_timestamp;
};

} // namespace kasszel
