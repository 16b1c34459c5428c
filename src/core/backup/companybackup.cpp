/*
 * Writes company and system backups, each with its information file, and reports every outcome as
 * a BackupAnswer rather than by throwing. backupCompany finds the company's row, fills a
 * BackupInfo, writes the database with WriteBackup and then records the backup time in CEGEK.
 * backupSystem reads the company list, gives every company a file name that no system backup in
 * the folder already names, and backs the companies up one by one through backupCompany. It writes
 * the system database last and then deletes the company files of the replaced backup that no
 * system backup names any more.
 */
#include "companybackup.h"

#include "backupnames.h"
#include "fileoptimisation.h"

#include "cashbook/periodseal.h"
#include "common/crashpoint.h"
#include "common/filehelpers.h"
#include "companies/companydatabases.h"
#include "companies/companylist.h"
#include "db/databasenames.h"
#include "db/inspection.h"
#include "db/restoreswitch.h"
#include "db/servermaintenance.h"
#include "db/systemschema.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace kasszel {

namespace {
QString companyVersion(RuntimeContext& ctx, const QString& databaseName)
{
    // Any DbError while opening the book or reading its build number gives an empty version, so a
    // damaged book still gets backed up and only its version stays blank.
    try {
        DataSourceCompanyDatabases databases(ctx);
        auto db = databases.open(databaseName);
        // The number comes from StoredBuildNumber on the company's own book, called with 0 and the
        // BEALLITASOK table, and is stored as text in the information file.
        return QString::number(StoredBuildNumber(*db, 0, QStringLiteral("BEALLITASOK")));
    } catch (const DbError&) {
        return QString();
    }
}
} // namespace

void CompanyBackup::status(const QString& text)
{
    reportStatus(m_progress.status, text);
}

BackupAnswer CompanyBackup::backupCompany(int companyId, const QString& file)
{
    std::optional<CompanyRow> c;
    // A failed lookup is treated like a missing company: both end in the same "Nincs ilyen cég"
    // refusal.
    try {
        c = FindCompanyRow(*m_ctx.systemDb, companyId);
    } catch (const DbError&) {
    }
    if (!c) {
        return BackupAnswer::of(ActionAnswer::refused(QStringLiteral("Nincs ilyen cég: %1").arg(companyId)));
    }
    BackupInfo info = BackupInfo::forThisProgram();
    info.companyName = c->name;
    info.databaseVersion = companyVersion(m_ctx, c->databaseName);
    status(QStringLiteral("%1 adatainak mentése").arg(c->name));
    try {
        // Any DbError from the write becomes a refusal carrying the company's name and the error
        // text; nothing after it runs, so CEGEK is left unchanged.
        WriteBackup(m_ctx.dataSource, c->databaseName, info, file, m_progress.rows);
    } catch (const DbError& e) {
        return BackupAnswer::of(ActionAnswer::refused(
            QStringLiteral("A %1 adatainak mentése során hiba lépett fel, a mentés nem sikerült!"
                           "\r\rLehetséges okok:\r- %2")
                .arg(c->name, e.message())));
    }
    BackupAnswer answer;
    try {
        // The backup file already stands at this point, so a failing update only adds a warning
        // and does not refuse the backup; buildno is raised in the same statement.
        m_ctx.systemDb->exec(
            QStringLiteral("update cegek set buildno = buildno + 1, utolsomentes = ? where id = ?"),
            {QDateTime::currentDateTime(), c->id});
    } catch (const DbError&) {
        answer.after << Notice::warning(backupmessages::timeNotSaved);
    }
    // The book's name is only reported in `optimisable`; the caller decides whether to compact it.
    if (WorthOptimising(m_ctx, c->databaseName)) {
        answer.optimisable << c->databaseName;
    }
    return answer;
}

