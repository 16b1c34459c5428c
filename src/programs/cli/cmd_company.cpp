// kasszel-cli company list: the companies of the system database, one a line:
// ID, name and database name separated by tabs, in name order.
#include "clicontext.h"
#include "command.h"

namespace kasszel::cli {

namespace {
const QString usage = QStringLiteral("company list ") + kGlobalUsage;

int runCompany(QStringList args)
{
    int exitCode = Ok;
    // Bad options are a usage error before anything is opened.
    QStringList probe = args;
    GlobalOptions options;
    QString error;
    if (!takeGlobalOptions(probe, &options, &error) || probe != QStringList{QStringLiteral("list")}) {
        if (!error.isEmpty()) {
            err(error);
        }
        return usageError(usage);
    }
    auto c = CliContext::open(args, CliContext::SystemDatabase::Existing, &exitCode);
    if (!c) {
        return exitCode;
    }
    try {
        QSqlQuery q =
            c->systemDb().exec(QStringLiteral("select ID, CEGNEV, ADATBAZIS from CEGEK order by CEGNEV, ID"));
        while (q.next()) {
            out(QStringLiteral("%1\t%2\t%3")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()));
        }
    } catch (const DbError& e) {
        err(e.message());
        return Failed;
    }
    return Ok;
}

const CommandRegistration reg{
    Command{QStringLiteral("company"), usage, [](const QStringList& a) { return runCompany(a); }}};
} // namespace

} // namespace kasszel::cli
