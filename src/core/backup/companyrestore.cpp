// Restoring a company or the whole system from a backup file (CompanyBackup's other half).
#include "companybackup.h"

#include "backupnames.h"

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
QString shown(const QString& path)
{
    // Paths are shown with the platform's separators, so "C:/a/b.grm" appears as "C:\a\b.grm" on
    // Windows.
    return QDir::toNativeSeparators(path);
}

RestoreCheck refusedCheck(const QString& text)
{
    // Only the answer is set; the check carries no backup, so the restore functions return the
    // refusal as it is.
    RestoreCheck refused;
    refused.answer.answer = ActionAnswer::refused(text);
    return refused;
}

QString notOfACompany(const QString& file)
{
    return QStringLiteral("A mentésállomány (%1) a rendszeradatbázis mentése, nem egy cégé!")
        .arg(shown(file));
}

QString replacedCompany(const QString& name, const QString& databaseName)
{
    return QStringLiteral("a(z) %1 cég jelenlegi adatai (%2)").arg(name, databaseName);
}
} // namespace

QString RestoreFailedText(const QString& file, const QString& reason)
{
    // The fixed text names two usual causes, the database being in use by others and a damaged
    // backup file.
    QString text = QStringLiteral("A fájl (%1) visszatöltése során hiba lépett fel!\r\rLehetséges okok:\r"
                                  "- más felhasználó is használja a felülírni kívánt adatbázist\r"
                                  "- a mentésállomány megsérült")
                       .arg(shown(file));
    // The reason is added on its own line, unless it is empty or the text already contains it. A
    // reason that already starts with '-' is kept as it is; "lemez megtelt" becomes "- lemez
    // megtelt".
    if (!reason.isEmpty() && !text.contains(reason)) {
        text += QStringLiteral("\r") +
                (reason.startsWith(QLatin1Char('-')) ? reason : QStringLiteral("- ") + reason);
    }
    return text;
}

RestoreCheck CompanyBackup::check(const QString& file)
{
    // Every restore path starts here, so the status line always shows the file check first.
    status(QStringLiteral("Mentésállomány ellenőrzése"));
    QString refusal;
    std::optional<CheckedBackup> backup = CheckBackupFile(file, &refusal);
    if (!backup) {
        return refusedCheck(refusal);
    }
    RestoreCheck checked;
    // A non-empty note from CheckBackupFile is passed on as an info notice to be shown before the
    // restore.
    if (!backup->note.isEmpty()) {
        checked.answer.before << Notice::info(backup->note);
    }
    // The login of the current user is recorded on the checked backup, which is what the restore
    // later receives.
    backup->restoredBy = m_ctx.currentLoginName;
    checked.backup = std::move(backup);
    return checked;
}

RestoreCheck CompanyBackup::checkCompanyFile(const QString& file)
{
    RestoreCheck checked = check(file);
    // The check of the file itself must have passed first; only then is the content's
    // system-database flag looked at, so a system backup cannot go into a company.
    if (!checked.isRefused() && checked.backup->content.systemDatabase) {
        checked.answer.answer = ActionAnswer::refused(notOfACompany(file));
    }
    return checked;
}

RestoreCheck CompanyBackup::checkCompanyRestore(int companyId, const QString& file)
{
    // The target is looked up before the file is read, so an unknown company ID is refused without
    // touching the file.
    const std::optional<CompanyRow> target = FindCompanyRow(*m_ctx.systemDb, companyId);
    if (!target) {
        return refusedCheck(QStringLiteral("Nincs ilyen cég: %1").arg(companyId));
    }
    RestoreCheck checked = checkCompanyFile(file);
    if (checked.isRefused()) {
        return checked;
    }
    checked.targetId = target->id;
    checked.targetName = target->name;
    checked.targetDatabase = target->databaseName;
    checked.replaces << replacedCompany(target->name, target->databaseName);
    const QString backupName = checked.backup->info.companyName;
    // The names are compared without regard to case; a different name only adds a question,
    // answered No by default, and does not refuse.
    if (backupName.compare(target->name, Qt::CaseInsensitive) != 0) {
        Question other;
        other.text = QStringLiteral("Figyelem! A mentésállomány \"%1\" adatait tartalmazza!\r"
                                    "Biztos folytatni kívánja az adatok visszatöltését?")
                         .arg(backupName);
        other.caption = captions::attention;
        other.defaultAnswer = MessageInterface::Answer::No;
        checked.questions << other;
    }
    return checked;
}

