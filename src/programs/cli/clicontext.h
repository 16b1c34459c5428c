#pragma once

#include "common/messages.h"
#include "common/statuscallback.h"
#include "context/runtimecontext.h"
#include "settings/settingsstore.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace kasszel::cli {

// Options every database command takes, before or after the command word:
//   --data DIR             the embedded engine, databases in DIR (default: the program's data folder)
//   --server HOST[:PORT]   a PostgreSQL server instead; --sql-user NAME is its login (default:
//                          the "SQLUSER" setting) and the password comes from the environment
//                          variable KASSZEL_SQL_PASSWORD (default: the stored one)
// and, for commands that act as an application user (clisession.h):
//   --login NAME           the user; the password comes from the environment variable
//                          KASSZEL_PASSWORD (unset: empty)
//   --company ID|NAME      the company to work in
struct GlobalOptions {
    std::optional<QString> dataFolder;
    std::optional<QString> server;
    std::optional<QString> sqlUser;
    std::optional<QString> login;
    std::optional<QString> company;
    std::optional<QString> sslMode;
    std::optional<QString> sslRootCert;
};
inline const QString kGlobalUsage = QStringLiteral(
    "[--data DIR | --server HOST[:PORT] [--sql-user NAME] [--sslmode MODE] [--sslrootcert FILE]]");
inline const QString kLoginUsage = QStringLiteral("[--login NAME]");
inline const QString kCompanyUsage = QStringLiteral("[--company ID|NAME]");

// Position of the command word: the first argument that is no global option nor its value;
// -1 when there is none.
qsizetype commandIndex(const QStringList& args);
// Takes the global options out of `args`; false with the reason in `error` on bad use.
bool takeGlobalOptions(QStringList& args, GlobalOptions* options, QString* error);

// The runtime context of one run of the tool, with the system database open.
class CliContext {
  public:
    enum class SystemDatabase {
        Ensure,         // create it when missing and bring its tables up to date
        Existing,       // only open it: a missing one is an error
        DataSourceOnly, // find the data source and open nothing (a restore of a lost system database)
    };

    // Takes the global options out of `args`, finds the data and opens the system database
    // (showing its progress when it may be created).
    // Returns nullptr with the message already on standard error and the exit code set.
    static std::unique_ptr<CliContext> open(QStringList& args, SystemDatabase mode, int* exitCode);

    RuntimeContext& runtime() { return m_ctx; }
    Database& systemDb() { return *m_ctx.systemDb; }
    MessageInterface& messages() { return m_messages; }
    const GlobalOptions& options() const { return m_options; }
    // Questions are answered Yes instead of their default (the commands' --yes switch).
    void setAssumeYes(bool on) { m_messages.setAssumeYes(on); }
    // Progress texts go to standard output.
    StatusCallback status() const;

  private:
    CliContext() = default;

    SettingsStore m_settings;
    ConsoleMessages m_messages;
    GlobalOptions m_options;
    RuntimeContext m_ctx;
};

} // namespace kasszel::cli
