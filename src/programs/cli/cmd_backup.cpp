// kasszel-cli backup|restore|move: backups of one company or of the whole system, their
// restore, and moving a company to another data source, as the logged-in administrator.
// Progress goes to standard error as rows copied.
#include "clisession.h"
#include "command.h"

#include "backup/backupactions.h"
#include "backup/backupnames.h"
#include "backup/companybackup.h"
#include "backup/companymove.h"
#include "common/filehelpers.h"
#include "context/ensuredatabase.h"
#include "db/datasourceresolver.h"
#include "db/lostsystemdatabase.h"
#include "db/servermaintenance.h"
#include "db/systemschema.h"
#include "settings/settingkeys.h"
#include "users/permissions.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace kasszel::cli {

namespace {
QString usageOf(const QString& words)
{
    return words + QLatin1Char(' ') + kLoginUsage + QLatin1Char(' ') + kGlobalUsage;
}
const QString backupCompanyUsage = usageOf(QStringLiteral("backup company ID|NAME --to FILE"));
const QString backupSystemUsage = usageOf(QStringLiteral("backup system --to FOLDER"));
const QString restoreCompanyUsage = usageOf(QStringLiteral("restore company FILE [--as NAME] [--yes]"));
const QString restoreSystemUsage = usageOf(QStringLiteral("restore system FOLDER|FILE [--yes]"));
const QString moveUsage = usageOf(
    QStringLiteral("move company ID|NAME --to-server HOST[:PORT] [--to-user NAME] | --to-data DIR [--yes]"));

BackupProgress progress()
{
    BackupProgress p;
    p.status = [](const QString& text) { err(text); };
    p.rows = [](qint64 done, qint64 total) {
        std::fprintf(stderr, "%lld/%lld sor\n", static_cast<long long>(done), static_cast<long long>(total));
        std::fflush(stderr);
    };
    return p;
}

// Without --yes a restore that would replace or remove anything changes nothing: it says what
// it would replace and fails. True when the restore may go ahead.
bool confirmedReplacing(const CommandArgs& parsed, const std::optional<QStringList>& replaced)
{
    if (!replaced) {
        return false; // the backup was refused, with the reason already shown
    }
    if (replaced->isEmpty() || parsed.flags.contains(QStringLiteral("--yes"))) {
        return true;
    }
    err(QStringLiteral("A visszatöltés felülírná:\n- ") + replaced->join(QStringLiteral("\n- ")) +
        QStringLiteral("\nNem változott semmi. A visszatöltéshez ismételje meg a parancsot a --yes "
                       "kapcsolóval."));
    return false;
}

// The check's refusal on standard error; true when the work may go on.
bool allowed(const ActionAnswer& check)
{
    if (!check) {
        refused(check);
    }
    return bool(check);
}

int companyOf(CliContext& c, const QString& text)
{
    const int id = CompanyIdFromArgument(c.systemDb(), text);
    if (id == 0) {
        err(QStringLiteral("Nincs ilyen cég: ") + text);
    }
    return id;
}

// "x.grm" stays; anything else gets the extension.
QString withSuffix(const QString& file, const QString& suffix)
{
    return QFileInfo(file).suffix().isEmpty() ? file + QLatin1Char('.') + suffix : file;
}

// A folder names the system backup's file in it.
QString systemFile(const QString& path)
{
    return QFileInfo(path).isDir() ? QDir(path).filePath(kSystemBackupFileName) : path;
}

int runBackupCompany(const QStringList& args)
{
    return RunAsUser(
        args, backupCompanyUsage, 1, 1, {}, {QStringLiteral("--to")},
        [](CliContext& c, const CommandArgs& parsed) -> int {
            const QString to = parsed.values.value(QStringLiteral("--to"));
            if (to.isEmpty()) {
                return usageError(backupCompanyUsage);
            }
            if (!allowed(CheckBackup(c.runtime()))) {
                return int(Failed);
            }
            const int id = companyOf(c, parsed.words.at(0));
            if (id == 0) {
                return int(Failed);
            }
            const QString file = QFileInfo(withSuffix(to, QStringLiteral("grm"))).absoluteFilePath();
            if (!MakePrivateFolder(QFileInfo(file).absolutePath())) {
                err(QStringLiteral("A mappa nem hozható létre: ") + QFileInfo(file).absolutePath());
                return int(Failed);
            }
            CompanyBackup backup(c.runtime(), c.messages(), progress());
            if (!backup.backupCompany(id, file)) {
                return int(Failed);
            }
            out(QDir::toNativeSeparators(file));
            return int(Ok);
        });
}

int runBackupSystem(const QStringList& args)
{
    return RunAsUser(args, backupSystemUsage, 0, 0, {}, {QStringLiteral("--to")},
                     [](CliContext& c, const CommandArgs& parsed) -> int {
                         const QString to = parsed.values.value(QStringLiteral("--to"));
                         if (to.isEmpty()) {
                             return usageError(backupSystemUsage);
                         }
                         if (!allowed(CheckBackup(c.runtime()))) {
                             return int(Failed);
                         }
                         if (!QFileInfo(to).isDir() && !MakePrivateFolder(to)) {
                             err(QStringLiteral("A mappa nem hozható létre: ") + to);
                             return int(Failed);
                         }
                         const QString file = QFileInfo(systemFile(to)).absoluteFilePath();
                         CompanyBackup backup(c.runtime(), c.messages(), progress());
                         if (!backup.backupSystem(file)) {
                             return int(Failed);
                         }
                         out(QDir::toNativeSeparators(file));
                         return int(Ok);
                     });
}

int runRestoreCompany(const QStringList& args)
{
    return RunAsUser(args, restoreCompanyUsage, 1, 1, {QStringLiteral("--yes")}, {QStringLiteral("--as")},
                     [](CliContext& c, const CommandArgs& parsed) -> int {
                         if (!allowed(CheckRestore(c.runtime()))) {
                             return int(Failed);
                         }
                         CompanyBackup backup(c.runtime(), c.messages(), progress());
                         const QString file = QFileInfo(parsed.words.at(0)).absoluteFilePath();
                         const QString name = parsed.values.value(QStringLiteral("--as"));
                         if (!confirmedReplacing(parsed, backup.companyRestoreReplaces(file, name))) {
                             return int(Failed);
                         }
                         const int id = backup.restoreCompanyNamed(file, name);
                         if (id == 0) {
                             return int(Failed);
                         }
                         out(QString::number(id));
                         return int(Ok);
                     });
}

// A system database that is missing or lost has no accounts to log in with: restoring it is
// then the one thing the data's owner may do (the rights on the data folder or the server login
// decide), and only with --yes.
int restoreSystemWithoutLogin(CliContext& c, QStringList args)
{
    CommandArgs parsed;
    QString error;
    if (!ParseCommandArgs(args, {QStringLiteral("--yes")}, {}, &parsed, &error) || parsed.words.size() != 1) {
        if (!error.isEmpty()) {
            err(error);
        }
        return usageError(restoreSystemUsage);
    }
    c.setAssumeYes(parsed.flags.contains(QStringLiteral("--yes")));
    return RunReportingDbErrors([&] {
        CompanyBackup backup(c.runtime(), c.messages(), progress());
        const QString file = QFileInfo(systemFile(parsed.words.at(0))).absoluteFilePath();
        if (!confirmedReplacing(parsed, backup.systemRestoreReplaces(file))) {
            return int(Failed);
        }
        return int(backup.restoreSystem(file) == CompanyBackup::Outcome::Failed ? Failed : Ok);
    });
}

int runRestoreSystem(const QStringList& args)
{
    {
        QStringList own = args;
        int exitCode = Ok;
        std::unique_ptr<CliContext> c =
            CliContext::open(own, CliContext::SystemDatabase::DataSourceOnly, &exitCode);
        if (!c) {
            return exitCode;
        }
        bool present = true;
        try {
            present = DatabaseExists(c->runtime().dataSource, kSystemDatabaseName);
        } catch (const DbError&) {
            // The usual way below reports the server.
        }
        if (!present || !LostSystemDatabaseText(c->runtime().dataSource, true).isEmpty()) {
            return restoreSystemWithoutLogin(*c, own);
        }
    }
    return RunAsUser(args, restoreSystemUsage, 1, 1, {QStringLiteral("--yes")}, {},
                     [](CliContext& c, const CommandArgs& parsed) -> int {
                         if (!allowed(CheckRestore(c.runtime()))) {
                             return int(Failed);
                         }
                         CompanyBackup backup(c.runtime(), c.messages(), progress());
                         const QString file = QFileInfo(systemFile(parsed.words.at(0))).absoluteFilePath();
                         if (!confirmedReplacing(parsed, backup.systemRestoreReplaces(file))) {
                             return int(Failed);
                         }
                         return int(backup.restoreSystem(file) == CompanyBackup::Outcome::Failed ? Failed
                                                                                                 : Ok);
                     });
}

// The other data source of a move, with its system database open (made when missing).
bool openTarget(CliContext& c, const CommandArgs& parsed, RuntimeContext* target)
{
    const RuntimeContext& ctx = c.runtime();
    target->settings = ctx.settings;
    target->messages = ctx.messages;
    target->programFolder = ctx.programFolder;
    target->computerName = ctx.computerName;
    target->sqlPasswordGiven = true;
    target->currentUserId = ctx.currentUserId;
    target->currentLoginName = ctx.currentLoginName;
    target->currentFullName = ctx.currentFullName;
    if (parsed.values.contains(QStringLiteral("--to-data"))) {
        const QString folder = QDir(parsed.values.value(QStringLiteral("--to-data"))).absolutePath();
        if (!MakePrivateFolder(folder)) {
            err(QStringLiteral("A mappa nem hozható létre: ") + folder);
            return false;
        }
        target->dataSource.engine = DbEngine::Sqlite;
        target->dataSource.dataFolder = folder;
    } else {
        const std::optional<ServerAddress> address =
            ParseServerAddress(parsed.values.value(QStringLiteral("--to-server")));
        if (!address) {
            err(QStringLiteral("Érvénytelen kiszolgálónév: ") +
                parsed.values.value(QStringLiteral("--to-server")));
            return false;
        }
        target->dataSource.engine = DbEngine::Postgres;
        target->dataSource.login.host = address->host;
        target->dataSource.login.port = address->port;
        target->dataSource.login.user =
            parsed.values.value(QStringLiteral("--to-user"), ctx.settings->read(settingkeys::sqlUser));
        target->dataSource.login.password = qEnvironmentVariableIsSet("KASSZEL_TARGET_SQL_PASSWORD")
                                                ? qEnvironmentVariable("KASSZEL_TARGET_SQL_PASSWORD")
                                                : qEnvironmentVariable("KASSZEL_SQL_PASSWORD");
        // The target server is reached under the same TLS settings as the run's own.
        StartupSwitches tls;
        tls.sslMode = c.options().sslMode;
        tls.sslRootCert = c.options().sslRootCert;
        try {
            ApplyServerTls(&target->dataSource.login, *ctx.settings, tls);
        } catch (const DbError& e) {
            err(e.message());
            return false;
        }
    }
    target->systemDb = EnsureDatabase(*target, kSystemDatabaseName, c.status());
    return target->systemDb && EnsureSystemSchema(*target->systemDb, c.messages());
}

int runMove(const QStringList& args)
{
    const QStringList values{QStringLiteral("--to-server"), QStringLiteral("--to-user"),
                             QStringLiteral("--to-data")};
    return RunAsUser(
        args, moveUsage, 1, 1, {QStringLiteral("--yes")}, values,
        [](CliContext& c, const CommandArgs& parsed) -> int {
            const bool toServer = parsed.values.contains(QStringLiteral("--to-server"));
            if (toServer == parsed.values.contains(QStringLiteral("--to-data")) ||
                (!toServer && parsed.values.contains(QStringLiteral("--to-user")))) {
                return usageError(moveUsage);
            }
            // A move is a backup restored on the other data source.
            if (!allowed(CheckBackup(c.runtime()))) {
                return int(Failed);
            }
            const int id = companyOf(c, parsed.words.at(0));
            if (id == 0) {
                return int(Failed);
            }
            RuntimeContext target;
            if (!openTarget(c, parsed, &target)) {
                return int(Failed);
            }
            const int moved = MoveCompany(c.runtime(), id, target, c.messages(), progress());
            if (moved == 0) {
                return int(Failed);
            }
            out(QStringLiteral("%1\t%2").arg(moved).arg(DataSourceDisplayName(target.dataSource)));
            return int(Ok);
        });
}

const CommandRegistration backupCompanyReg{
    Command{QStringLiteral("backup company"), backupCompanyUsage, runBackupCompany}};
const CommandRegistration backupSystemReg{
    Command{QStringLiteral("backup system"), backupSystemUsage, runBackupSystem}};
const CommandRegistration restoreCompanyReg{
    Command{QStringLiteral("restore company"), restoreCompanyUsage, runRestoreCompany}};
const CommandRegistration restoreSystemReg{
    Command{QStringLiteral("restore system"), restoreSystemUsage, runRestoreSystem}};
const CommandRegistration moveReg{Command{QStringLiteral("move company"), moveUsage, runMove}};

} // namespace

} // namespace kasszel::cli
