// Restoring a company or the whole system from a backup file (CompanyBackup's other half).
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
const QString kCompanyRestoreFilter = QStringLiteral("Összes cégadat mentés fájl (*.grm *._grm)");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

QString CompanyBackup::chooseRestoreFile(BackupFileChooser& files, const QString& filter,
                                         const QString& suffix)
{
    const QString file = files.openFile(QStringLiteral("Visszatölteni kívánt állomány megadása"),
                                        folderSetting(), filter, suffix);
    if (file.isEmpty()) {
        m_messages.showWarning(backupmessages::restoreCancelled);
    } else {
        storeFolder(file);
    }
    return file;
}

std::optional<CheckedBackup> CompanyBackup::check(const QString& file)
{
    status(QStringLiteral("Mentésállomány ellenőrzése"));
    QString refusal;
    std::optional<CheckedBackup> backup = CheckBackupFile(file, &refusal);
    if (!backup) {
        m_messages.showWarning(refusal);
    } else if (!backup->note.isEmpty()) {
        m_messages.showInfo(backup->note);
    }
    if (backup) {
        backup->restoredBy = m_ctx.currentLoginName;
    }
    return backup;
}

void CompanyBackup::warnRestoreFailed(const QString& file, const QString& reason)
{
    QString text = QStringLiteral("A fájl (%1) visszatöltése során hiba lépett fel!\r\rLehetséges okok:\r"
                                  "- más felhasználó is használja a felülírni kívánt adatbázist\r"
                                  "- a mentésállomány megsérült")
                       .arg(shown(file));
    if (!reason.isEmpty() && !text.contains(reason)) {
        text += QStringLiteral("\r") +
                (reason.startsWith(QLatin1Char('-')) ? reason : QStringLiteral("- ") + reason);
    }
    m_messages.showWarning(text);
}

bool CompanyBackup::restoreInto(const Company& target, const CheckedBackup& backup)
{
    const bool current = target.id != 0 && target.id == m_ctx.currentCompanyId && m_ctx.companyDb;
    if (current) {
        m_ctx.companyDb.reset(); // its file or sessions must be free for the restore
    }
    status(QStringLiteral("%1 adatainak visszatöltése").arg(target.name));
    try {
        RestoreDatabase(m_ctx.dataSource, target.databaseName, backup, m_progress.rows, {},
                        m_ctx.systemDb ? m_ctx.systemDb->name() : QString());
        if (target.id != 0) {
            MarkCompanyDatabaseCreated(*m_ctx.systemDb, target.id);
        }
    } catch (const DbError& e) {
        warnRestoreFailed(backup.file, e.message());
        if (current) {
            try {
                m_ctx.companyDb = DataSourceCompanyDatabases(m_ctx).open(target.databaseName);
            } catch (const DbError&) {
                // The company entry reports it at the next use.
            }
        }
        return false;
    }
    warnSealMismatch(target.databaseName, target.name);
    return true;
}

CompanyBackup::Outcome CompanyBackup::restoreCompany(int companyId, const QString& file, bool askOtherName)
{
    const std::optional<Company> target = company(companyId);
    if (!target) {
        return Outcome::Failed;
    }
    const std::optional<CheckedBackup> backup = check(file);
    if (!backup) {
        return Outcome::Failed;
    }
    if (backup->content.systemDatabase) {
        m_messages.showWarning(
            QStringLiteral("A mentésállomány (%1) a rendszeradatbázis mentése, nem egy cégé!")
                .arg(shown(file)));
        return Outcome::Failed;
    }
    if (askOtherName && backup->info.companyName.compare(target->name, Qt::CaseInsensitive) != 0 &&
        !m_messages.askYes(QStringLiteral("Figyelem! A mentésállomány \"%1\" adatait tartalmazza!\r"
                                          "Biztos folytatni kívánja az adatok visszatöltését?")
                               .arg(backup->info.companyName),
                           captions::attention, MessageInterface::Answer::No)) {
        return Outcome::Failed;
    }
    const bool current = target->id == m_ctx.currentCompanyId;
    if (!restoreInto(*target, *backup)) {
        return Outcome::Failed;
    }
    return current ? Outcome::RestartNeeded : Outcome::Done;
}

