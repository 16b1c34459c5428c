/*
 * Exercises the kasszel-cli backup, restore and move commands against a company built once in
 * initTestCase: four vouchers entered through the CLI, a register closed through a March day, and
 * kBulk more rows inserted by SQL. The slots run in declaration order and share that database and
 * the temporary folder, so each starts from what the previous one left. companyRoundTrip writes
 * ceg.grm and creates Másolat Bt., which systemRoundTrip counts; moveAndBack adds a fifth voucher;
 * the killed-process slots reuse ceg.grm. Counts are read with vouchers() and seals with
 * sealsVerify() after each CLI run, while killMidway starts the tool itself so it can kill it part
 * way.
 */
#include "backup/databaserestore.h"
#include "cashbook/periodseal.h"
#include "clicompany.h"
#include "scratchdatabase.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// kasszel-cli backup, restore and move on each engine: round trips that keep every row and
// the seal, the whole system, a company moved to another data source and back, and processes
// killed in the middle of each, which lose nothing.
class TestCmdBackup : public QObject {
    Q_OBJECT

  public:
    explicit TestCmdBackup(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    QTemporaryDir m_files;
    // A past year, so every voucher date built from it (March, June, July) lies before today.
    int m_year = QDate::currentDate().year() - 1;
    // Each count check adds the four CLI vouchers to this, and after moveAndBack one more, so the
    // expected totals are kBulk + 4 or kBulk + 5.
    static constexpr int kBulk = 80000; // enough rows for a backup to take a moment

    // The temporary folder lives as long as the test object, so files one slot writes here are
    // still there for the next.
    QString file(const QString& name) const { return m_files.filePath(name); }
    QString year(int month, int day) const { return QDate(m_year, month, day).toString(Qt::ISODate); }

    test::CliResult run(const QStringList& args) { return m_company.run(args); }

    // Counts voucher rows straight from the company database, not through the CLI, so it sees what
    // a restore or move really left.
    qint64 vouchers()
    {
        return m_company.companyDb()
            ->scalar(QStringLiteral("select count(*) from penzmozgasok"))
            .toLongLong();
    }

    // True only when verify exits with 0 and prints exactly "rendben"; any other output counts as
    // failure.
    bool sealsVerify(const QString& company = QStringLiteral("Teszt Kft."))
    {
        const test::CliResult r = run(
            {QStringLiteral("verify"), QStringLiteral("Főpénztár"), QStringLiteral("--company"), company});
        return r.exitCode == 0 && r.out.trimmed() == QStringLiteral("rendben");
    }

    // Starts the tool and kills it (SIGKILL) when it reports its first rows copied after
    // `after` appeared on standard error; false when it ended before.
    bool killMidway(const QStringList& args, const QString& after = QString())
    {
        QProcess p;
        // The system environment overlaid with the company's own variables, which win where a key
        // is in both.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QProcessEnvironment own = m_company.environment();
        for (const QString& key : own.keys()) {
            env.insert(key, own.value(key));
        }
        p.setProcessEnvironment(env);
        // Progress lines come on standard error, so canReadLine and readLine must read that
        // channel.
        p.setReadChannel(QProcess::StandardError);
        p.start(test::cliToolPath(),
                args + m_company.dataOptions() +
                    QStringList{QStringLiteral("--login"), QStringLiteral("Rendszergazda")});
        // Matches a progress line such as "500/80004 sor": rows copied so far, then the total.
        static const QRegularExpression progress(QStringLiteral("^(\\d+)/(\\d+) sor$"));
        // With no `after` text the first unfinished progress line triggers the kill; otherwise
        // only progress lines from the one containing that text onwards count.
        bool armed = after.isEmpty();
        // waitForReadyRead fails once the process has exited or 60 seconds pass without output;
        // canReadLine keeps the loop going for lines still buffered, so a last progress line is
        // not lost.
        while (p.waitForReadyRead(60000) || p.canReadLine()) {
            while (p.canReadLine()) {
                const QString line = QString::fromUtf8(p.readLine()).trimmed();
                armed = armed || line.contains(after);
                const QRegularExpressionMatch m = progress.match(line);
                // Kills only while copying is unfinished: "500/80004 sor" has 500 < 80004 and
                // kills, "80004/80004 sor" does not.
                if (armed && m.hasMatch() && m.captured(1).toLongLong() < m.captured(2).toLongLong()) {
                    p.kill();
                    // Waits until the killed process is gone before the caller looks at files and
                    // the database.
                    p.waitForFinished();
                    return true;
                }
            }
        }
        // Reached when output ended without an unfinished progress line after the marker; every
        // caller wraps this in QVERIFY, so the slot fails.
        p.waitForFinished();
        return false;
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        // Four receipts dated the first four days of March, amounts 1000 to 4000, documents D-1 to
        // D-4.
        for (int day = 1; day <= 4; ++day) {
            const test::CliResult r =
                run({QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"),
                     QStringLiteral("Főpénztár"), QStringLiteral("--type"), QStringLiteral("B"),
                     QStringLiteral("--date"), year(3, day), QStringLiteral("--partner"),
                     QStringLiteral("Kovács Béla"), QStringLiteral("--title"), QStringLiteral("Egyéb"),
                     QStringLiteral("--document"), QStringLiteral("D-%1").arg(day),
                     QStringLiteral("--amount"), QString::number(1000 * day)});
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        }
        // Closes Főpénztár through the third March day, which gives verify a seal to check in
        // every later slot.
        const test::CliResult closed =
            run({QStringLiteral("close"), QStringLiteral("Főpénztár"), year(3, 3), QStringLiteral("--yes")});
        QVERIFY2(closed.exitCode == 0, qPrintable(closed.err));

        // Many more vouchers after the closed days, written straight into the database.
        auto db = m_company.companyDb();
        // Column values for each generated i: sorszam 1000 + i, so 1001 to 81000 for kBulk 80000,
        // in the lowest-id register; %1 is left open for the date literal, whose form differs by
        // engine.
        const QString select =
            QStringLiteral("'B', 1000 + i, 10000, 0, %1, 'Tömeges ' || i, 'T-' || i, 'Egyéb', 10000, "
                           "(select min(id) from penztarak), 1");
        // On SQLite the numbers come from a recursive CTE and the date is a plain string; the
        // other branch uses generate_series and a typed date literal. In both, %1 takes kBulk and
        // %2 the column list, whose own %1 already holds the date.
        if (m_company.engine() == DbEngine::Sqlite) {
            db->exec(
                QStringLiteral("insert into penzmozgasok (tipus, sorszam, bevetel, kiadas, datum, ugyfelnev, "
                               "bizonylatszam1, jogcim1, osszeg1, penztarid, arfolyam) "
                               "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                               "select %2 from n")
                    .arg(kBulk)
                    .arg(select.arg(QStringLiteral("'%1'").arg(year(6, 1)))));
        } else {
            db->exec(
                QStringLiteral("insert into penzmozgasok (tipus, sorszam, bevetel, kiadas, datum, ugyfelnev, "
                               "bizonylatszam1, jogcim1, osszeg1, penztarid, arfolyam) "
                               "select %2 from generate_series(1, %1) i")
                    .arg(kBulk)
                    .arg(select.arg(QStringLiteral("date '%1'").arg(year(6, 1)))));
        }
        // The four CLI vouchers plus the bulk rows.
        QCOMPARE(vouchers(), qint64(kBulk + 4));
        QVERIFY(sealsVerify());
    }

    void companyRoundTrip()
    {
        const test::CliResult saved =
            run({QStringLiteral("backup"), QStringLiteral("company"), QStringLiteral("Teszt Kft."),
                 QStringLiteral("--to"), file(QStringLiteral("ceg"))});
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        // Backing up to "ceg" writes two files side by side, ceg.grm and ceg.gri; the restores
        // below are given only the .grm name.
        QVERIFY(QFile::exists(file(QStringLiteral("ceg.grm"))));
        QVERIFY(QFile::exists(file(QStringLiteral("ceg.gri"))));
        // The system database records the time of the last backup on the company.
        QVERIFY(m_company.systemDb()
                    ->scalar(QStringLiteral("select utolsomentes from cegek"))
                    .toDateTime()
                    .isValid());

        // Bulk rows have sorszam 1000 + i, so this removes those with i above 1000, 79000 of them,
        // leaving a smaller count that the restore has to undo.
        m_company.companyDb()->exec(QStringLiteral("delete from penzmozgasok where sorszam > 2000"));
        const qint64 cut = vouchers();
        // Without --yes nothing is replaced: the tool says what would be, and fails.
        const test::CliResult unconfirmed =
            run({QStringLiteral("restore"), QStringLiteral("company"), file(QStringLiteral("ceg.grm"))});
        QCOMPARE(unconfirmed.exitCode, 1);
        QVERIFY2(unconfirmed.err.contains(QStringLiteral("A visszatöltés felülírná")) &&
                     unconfirmed.err.contains(QStringLiteral("Teszt Kft.")),
                 qPrintable(unconfirmed.err));
        QCOMPARE(vouchers(), cut);
        const test::CliResult restored = run({QStringLiteral("restore"), QStringLiteral("company"),
                                              file(QStringLiteral("ceg.grm")), QStringLiteral("--yes")});
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
        // The restore brings back the full count held in the backup.
        QCOMPARE(vouchers(), qint64(kBulk + 4));
        QVERIFY(sealsVerify());

        // Into a new company under another name: nothing is replaced, no --yes is needed.
        const test::CliResult copy =
            run({QStringLiteral("restore"), QStringLiteral("company"), file(QStringLiteral("ceg.grm")),
                 QStringLiteral("--as"), QStringLiteral("Másolat Bt.")});
        QVERIFY2(copy.exitCode == 0, qPrintable(copy.err));
        QVERIFY(run({QStringLiteral("company"), QStringLiteral("list")})
                    .out.contains(QStringLiteral("Másolat Bt.")));
        // The copy carries the seal, which verifies under the new name.
        QVERIFY(sealsVerify(QStringLiteral("Másolat Bt.")));
    }

    // A file that is no backup changes nothing and says why.
    void foreignFileIsRefused()
    {
        // Starts like an SQLite file but has no .gri beside it, so the refusal names the missing
        // info file.
        QFile f(file(QStringLiteral("idegen.grm")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3");
        f.close();
        const test::CliResult r =
            run({QStringLiteral("restore"), QStringLiteral("company"), file(QStringLiteral("idegen.grm"))});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("GRI kiterjesztésű információs fájl hiányzik")),
                 qPrintable(r.err));
        QCOMPARE(vouchers(), qint64(kBulk + 4));
    }

    void systemRoundTrip()
    {
        const QString folder = file(QStringLiteral("rendszer"));
        const test::CliResult saved =
            run({QStringLiteral("backup"), QStringLiteral("system"), QStringLiteral("--to"), folder});
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        // One .grm per company: Teszt Kft. and Másolat Bt., the copy companyRoundTrip restored.
        const QStringList companyFiles = QDir(folder).entryList({QStringLiteral("*.grm")});
        QCOMPARE(companyFiles.size(), 2);

        // The company list as the backup holds it, to compare with after the restore.
        const QString listed = run({QStringLiteral("company"), QStringLiteral("list")}).out;
        QCOMPARE(
            run({QStringLiteral("company"), QStringLiteral("add"), QStringLiteral("Később Kft.")}).exitCode,
            0);
        // Changes after the backup, a new company and the bulk rows removed, which the restore has
        // to undo.
        m_company.companyDb()->exec(QStringLiteral("delete from penzmozgasok where sorszam > 2000"));
        const QString grown = run({QStringLiteral("company"), QStringLiteral("list")}).out;
        const qint64 cut = vouchers();

        const test::CliResult unconfirmed =
            run({QStringLiteral("restore"), QStringLiteral("system"), folder});
        QCOMPARE(unconfirmed.exitCode, 1);
        // Without --yes the refusal must name the system database, the company to be replaced and
        // the company that exists only now and would be deleted.
        for (const QString& named : {QStringLiteral("rendszeradatbázis"), QStringLiteral("Teszt Kft."),
                                     QStringLiteral("Később Kft. cég az adataival együtt törlődik")}) {
            QVERIFY2(unconfirmed.err.contains(named), qPrintable(unconfirmed.err));
        }
        QCOMPARE(run({QStringLiteral("company"), QStringLiteral("list")}).out, grown);
        QCOMPARE(vouchers(), cut);

        const test::CliResult restored =
            run({QStringLiteral("restore"), QStringLiteral("system"), folder, QStringLiteral("--yes")});
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
        // The restore drops Később Kft. again, so the list matches the one taken before it was
        // added.
        QCOMPARE(run({QStringLiteral("company"), QStringLiteral("list")}).out, listed);
        QCOMPARE(vouchers(), qint64(kBulk + 4));
        QVERIFY(sealsVerify());
    }

    // To another data source and back: the figures compared, the seal still verifying, and a
    // change made on the other side carried back.
    void moveAndBack()
    {
        // The folder is deleted when the slot returns, after the company has been moved back out
        // of it.
        QTemporaryDir elsewhere;
        const test::CliResult out =
            run({QStringLiteral("move"), QStringLiteral("company"), QStringLiteral("Teszt Kft."),
                 QStringLiteral("--to-data"), elsewhere.path()});
        QVERIFY2(out.exitCode == 0, qPrintable(out.err));
        // Runs the CLI against the other data folder with the company's environment; args is taken
        // by value, so each call appends --data to its own copy.
        auto other = [&](QStringList args) {
            QProcessEnvironment env = m_company.environment();
            return test::runCli(args << QStringLiteral("--data") << elsewhere.path(), env);
        };
        const test::CliResult verified = other({QStringLiteral("verify"), QStringLiteral("Főpénztár"),
                                                QStringLiteral("--company"), QStringLiteral("Teszt Kft.")});
        QVERIFY2(verified.exitCode == 0, qPrintable(verified.err));
        // A payment of 5 made on the other side, which the move back must carry, so the original
        // ends at kBulk + 5.
        const test::CliResult added =
            other({QStringLiteral("voucher"), QStringLiteral("add"), QStringLiteral("--register"),
                   QStringLiteral("Főpénztár"), QStringLiteral("--type"), QStringLiteral("K"),
                   QStringLiteral("--date"), year(7, 1), QStringLiteral("--partner"),
                   QStringLiteral("Máshol"), QStringLiteral("--title"), QStringLiteral("Egyéb"),
                   QStringLiteral("--document"), QStringLiteral("M-1"), QStringLiteral("--amount"),
                   QStringLiteral("5"), QStringLiteral("--company"), QStringLiteral("Teszt Kft.")});
        QVERIFY2(added.exitCode == 0, qPrintable(added.err));

        // Back onto the original data source, replacing the company there.
        QStringList back{QStringLiteral("move"), QStringLiteral("company"), QStringLiteral("Teszt Kft."),
                         QStringLiteral("--yes")};
        // The way back names the original data source: for SQLite a data location taken from the
        // company's data options, for the server engine the test server's host:port and user.
        if (m_company.engine() == DbEngine::Sqlite) {
            back << QStringLiteral("--to-data") << m_company.dataOptions().at(1);
        } else {
            const ServerLogin login = test::pgTestLogin();
            back << QStringLiteral("--to-server")
                 << login.host + QLatin1Char(':') + QString::number(login.port) << QStringLiteral("--to-user")
                 << login.user;
        }
        // Runs with --data elsewhere, so the move starts from the moved copy; --yes lets it
        // replace the company still on the original source.
        const test::CliResult returned = other(back);
        QVERIFY2(returned.exitCode == 0, qPrintable(returned.err));
        QCOMPARE(vouchers(), qint64(kBulk + 5));
        QVERIFY(sealsVerify());
    }

    void killedBackupKeepsTheOlderFile()
    {
        // ceg.grm from companyRoundTrip, which must check as a valid backup before the kill.
        const QString target = file(QStringLiteral("ceg.grm"));
        QString refusal;
        const std::optional<CheckedBackup> before = CheckBackupFile(target, &refusal);
        QVERIFY2(before, qPrintable(refusal));
        QVERIFY(killMidway({QStringLiteral("backup"), QStringLiteral("company"), QStringLiteral("Teszt Kft."),
                            QStringLiteral("--to"), target}));
        const std::optional<CheckedBackup> after = CheckBackupFile(target, &refusal);
        QVERIFY2(after, qPrintable(refusal));
        // Same backupId after the kill: the interrupted run left the earlier file in place rather
        // than a partial one.
        QCOMPARE(after->info.backupId, before->info.backupId);
        // The backup leaves the company unchanged; kBulk + 5 is what moveAndBack left.
        QCOMPARE(vouchers(), qint64(kBulk + 5));
    }

    void killedRestoreLeavesOldOrNew()
    {
        const QString backup = file(QStringLiteral("ceg.grm")); // kBulk + 4 vouchers
        QVERIFY(killMidway(
            {QStringLiteral("restore"), QStringLiteral("company"), backup, QStringLiteral("--yes")}));
        const qint64 after = vouchers();
        // The company either stays as moveAndBack left it, kBulk + 5, or already holds the
        // backup's kBulk + 4; any other count fails.
        QVERIFY2(after == kBulk + 5 || after == kBulk + 4, qPrintable(QString::number(after)));
        QVERIFY(sealsVerify());
        // The next restore finds its way past what the killed one left.
        const test::CliResult again =
            run({QStringLiteral("restore"), QStringLiteral("company"), backup, QStringLiteral("--yes")});
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QCOMPARE(vouchers(), qint64(kBulk + 4));
    }

    void killedMoveSwitchesNothing()
    {
        QTemporaryDir elsewhere;
        // The marker delays the kill until the restore at the target has started; earlier progress
        // lines are ignored.
        QVERIFY(killMidway({QStringLiteral("move"), QStringLiteral("company"), QStringLiteral("Teszt Kft."),
                            QStringLiteral("--to-data"), elsewhere.path()},
                           QStringLiteral("visszatöltése a célhelyen")));
        // The source keeps all kBulk + 4 rows, the count the previous slot restored, and its seal.
        QCOMPARE(vouchers(), qint64(kBulk + 4));
        QVERIFY(sealsVerify());
        const test::CliResult listed = test::runCli(
            {QStringLiteral("company"), QStringLiteral("list"), QStringLiteral("--data"), elsewhere.path()},
            m_company.environment());
        // The target data folder must not list the company, so the killed move left no copy
        // registered there.
        QVERIFY2(!listed.out.contains(QStringLiteral("Teszt Kft.")), qPrintable(listed.out));
    }
};

int main(int argc, char** argv)
{
    // A core application must exist before QProcess and the tests run; the result of
    // RunOnEveryEngine becomes the exit code.
    QCoreApplication app(argc, argv);
    return test::RunOnEveryEngine<TestCmdBackup>(argc, argv);
}

#include "tst_cmd_backup.moc"
