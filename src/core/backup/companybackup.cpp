#include "companybackup.h"

#include "backupnames.h"
#include "backupsettings.h"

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
const QString kCompanyFilter = QStringLiteral("Összes cégadat mentés fájl (*.grm)");

QString companyVersion(RuntimeContext& ctx, const QString& databaseName)
{
    try {
        DataSourceCompanyDatabases databases(ctx);
        auto db = databases.open(databaseName);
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

std::optional<CompanyBackup::Company> CompanyBackup::company(int companyId)
{
    QSqlQuery q = m_ctx.systemDb->exec(QStringLiteral("select id, cegnev, adatbazis from cegek where id = ?"),
                                       {companyId});
    if (!q.next()) {
        return std::nullopt;
    }
    return Company{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

QString CompanyBackup::folderSetting() const
{
    return m_ctx.settings->read(settingkeys::backupFolder(m_ctx));
}

void CompanyBackup::storeFolder(const QString& file)
{
    m_ctx.settings->write(settingkeys::backupFolder(m_ctx),
                          QFileInfo(file).absolutePath() + QLatin1Char('/'));
}

QString CompanyBackup::chooseBackupFile(BackupFileChooser& files, const QString& proposedName,
                                        const QString& filter, const QString& suffix)
{
    const QString file =
        files.saveFile(QStringLiteral("Mentés helye"), folderSetting(), proposedName, filter, suffix);
    if (file.isEmpty()) {
        m_messages.showWarning(backupmessages::cancelled);
    } else {
        storeFolder(file);
    }
    return file;
}

bool CompanyBackup::backupCompany(int companyId, const QString& file, bool automatic)
{
    std::optional<Company> c;
    try {
        c = company(companyId);
    } catch (const DbError&) {
    }
    if (!c) {
        return false;
    }
    BackupInfo info = BackupInfo::forThisProgram();
    info.companyName = c->name;
    info.databaseVersion = companyVersion(m_ctx, c->databaseName);
    status(QStringLiteral("%1 adatainak mentése").arg(c->name));
    try {
        WriteBackup(m_ctx.dataSource, c->databaseName, info, file, m_progress.rows);
    } catch (const DbError& e) {
        if (!automatic) {
            m_messages.showWarning(
                QStringLiteral("A %1 adatainak mentése során hiba lépett fel, a mentés nem sikerült!"
                               "\r\rLehetséges okok:\r- %2")
                    .arg(c->name, e.message()));
        }
        return false;
    }
    try {
        m_ctx.systemDb->exec(
            QStringLiteral("update cegek set buildno = buildno + 1, utolsomentes = ? where id = ?"),
            {QDateTime::currentDateTime(), c->id});
    } catch (const DbError&) {
        if (!automatic) {
            m_messages.showWarning(backupmessages::timeNotSaved);
        }
    }
    if (!automatic) {
        offerOptimisation(c->databaseName);
    }
    return true;
}

void CompanyBackup::offerOptimisation(const QString& databaseName)
{
    if (!m_ctx.dataSource.isEmbedded()) {
        return; // the server looks after its own files
    }
    const QString path = DatabaseFilePath(m_ctx.dataSource.dataFolder, databaseName);
    qint64 spare = QFileInfo(path + QStringLiteral("-wal")).size();
    try {
        auto db = Database::openSqlite(path, false);
        spare += db->scalar(QStringLiteral("pragma freelist_count")).toLongLong() *
                 db->scalar(QStringLiteral("pragma page_size")).toLongLong();
    } catch (const DbError&) {
        return;
    }
    if (spare <= kOptimiseAboveBytes) {
        return;
    }
    if (!m_messages.askYes(
            QStringLiteral("Figyelem! A naplófájl mérete meghaladta a 300 MB-ot! Az optimalizálás "
                           "csupán pár másodperc, hatására a következő adatmentés ideje jelentősen "
                           "csökkenthető!\rSzeretné most elindítani az optimalizálást?"))) {
        return;
    }
    if (!m_messages.askYes(
            QStringLiteral("Hálózatos használat esetén minden felhasználó lépjen ki a programból!\r"
                           "Biztosan minden felhasználó kilépett a programból?"))) {
        m_messages.showWarning(QStringLiteral("A naplófájl optimalizálását Ön megszakította! A következő "
                                              "alkalommal ismét lehetősége lesz az optimalizálásra!"));
        return;
    }
    try {
        // The current company's own connection must not hold the file meanwhile.
        const bool current = m_ctx.companyDb && m_ctx.companyDb->name() == databaseName;
        if (current) {
            m_ctx.companyDb.reset();
        }
        {
            auto db = Database::openSqlite(path, false);
            db->exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
            db->exec(QStringLiteral("vacuum"));
        }
        if (current) {
            m_ctx.companyDb = DataSourceCompanyDatabases(m_ctx).open(databaseName);
        }
    } catch (const DbError&) {
        // Only a convenience: it shows no error.
    }
}

bool CompanyBackup::backupSystem(const QString& file)
{
    const QDate today = QDate::currentDate();
    QList<CompanyRow> companies;
    DataSourceCompanyDatabases databases(m_ctx);
    try {
        companies = CompanyList(m_ctx, m_messages, databases).rows();
    } catch (const DbError& e) {
        m_messages.showWarning(e.message());
        return false;
    }
    const QDir folder = QFileInfo(file).absoluteDir();
    BackupInfo info = BackupInfo::forThisProgram();
    info.systemDatabase = true;
    // No company file an earlier system backup of the folder names is written over (the one this
    // backup replaces included, until it is replaced): each keeps its own files.
    const QStringList replacedFiles = CompanyFilesOfSystemBackup(file);
    QStringList taken = CompanyFilesOfSystemBackups(folder.path());
    for (const CompanyRow& c : companies) {
        info.companyFiles << FreeSystemCompanyFileName(c.name, today, taken);
        taken << info.companyFiles.last();
    }
    // The companies first and the system backup that lists them last: until its file takes its
    // name, the folder's earlier system backup stays whole, and a new one never names company
    // files that were not written.
    for (int i = 0; i < companies.size(); ++i) {
        status(QStringLiteral("Cégadatok mentése (%1/%2)").arg(i + 1).arg(companies.size()));
        if (!backupCompany(companies.at(i).id, folder.filePath(info.companyFiles.at(i)))) {
            m_messages.showWarning(backupmessages::systemStopped);
            return false;
        }
        CrashPoint("backup.system.company");
    }
    status(QStringLiteral("Rendszeradatbázis mentése"));
    try {
        WriteBackup(m_ctx.dataSource, m_ctx.systemDb->name(), info, file, m_progress.rows);
    } catch (const DbError& e) {
        m_messages.showWarning(
            QStringLiteral("A rendszerállomány mentése során hiba lépett fel, a mentés nem sikerült!"
                           "\r\rLehetséges okok:\r- %1")
                .arg(e.message()));
        return false;
    }
    removeUnnamedCompanyFiles(folder.path(), replacedFiles);
    return true;
}

void CompanyBackup::removeUnnamedCompanyFiles(const QString& folder, const QStringList& files)
{
    const QStringList named = CompanyFilesOfSystemBackups(folder);
    const QDir dir(folder);
    for (const QString& name : files) {
        if (!named.contains(name, Qt::CaseInsensitive)) {
            QFile::remove(dir.filePath(name));
            QFile::remove(InfoFilePath(dir.filePath(name)));
        }
    }
}

bool CompanyBackup::manualCompanyBackup(int companyId, BackupFileChooser& files)
{
    const std::optional<Company> c = company(companyId);
    if (!c) {
        return false;
    }
    if (!m_messages.askYes(QStringLiteral("FIGYELEM!\r\rÖn a(z) %1 adatainak elmentésére készül!\r\r"
                                          "Biztos benne, hogy szeretné elindítani a mentési folyamatot?")
                               .arg(c->name),
                           captions::attention)) {
        return false;
    }
    const QString file =
        chooseBackupFile(files, ManualBackupFileName(c->name), kCompanyFilter, QStringLiteral("grm"));
    if (file.isEmpty()) {
        return false;
    }
    if (!backupCompany(companyId, file)) {
        return false;
    }
    m_messages.showInfo(backupmessages::done);
    return true;
}

bool CompanyBackup::manualSystemBackup(BackupFileChooser& files)
{
    if (!m_messages.askYes(
            QStringLiteral(
                "FIGYELEM!\r\rÖn a teljes rendszer elmentésére készül!\rA teljes mentés magába foglalja az "
                "összes cég adatainak, valamint a rendszeradatbázis tartalmának mentését is!\r\rA későbbi "
                "teljes visszatöltéshez a mentés folyamán létrehozott összes fájlra szükség lesz!\r\rBiztos "
                "benne, hogy szeretné elindítani a mentési folyamatot?"),
            captions::attention)) {
        return false;
    }
    const QString file =
        chooseBackupFile(files, kSystemBackupFileName, kSystemBackupFilter, QStringLiteral("grs"));
    if (file.isEmpty()) {
        return false;
    }
    if (!backupSystem(file)) {
        return false;
    }
    m_messages.showInfo(backupmessages::done);
    return true;
}

} // namespace kasszel