CompanyBackup::Outcome CompanyBackup::manualCompanyRestore(int companyId, BackupFileChooser& files)
{
    const std::optional<Company> c = company(companyId);
    if (!c) {
        return Outcome::Failed;
    }
    if (!m_messages.askYes(
            QStringLiteral(
                "FIGYELEM!\r\rÖn a(z) %1 adatainak fájlból történő visszatöltésére készül! A visszatöltés "
                "során a jelenlegi adatok felülírásra kerülnek!\r\rAz adatok visszatöltését akkor ajánlott "
                "elindítani, amikor más felhasználók nem használják a programot ebbe a cégbe bejelentkezve!"
                "\r\rBiztos benne, hogy szeretné felülírni az eddigi adatokat?")
                .arg(c->name),
            captions::attention, MessageInterface::Answer::No)) {
        return Outcome::Failed;
    }
    const QString file = chooseRestoreFile(files, kCompanyRestoreFilter, QStringLiteral("grm"));
    if (file.isEmpty()) {
        return Outcome::Failed;
    }
    const Outcome outcome = restoreCompany(companyId, file, true);
    if (outcome == Outcome::Failed) {
        return outcome;
    }
    m_messages.showInfo(backupmessages::restored);
    if (outcome == Outcome::RestartNeeded) {
        m_messages.showWarning(backupmessages::restart);
    }
    return outcome;
}

std::optional<CheckedBackup> CompanyBackup::checkCompanyBackup(const QString& file)
{
    std::optional<CheckedBackup> backup = check(file);
    if (backup && backup->content.systemDatabase) {
        m_messages.showWarning(
            QStringLiteral("A mentésállomány (%1) a rendszeradatbázis mentése, nem egy cégé!")
                .arg(shown(file)));
        return std::nullopt;
    }
    return backup;
}

std::optional<QStringList> CompanyBackup::companyRestoreReplaces(const QString& file, const QString& name)
{
    const std::optional<CheckedBackup> backup = checkCompanyBackup(file);
    if (!backup) {
        return std::nullopt;
    }
    const QString companyName = name.trimmed().isEmpty() ? backup->info.companyName : name.trimmed();
    QSqlQuery q = m_ctx.systemDb->exec(QStringLiteral("select cegnev, adatbazis from cegek where cegnev = ?"),
                                       {companyName});
    QStringList replaced;
    if (q.next()) {
        replaced << QStringLiteral("a(z) %1 cég jelenlegi adatai (%2)")
                        .arg(q.value(0).toString(), q.value(1).toString());
    }
    return replaced;
}

int CompanyBackup::restoreCompanyNamed(const QString& file, const QString& name)
{
    const std::optional<CheckedBackup> backup = checkCompanyBackup(file);
    if (!backup) {
        return 0;
    }
    const QString companyName = name.trimmed().isEmpty() ? backup->info.companyName : name.trimmed();
    Database& sys = *m_ctx.systemDb;
    const QVariant existing =
        sys.scalar(QStringLiteral("select id from cegek where cegnev = ?"), {companyName});
    if (existing.isValid()) {
        const std::optional<Company> target = company(existing.toInt());
        return target && restoreInto(*target, *backup) ? target->id : 0;
    }
    // A new company keeps the backup's database name when it is free here, in the company list
    // and on the data source alike (a book left there is never overwritten).
    auto taken = [this, &sys](const QString& candidate) {
        return sys.scalar(QStringLiteral("select 1 from cegek where adatbazis = ?"), {candidate}).isValid() ||
               DatabaseExists(m_ctx.dataSource, candidate);
    };
    QString databaseName = backup->info.databaseName;
    if (taken(databaseName)) {
        databaseName = MakeCompanyDatabaseName(sys, m_ctx.dataSource, companyName);
    }
    // The database is put in place first and only then listed, already marked as created: a
    // restore cut short leaves no company without its book, and a listed company's missing
    // book is reported, never made again empty.
    const Company unlisted{0, companyName, databaseName};
    if (!restoreInto(unlisted, *backup)) {
        return 0;
    }
    CrashPoint("restore.company.unlisted");
    try {
        Transaction tx(sys);
        const int id = InsertCompanyRow(sys, companyName, databaseName);
        MarkCompanyDatabaseCreated(sys, id);
        tx.commit();
        return id;
    } catch (const DbError& e) {
        DropDatabase(m_ctx.dataSource, databaseName); // made just now under a free name
        m_messages.showWarning(QStringLiteral("A cég rögzítése nem sikerült: ") + e.message());
        return 0;
    }
}

std::optional<std::pair<CheckedBackup, QList<CheckedBackup>>>
CompanyBackup::checkSystemBackup(const QString& file)
{
    const std::optional<CheckedBackup> system = check(file);
    if (!system) {
        return std::nullopt;
    }
    if (!system->content.systemDatabase) {
        m_messages.showWarning(QStringLiteral("A mentésállomány (%1) nem rendszermentés!").arg(shown(file)));
        return std::nullopt;
    }
    if (system->info.companyFiles.isEmpty()) {
        m_messages.showWarning(
            QStringLiteral("A mentésállomány (%1) nem tölthető be, mert a cégmentés fájlneveinek "
                           "felsorolására vonatkozó bejegyzés hiányos!")
                .arg(shown(file)));
        return std::nullopt;
    }
    // Every file is checked before anything is replaced.
    QList<CheckedBackup> companies;
    const QDir folder = QFileInfo(file).absoluteDir();
    for (const QString& name : system->info.companyFiles) {
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
            m_messages.showWarning(QStringLiteral("Érvénytelen fájlnév a mentés információs fájljában: ") +
                                   name);
            return std::nullopt;
        }
        const std::optional<CheckedBackup> c = checkCompanyBackup(folder.filePath(name));
        if (!c) {
            return std::nullopt;
        }
        companies << *c;
    }
    return std::make_pair(*system, companies);
}

