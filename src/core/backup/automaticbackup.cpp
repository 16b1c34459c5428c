/*
 * Runs the automatic backup and the exit reminder. RunAutomaticBackup takes its mode and folder
 * from the settings. In once-a-day mode it checks for today's file and claims the day in the
 * system database. It then writes the backup through CompanyBackup, marks the claim finished and
 * rotates the old files. A refusal or a DbError gives the claim back. RemindOfBackup compares the
 * company's last backup with the reminder days and returns a question or a notice for the caller
 * to show.
 */
#include "automaticbackup.h"

#include "backupclaim.h"
#include "backupnames.h"
#include "backupsettings.h"

#include "common/filehelpers.h"
#include "common/hungarianformat.h"
#include "companies/companylist.h"

#include <QDir>
#include <QFileInfo>

namespace kasszel {

QStringList RotateAutomaticBackups(const QString& folder, const QString& companyName, const QDate& today,
                                   int keep)
{
    QStringList removed;
    if (keep <= 0) {
        return removed;
    }
    const QDir dir(folder);
    // Today's file is counted as 1 whether it exists or not, so with keep 3 only two older days
    // survive.
    int count = 1; // today's file
    // Walking back from yesterday, the newest files are counted first. Example: with keep 3 and
    // files 1, 2, 5 and 9 days old, the counts run 2, 3, 4, 5, so the 5- and 9-day files are
    // deleted. Files older than 365 days are never looked at.
    for (int back = 1; back <= 365; ++back) {
        const QString file = dir.filePath(AutomaticBackupFileName(companyName, today.addDays(-back)));
        if (!QFileInfo::exists(file)) {
            continue;
        }
        if (++count > keep) {
            QFile::remove(file);
            // The backup's information file is deleted with it, if there is one.
            DeleteFileIfExists(InfoFilePath(file));
            removed << file;
        }
    }
    return removed;
}

bool RunAutomaticBackup(RuntimeContext& ctx, int companyId, const QDate& today,
                        const BackupProgress& progress)
{
    if (!ctx.systemDb) {
        return false;
    }
    const int mode = ctx.settings->read(settingkeys::automaticBackupMode).toInt();
    // A mode of 0, or a setting that is not a number (toInt gives 0), turns the backup off.
    if (mode <= 0) {
        return false;
    }
    Database& sys = *ctx.systemDb;
    bool claimed = false;
    try {
        const QString folder = settingkeys::AutomaticBackupFolderPath(ctx);
        if (folder.isEmpty() || !MakePrivateFolder(folder)) {
            return false;
        }
        const std::optional<CompanyRow> company = FindCompanyRow(sys, companyId);
        if (!company) {
            return false;
        }
        const QString name = company->name;
        const QString file = QDir(folder).filePath(AutomaticBackupFileName(name, today));
        // Every mode other than 2 takes the claim. Mode 2 skips it and overwrites the day's file
        // at each exit.
        if (mode != 2) {
            // Once a day: this workstation's own file of the day, or the day taken by another
            // workstation in the system database, means the day is looked after.
            if (QFileInfo::exists(file) || !ClaimAutomaticBackup(sys, companyId, today, ctx.computerName)) {
                return false;
            }
            claimed = true;
        }
        // Nothing of the answer is said: the automatic backup stays silent.
        if (CompanyBackup(ctx, progress).backupCompany(companyId, file).isRefused()) {
            if (claimed) {
                // The claim is given back so that another workstation may still back up the day.
                ReleaseAutomaticBackup(sys, companyId, today, ctx.computerName);
            }
            return false;
        }
        FinishAutomaticBackup(sys, companyId, today, ctx.computerName);
        // Rotation runs only after a written backup, and its list of deleted files is not used.
        RotateAutomaticBackups(folder, name, today,
                               ctx.settings->read(settingkeys::automaticBackupFiles).toInt());
        return true;
    } catch (const DbError&) {
        if (claimed) {
            try {
                ReleaseAutomaticBackup(sys, companyId, today, ctx.computerName);
            } catch (const DbError&) {
                // The claim runs out by itself after a few hours.
            }
        }
        return false;
    }
}

BackupReminder RemindOfBackup(RuntimeContext& ctx, const QDate& today)
{
    const int days = ctx.settings->read(settingkeys::backupReminderDays).toInt();
    if (days <= 0 || !ctx.systemDb) {
        return {};
    }
    QDateTime last;
    try {
        const std::optional<CompanyRow> company = FindCompanyRow(*ctx.systemDb, ctx.currentCompanyId);
        if (!company) {
            return {};
        }
        last = company->lastBackup;
    } catch (const DbError&) {
        return {};
    }
    // Example: with 7 days, a last backup on today-6 or later is recent enough, while today-7
    // reminds. A company never backed up is always reminded.
    if (last.isValid() && last.date().toJulianDay() >= today.toJulianDay() - (days - 1)) {
        return {};
    }
    // The last backup's date and time are added to either text, or nothing when there was never a
    // backup.
    const QString suffix = last.isValid()
                               ? QStringLiteral("\r\rAz utolsó mentés dátuma: ") + FormatDate(last.date()) +
                                     QLatin1Char(' ') + last.time().toString(QStringLiteral("HH:mm:ss"))
                               : QString();
    BackupReminder reminder;
    if (ctx.isAdministrator()) {
        // The program writes the backup itself, so the company list makes it from any computer.
        reminder.question = Question{
            QStringLiteral("A programból történő kilépés előtt készítsen adatairól biztonsági "
                           "mentést!\rA mentésállomány alapján a jelenlegi állapot a későbbiekben "
                           "bármikor visszaállítható!") +
            suffix + QStringLiteral("\r\rKívánja megnyitni a mentés elkészítésére szolgáló ablakot?")};
        return reminder;
    }
    reminder.notices << Notice::warning(
        QStringLiteral("Értesítse a Rendszergazdát, hogy készítsen biztonsági mentést a program "
                       "adatairól!\rA mentésállomány alapján a jelenlegi állapot a későbbiekben "
                       "bármikor visszaállítható!") +
        suffix);
    return reminder;
}

} // namespace kasszel