RestoreCheck CompanyBackup::checkNamedRestore(const QString& file, const QString& name)
{
    RestoreCheck checked = checkCompanyFile(file);
    if (checked.isRefused()) {
        return checked;
    }
    // A name of only blanks counts as empty, so the backup's own company name is used; otherwise
    // the trimmed name is used.
    checked.targetName = name.trimmed().isEmpty() ? checked.backup->info.companyName : name.trimmed();
    QSqlQuery q = m_ctx.systemDb->exec(
        QStringLiteral("select id, cegnev, adatbazis from cegek where cegnev = ?"), {checked.targetName});
    // A matching row makes this a restore over an existing company. Without one, targetId is not
    // set here and the target database stays empty, which restoreCompany treats as a new company.
    if (q.next()) {
        checked.targetId = q.value(0).toInt();
        checked.targetDatabase = q.value(2).toString();
        checked.replaces << replacedCompany(q.value(1).toString(), checked.targetDatabase);
    }
    return checked;
}

BackupAnswer CompanyBackup::restoreInto(const CompanyRow& target, const CheckedBackup& backup)
{
    // Only the company the program has open, with its connection present, counts; a new company
    // passed with ID 0 never does.
    const bool current = target.id != 0 && target.id == m_ctx.currentCompanyId && m_ctx.companyDb;
    if (current) {
        m_ctx.companyDb.reset(); // its file or sessions must be free for the restore
    }
    status(QStringLiteral("%1 adatainak visszatöltése").arg(target.name));
    try {
        // No check function is passed, unlike the move, so a restore that completes is accepted as
        // it is.
        RestoreDatabase(m_ctx.dataSource, target.databaseName, backup, m_progress.rows, {},
                        m_ctx.systemDb ? m_ctx.systemDb->name() : QString());
        // A new company (ID 0) is not marked here, because it has no row yet; restoreCompany marks
        // it when it inserts the row.
        if (target.id != 0) {
            MarkCompanyDatabaseCreated(*m_ctx.systemDb, target.id);
        }
    } catch (const DbError& e) {
        if (current) {
            // The closed connection is reopened on the old book; if that fails too, the connection
            // stays empty.
            try {
                m_ctx.companyDb = DataSourceCompanyDatabases(m_ctx).open(target.databaseName);
            } catch (const DbError&) {
                // The company entry reports it at the next use.
            }
        }
        return BackupAnswer::of(ActionAnswer::refused(RestoreFailedText(backup.file, e.message())));
    }
    BackupAnswer answer;
    // Seals are checked only after a restore that succeeded; a mismatch is a warning and does not
    // undo the restore.
    if (const std::optional<Notice> mismatch = sealMismatch(target.databaseName, target.name)) {
        answer.after << *mismatch;
    }
    return answer;
}

BackupAnswer CompanyBackup::restoreCompany(const RestoreCheck& check)
{
    if (check.isRefused() || !check.backup) {
        return check.answer;
    }
    Database& sys = *m_ctx.systemDb;
    if (check.targetId != 0) {
        // The row is read again rather than taken from the check, so a company deleted since the
        // check is refused.
        const std::optional<CompanyRow> target = FindCompanyRow(*m_ctx.systemDb, check.targetId);
        if (!target) {
            return BackupAnswer::of(
                ActionAnswer::refused(QStringLiteral("Nincs ilyen cég: %1").arg(check.targetId)));
        }
        const bool current = target->id == m_ctx.currentCompanyId;
        BackupAnswer answer = restoreInto(*target, *check.backup);
        answer.companyId = answer.isRefused() ? 0 : target->id;
        // A restart is asked for only when the open company's book was replaced and the restore
        // succeeded.
        answer.restartNeeded = current && !answer.isRefused();
        return answer;
    }
    // A new company keeps the backup's database name when it is free here, in the company list
    // and on the data source alike (a book left there is never overwritten).
    auto taken = [this, &sys](const QString& candidate) {
        // A name counts as taken when any listed company uses it or the data source already has a
        // database of that name.
        return sys.scalar(QStringLiteral("select 1 from cegek where adatbazis = ?"), {candidate}).isValid() ||
               DatabaseExists(m_ctx.dataSource, candidate);
    };
    const QString& companyName = check.targetName;
    // The backup's original database name is tried first; when taken, a new one is made from the
    // target company's name.
    QString databaseName = check.backup->info.databaseName;
    if (taken(databaseName)) {
        databaseName = MakeCompanyDatabaseName(sys, m_ctx.dataSource, companyName);
    }
    // The database is put in place first and only then listed, already marked as created: a
    // restore cut short leaves no company without its book, and a listed company's missing
    // book is reported, never made again empty.
    BackupAnswer answer = restoreInto(CompanyRow{0, companyName, databaseName, {}}, *check.backup);
    if (answer.isRefused()) {
        return answer;
    }
    // Runs when the book is restored but not yet listed.
    CrashPoint("restore.company.unlisted");
    try {
        Transaction tx(sys);
        const int id = InsertCompanyRow(sys, companyName, databaseName);
        MarkCompanyDatabaseCreated(sys, id);
        tx.commit();
        answer.companyId = id;
    } catch (const DbError& e) {
        // Listing failed, so the book restored a moment ago under a free name is dropped and no
        // unlisted book is left behind.
        DropDatabase(m_ctx.dataSource, databaseName); // made just now under a free name
        return BackupAnswer::of(
            ActionAnswer::refused(QStringLiteral("A cég rögzítése nem sikerült: ") + e.message()));
    }
    return answer;
}

