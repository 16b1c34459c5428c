// kasszel-cli backup|restore|move: backups of one company or of the whole system, their
// restore, and moving a company to another data source, as the logged-in administrator.
// Progress goes to standard error as rows copied.
#include "clisession.h"
#include "command.h"

#include "backup/backupactions.h"
#include "backup/backupnames.h"
#include "backup/companymove.h"
#include "backup/fileoptimisation.h"
#include "common/filehelpers.h"
#include "context/ensuredatabase.h"
#include "db/datasourceresolver.h"
#include "db/lostsystemdatabase.h"
#include "db/servermaintenance.h"
#include "db/systemschema.h"
#include "settings/settingkeys.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace kasszel::cli {

namespace {
// These usages carry no company option: the company is a word of the command.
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

// Both status texts and row counts go to standard error, keeping standard output for the result
// alone, such as a file path or company ID.
BackupProgress progress()
{
    BackupProgress p;
    p.status = [](const QString& text) { err(text); };
    p.rows = [](qint64 done, qint64 total) {
        // Each step prints a line such as "1500/20000 sor".
        std::fprintf(stderr, "%lld/%lld sor\n", static_cast<long long>(done), static_cast<long long>(total));
        // Flushing makes each line appear while the copy is still running.
        std::fflush(stderr);
    };
    return p;
}

// A checked restore's file said as the tool says it: its notes and refusal on standard error.
// Without --yes a restore that would replace or remove anything changes nothing: it says what
// it would replace and fails. True when the restore may go ahead.
bool confirmedReplacing(CliContext& c, const CommandArgs& parsed, const RestoreCheck& check)
{
    // A refused check stops here, before anything is said about replacing.
    if (!TellBackupAnswer(check.answer, c.messages())) {
        return false;
    }
    // Nothing replaced, or "--yes" given: the restore goes ahead. Otherwise each item that would
    // be replaced is listed on its own line starting with "- ".
    if (check.replaces.isEmpty() || parsed.flags.contains(QStringLiteral("--yes"))) {
        return true;
    }
    err(QStringLiteral("A visszatöltés felülírná:\n- ") + check.replaces.join(QStringLiteral("\n- ")) +
        QStringLiteral("\nNem változott semmi. A visszatöltéshez ismételje meg a parancsot a --yes "
                       "kapcsolóval."));
    return false;
}

// The plan of an action on the company the argument names (its ID or name): the refusal on
// standard error, an unknown company named as it was given.
BackupPlan companyPlan(CliContext& c, const QString& text, BackupPlan (*plan)(RuntimeContext&, int))
{
    // An unknown argument becomes ID 0 for the plan, and a refusal on the "company" field is
    // replaced by one that names the argument as given; other refusals are shown unchanged.
    BackupPlan p = plan(c.runtime(), CompanyIdFromArgument(c.systemDb(), text));
    if (p.answer.isRefused()) {
        refused(p.answer.field == QLatin1String("company")
                    ? ActionAnswer::refused(QStringLiteral("Nincs ilyen cég: ") + text)
                    : p.answer);
    }
    return p;
}

// A backup's answer said on standard error, the compacting offered as the window offers it
// (the questions answered with their defaults, or Yes with --yes).
bool toldBackup(CliContext& c, const BackupAnswer& answer)
{
    if (!TellBackupAnswer(answer, c.messages())) {
        return false;
    }
    // The compacting questions are asked again for each database that can be compacted; with
    // "--yes" every one of them is compacted.
    for (const QString& databaseName : answer.optimisable) {
        if (AskAll(OptimisationQuestions(), c.messages())) {
            OptimiseCompanyFile(c.runtime(), databaseName);
        }
    }
    return true;
}

// "x.grm" stays; anything else gets the extension.
QString withSuffix(const QString& file, const QString& suffix)
{
    // Example: "mentes" becomes "mentes.grm", while "mentes.bak" is kept as it is.
    return QFileInfo(file).suffix().isEmpty() ? file + QLatin1Char('.') + suffix : file;
}

// A folder names the system backup's file in it.
QString systemFile(const QString& path)
{
    // An existing folder names the system backup file inside it; any other path is taken as the
    // file itself.
    return QFileInfo(path).isDir() ? QDir(path).filePath(kSystemBackupFileName) : path;
}

int runBackupCompany(const QStringList& args)
{
    return RunAsUser(
        args, backupCompanyUsage, 1, 1, {}, {QStringLiteral("--to")},
        [](CliContext& c, const CommandArgs& parsed) -> int {
            const QString to = parsed.values.value(QStringLiteral("--to"));
            // A missing or empty "--to" is a usage error, found only after the login because it is
            // checked inside the work.
            if (to.isEmpty()) {
                return usageError(backupCompanyUsage);
            }
            const BackupPlan plan = companyPlan(c, parsed.words.at(0), PlanCompanyBackup);
            if (plan.answer.isRefused()) {
                return int(Failed);
            }
            // A relative target is made absolute against the current working directory, and its
            // folder is created before the backup starts.
            const QString file = QFileInfo(withSuffix(to, QStringLiteral("grm"))).absoluteFilePath();
            if (!MakePrivateFolder(QFileInfo(file).absolutePath())) {
                err(QStringLiteral("A mappa nem hozható létre: ") + QFileInfo(file).absolutePath());
                return int(Failed);
            }
            if (!toldBackup(c, BackUpCompany(c.runtime(), plan, file, progress()))) {
                return int(Failed);
            }
            // Only the written file's path goes to standard output, in the platform's separators.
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
                         const BackupPlan plan = PlanSystemBackup(c.runtime());
                         if (!proceed(plan.answer)) {
                             return int(Failed);
                         }
                         // Here "--to" is a folder, created when it is not already one; systemFile
                         // then puts the backup file inside it.
                         if (!QFileInfo(to).isDir() && !MakePrivateFolder(to)) {
                             err(QStringLiteral("A mappa nem hozható létre: ") + to);
                             return int(Failed);
                         }
                         const QString file = QFileInfo(systemFile(to)).absoluteFilePath();
                         if (!toldBackup(c, BackUpSystem(c.runtime(), plan, file, progress()))) {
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
                         const BackupPlan plan = PlanNamedRestore(c.runtime());
                         if (!proceed(plan.answer)) {
                             return int(Failed);
                         }
                         const QString file = QFileInfo(parsed.words.at(0)).absoluteFilePath();
                         // Without "--as" the name is an empty string when handed to the check.
                         const QString name = parsed.values.value(QStringLiteral("--as"));
                         const RestoreCheck check =
                             CheckNamedRestore(c.runtime(), plan, file, name, progress());
                         if (!confirmedReplacing(c, parsed, check)) {
                             return int(Failed);
                         }
                         const BackupAnswer restored = RestoreCompany(c.runtime(), check, progress());
                         if (!TellBackupAnswer(restored, c.messages())) {
                             return int(Failed);
                         }
                         // The restored company's ID is the command's only output.
                         out(QString::number(restored.companyId));
                         return int(Ok);
                     });
}

// The system restore of the folder or file the command names, with or without a login.
int restoreSystem(CliContext& c, const CommandArgs& parsed)
{
    const BackupPlan plan = PlanSystemRestore(c.runtime());
    if (!proceed(plan.answer)) {
        return int(Failed);
    }
    const QString file = QFileInfo(systemFile(parsed.words.at(0))).absoluteFilePath();
    const RestoreCheck check = CheckSystemRestore(c.runtime(), plan, file, progress());
    if (!confirmedReplacing(c, parsed, check)) {
        return int(Failed);
    }
    return TellBackupAnswer(RestoreSystem(c.runtime(), check, progress()), c.messages()) ? int(Ok)
                                                                                         : int(Failed);
}

// A system database that is missing or lost has no accounts to log in with: restoring it is
// then the one thing the data's owner may do (the rights on the data folder or the server login
// decide), and only with --yes.
int restoreSystemWithoutLogin(CliContext& c, QStringList args)
{
    CommandArgs parsed;
    QString error;
    // Only "--yes" is accepted and no value options; exactly one word, the folder or file, is
    // required.
    if (!ParseCommandArgs(args, {QStringLiteral("--yes")}, {}, &parsed, &error) || parsed.words.size() != 1) {
        if (!error.isEmpty()) {
            err(error);
        }
        return usageError(restoreSystemUsage);
    }
    // With "--yes", confirmedReplacing lets the restore replace what it finds.
    c.setAssumeYes(parsed.flags.contains(QStringLiteral("--yes")));
    return RunReportingDbErrors([&] { return restoreSystem(c, parsed); });
}

int runRestoreSystem(const QStringList& args)
{
    {
        // A copy, because open removes the global options from its argument and the usual path
        // below needs the original.
        QStringList own = args;
        int exitCode = Ok;
        std::unique_ptr<CliContext> c =
            CliContext::open(own, CliContext::SystemDatabase::DataSourceOnly, &exitCode);
        if (!c) {
            return exitCode;
        }
        bool present = true;
        try {
            // A DbError leaves `present` true, so the usual path with a login runs and reports it.
            present = DatabaseExists(c->runtime().dataSource, kSystemDatabaseName);
        } catch (const DbError&) {
            // The usual way below reports the server.
        }
        // A missing system database, or one the lost-database check describes, is restored without
        // a login.
        if (!present || !LostSystemDatabaseText(c->runtime().dataSource, true).isEmpty()) {
            return restoreSystemWithoutLogin(*c, own);
        }
    }
    return RunAsUser(
        args, restoreSystemUsage, 1, 1, {QStringLiteral("--yes")}, {},
        [](CliContext& c, const CommandArgs& parsed) -> int { return restoreSystem(c, parsed); });
}

// The other data source of a move, with its system database open (made when missing).
bool openTarget(CliContext& c, const CommandArgs& parsed, RuntimeContext* target)
{
    const RuntimeContext& ctx = c.runtime();
    // The target shares the run's settings and message objects, and carries the logged-in user so
    // the move acts as the same user.
    target->settings = ctx.settings;
    target->messages = ctx.messages;
    target->programFolder = ctx.programFolder;
    target->computerName = ctx.computerName;
    // This is set for the target whichever password source is used below.
    target->sqlPasswordGiven = true;
    target->currentUserId = ctx.currentUserId;
    target->currentLoginName = ctx.currentLoginName;
    target->currentFullName = ctx.currentFullName;
    if (parsed.values.contains(QStringLiteral("--to-data"))) {
        // A relative target folder becomes absolute against the current working directory.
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
        // Without "--to-user" the target login is the stored SQL user setting.
        target->dataSource.login.user =
            parsed.values.value(QStringLiteral("--to-user"), ctx.settings->read(settingkeys::sqlUser));
        // KASSZEL_TARGET_SQL_PASSWORD comes first, then KASSZEL_SQL_PASSWORD; with neither set the
        // password is empty.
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
    // The target's system database is created when missing, with its progress shown, and its
    // tables are brought up to date.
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
            // Exactly one of "--to-server" and "--to-data" is required, and "--to-user" only with
            // a server. Example: both given makes true == true, a usage error; "--to-data" with
            // "--to-user" is refused by the second test.
            if (toServer == parsed.values.contains(QStringLiteral("--to-data")) ||
                (!toServer && parsed.values.contains(QStringLiteral("--to-user")))) {
                return usageError(moveUsage);
            }
            // A move is a backup restored on the other data source.
            const BackupPlan plan = companyPlan(c, parsed.words.at(0), PlanCompanyBackup);
            if (plan.answer.isRefused()) {
                return int(Failed);
            }
            RuntimeContext target;
            if (!openTarget(c, parsed, &target)) {
                return int(Failed);
            }
            const CompanyMove move = CheckCompanyMove(c.runtime(), plan, target);
            // The check's answer is told first; its questions then get their default answers, or
            // Yes with "--yes".
            if (!TellBackupAnswer(BackupAnswer::of(move.answer), c.messages()) ||
                !AskAll(move.questions, c.messages())) {
                return int(Failed);
            }
            const BackupAnswer moved = MoveCompany(c.runtime(), move, target, progress());
            if (!toldBackup(c, moved)) {
                return int(Failed);
            }
            // The output is the company's ID and the target's display name, separated by a tab.
            out(QStringLiteral("%1\t%2").arg(moved.companyId).arg(DataSourceDisplayName(target.dataSource)));
            return int(Ok);
        });
}

// Each command is tied to its two-word name, its usage and its runner.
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
