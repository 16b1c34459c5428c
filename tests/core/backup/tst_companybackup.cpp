/*
 * Exercises company and system backup and restore end to end against scratch databases that
 * BackupFixture builds, checking the plans, checks, answers, notices and files that the backup
 * actions produce. Each test builds its own fixture, adds companies, backs up to files under the
 * fixture's folder, then restores and compares table dumps, notices and settings. The helpers in
 * the anonymous namespace chain the plan, check and action steps as if every question were
 * answered Yes. A completed system restore leaves the context without a system database, so tests
 * reopen it by name before querying again.
 */
#include "backup/backupactions.h"
#include "backup/backupinfo.h"
#include "backup/backupnames.h"
#include "backup/backupsettings.h"
#include "backup/companybackup.h"
#include "backup/sqlitefile.h"
#include "backupfixture.h"
#include "companies/companydatabases.h"
#include "db/databasenames.h"
#include "db/servermaintenance.h"
#include "scratchdatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kasszel;
using namespace kasszel::test;

namespace {
// Opens the system database again after a system restore has reset it: an embedded data source
// uses the SQLite file of that name in the data folder, any other source the Postgres server with
// the same login.
std::unique_ptr<Database> reopenSystem(BackupFixture& fx, const QString& name)
{
    const DataSource& source = fx.ctx().dataSource;
    return source.isEmbedded() ? Database::openSqlite(DatabaseFilePath(source.dataFolder, name), false)
                               : Database::openPostgres(source.login, name);
}

// Ordered by name, so two lists compare equal regardless of the order in which the companies were
// inserted.
QStringList companyNames(Database& systemDb)
{
    QStringList names;
    QSqlQuery q = systemDb.exec(QStringLiteral("select cegnev from cegek order by cegnev"));
    while (q.next()) {
        names << q.value(0).toString();
    }
    return names;
}

// Plans and runs a company backup in one step, never showing the plan's question.
BackupAnswer backUpCompany(BackupFixture& fx, int companyId, const QString& file)
{
    return BackUpCompany(fx.ctx(), PlanCompanyBackup(fx.ctx(), companyId), file);
}

// System counterpart of backUpCompany, writing the system backup and its company files.
BackupAnswer backUpSystem(BackupFixture& fx, const QString& file)
{
    return BackUpSystem(fx.ctx(), PlanSystemBackup(fx.ctx()), file);
}

// The company list's restore into the selected company, its question answered Yes.
BackupAnswer restoreCompany(BackupFixture& fx, int companyId, const QString& file)
{
    // The check's questions are passed on unread, the same way restoreIntoAnotherCompany restores
    // after inspecting them.
    return RestoreCompany(fx.ctx(),
                          CheckCompanyRestore(fx.ctx(), PlanCompanyRestore(fx.ctx(), companyId), file));
}

BackupAnswer restoreSystem(BackupFixture& fx, const QString& file)
{
    // A refusal from the check comes back through the returned answer, which
    // systemRestoreChecksEveryFileFirst relies on.
    return RestoreSystem(fx.ctx(), CheckSystemRestore(fx.ctx(), PlanSystemRestore(fx.ctx()), file));
}

// Keeps only each notice's text, so a whole list of notices can be compared with QCOMPARE in one
// step.
QStringList texts(const QList<Notice>& notices)
{
    QStringList out;
    for (const Notice& n : notices) {
        out << n.text;
    }
    return out;
}
} // namespace

