#pragma once

#include "cliargs.h"
#include "clicontext.h"
#include "startup/companyentry.h"
#include "users/login.h"

#include <functional>
#include <memory>
#include <optional>

namespace kasszel::cli {

// Commands that read or change data do so as an application user, with the same checks as
// the windows. These run after CliContext::open; each returns false with the refusal already
// on standard error.

// Logs in the user of --login with the password of KASSZEL_PASSWORD (unset: empty). Without
// --login the only account that is not removed logs in, as at start-up; with several of them
// the login is required.
bool LogIn(CliContext& c);

// Enters the company of --company (an ID or a name) after the entry right is checked, or
// without it the only company the user may enter: the company database is opened, created
// or upgraded like at start-up.
bool EnterChosenCompany(CliContext& c, CompanyEntryResult* entry = nullptr);

// The ID of the company named by an ID or by its name (letter case ignored); 0 when there is
// no such company.
int CompanyIdFromArgument(Database& systemDb, const QString& text);

// The start of a command that acts as a user: parses its arguments (a usage error when the
// number of words is outside minWords..maxWords or an option is unknown), opens the system
// database and logs in; "--yes" among the flags answers the questions Yes. Nullptr with
// `exitCode` set when anything stopped it (already reported).
std::unique_ptr<CliContext> OpenAsUser(QStringList args, const QString& usage, qsizetype minWords,
                                       qsizetype maxWords, const QStringList& flags,
                                       const QStringList& valueOptions, CommandArgs* parsed, int* exitCode);

// Runs a command's work; a database error becomes its message on standard error and exit 1.
int RunReportingDbErrors(const std::function<int()>& work);

// OpenAsUser, then `work` with the logged-in context and the parsed arguments, database errors
// reported. Returns the exit code.
using UserCommand = std::function<int(CliContext& c, const CommandArgs& parsed)>;
int RunAsUser(const QStringList& args, const QString& usage, qsizetype minWords, qsizetype maxWords,
              const QStringList& flags, const QStringList& valueOptions, const UserCommand& work);

// The active account of a login name (letter case ignored), or nothing after the message.
std::optional<UserIdentity> NamedAccount(CliContext& c, const QString& login);

} // namespace kasszel::cli