RestoreCheck CompanyBackup::checkSystemRestore(const QString& file)
{
    // Each step stops at the first refusal; nothing is restored during the check.
    RestoreCheck checked = check(file);
    if (checked.isRefused()) {
        return checked;
    }
    const CheckedBackup& system = *checked.backup;
    if (!system.content.systemDatabase) {
        checked.answer.answer = ActionAnswer::refused(
            QStringLiteral("A mentésállomány (%1) nem rendszermentés!").arg(shown(file)));
        return checked;
    }
    // The information file must list the company files, because the companies are restored only
    // from those files.
    if (system.info.companyFiles.isEmpty()) {
        checked.answer.answer = ActionAnswer::refused(
            QStringLiteral("A mentésállomány (%1) nem tölthető be, mert a cégmentés fájlneveinek "
                           "felsorolására vonatkozó bejegyzés hiányos!")
                .arg(shown(file)));
        return checked;
    }
    // Every file is checked before anything is replaced.
    const QDir folder = QFileInfo(file).absoluteDir();
    for (const QString& name : system.info.companyFiles) {
        // A name with a slash or backslash is refused, so every company file is read from the
        // system backup's own folder.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
            checked.answer.answer = ActionAnswer::refused(
                QStringLiteral("Érvénytelen fájlnév a mentés információs fájljában: ") + name);
            return checked;
        }
        const RestoreCheck c = checkCompanyFile(folder.filePath(name));
        // The notes of each company file are kept even when that file is refused, so the user sees
        // them with the refusal.
        checked.answer.before << c.answer.before;
        if (c.isRefused()) {
            checked.answer.answer = c.answer.answer;
            return checked;
        }
        // The companies keep the order of the information file; restoreSystem stages them in that
        // order.
        checked.companies << *c.backup;
    }
    checked.replaces = systemReplaces(checked.companies);
    return checked;
}

