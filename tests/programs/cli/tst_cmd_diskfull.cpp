#include "clicompany.h"
#include "clirunner.h"
#include "scratchdatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace kasszel;

// The embedded engine's data, and a server's company database, on a disk that fills up (a small
// memory file system, so this needs root; otherwise the test says so and skips): every command
// says the disk is full, with the folder or the database, never that the data are damaged; once
// there is room again everything works and nothing was lost.
class TestCmdDiskFull : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    QTemporaryDir m_mount;
    bool m_mounted = false;

    QString data() const { return m_mount.filePath(QStringLiteral("adat")); }
    QString filler() const { return m_mount.filePath(QStringLiteral("toltelek")); }

    test::CliResult run(const QStringList& args)
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        return test::runCli(args + QStringList{QStringLiteral("--data"), data()}, env);
    }

    QStringList voucher(int day) const
    {
        return {QStringLiteral("voucher"),
                QStringLiteral("add"),
                QStringLiteral("--register"),
                QStringLiteral("Főpénztár"),
                QStringLiteral("--type"),
                QStringLiteral("B"),
                QStringLiteral("--date"),
                QDate(QDate::currentDate().year() - 1, 5, day).toString(Qt::ISODate),
                QStringLiteral("--partner"),
                QStringLiteral("Kovács Béla"),
                QStringLiteral("--title"),
                QStringLiteral("Egyéb"),
                QStringLiteral("--document"),
                QStringLiteral("T-%1").arg(day),
                QStringLiteral("--amount"),
                QStringLiteral("1000")};
    }

    static bool mountSmallDisk(const QString& path, const QString& size)
    {
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                  QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path}) == 0;
    }

    // Writes until the disk takes no more, down to its last page.
    static void fillTheDisk(const QString& file)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (const int size : {64 * 1024, 4096}) {
            const QByteArray chunk(size, 'x');
            while (f.write(chunk) == chunk.size() && f.flush()) {
            }
        }
        f.close();
        QVERIFY(QStorageInfo(QFileInfo(file).absolutePath()).bytesAvailable() < 8192);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        if (::geteuid() != 0) {
            QSKIP("mounting a small file system needs root");
        }
        m_mounted = mountSmallDisk(m_mount.path(), QStringLiteral("16m"));
        if (!m_mounted) {
            QSKIP("no small file system could be mounted here");
        }
        const test::CliResult init =
            run({QStringLiteral("init"), QStringLiteral("--company"), QStringLiteral("Teli Kft.")});
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        QCOMPARE(run(voucher(1)).exitCode, 0);
    }

    void cleanupTestCase()
    {
        if (m_mounted) {
            QProcess::execute(QStringLiteral("umount"), {m_mount.path()});
        }
    }

    void fullDiskIsSaidToBeFull()
    {
        fillTheDisk(filler());
        const QList<QStringList> commands{
            {QStringLiteral("register"), QStringLiteral("list")},
            voucher(2),
            {QStringLiteral("backup"), QStringLiteral("company"), QStringLiteral("Teli Kft."),
             QStringLiteral("--to"), m_mount.filePath(QStringLiteral("mentes.grm"))},
        };
        for (const QStringList& args : commands) {
            const test::CliResult r = run(args);
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(QStringLiteral("Betelt a lemez")) &&
                         r.err.contains(QStringLiteral("Szabad hely")),
                     qPrintable(args.join(QLatin1Char(' ')) + QStringLiteral(": ") + r.err));
            QVERIFY2(r.err.contains(QDir::toNativeSeparators(m_mount.path())), qPrintable(r.err));
            // Neither "damaged, restore it" nor "lost, restore it".
            QVERIFY2(!r.err.contains(QStringLiteral("sérült, vagy")) &&
                         !r.err.contains(QStringLiteral("restore")) &&
                         r.err.contains(QStringLiteral("Az adatok nem sérültek")),
                     qPrintable(r.err));
        }
        QVERIFY(QFile::remove(filler()));
        const test::CliResult listed = run({QStringLiteral("register"), QStringLiteral("list")});
        QVERIFY2(listed.exitCode == 0, qPrintable(listed.err));
        QCOMPARE(run(voucher(3)).exitCode, 0);
        const test::CliResult journal = run({QStringLiteral("journal"), QStringLiteral("Főpénztár")});
        QCOMPARE(journal.out.count(QStringLiteral("T-")), 2);
    }

    // The server's company database in a tablespace on the small disk: the server's own code
    // for a full disk (53100) is said to be a full disk, the data stay whole.
    void fullServerDiskIsSaidToBeFull()
    {
        if (qEnvironmentVariableIsEmpty("KASSZEL_TEST_PG")) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        test::CliCompany company(DbEngine::Postgres);
        QString error;
        QVERIFY2(company.init(QStringLiteral("Teli Szerver Kft."), &error), qPrintable(error));
        const QString database = company.companyDb()->name();

        QTemporaryDir disk;
        QVERIFY(mountSmallDisk(disk.path(), QStringLiteral("64m")));
        const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {disk.path()}); });
        const QString space = disk.filePath(QStringLiteral("ts"));
        QVERIFY(QDir().mkpath(space));
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), space}), 0);
        auto server = test::openPgMaintenance();
        server->exec(QStringLiteral("create tablespace kasszel_teli location '%1'").arg(space));
        const auto dropSpace = qScopeGuard([&] {
            server->exec(QStringLiteral("drop database if exists \"%1\" with (force)").arg(database));
            server->exec(QStringLiteral("drop tablespace if exists kasszel_teli"));
        });
        server->exec(QStringLiteral("alter database \"%1\" set tablespace kasszel_teli").arg(database));
        // The server's own upkeep of the new company's catalogs (its background vacuum may cut
        // their empty ends and free room) is done before the disk is filled, and the catalogs'
        // cache file, which every connection needs, is written again before there is no room.
        Database::openPostgres(test::pgTestLogin(), database)->exec(QStringLiteral("vacuum analyze"));
        Database::openPostgres(test::pgTestLogin(), database)->exec(QStringLiteral("select 1"));

        const QString file = disk.filePath(QStringLiteral("toltelek"));
        fillTheDisk(file);
        const test::CliResult full = company.run(voucher(2));
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.contains(QStringLiteral("Betelt a lemez")) && full.err.contains(database) &&
                     full.err.contains(QStringLiteral("Az adatok nem sérültek")) &&
                     !full.err.contains(QStringLiteral("sérült, vagy")),
                 qPrintable(full.err));

        QVERIFY(QFile::remove(file));
        const test::CliResult added = company.run(voucher(3));
        QVERIFY2(added.exitCode == 0, qPrintable(added.err));
        const test::CliResult journal = company.run({QStringLiteral("journal"), QStringLiteral("Főpénztár")});
        QCOMPARE(journal.out.count(QStringLiteral("T-")), 1);
    }
};

QTEST_GUILESS_MAIN(TestCmdDiskFull)
#include "tst_cmd_diskfull.moc"
