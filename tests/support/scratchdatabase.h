#pragma once

#include "db/database.h"

#include <QTemporaryDir>
#include <memory>

Q_DECLARE_METATYPE(kasszel::DbEngine)

namespace kasszel::test {

// Adds the "engine" column with a row per engine: "sqlite" always, "postgres" too (a test
// on it skips when no test server is given). Call from a _data() function.
void addEngineRows();
// Reads the engine of the current data row; skips the test when it is PostgreSQL and no
// server is set. Use as: const DbEngine engine = fetchEngineOrSkip(); (returns false to skip)
bool engineAvailable(DbEngine engine);

// A new empty database of its own on the chosen engine, removed again at the end.
class ScratchDatabase {
  public:
    explicit ScratchDatabase(DbEngine engine, const QString& tag = QStringLiteral("t"));
    ~ScratchDatabase();

    Database& db() { return *m_db; }
    DbEngine engine() const { return m_engine; }
    // A second connection to the same database (another workstation).
    std::unique_ptr<Database> openAnother() const;
    // SQLite: the folder holding the file; PostgreSQL: empty.
    QString folder() const { return m_dir ? m_dir->path() : QString(); }
    QString databaseName() const { return m_name; }

  private:
    DbEngine m_engine;
    QString m_name;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_db;
};

// A connection to the test server's maintenance database ("postgres").
std::unique_ptr<Database> openPgMaintenance();
ServerLogin pgTestLogin();

} // namespace kasszel::test

#define KASSZEL_FETCH_ENGINE(var)                                                                            \
    QFETCH(kasszel::DbEngine, engine);                                                                       \
    if (!kasszel::test::engineAvailable(engine)) {                                                           \
        QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");                                                \
    }                                                                                                        \
    const kasszel::DbEngine var = engine
