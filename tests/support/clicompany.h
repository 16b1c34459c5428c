#pragma once

#include "clirunner.h"
#include "db/database.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace kasszel::test {

// An embedded data folder of its own with one company made by "kasszel-cli init", and the
// tool run against it as a chosen user. The tool's settings stay in the folder too.
class CliCompany {
  public:
    // Makes the system database and the company; false with the tool's message in `error`.
    bool init(const QString& companyName, QString* error);

    // Runs the tool on the folder as `login` with `password` (KASSZEL_PASSWORD).
    CliResult run(QStringList args, const QString& login = QStringLiteral("Rendszergazda"),
                  const QString& password = QString());

    std::unique_ptr<Database> systemDb();
    std::unique_ptr<Database> companyDb();

    // An account with a hashed password, denied `deniedCodes` in the company; returns its ID.
    qint64 addUser(const QString& login, const QString& password, const QString& fullName,
                   const QStringList& deniedCodes = {});

  private:
    QTemporaryDir m_dir;
};

} // namespace kasszel::test