BackupAnswer CompanyBackup::backupSystem(const QString& file)
{
    const QDate today = QDate::currentDate();
    QList<CompanyRow> companies;
    DataSourceCompanyDatabases databases(m_ctx);
    try {
        // CompanyList needs a message sink; a throwing list read refuses the whole backup before
        // any file is written.
        SilentMessages unused; // the list only reads here, it never speaks
        companies = CompanyList(m_ctx, unused, databases).rows();
    } catch (const DbError& e) {
        return BackupAnswer::of(ActionAnswer::refused(e.message()));
    }
    const QDir folder = QFileInfo(file).absoluteDir();
    BackupInfo info = BackupInfo::forThisProgram();
    info.systemDatabase = true;
    // No company file an earlier system backup of the folder names is written over (the one this
    // backup replaces included, until it is replaced): each keeps its own files.
    const QStringList replacedFiles = CompanyFilesOfSystemBackup(file);
    // `taken` starts with every name the folder's system backups list and grows with each name
    // handed out. Two companies whose names clean to the same text on the same day get
    // "…_DATE.grm" and "…_DATE_2.grm".
    QStringList taken = CompanyFilesOfSystemBackups(folder.path());
    for (const CompanyRow& c : companies) {
        info.companyFiles << FreeSystemCompanyFileName(c.name, today, taken);
        taken << info.companyFiles.last();
    }
    // The companies first and the system backup that lists them last: until its file takes its
    // name, the folder's earlier system backup stays whole, and a new one never names company
    // files that were not written.
    BackupAnswer answer;
    for (int i = 0; i < companies.size(); ++i) {
        status(QStringLiteral("Cégadatok mentése (%1/%2)").arg(i + 1).arg(companies.size()));
        // Every company file goes into the folder of the system backup file, under the name just
        // reserved for it, and each call also sets that company's CEGEK backup time.
        const BackupAnswer one = backupCompany(companies.at(i).id, folder.filePath(info.companyFiles.at(i)));
        // The first refused company stops the run: the system file is not written, so no backup
        // lists files that are missing. Notices from earlier companies stay in `before`, and the
        // optimising offers are dropped.
        if (one.isRefused()) {
            answer.answer = one.answer;
            answer.after << Notice::warning(backupmessages::systemStopped);
            answer.optimisable.clear();
            return answer;
        }
        answer.before << one.after; // said as they came, before a later company's failure
        answer.optimisable << one.optimisable;
        // Runs between two companies, after one company's file is complete and before the next
        // starts.
        CrashPoint("backup.system.company");
    }
    status(QStringLiteral("Rendszeradatbázis mentése"));
    try {
        // The information object now holds every company file name, so the system backup's .gri
        // lists exactly the files written above.
        WriteBackup(m_ctx.dataSource, m_ctx.systemDb->name(), info, file, m_progress.rows);
    } catch (const DbError& e) {
        answer.answer = ActionAnswer::refused(
            QStringLiteral("A rendszerállomány mentése során hiba lépett fel, a mentés nem sikerült!"
                           "\r\rLehetséges okok:\r- %1")
                .arg(e.message()));
        answer.optimisable.clear();
        return answer;
    }
    // The new system file now stands under `file`, so the files of the backup it replaced are
    // named only by other backups, if any; those named by none are deleted.
    removeUnnamedCompanyFiles(folder.path(), replacedFiles);
    return answer;
}

void CompanyBackup::removeUnnamedCompanyFiles(const QString& folder, const QStringList& files)
{
    // The names are read after the new system backup exists, so its own files count as named.
    // QFile::remove's result is ignored: a file already gone is simply skipped.
    const QStringList named = CompanyFilesOfSystemBackups(folder);
    const QDir dir(folder);
    for (const QString& name : files) {
        if (!named.contains(name, Qt::CaseInsensitive)) {
            QFile::remove(dir.filePath(name));
            QFile::remove(InfoFilePath(dir.filePath(name)));
        }
    }
}

} // namespace kasszel
