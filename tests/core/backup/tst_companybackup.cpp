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
// Answers the file dialogs with a fixed file (empty: cancel) and remembers what they offered.
class ScriptedFiles : public BackupFileChooser {
  public:
    QString answer;
    QString offeredFolder;
    QString offeredName;
    QString offeredFilter;
    int asked = 0;

    QString saveFile(const QString&, const QString& folder, const QString& proposedName,
                     const QString& filter, const QString&) override
    {
        ++asked;
        offeredFolder = folder;
        offeredName = proposedName;
        offeredFilter = filter;
        return answer;
    }
    QString openFile(const QString&, const QString& folder, const QString& filter, const QString&) override
    {
        ++asked;
        offeredFolder = folder;
        offeredFilter = filter;
        return answer;
    }
};

std::unique_ptr<Database> reopenSystem(BackupFixture& fx, const QString& name)
{
    const DataSource& source = fx.ctx().dataSource;
    return source.isEmbedded() ? Database::openSqlite(DatabaseFilePath(source.dataFolder, name), false)
                               : Database::openPostgres(source.login, name);
}

QStringList companyNames(Database& systemDb)
{
    QStringList names;
    QSqlQuery q = systemDb.exec(QStringLiteral("select cegnev from cegek order by cegnev"));
    while (q.next()) {
        names << q.value(0).toString();
    }
    return names;
}
} // namespace