std::optional<QStringList> CompanyBackup::systemRestoreReplaces(const QString& file)
{
    const auto backups = checkSystemBackup(file);
    if (!backups) {
        return std::nullopt;
    }
    QStringList restored;
    for (const CheckedBackup& c : backups->second) {
        restored << c.content.databaseName;
    }
    if (!m_ctx.systemDb) {
        // Lost or missing: what it held is gone already; the books of the backup are replaced.
        QStringList replaced{
            QStringLiteral("a hiányzó vagy sérült rendszeradatbázis (%1)").arg(kSystemDatabaseName)};
        for (const CheckedBackup& c : backups->second) {
            if (DatabaseExists(m_ctx.dataSource, c.content.databaseName)) {
                replaced << QStringLiteral("a(z) %1 cég jelenlegi adatai (%2)")
                                .arg(c.info.companyName, c.content.databaseName);
            }
        }
        return replaced;
    }
    QStringList replaced{QStringLiteral("a rendszeradatbázis (%1): a cégek listája, a felhasználók és a "
                                        "jogosultságok")
                             .arg(m_ctx.systemDb->name())};
    QSqlQuery q = m_ctx.systemDb->exec(QStringLiteral("select cegnev, adatbazis from cegek order by cegnev"));
    while (q.next()) {
        const QString databaseName = q.value(1).toString();
        replaced << (restored.contains(databaseName, Qt::CaseInsensitive)
                         ? QStringLiteral("a(z) %1 cég jelenlegi adatai (%2)")
                         : QStringLiteral("a(z) %1 cég az adataival együtt törlődik (%2)"))
                        .arg(q.value(0).toString(), databaseName);
    }
    return replaced;
}

CompanyBackup::Outcome CompanyBackup::restoreSystem(const QString& file)
{
    const auto backups = checkSystemBackup(file);
    if (!backups) {
        return Outcome::Failed;
    }
    const CheckedBackup& system = backups->first;
    const QList<CheckedBackup>& companies = backups->second;
    const DataSource& source = m_ctx.dataSource;
    const QString systemName = m_ctx.systemDb ? m_ctx.systemDb->name() : kSystemDatabaseName;

    QList<DatabaseSwap> swaps;
    QStringList restoredNames;
    for (const CheckedBackup& c : companies) {
        if (std::any_of(swaps.cbegin(), swaps.cend(), [&c](const DatabaseSwap& s) {
                return s.databaseName.compare(c.content.databaseName, Qt::CaseInsensitive) == 0;
            })) {
            m_messages.showWarning(QStringLiteral("A rendszermentés két cégmentése ugyanazt az adatbázist "
                                                  "tartalmazza (%1), ezért nem tölthető be!")
                                       .arg(c.content.databaseName));
            return Outcome::Failed;
        }
        swaps.append({c.content.databaseName, RestoreWorkName(source, c.content.databaseName), systemName});
        restoredNames << c.info.companyName;
    }
    swaps.append({systemName, RestoreWorkName(source, systemName)});
    QStringList removed;
    QStringList removedNames;
    if (m_ctx.systemDb) {
        try {
            QSqlQuery q = m_ctx.systemDb->exec(QStringLiteral("select adatbazis, cegnev from cegek"));
            while (q.next()) {
                const QString name = q.value(0).toString();
                if (IsValidDatabaseName(name) &&
                    std::none_of(swaps.cbegin(), swaps.cend(), [&name](const DatabaseSwap& s) {
                        return s.databaseName.compare(name, Qt::CaseInsensitive) == 0;
                    })) {
                    removed << name;
                    removedNames << q.value(1).toString();
                }
            }
        } catch (const DbError&) {
            // A damaged system database is replaced; its companies' books stay where they are.
        }
    }
    // The program's own connections would hold the files and sessions being replaced.
    m_ctx.companyDb.reset();
    m_ctx.systemDb.reset();

    // Every database is built beside the live one first; only when all of them are complete do
    // they take their places, together.
    QString failure;
    QString failedFile = file;
    try {
        RestoreLock lock(source);
        RecordStaging(source, swaps);
        try {
            for (int i = 0; i < companies.size(); ++i) {
                const CheckedBackup& c = companies.at(i);
                failedFile = c.file;
                status(QStringLiteral("Cégadatok visszatöltése... (%1/%2)").arg(i + 1).arg(companies.size()));
                StageDatabase(source, c.content.databaseName, c, m_progress.rows);
            }
            failedFile = file;
            status(QStringLiteral("Rendszeradatbázis visszatöltése"));
            StageDatabase(source, systemName, system, m_progress.rows);
            status(QStringLiteral("Az adatbázisok cseréje"));
            SwitchDatabases(source, swaps, removed);
        } catch (const DbError&) {
            DiscardStaging(source, swaps);
            throw;
        }
    } catch (const DbError& e) {
        failure = e.message();
    }
    if (!failure.isEmpty()) {
        try {
            m_ctx.systemDb = DataSourceCompanyDatabases(m_ctx).open(systemName);
        } catch (const DbError&) {
            // The caller asks for a restart.
        }
        warnRestoreFailed(failedFile, failure);
        m_messages.showWarning(
            QStringLiteral("A felmerült hiba miatt a visszatöltési folyamat meg lett szakítva!\r"
                           "Egyetlen adatbázis sem lett visszatöltve: a rendszeradatbázis és mind a(z) %1 "
                           "cég a visszatöltés előtti állapotában maradt.")
                .arg(companies.size() + removed.size()));
        return Outcome::Failed;
    }
    QString done = QStringLiteral("Visszatöltve: a rendszeradatbázis és %1 cég (%2).")
                       .arg(companies.size())
                       .arg(restoredNames.join(QStringLiteral(", ")));
    if (!removedNames.isEmpty()) {
        done += QStringLiteral("\rEltávolítva (a mentésben nem szereplő cégek): %1")
                    .arg(removedNames.join(QStringLiteral(", ")));
    }
    m_messages.showInfo(done);
    for (int i = 0; i < companies.size(); ++i) {
        warnSealMismatch(companies.at(i).content.databaseName, restoredNames.at(i));
    }
    return Outcome::RestartNeeded;
}

