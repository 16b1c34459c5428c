/*
 * Runs the start of commands that act as an application user. OpenAsUser parses the command's own
 * arguments before CliContext::open, so a usage error is shown before any database is touched,
 * then opens the existing system database and logs in. EnterChosenCompany picks the company and
 * enters it through EnterCompany. RunAsUser joins these to the command's work, and
 * RunReportingDbErrors turns a DbError or AmountOverflow into its message and Failed.
 */
#include "clisession.h"

#include "command.h"
#include "common/money.h"
#include "companies/companychoice.h"
#include "companies/companydatabases.h"
#include "startup/companyentry.h"
#include "startup/startupsequence.h"
#include "users/login.h"

namespace kasszel::cli {

bool LogIn(CliContext& c)
{
    RuntimeContext& ctx = c.runtime();
    try {
        // Without --login there are three cases: no active account warns, several refuse, exactly
        // one logs in.
        if (!c.options().login) {
            const QList<UserIdentity> users = ActiveUsers(c.systemDb());
            if (users.isEmpty()) {
                c.messages().showWarning(startupmessages::noUser);
                return false;
            }
            if (users.size() > 1) {
                err(QStringLiteral(
                    "Több felhasználó van: adja meg a bejelentkezési nevet (--login NAME), a jelszót "
                    "a KASSZEL_PASSWORD környezeti változóban."));
                return false;
            }
            // The only account still needs its password when it has one (KASSZEL_PASSWORD).
            if (!PasswordIsEmpty(c.systemDb(), users.first().id)) {
                LoginForm form(ctx, c.messages());
                return form.submit(users.first().loginName, qEnvironmentVariable("KASSZEL_PASSWORD"));
            }
            SetCurrentUser(ctx, users.first());
            return true;
        }
        // The password never travels on the command line, where other users could read it.
        LoginForm form(ctx, c.messages());
        return form.submit(*c.options().login, qEnvironmentVariable("KASSZEL_PASSWORD"));
    } catch (const DbError& e) {
        err(e.message());
        return false;
    }
}

int CompanyIdFromArgument(Database& systemDb, const QString& text)
{
    bool isNumber = false;
    // "12" is looked up as an ID and "Kft 12" as a name, so a company whose name is a number can
    // be named only by its ID.
    const int id = text.trimmed().toInt(&isNumber);
    const QVariant found =
        isNumber ? systemDb.scalar(QStringLiteral("select id from cegek where id = ?"), {id})
                 : systemDb.scalar(QStringLiteral("select id from cegek where cegnev = ?"), {text.trimmed()});
    // No row gives 0, which callers read as "no such company".
    return found.isValid() ? found.toInt() : 0;
}

bool EnterChosenCompany(CliContext& c, CompanyEntryResult* entry)
{
    RuntimeContext& ctx = c.runtime();
    try {
        CompanyChoice choice(ctx, c.messages());
        if (c.options().company) {
            const int id = CompanyIdFromArgument(c.systemDb(), *c.options().company);
            // The error repeats the argument as the user gave it.
            if (id == 0) {
                err(QStringLiteral("Nincs ilyen cég: ") + *c.options().company);
                return false;
            }
            if (!choice.choose(id)) {
                return false;
            }
        } else {
            // Without --company the list of companies open to the user decides: none warns,
            // several refuse, exactly one becomes the current company.
            choice.open();
            if (choice.companies().isEmpty()) {
                c.messages().showWarning(startupmessages::noCompanyAllowed);
                return false;
            }
            if (choice.companies().size() > 1) {
                err(QStringLiteral("Több cég közül választhat: adja meg a céget (--company ID|NÉV)."));
                return false;
            }
            ctx.currentCompanyId = choice.companies().first().id;
        }
        DataSourceCompanyDatabases databases(ctx);
        const CompanyEntryResult result = EnterCompany(ctx, c.messages(), databases);
        // `entry` is filled even when entering failed, so the caller can see why.
        if (entry) {
            *entry = result;
        }
        return result.ok;
    } catch (const DbError& e) {
        err(e.message());
        return false;
    }
}

std::unique_ptr<CliContext> OpenAsUser(QStringList args, const QString& usage, qsizetype minWords,
                                       qsizetype maxWords, const QStringList& flags,
                                       const QStringList& valueOptions, CommandArgs* parsed, int* exitCode)
{
    QString error;
    // ParseCommandArgs skips the global options itself, so they may stand among the command's
    // words. When only the word count is wrong, `error` stays empty and just the usage is shown.
    if (!ParseCommandArgs(args, flags, valueOptions, parsed, &error) || parsed->words.size() < minWords ||
        parsed->words.size() > maxWords) {
        if (!error.isEmpty()) {
            err(error);
        }
        *exitCode = usageError(usage);
        return nullptr;
    }
    // `args` still holds the global options here, and open takes them out of its own copy.
    std::unique_ptr<CliContext> c = CliContext::open(args, CliContext::SystemDatabase::Existing, exitCode);
    if (!c) {
        return nullptr;
    }
    if (!LogIn(*c)) {
        *exitCode = Failed;
        return nullptr;
    }
    // "--yes" can be present only when the command lists it among its flags, since any other
    // switch was refused above.
    c->setAssumeYes(parsed->flags.contains(QStringLiteral("--yes")));
    return c;
}

int RunReportingDbErrors(const std::function<int()>& work)
{
    try {
        // Only these two exception types become messages; any other escapes to the caller.
        return work();
    } catch (const DbError& e) {
        err(e.message());
        return Failed;
    } catch (const AmountOverflow& e) {
        err(e.message());
        return Failed;
    }
}

int RunAsUser(const QStringList& args, const QString& usage, qsizetype minWords, qsizetype maxWords,
              const QStringList& flags, const QStringList& valueOptions, const UserCommand& work)
{
    CommandArgs parsed;
    int exitCode = Ok;
    std::unique_ptr<CliContext> c =
        OpenAsUser(args, usage, minWords, maxWords, flags, valueOptions, &parsed, &exitCode);
    if (!c) {
        return exitCode;
    }
    // The lambda captures by reference, which holds because `c` and `parsed` outlive the call.
    return RunReportingDbErrors([&] { return work(*c, parsed); });
}

std::optional<UserIdentity> NamedAccount(CliContext& c, const QString& login)
{
    std::optional<UserIdentity> user = FindActiveUser(c.systemDb(), login);
    if (!user) {
        err(QStringLiteral("Nincs ilyen felhasználó: ") + login);
    }
    return user;
}

} // namespace kasszel::cli
