/*
 * Moves a company from one data source to another in two calls. CheckCompanyMove passes on the
 * plan's refusal, finds the company in the source's list and looks up a target company with the
 * same name, which turns into a Yes/No question. MoveCompany backs the company up into a temporary
 * folder and checks that file. It restores the file on the target with a check that compares the
 * restored data with figures read from the source, and then lists the company on the target. The
 * source's book is only read, apart from the backup time that backupCompany records in its list.
 */
#include "companymove.h"

#include "backupnames.h"
#include "companyfigures.h"

#include "companies/companydatabases.h"
#include "companies/companylist.h"
#include "db/databasenames.h"
#include "db/servermaintenance.h"

#include <QDir>
#include <QTemporaryDir>

namespace kasszel {

CompanyMove CheckCompanyMove(RuntimeContext& source, const BackupPlan& plan, RuntimeContext& target)
{
    CompanyMove move;
    move.answer = plan.answer;
    // The plan's refusal, such as missing rights, is passed on before either system database is
    // read.
    if (move.answer.isRefused()) {
        return move;
    }
    try {
        const std::optional<CompanyRow> company = FindCompanyRow(*source.systemDb, plan.companyId);
        if (!company) {
            move.answer = ActionAnswer::refused(QStringLiteral("Nincs ilyen cég: %1").arg(plan.companyId));
            return move;
        }
        move.companyId = plan.companyId;
        move.name = company->name;
        move.databaseName = company->databaseName;
        // The target match is by exact company name; a found row gives its ID and the database
        // that the move will overwrite.
        QSqlQuery q = target.systemDb->exec(
            QStringLiteral("select id, adatbazis from cegek where cegnev = ?"), {move.name});
        if (q.next()) {
            move.existingId = q.value(0).toInt();
            move.targetDatabase = q.value(1).toString();
        }
    } catch (const DbError& e) {
        move.answer = ActionAnswer::refused(e.message());
        return move;
    }
    // existingId stays 0 when the target has no such company, and then there is nothing to ask.
    if (move.existingId != 0) {
        move.questions << Question{
            QStringLiteral("A(z) %1 cég a célhelyen már létezik.\rBiztos benne, hogy felülírja az ottani "
                           "adatait?")
                .arg(move.name),
            captions::attention, MessageInterface::Answer::No, QString()};
    }
    return move;
}

BackupAnswer MoveCompany(RuntimeContext& source, const CompanyMove& move, RuntimeContext& target,
                         const BackupProgress& progress)
{
    if (move.answer.isRefused()) {
        return BackupAnswer::of(move.answer);
    }
    const QString& name = move.name;
    const QString& databaseName = move.databaseName;
    QString targetDatabase = move.targetDatabase;
    Database& targetSystem = *target.systemDb;

    // QTemporaryDir deletes its folder and the backup inside it when this function returns, on
    // every path.
    QTemporaryDir work;
    if (!work.isValid()) {
        return BackupAnswer::of(
            ActionAnswer::refused(QStringLiteral("Nem hozható létre ideiglenes mappa a mentéshez.")));
    }
    const QString file = QDir(work.path()).filePath(ManualBackupFileName(name));
    // The source's backup time in CEGEK is updated as for any manual backup; a refused backup ends
    // the move before the target is touched.
    BackupAnswer answer = CompanyBackup(source, progress).backupCompany(move.companyId, file);
    if (answer.isRefused()) {
        return answer;
    }
    // What the source's backup said comes first, whatever follows.
    answer.before << answer.after;
    // Cleared so the source's notices, now in `before`, are not shown a second time.
    answer.after.clear();
    QString refusal;
    // The backup just written is read back through the same check a user's restore uses, so a file
    // that cannot be restored stops the move here.
    const std::optional<CheckedBackup> checked = CheckBackupFile(file, &refusal);
    if (!checked) {
        answer.answer = ActionAnswer::refused(refusal);
        return answer;
    }

    try {
        // An existing target company keeps its own database name. A new one takes the source's
        // name unless the target's list uses it or the target data source already has such a
        // database; then MakeCompanyDatabaseName picks a name.
        if (targetDatabase.isEmpty()) {
            targetDatabase = databaseName;
            if (targetSystem
                    .scalar(QStringLiteral("select 1 from cegek where adatbazis = ?"), {targetDatabase})
                    .isValid() ||
                DatabaseExists(target.dataSource, targetDatabase)) {
                targetDatabase = MakeCompanyDatabaseName(targetSystem, target.dataSource, name);
            }
        }
        reportStatus(progress.status, QStringLiteral("%1 adatainak visszatöltése a célhelyen").arg(name));
        // The figures come straight from the source's live book, not from the backup file.
        auto sourceDb = DataSourceCompanyDatabases(source).open(databaseName);
        const CompanyFigures expected = ReadCompanyFigures(*sourceDb);
        // The source connection is closed before the restore starts, so it is not held open during
        // the long part of the move.
        sourceDb.reset();
        RestoreDatabase(
            target.dataSource, targetDatabase, *checked, progress.rows,
            [&expected](Database& restored, QString* why) {
                *why = CompareCompanyFigures(expected, ReadCompanyFigures(restored));
                if (!why->isEmpty()) {
                    *why = QStringLiteral("Az áthelyezett adatok ellenőrzése eltérést talált, "
                                          "ezért a cég nem került át: ") +
                           *why;
                }
                return why->isEmpty();
            },
            targetSystem.name());
        // Listed and marked as created in one step: a listed company's book is never made anew.
        Transaction tx(targetSystem);
        int id = move.existingId;
        // Only a new company gets a row; an existing one keeps its ID, which the answer carries
        // back either way.
        if (id == 0) {
            id = InsertCompanyRow(targetSystem, name, targetDatabase);
        }
        MarkCompanyDatabaseCreated(targetSystem, id);
        tx.commit();
        answer.companyId = id;
        return answer;
    } catch (const DbError& e) {
        answer.answer = ActionAnswer::refused(e.message());
        return answer;
    }
}

} // namespace kasszel