// Each private slot is one Qt Test case; a slot ending in _data feeds its namesake one row per
// engine through addEngineRows.
class TestCompanyBackup : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The plan offers the company's question and file; the backup writes the file and its
    // information file, and sets the time of the last backup.
    void companyBackup()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        // Sets the stored backup folder, so the plan proposes fx.folder() as its folder.
        fx.ctx().settings->write(settingkeys::backupFolder(fx.ctx()), fx.folder());

        const BackupPlan plan = PlanCompanyBackup(fx.ctx(), company);
        QVERIFY(!plan.answer.isRefused());
        QCOMPARE(plan.question.caption, captions::attention);
        QVERIFY(plan.question.text.startsWith(
            QStringLiteral("FIGYELEM!\r\rÖn a(z) Példa Kft. adatainak elmentésére")));
        QCOMPARE(plan.question.defaultAnswer, MessageInterface::Answer::Yes);
        QCOMPARE(plan.file.mode, BackupFileOffer::Mode::Save);
        // The proposed name is built from the company's name and carries the .grm extension.
        QCOMPARE(plan.file.proposedName, QStringLiteral("mentés_kv_kasszel_Példa Kft.grm"));
        QCOMPARE(plan.file.folder, fx.folder());

        const QString folder = fx.file(QStringLiteral("mentések"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(plan.file.proposedName);
        // Remembering the chosen file's folder is a step separate from the backup; afterwards the
        // setting and the next plan both hold that folder with a trailing slash.
        RememberBackupFolder(fx.ctx(), file);
        const BackupAnswer answer = BackUpCompany(fx.ctx(), plan, file);
        QVERIFY(answer.answer.isDone());
        QVERIFY(answer.before.isEmpty() && answer.after.isEmpty() && answer.optimisable.isEmpty());
        QVERIFY(fx.messages().texts().isEmpty());
        QVERIFY(QFile::exists(file));
        // The information file lies beside the backup with the same base name and the .gri
        // extension.
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("mentés_kv_kasszel_Példa Kft.gri"))));
        QCOMPARE(fx.ctx().settings->read(settingkeys::backupFolder(fx.ctx())), folder + QLatin1Char('/'));
        QCOMPARE(PlanCompanyBackup(fx.ctx(), company).file.folder, folder + QLatin1Char('/'));
        // The backup records its time in the company's row of the system database.
        QVERIFY(
            fx.ctx()
                .systemDb->scalar(QStringLiteral("select utolsomentes from cegek where id = ?"), {company})
                .toDateTime()
                .isValid());
    }

    // A backup of another company asks first (No by default) and goes into the selected
    // company's database; the check alone changes nothing.
    void restoreIntoAnotherCompany()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int source = fx.addCompany(QStringLiteral("Példa Kft."));
        const int target = fx.addCompany(QStringLiteral("Másik Bt."));
        // Only the source is filled, so the two dumps differ and the comparison after the restore
        // shows the data came from the backup.
        BackupFixture::fillSample(*fx.open(source));
        const QMap<QString, QStringList> sourceRows = DumpTables(*fx.open(source));
        const QMap<QString, QStringList> targetRows = DumpTables(*fx.open(target));
        const QString file = fx.file(QStringLiteral("pelda.grm"));
        QVERIFY(!backUpCompany(fx, source, file).isRefused());

        const BackupPlan plan = PlanCompanyRestore(fx.ctx(), target);
        QCOMPARE(plan.question.defaultAnswer, MessageInterface::Answer::No);
        QCOMPARE(plan.file.mode, BackupFileOffer::Mode::Open);
        // The check only reads the file; the target's dump is compared with its earlier one to
        // show nothing changed yet.
        const RestoreCheck check = CheckCompanyRestore(fx.ctx(), plan, file);
        QVERIFY(!check.isRefused());
        QCOMPARE(check.questions.size(), 1);
        QCOMPARE(check.questions.first().text,
                 QStringLiteral("Figyelem! A mentésállomány \"Példa Kft.\" adatait "
                                "tartalmazza!\rBiztos folytatni kívánja az adatok "
                                "visszatöltését?"));
        QCOMPARE(check.questions.first().defaultAnswer, MessageInterface::Answer::No);
        QCOMPARE(DumpTables(*fx.open(target)), targetRows);

        const BackupAnswer restored = RestoreCompany(fx.ctx(), check);
        QVERIFY(restored.answer.isDone());
        QCOMPARE(restored.companyId, target);
        QVERIFY(!restored.restartNeeded);
        // Compared against the source's rows taken before the backup was written.
        QCOMPARE(DumpRestoredTables(*fx.open(target)), sourceRows);
        // The company's own backup asks nothing more.
        QVERIFY(
            CheckCompanyRestore(fx.ctx(), PlanCompanyRestore(fx.ctx(), source), file).questions.isEmpty());
        QVERIFY(fx.messages().texts().isEmpty());
    }

    // A backup changed after a closing (its checksum made to match again) restores, but the
    // user is told at once which register's sealed period no longer matches its seal.
    void restoredSealMismatchIsReported_data() { addEngineRows(); }
    void restoredSealMismatchIsReported()
    {
        // Runs once for each engine row that addEngineRows supplies.
        KASSZEL_FETCH_ENGINE(eng);
        BackupFixture fx(eng);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        BackupFixture::fillSample(*fx.open(company));
        const QString file = fx.file(QStringLiteral("pelda.grm"));
        QVERIFY(!backUpCompany(fx, company, file).isRefused());
        {
            // One forint more on a receipt of the sealed days, its item and total alike.
            SqliteFile f(file, SqliteFile::Mode::Create);
            // Raises the receipt's income and its total by the same amount, so the row stays
            // consistent with itself; the scope closes the file before the info file is resealed.
            f.exec(
                QStringLiteral("update PENZMOZGASOK set BEVETEL = BEVETEL + 10000, OSSZEG1 = OSSZEG1 + 10000 "
                               "where SORSZAM = 2"));
        }
        // Resealing makes the information file match the edited backup again, so the restore is
        // accepted and only the comparison of sealed periods can notice the change.
        ResealBackupInfo(file);

        const BackupAnswer restored = restoreCompany(fx, company, file);
        QVERIFY(restored.answer.isDone());
        // Exactly one notice follows, a warning that names the register whose sealed period no
        // longer matches.
        QCOMPARE(restored.after.size(), 1);
        QCOMPARE(restored.after.first().kind, Notice::Kind::Warning);
        const QString warning = restored.after.first().text;
        QVERIFY2(
            warning.startsWith(QStringLiteral("Figyelem! A visszatöltött Példa Kft. lezárt időszakai nem "
                                              "egyeznek a lezáráskor készült pecsétjükkel:\rFőpénztár: ")),
            qPrintable(warning));
    }

    // Restoring the company the program works in closes its connection: the program restarts.
    void restoringTheCurrentCompanyNeedsARestart()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        const QString file = fx.file(QStringLiteral("pelda.grm"));
        QVERIFY(!backUpCompany(fx, company, file).isRefused());
        // Making the company current with an open connection is what makes the restore report
        // restartNeeded and reset companyDb.
        fx.ctx().currentCompanyId = company;
        fx.ctx().companyDb = fx.open(company);
        const BackupAnswer restored = restoreCompany(fx, company, file);
        QVERIFY(restored.answer.isDone());
        QVERIFY(restored.restartNeeded);
        QVERIFY(!fx.ctx().companyDb);
    }

    void systemRoundTrip_data() { addEngineRows(); }
    void systemRoundTrip()
    {
        KASSZEL_FETCH_ENGINE(eng);
        BackupFixture fx(eng);
        const int first = fx.addCompany(QStringLiteral("Példa Kft."));
        fx.addCompany(QStringLiteral("Másik Bt."));
        BackupFixture::fillSample(*fx.open(first));
        const QMap<QString, QStringList> rows = DumpTables(*fx.open(first));
        // Kept because the restore resets systemDb, and the name is needed to reopen it.
        const QString systemName = fx.ctx().systemDb->name();
        const QString file = fx.file(kSystemBackupFileName);
        QVERIFY(!backUpSystem(fx, file).isRefused());
        for (const QString& name : {QStringLiteral("Másik Bt."), QStringLiteral("Példa Kft.")}) {
            // The system backup writes one company file per company beside it, named from the
            // company and today's date.
            QVERIFY(QFile::exists(fx.file(SystemCompanyFileName(name, QDate::currentDate()))));
        }
        const QStringList listed = companyNames(*fx.ctx().systemDb);

        // Later changes: a new company and lost vouchers.
        const int later = fx.addCompany(QStringLiteral("Később Kft."));
        const QString laterDatabase = fx.databaseOf(later);
        // Emptying the vouchers makes the restored dump prove they came back from the backup.
        fx.open(first)->exec(QStringLiteral("delete from penzmozgasok"));

        const BackupAnswer restored = restoreSystem(fx, file);
        QVERIFY(restored.answer.isDone());
        QVERIFY(restored.restartNeeded);
        // Only the account of what was restored and what was removed.
        QVERIFY(restored.before.isEmpty());
        QCOMPARE(restored.after.first().kind, Notice::Kind::Info);
        QCOMPARE(
            texts(restored.after),
            QStringList{QStringLiteral("Visszatöltve: a rendszeradatbázis és 2 cég (Másik Bt., Példa Kft.).\r"
                                       "Eltávolítva (a mentésben nem szereplő cégek): Később Kft.")});
        QVERIFY(!fx.ctx().systemDb);

        fx.ctx().systemDb = reopenSystem(fx, systemName);
        QCOMPARE(companyNames(*fx.ctx().systemDb), listed);
        QCOMPARE(DumpRestoredTables(*fx.open(first)), rows);
        QVERIFY(!DatabaseExists(fx.ctx().dataSource, laterDatabase));
    }

    // Two system backups of one day in one folder: each keeps company files of its own, and one
    // written over takes away only the files nothing else names.
    void secondSystemBackupOfTheDayKeepsTheFirst()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        const QString first = fx.file(QStringLiteral("reggel.grs"));
        const QString second = fx.file(QStringLiteral("este.grs"));
        // The company file name that a lone system backup of the day gives this company.
        const QString plainName = SystemCompanyFileName(QStringLiteral("Példa Kft."), QDate::currentDate());
        auto clients = [&fx, company] {
            return fx.open(company)->scalar(QStringLiteral("select count(*) from ugyfel")).toInt();
        };
        auto addClient = [&fx, company](const QString& name) {
            fx.open(company)->exec(
                QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('M', '%1')").arg(name));
        };
        QVERIFY(!backUpSystem(fx, first).isRefused());
        addClient(QStringLiteral("Délben"));
        QVERIFY(!backUpSystem(fx, second).isRefused());
        QCOMPARE(CompanyFilesOfSystemBackup(first), QStringList{plainName});
        const QStringList secondFiles = CompanyFilesOfSystemBackup(second);
        // The second backup of the day gets a _2 suffix instead of overwriting the first's company
        // file: chopped(4) drops ".grm", so "X.grm" becomes "X_2.grm".
        QCOMPARE(secondFiles, QStringList{plainName.chopped(4) + QStringLiteral("_2.grm")});

        const QString systemName = fx.ctx().systemDb->name();
        // Restores each backup in turn: the morning one had no clients, the evening one the single
        // client added at noon.
        for (const auto& [file, expected] : {std::pair{first, 0}, std::pair{second, 1}}) {
            QVERIFY(restoreSystem(fx, file).restartNeeded);
            fx.ctx().systemDb = reopenSystem(fx, systemName);
            QCOMPARE(clients(), expected);
        }

        // The morning's backup written over: its old company file goes, the evening's stays.
        addClient(QStringLiteral("Éjjel"));
        // Overwriting the morning backup gives it a new company file, distinct from both the plain
        // name and the evening's file; the plain file and its info file are deleted, while the
        // evening's file is kept.
        QVERIFY(!backUpSystem(fx, first).isRefused());
        const QStringList again = CompanyFilesOfSystemBackup(first);
        QCOMPARE(again.size(), 1);
        QVERIFY(!secondFiles.contains(again.first()));
        QVERIFY(again.first() != plainName);
        QVERIFY(!QFile::exists(fx.file(plainName)));
        QVERIFY(!QFile::exists(InfoFilePath(fx.file(plainName))));
        QVERIFY(QFile::exists(fx.file(secondFiles.first())));
        // The evening backup still restores with its one client after the morning one was
        // rewritten.
        QVERIFY(restoreSystem(fx, second).restartNeeded);
        fx.ctx().systemDb = reopenSystem(fx, systemName);
        QCOMPARE(clients(), 1);
    }

    // A missing company file stops the system restore before anything is replaced.
    void systemRestoreChecksEveryFileFirst()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        const QString file = fx.file(kSystemBackupFileName);
        QVERIFY(!backUpSystem(fx, file).isRefused());
        // Removes the company file after the backup, leaving the system backup pointing to a
        // missing file.
        QVERIFY(QFile::remove(
            fx.file(SystemCompanyFileName(QStringLiteral("Példa Kft."), QDate::currentDate()))));
        // A row added after the backup; its survival shows the refused restore replaced nothing.
        fx.open(company)->exec(
            QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('M', 'Megmarad')"));

        const BackupAnswer refused = restoreSystem(fx, file);
        QVERIFY(refused.isRefused());
        QVERIFY2(refused.answer.message.contains(QStringLiteral("hiányzik vagy üres")),
                 qPrintable(refused.answer.message));
        QVERIFY(!refused.restartNeeded);
        // A refused restore keeps the system database open, unlike a completed one.
        QVERIFY(fx.ctx().systemDb);
        QCOMPARE(fx.open(company)->scalar(QStringLiteral("select count(*) from ugyfel")).toInt(), 1);
    }
};

// Runs the slots under a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TestCompanyBackup)
#include "tst_companybackup.moc"