class TestCompanyBackup : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void manualCompanyBackup()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        fx.ctx().settings->write(settingkeys::backupFolder(fx.ctx()), fx.folder());
        CompanyBackup backup(fx.ctx(), fx.messages());
        ScriptedFiles files;

        // No to the question: no dialog, no file.
        fx.messages().queueAnswer(MessageInterface::Answer::No);
        QVERIFY(!backup.manualCompanyBackup(company, files));
        QCOMPARE(files.asked, 0);

        fx.messages().clear();
        QVERIFY(!backup.manualCompanyBackup(company, files));
        QCOMPARE(fx.messages().lastText(), backupmessages::cancelled);
        QCOMPARE(files.offeredName, QStringLiteral("mentés_kv_kasszel_Példa Kft.grm"));
        QCOMPARE(files.offeredFolder, fx.folder());

        fx.messages().clear();
        const QString folder = fx.file(QStringLiteral("mentések"));
        QVERIFY(QDir().mkpath(folder));
        files.answer = QDir(folder).filePath(files.offeredName);
        QVERIFY(backup.manualCompanyBackup(company, files));
        const QList<ScriptedMessages::Message>& shown = fx.messages().messages();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).caption, captions::attention);
        QVERIFY(shown.at(0).text.startsWith(
            QStringLiteral("FIGYELEM!\r\rÖn a(z) Példa Kft. adatainak elmentésére")));
        QCOMPARE(shown.at(1).text, backupmessages::done);
        QVERIFY(QFile::exists(files.answer));
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("mentés_kv_kasszel_Példa Kft.gri"))));
        QCOMPARE(fx.ctx().settings->read(settingkeys::backupFolder(fx.ctx())), folder + QLatin1Char('/'));
        QVERIFY(
            fx.ctx()
                .systemDb->scalar(QStringLiteral("select utolsomentes from cegek where id = ?"), {company})
                .toDateTime()
                .isValid());
    }

    // A backup of another company asks first and goes into the selected company's database.
    void restoreIntoAnotherCompany()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int source = fx.addCompany(QStringLiteral("Példa Kft."));
        const int target = fx.addCompany(QStringLiteral("Másik Bt."));
        BackupFixture::fillSample(*fx.open(source));
        const QMap<QString, QStringList> sourceRows = DumpTables(*fx.open(source));
        const QMap<QString, QStringList> targetRows = DumpTables(*fx.open(target));
        CompanyBackup backup(fx.ctx(), fx.messages());
        const QString file = fx.file(QStringLiteral("pelda.grm"));
        QVERIFY(backup.backupCompany(source, file));

        ScriptedFiles files;
        files.answer = file;
        fx.messages().queueAnswers({MessageInterface::Answer::Yes, MessageInterface::Answer::No});
        QCOMPARE(backup.manualCompanyRestore(target, files), CompanyBackup::Outcome::Failed);
        QCOMPARE(fx.messages().lastText(), QStringLiteral("Figyelem! A mentésállomány \"Példa Kft.\" adatait "
                                                          "tartalmazza!\rBiztos folytatni kívánja az adatok "
                                                          "visszatöltését?"));
        QCOMPARE(DumpTables(*fx.open(target)), targetRows);

        fx.messages().clear();
        fx.messages().queueAnswers({MessageInterface::Answer::Yes, MessageInterface::Answer::Yes});
        QCOMPARE(backup.manualCompanyRestore(target, files), CompanyBackup::Outcome::Done);
        QCOMPARE(fx.messages().lastText(), backupmessages::restored);
        QCOMPARE(DumpRestoredTables(*fx.open(target)), sourceRows);
    }

    // A backup changed after a closing (its checksum made to match again) restores, but the
    // user is told at once which register's sealed period no longer matches its seal.
    void restoredSealMismatchIsReported_data() { addEngineRows(); }
    void restoredSealMismatchIsReported()
    {
        KASSZEL_FETCH_ENGINE(eng);
        BackupFixture fx(eng);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        BackupFixture::fillSample(*fx.open(company));
        CompanyBackup backup(fx.ctx(), fx.messages());
        const QString file = fx.file(QStringLiteral("pelda.grm"));
        QVERIFY(backup.backupCompany(company, file));
        {
            // One forint more on a receipt of the sealed days, its item and total alike.
            SqliteFile f(file, SqliteFile::Mode::Create);
            f.exec(
                QStringLiteral("update PENZMOZGASOK set BEVETEL = BEVETEL + 10000, OSSZEG1 = OSSZEG1 + 10000 "
                               "where SORSZAM = 2"));
        }
        ResealBackupInfo(file);

        fx.messages().clear();
        ScriptedFiles files;
        files.answer = file;
        fx.messages().queueAnswer(MessageInterface::Answer::Yes);
        QCOMPARE(backup.manualCompanyRestore(company, files), CompanyBackup::Outcome::Done);
        const QStringList texts = fx.messages().texts();
        QVERIFY2(texts.contains(backupmessages::restored), qPrintable(texts.join(QLatin1Char('|'))));
        const auto found = std::find_if(texts.cbegin(), texts.cend(), [](const QString& t) {
            return t.startsWith(QStringLiteral("Figyelem! A visszatöltött"));
        });
        QVERIFY2(found != texts.cend(), qPrintable(texts.join(QLatin1Char('|'))));
        const QString warning = *found;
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
        CompanyBackup backup(fx.ctx(), fx.messages());
        const QString file = fx.file(QStringLiteral("pelda.grm"));
        QVERIFY(backup.backupCompany(company, file));
        fx.ctx().currentCompanyId = company;
        fx.ctx().companyDb = fx.open(company);
        ScriptedFiles files;
        files.answer = file;
        fx.messages().queueAnswer(MessageInterface::Answer::Yes);
        QCOMPARE(backup.manualCompanyRestore(company, files), CompanyBackup::Outcome::RestartNeeded);
        QCOMPARE(fx.messages().lastText(), backupmessages::restart);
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
        const QString systemName = fx.ctx().systemDb->name();
        const QString file = fx.file(kSystemBackupFileName);
        {
            CompanyBackup backup(fx.ctx(), fx.messages());
            QVERIFY(backup.backupSystem(file));
        }
        for (const QString& name : {QStringLiteral("Másik Bt."), QStringLiteral("Példa Kft.")}) {
            QVERIFY(QFile::exists(fx.file(SystemCompanyFileName(name, QDate::currentDate()))));
        }
        const QStringList listed = companyNames(*fx.ctx().systemDb);

        // Later changes: a new company and lost vouchers.
        const int later = fx.addCompany(QStringLiteral("Később Kft."));
        const QString laterDatabase = fx.databaseOf(later);
        fx.open(first)->exec(QStringLiteral("delete from penzmozgasok"));

        CompanyBackup backup(fx.ctx(), fx.messages());
        QCOMPARE(backup.restoreSystem(file), CompanyBackup::Outcome::RestartNeeded);
        // Only the account of what was restored and what was removed.
        QCOMPARE(
            fx.messages().texts(),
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
        const QString plainName = SystemCompanyFileName(QStringLiteral("Példa Kft."), QDate::currentDate());
        auto clients = [&fx, company] {
            return fx.open(company)->scalar(QStringLiteral("select count(*) from ugyfel")).toInt();
        };
        auto addClient = [&fx, company](const QString& name) {
            fx.open(company)->exec(
                QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('M', '%1')").arg(name));
        };
        {
            CompanyBackup backup(fx.ctx(), fx.messages());
            QVERIFY(backup.backupSystem(first));
            addClient(QStringLiteral("Délben"));
            QVERIFY(backup.backupSystem(second));
        }
        QCOMPARE(CompanyFilesOfSystemBackup(first), QStringList{plainName});
        const QStringList secondFiles = CompanyFilesOfSystemBackup(second);
        QCOMPARE(secondFiles, QStringList{plainName.chopped(4) + QStringLiteral("_2.grm")});

        const QString systemName = fx.ctx().systemDb->name();
        for (const auto& [file, expected] : {std::pair{first, 0}, std::pair{second, 1}}) {
            CompanyBackup backup(fx.ctx(), fx.messages());
            QCOMPARE(backup.restoreSystem(file), CompanyBackup::Outcome::RestartNeeded);
            fx.ctx().systemDb = reopenSystem(fx, systemName);
            QCOMPARE(clients(), expected);
        }

        // The morning's backup written over: its old company file goes, the evening's stays.
        addClient(QStringLiteral("Éjjel"));
        {
            CompanyBackup backup(fx.ctx(), fx.messages());
            QVERIFY(backup.backupSystem(first));
        }
        const QStringList again = CompanyFilesOfSystemBackup(first);
        QCOMPARE(again.size(), 1);
        QVERIFY(!secondFiles.contains(again.first()));
        QVERIFY(again.first() != plainName);
        QVERIFY(!QFile::exists(fx.file(plainName)));
        QVERIFY(!QFile::exists(InfoFilePath(fx.file(plainName))));
        QVERIFY(QFile::exists(fx.file(secondFiles.first())));
        CompanyBackup backup(fx.ctx(), fx.messages());
        QCOMPARE(backup.restoreSystem(second), CompanyBackup::Outcome::RestartNeeded);
        fx.ctx().systemDb = reopenSystem(fx, systemName);
        QCOMPARE(clients(), 1);
    }

    // A missing company file stops the system restore before anything is replaced.
    void systemRestoreChecksEveryFileFirst()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int company = fx.addCompany(QStringLiteral("Példa Kft."));
        const QString file = fx.file(kSystemBackupFileName);
        CompanyBackup backup(fx.ctx(), fx.messages());
        QVERIFY(backup.backupSystem(file));
        QVERIFY(QFile::remove(
            fx.file(SystemCompanyFileName(QStringLiteral("Példa Kft."), QDate::currentDate()))));
        fx.open(company)->exec(
            QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('M', 'Megmarad')"));

        QCOMPARE(backup.restoreSystem(file), CompanyBackup::Outcome::Failed);
        QVERIFY(fx.messages().lastText().contains(QStringLiteral("hiányzik vagy üres")));
        QVERIFY(fx.ctx().systemDb);
        QCOMPARE(fx.open(company)->scalar(QStringLiteral("select count(*) from ugyfel")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCompanyBackup)
#include "tst_companybackup.moc"
