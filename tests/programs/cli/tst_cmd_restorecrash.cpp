#include "backup/databaserestore.h"
#include "clicompany.h"
#include "db/databasenames.h"
#include "db/inspection.h"
#include "scratchdatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// Backups and restores of kasszel-cli cut short at each of their steps (the process ends
// there at once, as in a power cut), on each engine: what the next start finds is the state
// before or the state after, never a mixture, and a lost system database is reported, never
// made again.
class TestCmdRestoreCrash : public QObject {
    Q_OBJECT

  public:
    explicit TestCmdRestoreCrash(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    QTemporaryDir m_files;
    QString m_systemBackup; // the state "after": Teszt Kft. with 3 vouchers and Második Kft.
    QString m_listAfter;    // its company list
    static constexpr int kCrashed = 86;

    bool sqlite() const { return m_company.engine() == DbEngine::Sqlite; }
    QString file(const QString& name) const { return m_files.filePath(name); }

    test::CliResult run(QStringList args, const QString& crashAt = QString())
    {
        QProcessEnvironment env = m_company.environment();
        if (!crashAt.isEmpty()) {
            env.insert(QStringLiteral("KASSZEL_CRASH_AT"), crashAt);
        }
        return test::runCli(args << m_company.dataOptions() << QStringLiteral("--login")
                                 << QStringLiteral("Rendszergazda"),
                            env);
    }

    QString companies() { return run({QStringLiteral("company"), QStringLiteral("list")}).out; }

    bool addVoucher(const QString& company, int day)
    {
        const test::CliResult r = run(
            {QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"),
             QStringLiteral("Főpénztár"), QStringLiteral("--type"), QStringLiteral("B"),
             QStringLiteral("--date"), QDate(QDate::currentDate().year() - 1, 3, day).toString(Qt::ISODate),
             QStringLiteral("--partner"), QStringLiteral("Kovács Béla"), QStringLiteral("--title"),
             QStringLiteral("Egyéb"), QStringLiteral("--document"), QStringLiteral("D-%1").arg(day),
             QStringLiteral("--amount"), QStringLiteral("1000"), QStringLiteral("--company"), company});
        if (r.exitCode != 0) {
            qWarning("%s", qPrintable(r.err));
        }
        return r.exitCode == 0;
    }

    // The vouchers of Teszt Kft. as the journal lists them; -1 when it cannot be read.
    int vouchers()
    {
        const test::CliResult r = run({QStringLiteral("journal"), QStringLiteral("Főpénztár"),
                                       QStringLiteral("--company"), QStringLiteral("Teszt Kft.")});
        return r.exitCode == 0 ? int(r.out.count(QStringLiteral("Kovács Béla"))) : -1;
    }

    // The state "before" a system restore: a company more and a voucher more than the backup.
    void makeStateBefore()
    {
        if (!companies().contains(QStringLiteral("Később Kft."))) {
            QCOMPARE(run({QStringLiteral("company"), QStringLiteral("add"), QStringLiteral("Később Kft.")})
                         .exitCode,
                     0);
        }
        if (vouchers() == 3) {
            QVERIFY(addVoucher(QStringLiteral("Teszt Kft."), 9));
        }
        QCOMPARE(vouchers(), 4);
    }

  private Q_SLOTS:
    void cleanupTestCase()
    {
        // Books a restore cut short left unlisted on the shared server.
        if (!sqlite()) {
            auto server = test::openPgMaintenance();
            QStringList left;
            QSqlQuery q = server->exec(QStringLiteral("select datname from pg_database where datname like "
                                                      "'kv!_kasszel!_jKft%' escape '!'"));
            while (q.next()) {
                left << q.value(0).toString();
            }
            q.finish();
            for (const QString& name : left) {
                server->exec(QStringLiteral("drop database \"%1\" with (force)").arg(name));
            }
        }
    }

    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        for (int day = 1; day <= 3; ++day) {
            QVERIFY(addVoucher(QStringLiteral("Teszt Kft."), day));
        }
        QCOMPARE(
            run({QStringLiteral("company"), QStringLiteral("add"), QStringLiteral("Második Kft.")}).exitCode,
            0);
        QVERIFY(addVoucher(QStringLiteral("Második Kft."), 1));
        const QString folder = file(QStringLiteral("rendszer"));
        const test::CliResult saved =
            run({QStringLiteral("backup"), QStringLiteral("system"), QStringLiteral("--to"), folder});
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        m_systemBackup = saved.out.trimmed();
        m_listAfter = companies();
        QCOMPARE(vouchers(), 3);
    }

