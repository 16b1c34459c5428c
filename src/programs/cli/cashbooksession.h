#pragma once

#include "clicontext.h"
#include "optionlist.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kasszel {
class Database;
}

namespace kasszel::cli {

// The options of commands that work on a company's cash book as a logged-in user.
inline const QString kSessionUsage =
    kLoginUsage + QLatin1Char(' ') + kCompanyUsage + QLatin1Char(' ') + kGlobalUsage;

// A cash register given by its ID or by its name (letter case ignored).
std::optional<int> findRegister(Database& companyDb, const QString& reference);

// Opens the data, logs in, enters the company (clisession.h), reads the command's own options and runs
// `action` on the company; "--yes" answers every question Yes. Database errors end the
// command with their message. With `words` given, another number of plain arguments is a
// usage error told before any login. Returns the exit code.
using CompanyAction = std::function<int(RuntimeContext& ctx, const OptionList& options)>;
int runInCompany(QStringList args, const QString& usage, const QStringList& valueOptions,
                 const QStringList& flags, const CompanyAction& action, qsizetype words = -1);

} // namespace kasszel::cli
