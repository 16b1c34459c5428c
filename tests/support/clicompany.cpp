/*
 * Gives tests a throwaway data source for running the command-line tool and for opening the same
 * databases directly. On SQLite everything lives in the temporary folder m_dir. On PostgreSQL the
 * constructor takes a server-side lock on a maintenance connection kept in m_serverLock and clears
 * leftovers, and the destructor drops the databases again. run() and runWithin() add dataOptions()
 * and environment() to each runCli call. systemDb(), companyDb() and session() open what the tool
 * wrote, so a test calls init() before them.
 */
#include "clicompany.h"

#include "db/databasenames.h"
#include "db/lostsystemdatabase.h"
#include "scratchdatabase.h"
#include "users/passwordhash.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace kasszel::test {

namespace {
const QString kSystemDatabase = QStringLiteral("kv_kasszel_rendszer");
// The key of the server-side lock that the command-line tests take turns on.
constexpr int kSystemDatabaseLock = 712305;
} // namespace

CliCompany::CliCompany(DbEngine engine) : m_engine(engine)
{
    if (m_engine == DbEngine::Postgres) {
        // The lock belongs to this connection's session, so the connection is kept in m_serverLock
        // for the object's lifetime; pg_advisory_lock blocks until any other holder lets go.
        m_serverLock = openPgMaintenance();
        m_serverLock->setLockTimeout(0); // wait as long as another test program needs it
        m_serverLock->exec(QStringLiteral("select pg_advisory_lock(%1)").arg(kSystemDatabaseLock));
        dropServerDatabases(); // a run that died may have left them
    }
}

CliCompany::~CliCompany()
{
    // Set only on PostgreSQL; members are destroyed after this body, so the drop still runs while
    // the lock is held.
    if (m_serverLock) {
        dropServerDatabases();
    }
}

void CliCompany::dropServerDatabases()
{
    auto server = openPgMaintenance();
    QStringList names;
    // Company databases that outlived their system database say whose they were.
    QSqlQuery marked = server->exec(
        QStringLiteral("select datname from pg_database where shobj_description(oid, 'pg_database') = ?"),
        {CompanyDatabaseMark(kSystemDatabase)});
    while (marked.next()) {
        names << marked.value(0).toString();
    }
    // The system database's company list is read only when that database exists, and its own name
    // goes last, so company databases are dropped before it. A name found both ways is dropped
    // twice, which "if exists" makes harmless.
    if (server->scalar(QStringLiteral("select 1 from pg_database where datname = ?"), {kSystemDatabase})
            .isValid()) {
        auto system = systemDb();
        QSqlQuery q = system->exec(QStringLiteral("select adatbazis from cegek"));
        while (q.next()) {
            names << q.value(0).toString();
        }
        names << kSystemDatabase;
    }
    for (const QString& name : std::as_const(names)) {
        // Names are put into the statement as text, so only those passing IsValidDatabaseName are
        // dropped; "with (force)" ends other connections to the database first.
        if (IsValidDatabaseName(name)) {
            server->exec(QStringLiteral("drop database if exists \"%1\" with (force)").arg(name));
        }
    }
}

bool CliCompany::init(const QString& companyName, QString* error)
{
    // An empty login adds no "--login" option.
    const CliResult r = run({QStringLiteral("init"), QStringLiteral("--company"), companyName}, QString());
    // Any nonzero exit is a failure, with the tool's standard error as the message.
    if (r.exitCode != 0) {
        *error = r.err;
        return false;
    }
    return true;
}

QStringList CliCompany::dataOptions() const
{
    if (m_engine == DbEngine::Sqlite) {
        return {QStringLiteral("--data"), m_dir.path()};
    }
    // The SQL password is not among the options; environment() passes it as KASSZEL_SQL_PASSWORD.
    const ServerLogin login = pgTestLogin();
    return {QStringLiteral("--server"), login.host + QLatin1Char(':') + QString::number(login.port),
            QStringLiteral("--sql-user"), login.user};
}

QProcessEnvironment CliCompany::environment(const QString& password) const
{
    // Starts empty; runCli lays these over the system environment, so each value here overrides
    // the inherited one. The XDG folders under m_dir keep the tool's settings, data and cache out
    // of the user's own.
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("settings")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("KASSZEL_PASSWORD"), password);
    if (m_engine == DbEngine::Postgres) {
        env.insert(QStringLiteral("KASSZEL_SQL_PASSWORD"), pgTestLogin().password);
    }
    // No regional settings: the tool formats dates and amounts the Hungarian way.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return env;
}