    // A backup cut short before its file took its name leaves the older pair; cut short between
    // the two renames, the new file and its temporary information file are a whole pair, which
    // the restore takes (and says so) and the next backup names properly.
    void backupCutShortLeavesAWholePair_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<int>("restored");
        QTest::newRow("before the renames") << QStringLiteral("backup.renaming") << 3;
        QTest::newRow("between the renames") << QStringLiteral("backup.halfrenamed") << 4;
    }
    void backupCutShortLeavesAWholePair()
    {
        QFETCH(QString, point);
        QFETCH(int, restored);
        const QString target = file(QStringLiteral("ceg_%1.grm").arg(restored));
        const QStringList backup{QStringLiteral("backup"), QStringLiteral("company"),
                                 QStringLiteral("Teszt Kft."), QStringLiteral("--to"), target};
        QCOMPARE(run(backup).exitCode, 0); // 3 vouchers
        QVERIFY(addVoucher(QStringLiteral("Teszt Kft."), 10));
        QCOMPARE(run(backup, point).exitCode, kCrashed);

        QString refusal;
        QVERIFY2(CheckBackupFile(target, &refusal), qPrintable(refusal));
        const test::CliResult r =
            run({QStringLiteral("restore"), QStringLiteral("company"), target, QStringLiteral("--yes")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(vouchers(), restored);
        QCOMPARE(r.err.contains(QStringLiteral("mentése félbeszakadt")), restored == 4);

        // The next backup completes what was left and leaves no temporary file.
        QCOMPARE(run(backup).exitCode, 0);
        QCOMPARE(QDir(m_files.path()).entryList({QStringLiteral("*.tmp")}), QStringList());
        const std::optional<CheckedBackup> whole = CheckBackupFile(target, &refusal);
        QVERIFY(whole && whole->note.isEmpty());
    }

    // A system backup writes its companies first and its own file last: cut short after a
    // company, the folder's earlier system backup is still whole.
    void systemBackupCutShortKeepsTheEarlierOne()
    {
        const QString folder = QFileInfo(m_systemBackup).absolutePath();
        QCOMPARE(run({QStringLiteral("backup"), QStringLiteral("system"), QStringLiteral("--to"), folder},
                     QStringLiteral("backup.system.company#1"))
                     .exitCode,
                 kCrashed);
        QString refusal;
        const std::optional<CheckedBackup> system = CheckBackupFile(m_systemBackup, &refusal);
        QVERIFY2(system, qPrintable(refusal));
        QCOMPARE(system->info.companyFiles.size(), 2);
        for (const QString& name : system->info.companyFiles) {
            QVERIFY2(CheckBackupFile(QDir(folder).filePath(name), &refusal), qPrintable(refusal));
        }
    }

    // "restore company F --as NEW" cut short at any step: NEW is not listed, so no command
    // makes an empty company for it; the next run restores it, and its book, once listed, is
    // never made again.
    void restoreAsNewCompanyCutShort_data()
    {
        QTest::addColumn<QString>("point");
        QTest::newRow("work database built") << QStringLiteral("restore.staged");
        QTest::newRow("switch recorded") << QStringLiteral("restore.switch.recorded");
        QTest::newRow("switch made") << QStringLiteral("restore.switch.applied");
        QTest::newRow("book in place, not listed") << QStringLiteral("restore.company.unlisted");
    }
    void restoreAsNewCompanyCutShort()
    {
        QFETCH(QString, point);
        const QString backup = file(QStringLiteral("uj.grm"));
        if (!QFile::exists(backup)) {
            QCOMPARE(run({QStringLiteral("backup"), QStringLiteral("company"), QStringLiteral("Teszt Kft."),
                          QStringLiteral("--to"), backup})
                         .exitCode,
                     0);
        }
        const QStringList restore{QStringLiteral("restore"), QStringLiteral("company"), backup,
                                  QStringLiteral("--as"), QStringLiteral("Új Kft.")};
        const test::CliResult cut = run(restore, point);
        QCOMPARE(cut.exitCode, kCrashed);
        QVERIFY2(!companies().contains(QStringLiteral("Új Kft.")), qPrintable(companies()));
        const QStringList registers{QStringLiteral("register"), QStringLiteral("list"),
                                    QStringLiteral("--company"), QStringLiteral("Új Kft.")};
        QCOMPARE(run(registers).exitCode, 1);

        const test::CliResult again = run(restore);
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QVERIFY(companies().contains(QStringLiteral("Új Kft.")));
        const test::CliResult listed = run(registers);
        QVERIFY2(listed.exitCode == 0 && listed.out.contains(QStringLiteral("Főpénztár")),
                 qPrintable(listed.err));

        // Listed means created: a book missing now is reported, never made again empty.
        const QString databaseName =
            m_company.systemDb()
                ->scalar(QStringLiteral("select adatbazis from cegek where cegnev = ?"),
                         {QStringLiteral("Új Kft.")})
                .toString();
        if (sqlite()) {
            QVERIFY(QFile::remove(DatabaseFilePath(m_company.dataOptions().at(1), databaseName)));
        } else {
            test::openPgMaintenance()->exec(
                QStringLiteral("drop database \"%1\" with (force)").arg(databaseName));
        }
        const test::CliResult missing = run(registers);
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.contains(QStringLiteral("nem található")), qPrintable(missing.err));
        QVERIFY(!m_company.databaseExists(databaseName));
        QCOMPARE(run({QStringLiteral("company"), QStringLiteral("delete"), QStringLiteral("Új Kft."),
                      QStringLiteral("--yes")})
                     .exitCode,
                 0);
    }

    // A system restore cut short at each of its steps: the next start finds every database as
    // it was before or every one restored. On the embedded engine the renames are recorded
    // before the first one, and the start completes them; on a server they are one transaction.
    void systemRestoreCutShort_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("restoredOnSqlite");
        QTest::addColumn<bool>("restoredOnServer");
        QTest::newRow("first company built") << QStringLiteral("restore.staged#1") << false << false;
        QTest::newRow("system database built") << QStringLiteral("restore.staged#3") << false << false;
        QTest::newRow("switch recorded") << QStringLiteral("restore.switch.recorded") << true << false;
        QTest::newRow("first old book moved aside")
            << QStringLiteral("restore.switch.step#1") << true << true;
        QTest::newRow("second book in place") << QStringLiteral("restore.switch.step#4") << true << true;
        QTest::newRow("every rename made") << QStringLiteral("restore.switch.applied") << true << true;
        QTest::newRow("old books being removed") << QStringLiteral("restore.switch.cleaning") << true << true;
    }
    void systemRestoreCutShort()
    {
        QFETCH(QString, point);
        QFETCH(bool, restoredOnSqlite);
        QFETCH(bool, restoredOnServer);
        makeStateBefore();
        const QString listBefore = companies();
        const test::CliResult cut = run(
            {QStringLiteral("restore"), QStringLiteral("system"), m_systemBackup, QStringLiteral("--yes")},
            point);
        // Points of the embedded engine's renames are not passed on a server: it just finishes.
        const bool reached = cut.exitCode == kCrashed;
        QVERIFY2(reached || (!sqlite() && cut.exitCode == 0), qPrintable(cut.err));

        const test::CliResult next = run({QStringLiteral("company"), QStringLiteral("list")});
        QVERIFY2(next.exitCode == 0, qPrintable(next.err));
        const bool restored = !reached || (sqlite() ? restoredOnSqlite : restoredOnServer);
        QCOMPARE(next.out, restored ? m_listAfter : listBefore);
        QCOMPARE(vouchers(), restored ? 3 : 4);
        if (sqlite() && reached) {
            QVERIFY2(next.err.contains(restored ? QStringLiteral("most befejezte")
                                                : QStringLiteral("mielőtt bármit felülírt volna")),
                     qPrintable(next.err));
        }
        // Nothing of the restore's work is left for the one after it.
        DataSource source;
        source.engine = m_company.engine();
        source.dataFolder = sqlite() ? m_company.dataOptions().at(1) : QString();
        source.login = sqlite() ? ServerLogin() : test::pgTestLogin();
        const QString work = RestoreWorkName(source, QStringLiteral("kv_kasszel_rendszer"));
        QVERIFY(sqlite() ? !QFile::exists(work) : !m_company.databaseExists(work));
    }

    // A system restore that cannot replace one of the books (another program holds it)
    // replaces none of them, and says so.
    void failedSystemRestoreReplacesNothing()
    {
        if (!sqlite()) {
            QSKIP("a server's other sessions are ended before a restore");
        }
        makeStateBefore();
        const QString listBefore = companies();
        auto holder =
            m_company.companyDb(m_company.systemDb()
                                    ->scalar(QStringLiteral("select adatbazis from cegek where cegnev = ?"),
                                             {QStringLiteral("Második Kft.")})
                                    .toString());
        holder->exec(QStringLiteral("select count(*) from penzmozgasok"));
        const test::CliResult r = run(
            {QStringLiteral("restore"), QStringLiteral("system"), m_systemBackup, QStringLiteral("--yes")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Egyetlen adatbázis sem lett visszatöltve")),
                 qPrintable(r.err));
        holder.reset();
        QCOMPARE(companies(), listBefore);
        QCOMPARE(vouchers(), 4);
    }

    // A system database that was made once and is now empty, damaged or gone is reported with
    // the advice to restore it; nothing makes it again, not even init; the restore brings it
    // back without a login (there is no account to log in with).
    void lostSystemDatabaseIsNeverMadeAgain_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("emptied") << QStringLiteral("empty");
        QTest::newRow("its tables dropped") << QStringLiteral("tables");
        QTest::newRow("gone") << QStringLiteral("gone");
    }
    void lostSystemDatabaseIsNeverMadeAgain()
    {
        QFETCH(QString, damage);
        if (damage == QLatin1String("empty") && !sqlite()) {
            QSKIP("a server database is not a file to empty");
        }
        QVERIFY(!companies().isEmpty());
        const QString systemFile =
            sqlite() ? DatabaseFilePath(m_company.dataOptions().at(1), QStringLiteral("kv_kasszel_rendszer"))
                     : QString();
        if (damage == QLatin1String("empty")) {
            QFile f(systemFile);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.resize(0));
        } else if (damage == QLatin1String("tables")) {
            m_company.systemDb()->exec(QStringLiteral("drop table cegek"));
        } else if (sqlite()) {
            QVERIFY(QFile::remove(systemFile));
        } else {
            test::openPgMaintenance()->exec(QStringLiteral("drop database kv_kasszel_rendszer with (force)"));
        }
        auto unchanged = [&] {
            if (damage == QLatin1String("empty")) {
                return QFileInfo(systemFile).size() == 0;
            }
            if (damage == QLatin1String("gone")) {
                return !m_company.databaseExists(QStringLiteral("kv_kasszel_rendszer"));
            }
            return !TableExists(*m_company.systemDb(), QStringLiteral("CEGEK"));
        };
        // Also from a workstation that never opened it: the server's company databases tell.
        QTemporaryDir elsewhere;
        QProcessEnvironment neverOpened = m_company.environment();
        neverOpened.insert(QStringLiteral("XDG_CONFIG_HOME"), elsewhere.path());
        for (const QStringList& args : {QStringList{QStringLiteral("company"), QStringLiteral("list")},
                                        QStringList{QStringLiteral("init")}}) {
            for (const bool here : {true, false}) {
                const test::CliResult r =
                    here ? run(args)
                         : test::runCli(QStringList(args)
                                            << m_company.dataOptions() << QStringLiteral("--login")
                                            << QStringLiteral("Rendszergazda"),
                                        neverOpened);
                QCOMPARE(r.exitCode, 1);
                QVERIFY2(r.err.contains(QStringLiteral("A rendszeradatbázis")) &&
                             r.err.contains(QStringLiteral("restore system")),
                         qPrintable(r.err));
                QVERIFY(unchanged());
            }
        }
        const QStringList restore{QStringLiteral("restore"), QStringLiteral("system"), m_systemBackup};
        const test::CliResult unconfirmed = run(restore);
        QCOMPARE(unconfirmed.exitCode, 1);
        QVERIFY(unchanged());
        const test::CliResult restored = run(QStringList(restore) << QStringLiteral("--yes"));
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
        QCOMPARE(companies(), m_listAfter);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return test::RunOnEveryEngine<TestCmdRestoreCrash>(argc, argv);
}

#include "tst_cmd_restorecrash.moc"