void CompanyBackup::warnSealMismatch(const QString& databaseName, const QString& companyName)
{
    QStringList findings;
    try {
        auto db = DataSourceCompanyDatabases(m_ctx).open(databaseName);
        QList<std::pair<int, QString>> registers;
        {
            QSqlQuery q = db->exec(QStringLiteral("select id, megnevezes from penztarak order by id"));
            while (q.next()) {
                registers.append({q.value(0).toInt(), q.value(1).toString()});
            }
        }
        for (const auto& [id, name] : registers) {
            const SealFinding finding = VerifySeals(*db, id);
            if (!finding.ok()) {
                findings << QStringLiteral("%1: %2").arg(name, finding.message());
            }
        }
    } catch (const DbError& e) {
        findings << e.message();
    }
    if (!findings.isEmpty()) {
        m_messages.showWarning(
            QStringLiteral("Figyelem! A visszatöltött %1 lezárt időszakai nem egyeznek a lezáráskor készült "
                           "pecsétjükkel:\r%2\rA mentésállományt a lezárás után módosították, vagy az már "
                           "akkor is eltért. Ellenőrizze a könyvet, mielőtt tovább dolgozna benne!")
                .arg(companyName, findings.join(QLatin1Char('\r'))));
    }
}

CompanyBackup::Outcome CompanyBackup::manualSystemRestore(BackupFileChooser& files)
{
    if (!m_messages.askYes(
            QStringLiteral(
                "FIGYELEM!\r\rÖn egy korábbi rendszerállapot helyreállítására készül!\rA korábbi "
                "rendszerállapot helyreállításával a jelenlegi adatok az összes cégben el fognak veszni!"
                "\r\rKérjük a visszatöltést csak akkor indítsa el, ha más felhasználók jelenleg nem "
                "használják a programot!\r\rBiztos benne, hogy szeretné felülírni az eddigi összes adatot "
                "a korábbi rendszerállapot szerint?"),
            captions::attention, MessageInterface::Answer::No)) {
        return Outcome::Failed;
    }
    const QString file = chooseRestoreFile(files, kSystemBackupFilter, QStringLiteral("grs"));
    if (file.isEmpty()) {
        return Outcome::Failed;
    }
    const Outcome outcome = restoreSystem(file);
    if (outcome != Outcome::Failed) {
        m_messages.showInfo(backupmessages::restored);
        m_messages.showWarning(backupmessages::restart);
    } else if (!m_ctx.systemDb) {
        m_messages.showWarning(backupmessages::restart);
        return Outcome::RestartNeeded;
    }
    return outcome;
}

} // namespace kasszel