CliResult CliCompany::run(QStringList args, const QString& login, const QString& password)
{
    args << dataOptions();
    if (!login.isEmpty()) {
        args << QStringLiteral("--login") << login;
    }
    return runCli(args, environment(password));
}

CliResult CliCompany::runWithin(QStringList args, const CliLimits& limits)
{
    // Always the administrator with an empty password, the data options before the login as in
    // run().
    args << dataOptions() << QStringLiteral("--login") << QStringLiteral("Rendszergazda");
    return runCli(args, environment(QString()), limits);
}

std::unique_ptr<Database> CliCompany::systemDb()
{
    if (m_engine == DbEngine::Sqlite) {
        return Database::openSqlite(DatabaseFilePath(m_dir.path(), kSystemDatabase), false);
    }
    return Database::openPostgres(pgTestLogin(), kSystemDatabase);
}

bool CliCompany::databaseExists(const QString& databaseName) const
{
    if (m_engine == DbEngine::Sqlite) {
        return QFileInfo::exists(DatabaseFilePath(m_dir.path(), databaseName));
    }
    return openPgMaintenance()
        ->scalar(QStringLiteral("select 1 from pg_database where datname = ?"), {databaseName})
        .isValid();
}

std::unique_ptr<Database> CliCompany::companyDb(const QString& databaseName)
{
    QString name = databaseName;
    // With no name, the database of the lowest company ID in cegek is taken; nullptr when there is
    // no company or its database name is empty.
    if (name.isEmpty()) {
        name =
            systemDb()->scalar(QStringLiteral("select adatbazis from cegek order by id limit 1")).toString();
    }
    if (name.isEmpty()) {
        return nullptr;
    }
    if (m_engine == DbEngine::Sqlite) {
        return Database::openSqlite(DatabaseFilePath(m_dir.path(), name), false);
    }
    return Database::openPostgres(pgTestLogin(), name);
}

qint64 CliCompany::addUser(const QString& login, const QString& password, const QString& fullName,
                           const QStringList& deniedCodes)
{
    auto system = systemDb();
    const qint64 id = system->insertReturningId(
        QStringLiteral("insert into felhasznalok (loginname, password, fullname) values (?, ?, ?)"),
        {login, HashPassword(password), fullName});
    // Denials go to the company with the lowest ID, one row per code; an empty list adds none.
    const int companyId = system->scalar(QStringLiteral("select min(id) from cegek")).toInt();
    for (const QString& code : deniedCodes) {
        system->exec(
            QStringLiteral(
                "insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) values (?, ?, ?)"),
            {companyId, id, code});
    }
    return id;
}

std::unique_ptr<CliCompanySession> CliCompany::session(const QString& login)
{
    auto s = std::make_unique<CliCompanySession>();
    // settingsDir is declared before settings, so the folder exists when the store is made in it.
    s->settings = std::make_unique<SettingsStore>(s->settingsDir.path());
    RuntimeContext& ctx = s->ctx;
    // ctx holds raw pointers to the session's own settings and messages, so it is usable only
    // while the returned session lives.
    ctx.settings = s->settings.get();
    ctx.messages = &s->messages;
    ctx.dataSource.engine = m_engine;
    ctx.enterNavigation = false;
    ctx.systemDb = systemDb();
    ctx.companyDb = companyDb();
    // The login is matched case-insensitively; a missing user or company ends the test program
    // through qFatal.
    QSqlQuery user = ctx.systemDb->exec(
        QStringLiteral("select id, loginname, fullname from felhasznalok where upper(loginname) = upper(?)"),
        {login});
    if (!user.next()) {
        qFatal("no user %s", qPrintable(login));
    }
    ctx.currentUserId = user.value(0).toInt();
    ctx.currentLoginName = user.value(1).toString();
    ctx.currentFullName = user.value(2).toString();
    // The first row in ID order is the same company companyDb() opened above.
    QSqlQuery company =
        ctx.systemDb->exec(QStringLiteral("select id, cegnev, adatbazis from cegek order by id"));
    if (!company.next()) {
        qFatal("no company");
    }
    ctx.currentCompanyId = company.value(0).toInt();
    ctx.currentCompanyName = company.value(1).toString();
    ctx.currentCompanyDatabase = company.value(2).toString();
    return s;
}

} // namespace kasszel::test
