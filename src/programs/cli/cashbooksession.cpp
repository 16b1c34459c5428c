/*
 * Helpers for console commands that work inside a company. One finds a register by id or name. The
 * other runs an action only after the options are parsed, the context is opened, the user is
 * logged in and a company is entered.
 */
#include "cashbooksession.h"

#include "clisession.h"
#include "command.h"
#include "db/database.h"

namespace kasszel::cli {

std::optional<int> findRegister(Database& companyDb, const QString& reference)
{
    const QString ref = reference.trimmed();
    bool isNumber = false;
    // Text that parses as an integer, such as "3", is matched against the id only. Any other text
    // is matched exactly, after trimming, against megnevezes.
    const int id = ref.toInt(&isNumber);
    const QVariant found =
        isNumber ? companyDb.scalar(QStringLiteral("select id from penztarak where id=?"), {id})
                 : companyDb.scalar(QStringLiteral("select id from penztarak where megnevezes=?"), {ref});
    // When no row matches, the query gives an invalid variant, which becomes nullopt.
    return found.isValid() ? std::optional<int>(found.toInt()) : std::nullopt;
}

int runInCompany(QStringList args, const QString& usage, const QStringList& valueOptions,
                 const QStringList& flags, const CompanyAction& action, qsizetype words)
{
    OptionList options;
    QString error;
    if (!options.parse(args, valueOptions, flags, &error)) {
        err(error);
        return usageError(usage);
    }
    // A negative words value skips the positional-argument count check.
    if (words >= 0 && options.positional().size() != words) {
        return usageError(usage);
    }
    int exitCode = Ok;
    std::unique_ptr<CliContext> c = CliContext::open(args, CliContext::SystemDatabase::Existing, &exitCode);
    if (!c) {
        return exitCode;
    }
    // A failed login or company entry returns Failed without printing anything further here.
    if (!LogIn(*c) || !EnterChosenCompany(*c)) {
        return Failed;
    }
    c->setAssumeYes(options.has(QStringLiteral("yes")));
    // The action's return value becomes the exit code, and it runs inside RunReportingDbErrors.
    return RunReportingDbErrors([&] { return action(c->runtime(), options); });
}

} // namespace kasszel::cli
