/*
 * Reads the tool's global options and builds the context of one run. takeGlobalOptions strips them
 * from the argument list and checks how they combine. CliContext::open turns them into start-up
 * switches, resolves the data source and, by its mode, returns there, opens the existing system
 * database or creates and upgrades it. commandIndex finds the command word among the global
 * options. Every failure of open sets the exit code and returns nullptr.
 */
#include "clicontext.h"

#include "command.h"
#include "context/ensuredatabase.h"
#include "db/databasenames.h"
#include "db/datasourceresolver.h"
#include "db/inspection.h"
#include "db/servermaintenance.h"
#include "db/systemschema.h"

#include <QDir>
#include <QSysInfo>

namespace kasszel::cli {

namespace {
// Every global option takes a value; none of them is a bare switch.
const QStringList kValueOptions{QStringLiteral("--data"),       QStringLiteral("--server"),
                                QStringLiteral("--sql-user"),   QStringLiteral("--login"),
                                QStringLiteral("--company"),    QStringLiteral("--sslmode"),
                                QStringLiteral("--sslrootcert")};

// "--data", or the name of "--data=DIR"; empty when the argument is no global option.
QString optionName(const QString& arg)
{
    // Only the part before "=" is matched, so "--data=x" is found while "--database" is not.
    const QString name = arg.section(QLatin1Char('='), 0, 0);
    return kValueOptions.contains(name) ? name : QString();
}

// An empty text prints nothing here; only the exit code is set.
void fail(int* exitCode, const QString& text)
{
    if (!text.isEmpty()) {
        err(text);
    }
    *exitCode = Failed;
}
} // namespace

qsizetype commandIndex(const QStringList& args)
{
    // Example: ["--data", "d", "backup"] checks "--data" at 0, skips its value at 1 and returns 2;
    // with "--data=d" nothing is skipped. A trailing option without a value steps past the end and
    // gives -1.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString name = optionName(args.at(i));
        if (name.isEmpty()) {
            return i;
        }
        if (!args.at(i).contains(QLatin1Char('='))) {
            ++i; // its value
        }
    }
    return -1;
}

bool takeGlobalOptions(QStringList& args, GlobalOptions* options, QString* error)
{
    QStringList rest;
    // Other arguments keep their order in `rest`.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString arg = args.at(i);
        const QString name = optionName(arg);
        if (name.isEmpty()) {
            rest << arg;
            continue;
        }
        QString value;
        if (arg.contains(QLatin1Char('='))) {
            value = arg.section(QLatin1Char('='), 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even when it starts with "--".
            value = args.at(++i);
        } else {
            *error = QStringLiteral("Hiányzik a(z) %1 értéke.").arg(name);
            return false;
        }
        // An empty company is left to the command, which says what it needed the name for.
        if (value.trimmed().isEmpty() && name != QLatin1String("--company")) {
            *error = QStringLiteral("Üres a(z) %1 értéke.").arg(name);
            return false;
        }
        // A repeated global option overwrites the earlier one: the last value wins.
        if (name == QLatin1String("--data")) {
            options->dataFolder = value;
        } else if (name == QLatin1String("--server")) {
            options->server = value;
        } else if (name == QLatin1String("--sql-user")) {
            options->sqlUser = value;
        } else if (name == QLatin1String("--login")) {
            options->login = value;
        } else if (name == QLatin1String("--sslmode")) {
            options->sslMode = value;
        } else if (name == QLatin1String("--sslrootcert")) {
            options->sslRootCert = value;
        } else {
            // Only "--company" can reach this branch, as it is the last name of kValueOptions.
            options->company = value;
        }
    }
    // The combinations are checked after every option is read, so their order on the command line
    // does not matter.
    if (options->dataFolder && (options->server || options->sqlUser)) {
        *error = QStringLiteral("A --data nem adható meg a --server vagy a --sql-user mellett.");
        return false;
    }
    if (options->sqlUser && !options->server) {
        *error = QStringLiteral("A --sql-user csak a --server mellett adható meg.");
        return false;
    }
    if ((options->sslMode || options->sslRootCert) && options->dataFolder) {
        *error = QStringLiteral("A --sslmode és a --sslrootcert a --data mellett nem adható meg.");
        return false;
    }
    // `args` is replaced only here, so a failed call leaves the global options in it.
    args = rest;
    return true;
}

StatusCallback CliContext::status() const
{
    return [](const QString& text) { out(text); };
}

