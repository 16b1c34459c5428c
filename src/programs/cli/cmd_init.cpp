// kasszel-cli init [--company NAME]: creates or upgrades the system database; on a system
// without companies, --company creates the first one with its database.
#include "clicontext.h"
#include "command.h"

#include "companies/companydatabases.h"
#include "companies/leftoverbook.h"
#include "context/ensuredatabase.h"
#include "db/companyschema.h"
#include "db/databasenames.h"
#include "db/datasourceresolver.h"
#include "db/inspection.h"
#include "db/servermaintenance.h"

namespace kasszel::cli {

namespace {
const QString usage =
    QStringLiteral("init [--company NAME [--use-existing-book | --new-book]] ") + kGlobalUsage;
const QString kUseExistingBook = QStringLiteral("--use-existing-book");
const QString kNewBook = QStringLiteral("--new-book");

// Opens the company's database (creating it when missing) and brings its schema up to date.
// A database created here is dropped again when it cannot be made complete.
bool ensureCompanyDatabase(CliContext& c, const QString& databaseName)
{
    RuntimeContext& ctx = c.runtime();
    bool createdNow = false;
    try {
        createdNow = !DatabaseExists(ctx.dataSource, databaseName);
    } catch (const DbError&) {
    }
    auto db = EnsureDatabase(ctx, databaseName, c.status());
    if (!db) {
        return false;
    }
    if (!EnsureCompanySchema(*db, c.messages(), c.status(), true)) {
        db.reset();
        if (createdNow) {
            DropDatabase(ctx.dataSource, databaseName);
        }
        return false;
    }
    return true;
}

int createFirstCompany(CliContext& c, const QString& companyName, LeftoverBookChoice leftover)
{
    Database& sys = c.systemDb();
    QSqlQuery existing = sys.exec(
        QStringLiteral("select ID, ADATBAZIS, LETREHOZVA from CEGEK where CEGNEV = ?"), {companyName});
    if (existing.next()) {
        // Already there: only its database is checked, so a second run changes nothing. One that
        // was made before is never made again (it would be empty): it is reported instead.
        const int id = existing.value(0).toInt();
        const QString databaseName = existing.value(1).toString();
        const bool created = !existing.value(2).isNull();
        existing.finish();
        out(QStringLiteral("A cég már létezik: %1 (%2)").arg(companyName, databaseName));
        if (created) {
            try {
                auto db = DataSourceCompanyDatabases(c.runtime()).openCreated(databaseName);
                return EnsureCompanySchema(*db, c.messages(), c.status(), true) ? Ok : Failed;
            } catch (const DbError& e) {
                err(e.message());
                return Failed;
            }
        }
        if (!ensureCompanyDatabase(c, databaseName)) {
            return Failed;
        }
        MarkCompanyDatabaseCreated(sys, id);
        return Ok;
    }
    existing.finish();
    if (CountRows(sys, QStringLiteral("ID"), QStringLiteral("CEGEK")) > 0) {
        err(QStringLiteral("Már van cég a rendszerben: az init --company csak az első céget hozza létre."));
        return Failed;
    }
    DataSourceCompanyDatabases databases(c.runtime());
    const NewCompanyDatabase target =
        ChooseNewCompanyDatabase(sys, databases, c.messages(), companyName, leftover, false);
    if (!target.chosen()) {
        if (leftover == LeftoverBookChoice::Refuse) {
            err(QStringLiteral("Adja meg a %1 vagy a %2 kapcsolót!").arg(kUseExistingBook, kNewBook));
        }
        return Failed;
    }
    const QString databaseName = target.name;
    if (target.existing) {
        // The old book is taken over as it is (its schema brought up to date); it is never
        // dropped, whatever fails.
        try {
            auto db = databases.openCreated(databaseName);
            if (!EnsureCompanySchema(*db, c.messages(), c.status(), true)) {
                return Failed;
            }
        } catch (const DbError& e) {
            err(e.message());
            return Failed;
        }
    } else if (!ensureCompanyDatabase(c, databaseName)) {
        return Failed;
    }
    try {
        MarkCompanyDatabaseCreated(sys, InsertCompanyRow(sys, companyName, databaseName));
    } catch (const DbError& e) {
        if (!target.existing) {
            DropDatabase(c.runtime().dataSource, databaseName);
        }
        err(QStringLiteral("A cég rögzítése nem sikerült: ") + e.message());
        return Failed;
    }
    out((target.existing ? QStringLiteral("Cég létrehozva a korábbi pénztárkönyvvel: %1 (%2)")
                         : QStringLiteral("Cég létrehozva: %1 (%2)"))
            .arg(companyName, databaseName));
    return Ok;
}

int runInit(QStringList args)
{
    // The command's own arguments are checked before anything is opened or created.
    QStringList own = args;
    GlobalOptions options;
    QString error;
    if (!takeGlobalOptions(own, &options, &error)) {
        err(error);
        return usageError(usage);
    }
    // --company is a global option (the company to work in); here it names the first company.
    LeftoverBookChoice leftover = LeftoverBookChoice::Refuse;
    for (const QString& flag : {kUseExistingBook, kNewBook}) {
        if (own.removeAll(flag) > 0) {
            if (leftover != LeftoverBookChoice::Refuse || !options.company) {
                return usageError(usage);
            }
            leftover = flag == kNewBook ? LeftoverBookChoice::NewBook : LeftoverBookChoice::UseExisting;
            args.removeAll(flag);
        }
    }
    if (!own.isEmpty()) {
        return usageError(usage);
    }
    std::optional<QString> company = options.company;
    if (company) {
        company = company->trimmed();
    }
    if (company && (company->isEmpty() || company->size() > 100)) {
        err(QStringLiteral("A cég neve nem lehet üres, és legfeljebb 100 karakter lehet."));
        return Failed;
    }

    int exitCode = Ok;
    auto c = CliContext::open(args, CliContext::SystemDatabase::Ensure, &exitCode);
    if (!c) {
        return exitCode;
    }
    out(QStringLiteral("A rendszeradatbázis rendben: %1")
            .arg(DataSourceDisplayName(c->runtime().dataSource)));
    if (!company) {
        return Ok;
    }
    try {
        return createFirstCompany(*c, *company, leftover);
    } catch (const DbError& e) {
        err(e.message());
        return Failed;
    }
}

const CommandRegistration reg{
    Command{QStringLiteral("init"), usage, [](const QStringList& a) { return runInit(a); }}};
} // namespace

} // namespace kasszel::cli
