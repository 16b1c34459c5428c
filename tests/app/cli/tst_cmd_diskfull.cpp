/*
 * Runs the command-line tool against data kept on a 16 MB tmpfs mounted in a temporary folder,
 * fills that file system with a filler file, and checks the error text of several commands while
 * the disk is full. It then frees the room and checks that work resumes with nothing lost. run()
 * points every call at a private configuration and data home, the C locale and the data folder on
 * the mount, and voucher() builds one add command per day. initTestCase mounts the file system and
 * creates the company with one voucher, the test fills the disk, and cleanupTestCase unmounts only
 * if the mount succeeded.
 */
#include "clirunner.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace kasszel;

// The embedded engine's data on a disk that fills up (a small memory file system, so this
// needs root; otherwise the test says so and skips): every command says the disk is full, with
// the folder, never that the data are damaged; once there is room again everything works and
// nothing was lost.
class TestCmdDiskFull : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    // Mount point of the tmpfs. The data folder and the filler file both live under it, so they
    // compete for the same 16 MB, and its path must appear in every disk-full message.
    QTemporaryDir m_mount;
    // Set only when mount exited with 0; cleanupTestCase runs umount only in that case, so a
    // skipped run has nothing to undo.
    bool m_mounted = false;

    QString data() const { return m_mount.filePath(QStringLiteral("adat")); }
    QString filler() const { return m_mount.filePath(QStringLiteral("toltelek")); }

    test::CliResult run(const QStringList& args)
    {
        // Starts from an empty environment instead of the caller's, so configuration and data
        // homes point under m_home and the tool reads no real user settings.
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        // --data is appended after the command's own arguments, so every command works on the data
        // folder on the mount.
        return test::runCli(args + QStringList{QStringLiteral("--data"), data()}, env);
    }

    // Dates fall in May of the previous year, and each day gives its own document number. For
    // example, day 2 gives document T-2, which the journal check counts later.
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

    // Writes until the disk takes no more.
    void fillTheDisk()
    {
        QFile f(filler());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Writes 64 KiB chunks. The loop ends on the first short write or failed flush, which
        // happens once tmpfs refuses more data.
        const QByteArray chunk(64 * 1024, 'x');
        while (f.write(chunk) == chunk.size() && f.flush()) {
        }
        f.close();
        // Proves the disk really is full: less than one chunk may remain. Otherwise the commands
        // could still succeed and the test would prove nothing.
        QVERIFY(QStorageInfo(m_mount.path()).bytesAvailable() < 64 * 1024);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // Only root can mount tmpfs here, so runs by other users skip the whole case instead of
        // failing.
        if (::geteuid() != 0) {
            QSKIP("mounting a small file system needs root");
        }
        m_mounted =
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=16m"), QStringLiteral("tmpfs"), m_mount.path()}) == 0;
        if (!m_mounted) {
            QSKIP("no small file system could be mounted here");
        }
        const test::CliResult init =
            run({QStringLiteral("init"), QStringLiteral("--company"), QStringLiteral("Teli Kft.")});
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        // Voucher T-1 is stored before the disk fills, so the final journal check can show that it
        // survived.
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
        fillTheDisk();
        // A read, a write and a backup whose target is also on the full mount. Each one must fail
        // in the same way.
        const QList<QStringList> commands{
            {QStringLiteral("register"), QStringLiteral("list")},
            voucher(2),
            {QStringLiteral("backup"), QStringLiteral("company"), QStringLiteral("Teli Kft."),
             QStringLiteral("--to"), m_mount.filePath(QStringLiteral("mentes.grm"))},
        };
        for (const QStringList& args : commands) {
            const test::CliResult r = run(args);
            QCOMPARE(r.exitCode, 1);
            // Each message needs both the disk-full sentence and the free-space sentence. The
            // failing command is put into the failure text so a broken case names itself.
            QVERIFY2(r.err.contains(QStringLiteral("Betelt a lemez")) &&
                         r.err.contains(QStringLiteral("Szabad hely")),
                     qPrintable(args.join(QLatin1Char(' ')) + QStringLiteral(": ") + r.err));
            // The mount path is compared with native separators, the form in which the tool prints
            // it.
            QVERIFY2(r.err.contains(QDir::toNativeSeparators(m_mount.path())), qPrintable(r.err));
            // Neither "damaged, restore it" nor "lost, restore it".
            QVERIFY2(!r.err.contains(QStringLiteral("sérült, vagy")) &&
                         !r.err.contains(QStringLiteral("restore")) &&
                         r.err.contains(QStringLiteral("Az adatok nem sérültek")),
                     qPrintable(r.err));
        }
        // Removing the filler frees the room. From here on the same data must serve reads and
        // writes again.
        QVERIFY(QFile::remove(filler()));
        const test::CliResult listed = run({QStringLiteral("register"), QStringLiteral("list")});
        QVERIFY2(listed.exitCode == 0, qPrintable(listed.err));
        QCOMPARE(run(voucher(3)).exitCode, 0);
        const test::CliResult journal = run({QStringLiteral("journal"), QStringLiteral("Főpénztár")});
        // Exactly two documents: T-1 from initTestCase and T-3 from just now. T-2 was refused
        // while the disk was full and must not show up.
        QCOMPARE(journal.out.count(QStringLiteral("T-")), 2);
    }
};

QTEST_GUILESS_MAIN(TestCmdDiskFull)
#include "tst_cmd_diskfull.moc"
