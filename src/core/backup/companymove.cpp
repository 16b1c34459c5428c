#include "companymove.h"

#include "backupnames.h"
#include "companyfigures.h"

#include "companies/companydatabases.h"
#include "db/databasenames.h"
#include "db/servermaintenance.h"

#include <QDir>
#include <QTemporaryDir>

namespace kasszel {

int MoveCompany(RuntimeContext& source, int companyId, RuntimeContext& target, MessageInterface& messages,
                const BackupProgress& progress)
{
    QString name;
    QString databaseName;
    try {
        QSqlQuery q = source.systemDb->exec(
            QStringLiteral("select cegnev, adatbazis from cegek where id = ?"), {companyId});
        if (!q.next()) {
            messages.showWarning(QStringLiteral("Nincs ilyen cég: %1").arg(companyId));
            return 0;
        }
        name = q.value(0).toString();
        databaseName = q.value(1).toString();
    } catch (const DbError& e) {
        messages.showWarning(e.message());
        return 0;
    }

    Database& targetSystem = *target.systemDb;
    int existingId = 0;
    QString targetDatabase;
    try {
        QSqlQuery q =
            targetSystem.exec(QStringLiteral("select id, adatbazis from cegek where cegnev = ?"), {name});
        if (q.next()) {
            existingId = q.value(0).toInt();
            targetDatabase = q.value(1).toString();
        }
    } catch (const DbError& e) {
        messages.showWarning(e.message());
        return 0;
    }
    if (existingId != 0 &&
        !messages.askYes(
            QStringLiteral("A(z) %1 cég a célhelyen már létezik.\rBiztos benne, hogy felülírja az ottani "
                           "adatait?")
                .arg(name),
            captions::attention, MessageInterface::Answer::No)) {
        return 0;
    }

    QTemporaryDir work;
    if (!work.isValid()) {
        messages.showWarning(QStringLiteral("Nem hozható létre ideiglenes mappa a mentéshez."));
        return 0;
    }
    const QString file = QDir(work.path()).filePath(ManualBackupFileName(name));
    if (!TellBackupAnswer(CompanyBackup(source, progress).backupCompany(companyId, file), messages)) {
        return 0;
    }
    QString refusal;
    const std::optional<CheckedBackup> checked = CheckBackupFile(file, &refusal);
    if (!checked) {
        messages.showWarning(refusal);
        return 0;
    }

    try {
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
        auto sourceDb = DataSourceCompanyDatabases(source).open(databaseName);
        const CompanyFigures expected = ReadCompanyFigures(*sourceDb);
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
        int id = existingId;
        if (id == 0) {
            id = InsertCompanyRow(targetSystem, name, targetDatabase);
        }
        MarkCompanyDatabaseCreated(targetSystem, id);
        tx.commit();
        return id;
    } catch (const DbError& e) {
        messages.showWarning(e.message());
        return 0;
    }
}

} // namespace kasszel