std::unique_ptr<CliContext> CliContext::open(QStringList& args, SystemDatabase mode, int* exitCode)
{
    GlobalOptions options;
    QString error;
    if (!takeGlobalOptions(args, &options, &error)) {
        err(error);
        *exitCode = BadUsage;
        return nullptr;
    }

    // The constructor is private, so the object is made with new inside this member.
    std::unique_ptr<CliContext> c(new CliContext);
    c->m_options = options;
    RuntimeContext& ctx = c->m_ctx;
    // The context points into the CliContext's own members, so it stays valid only while the
    // returned object lives.
    ctx.settings = &c->m_settings;
    ctx.messages = &c->m_messages;
    ctx.computerName = QSysInfo::machineHostName().toUpper();
    StartupSwitches switches;
    // "--data" asks for the embedded engine with an empty source name; its folder is filled in
    // after resolution. With neither option the switches stay unset and the choice is left to
    // ResolveDataSource and the settings.
    if (options.dataFolder) {
        switches.dataSource = QString(); // embedded
    } else if (options.server) {
        switches.dataSource = *options.server;
        switches.sqlUser = options.sqlUser;
    }
    switches.sslMode = options.sslMode;
    switches.sslRootCert = options.sslRootCert;
    if (options.server) {
        // The password is read from the environment only with "--server"; sqlPasswordGiven marks
        // that one was given.
        if (qEnvironmentVariableIsSet("KASSZEL_SQL_PASSWORD")) {
            switches.sqlPassword = qEnvironmentVariable("KASSZEL_SQL_PASSWORD");
            ctx.sqlPasswordGiven = true;
        }
    }
    try {
        ctx.dataSource = ResolveDataSource(c->m_settings, switches);
    } catch (const DbError& e) {
        fail(exitCode, e.message());
        return nullptr;
    }
    if (options.dataFolder) {
        // A relative folder becomes absolute against the current working directory.
        ctx.dataSource.dataFolder = QDir(*options.dataFolder).absolutePath();
    }

    // This mode returns before PrepareSystemDatabase, so nothing is opened or settled.
    if (mode == SystemDatabase::DataSourceOnly) {
        return c;
    }
    // A restore cut short is settled first; a lost system database is refused, not made again.
    if (!PrepareSystemDatabase(ctx)) {
        fail(exitCode, {});
        return nullptr;
    }
    if (mode == SystemDatabase::Existing) {
        bool exists = false;
        try {
            // A DbError counts as present, so the connection attempt below is the one that reports
            // the server's problem.
            exists = DataSourceHasDatabase(ctx, kSystemDatabaseName);
        } catch (const DbError&) {
            exists = true; // let the connection below report the server
        }
        if (!exists) {
            fail(exitCode,
                 QStringLiteral("A rendszeradatbázis nem található (%1). Hozza létre: kasszel-cli init")
                     .arg(DataSourceDisplayName(ctx.dataSource)));
            return nullptr;
        }
    }

    bool createdNow = false;
    // createdNow tells whether this run is about to create the system database, so a failed schema
    // step below may drop it; a DbError leaves it false and nothing is dropped.
    if (mode == SystemDatabase::Ensure) {
        try {
            createdNow = !DataSourceHasDatabase(ctx, kSystemDatabaseName);
        } catch (const DbError&) {
        }
    }
    // Listing commands keep their output clean of progress texts.
    ctx.systemDb =
        EnsureDatabase(ctx, kSystemDatabaseName, mode == SystemDatabase::Ensure ? c->status() : nullptr);
    if (!ctx.systemDb) {
        fail(exitCode, {});
        return nullptr;
    }
    if (mode == SystemDatabase::Ensure) {
        if (!EnsureSystemSchema(*ctx.systemDb, c->m_messages, c->status())) {
            if (createdNow) {
                // A system database without its tables helps nobody: it goes again.
                ctx.systemDb.reset();
                // The handle is released first so this run no longer holds the database open while
                // it is dropped.
                DropDatabase(ctx.dataSource, kSystemDatabaseName);
            }
            fail(exitCode, {});
            return nullptr;
        }
    } else if (!TableExists(*ctx.systemDb, QStringLiteral("CEGEK"))) {
        fail(exitCode,
             QStringLiteral("A rendszeradatbázis hiányos (nincs CEGEK tábla). Frissítse: kasszel-cli init"));
        return nullptr;
    }
    return c;
}

} // namespace kasszel::cli