QStringList CompanyBackup::systemReplaces(const QList<CheckedBackup>& companies)
{
    QStringList restored;
    for (const CheckedBackup& c : companies) {
        // The database names come from each backup's content and are compared with the current
        // list without regard to case.
        restored << c.content.databaseName;
    }
    if (!m_ctx.systemDb) {
        // Lost or missing: what it held is gone already; the books of the backup are replaced.
        QStringList replaced{
            QStringLiteral("a hiányzó vagy sérült rendszeradatbázis (%1)").arg(kSystemDatabaseName)};
        for (const CheckedBackup& c : companies) {
            // Without a system database there is no list, so only the backups' books that already
            // exist on the data source are reported as replaced.
            if (DatabaseExists(m_ctx.dataSource, c.content.databaseName)) {
                replaced << replacedCompany(c.info.companyName, c.content.databaseName);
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
        // A listed company whose book is in the backup is replaced; any other one is reported as
        // removed along with its data.
        replaced << (restored.contains(databaseName, Qt::CaseInsensitive)
                         ? QStringLiteral("a(z) %1 cég jelenlegi adatai (%2)")
                         : QStringLiteral("a(z) %1 cég az adataival együtt törlődik (%2)"))
                        .arg(q.value(0).toString(), databaseName);
    }
    return replaced;
}

BackupAnswer CompanyBackup::restoreSystem(const RestoreCheck& check)
{
    if (check.isRefused() || !check.backup) {
        return check.answer;
    }
    const CheckedBackup& system = *check.backup;
    const QList<CheckedBackup>& companies = check.companies;
    const DataSource& source = m_ctx.dataSource;
    const QString systemName = m_ctx.systemDb ? m_ctx.systemDb->name() : kSystemDatabaseName;

    QList<DatabaseSwap> swaps;
    QStringList restoredNames;
    for (const CheckedBackup& c : companies) {
        // Two company backups holding the same database (ignoring case) are refused before any
        // connection is closed or any file is touched.
        if (std::any_of(swaps.cbegin(), swaps.cend(), [&c](const DatabaseSwap& s) {
                return s.databaseName.compare(c.content.databaseName, Qt::CaseInsensitive) == 0;
            })) {
            return BackupAnswer::of(
                ActionAnswer::refused(QStringLiteral("A rendszermentés két cégmentése ugyanazt az "
                                                     "adatbázist tartalmazza (%1), ezért nem tölthető be!")
                                          .arg(c.content.databaseName)));
        }
        // Each company is built under a work name from RestoreWorkName, and its swap also carries
        // the system database's name.
        swaps.append({c.content.databaseName, RestoreWorkName(source, c.content.databaseName), systemName});
        restoredNames << c.info.companyName;
    }
    // The system database is added last to the swaps, so it is staged after every company.
    swaps.append({systemName, RestoreWorkName(source, systemName)});
    QStringList removed;
    QStringList removedNames;
    if (m_ctx.systemDb) {
        try {
            QSqlQuery q = m_ctx.systemDb->exec(QStringLiteral("select adatbazis, cegnev from cegek"));
            while (q.next()) {
                const QString name = q.value(0).toString();
                // Listed companies whose database is in no swap are removed; a name that
                // IsValidDatabaseName rejects is never put in the removal list.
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
    // Both connections are closed here and are not reopened after a successful restore, which is
    // why success always asks for a restart.
    m_ctx.systemDb.reset();

    // Every database is built beside the live one first; only when all of them are complete do
    // they take their places, together.
    QString failure;
    // failedFile follows the file being staged; it is the system backup's file when the lock, the
    // record or the switch fails.
    QString failedFile = system.file;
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
            failedFile = system.file;
            status(QStringLiteral("Rendszeradatbázis visszatöltése"));
            StageDatabase(source, systemName, system, m_progress.rows);
            status(QStringLiteral("Az adatbázisok cseréje"));
            SwitchDatabases(source, swaps, removed);
        } catch (const DbError&) {
            // Any failure during staging or switching discards every work database and is then
            // rethrown, so the outer catch keeps only the message.
            DiscardStaging(source, swaps);
            throw;
        }
    } catch (const DbError& e) {
        failure = e.message();
    }
    BackupAnswer answer;
    if (!failure.isEmpty()) {
        try {
            // After a failure the system database is reopened under its old name; when that fails,
            // restartNeeded tells the caller to restart.
            m_ctx.systemDb = DataSourceCompanyDatabases(m_ctx).open(systemName);
        } catch (const DbError&) {
            // The caller asks for a restart.
        }
        answer.answer = ActionAnswer::refused(RestoreFailedText(failedFile, failure));
        answer.after << Notice::warning(
            QStringLiteral("A felmerült hiba miatt a visszatöltési folyamat meg lett szakítva!\r"
                           "Egyetlen adatbázis sem lett visszatöltve: a rendszeradatbázis és mind a(z) %1 "
                           "cég a visszatöltés előtti állapotában maradt.")
                .arg(companies.size() + removed.size()));
        answer.restartNeeded = !m_ctx.systemDb;
        return answer;
    }
    QString done = QStringLiteral("Visszatöltve: a rendszeradatbázis és %1 cég (%2).")
                       .arg(companies.size())
                       .arg(restoredNames.join(QStringLiteral(", ")));
    if (!removedNames.isEmpty()) {
        done += QStringLiteral("\rEltávolítva (a mentésben nem szereplő cégek): %1")
                    .arg(removedNames.join(QStringLiteral(", ")));
    }
    answer.after << Notice::info(done);
    // restoredNames was filled in the same loop and order as `companies`, so index i gives the
    // name that belongs to each book.
    for (int i = 0; i < companies.size(); ++i) {
        if (const std::optional<Notice> mismatch =
                sealMismatch(companies.at(i).content.databaseName, restoredNames.at(i))) {
            answer.after << *mismatch;
        }
    }
    // The program's connections were closed above and not reopened, so a successful system restore
    // always needs a restart.
    answer.restartNeeded = true;
    return answer;
}

std::optional<Notice> CompanyBackup::sealMismatch(const QString& databaseName, const QString& companyName)
{
    QStringList findings;
    try {
        auto db = DataSourceCompanyDatabases(m_ctx).open(databaseName);
        // The register list is read completely and its query closed before VerifySeals runs its
        // own queries on the same database.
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
        // A book that cannot be opened or read also becomes a finding, so it produces the warning
        // instead of an error.
        findings << e.message();
    }
    if (findings.isEmpty()) {
        return std::nullopt;
    }
    return Notice::warning(
        QStringLiteral("Figyelem! A visszatöltött %1 lezárt időszakai nem egyeznek a lezáráskor készült "
                       "pecsétjükkel:\r%2\rA mentésállományt a lezárás után módosították, vagy az már "
                       "akkor is eltért. Ellenőrizze a könyvet, mielőtt tovább dolgozna benne!")
            .arg(companyName, findings.join(QLatin1Char('\r'))));
}

} // namespace kasszel
