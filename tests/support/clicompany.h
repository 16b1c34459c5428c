#pragma once

#include "clirunner.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "db/database.h"
#include "settings/settingsstore.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace kasszel::test {

// A data source of its own with one company made by "kasszel-cli init", and the tool run
// against it as a chosen user. The tool's settings stay in a scratch folder. On SQLite the
// data is an empty folder; on PostgreSQL it is the test server, whose one system database
// ("kv_kasszel_rendszer") is shared: a company holds it for its lifetime (a server-side lock,
// so test programs running side by side take turns) and drops it with its company databases
// at the end.
// The desktop program's session over a CliCompany's company, logged in as one of its users,
// with scripted messages and settings of its own: a window in it answers the requests the
// tool answers when run as that user.
struct CliCompanySession {
    QTemporaryDir settingsDir;
    std::unique_ptr<SettingsStore> settings;
    ScriptedMessages messages;
    RuntimeContext ctx;
};

class CliCompany {
  public:
    explicit CliCompany(DbEngine engine = DbEngine::Sqlite);
    ~CliCompany();
    CliCompany(const CliCompany&) = delete;
    CliCompany& operator=(const CliCompany&) = delete;

    DbEngine engine() const { return m_engine; }

    // Makes the system database and the company; false with the tool's message in `error`.
    bool init(const QString& companyName, QString* error);

    // Runs the tool on the data source as `login` with `password` (KASSZEL_PASSWORD).
    CliResult run(QStringList args, const QString& login = QStringLiteral("Rendszergazda"),
                  const QString& password = QString());
    // As run(), as the administrator, within `limits`.
    CliResult runWithin(QStringList args, const CliLimits& limits);
    // The options that choose this data source ("--data DIR" or "--server H:P --sql-user U").
    QStringList dataOptions() const;
    // The environment of a run: the settings folder, no regional settings, the passwords.
    QProcessEnvironment environment(const QString& password = QString()) const;

    std::unique_ptr<Database> systemDb();
    // Whether a database of that name exists on this data source.
    bool databaseExists(const QString& databaseName) const;
    // The database of the company with the lowest ID (or of the given name in CEGEK.ADATBAZIS).
    std::unique_ptr<Database> companyDb(const QString& databaseName = QString());

    // An account with a hashed password, denied `deniedCodes` in the company; returns its ID.
    qint64 addUser(const QString& login, const QString& password, const QString& fullName,
                   const QStringList& deniedCodes = {});
    // The company with the lowest ID entered by `login` (the administrator by default).
    std::unique_ptr<CliCompanySession> session(const QString& login = QStringLiteral("Rendszergazda"));

  private:
    void dropServerDatabases();

    DbEngine m_engine;
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_serverLock; // PostgreSQL: holds the shared system database
};

// Runs every test of a command-line test class once per engine: on SQLite, then on
// PostgreSQL when the test server is given (KASSZEL_TEST_PG). The class takes the engine in
// its constructor.
template <typename TestClass> int RunOnEveryEngine(int argc, char** argv)
{
    int failed = 0;
    for (DbEngine engine : {DbEngine::Sqlite, DbEngine::Postgres}) {
        if (engine == DbEngine::Postgres && qEnvironmentVariableIsEmpty("KASSZEL_TEST_PG")) {
            qInfo("no PostgreSQL test server (KASSZEL_TEST_PG): PostgreSQL run skipped");
            continue;
        }
        qInfo(engine == DbEngine::Sqlite ? "== on SQLite" : "== on PostgreSQL");
        TestClass test(engine);
        failed += QTest::qExec(&test, argc, argv);
    }
    return failed;
}

} // namespace kasszel::test
