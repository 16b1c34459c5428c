/*
 * Starts the built kasszel desktop program with its informational switches, in an environment
 * stripped of every display variable, and checks that it answers on standard output with exit code
 * 0. It also reads the English and Hungarian manual pages from the source tree. It checks that
 * each switch printed by --help is set in bold there, and that the pages name Kasszel.ini but
 * never Kasszel.conf. initTestCase stores the executable path that run uses.
 */
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// `kasszel --help` and `--version` answer on standard output and exit before any window exists,
// so they work without a display.
class TestDesktopCommandLine : public QObject {
    Q_OBJECT

    QString m_program;

    // exitCode stays -1 on a timeout or crash, so comparisons with 0 fail.
    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };

    Result run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display of any kind: a program that tried to open a window would fail here.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            // QT_QPA_PLATFORM is removed too, so no platform plugin chosen by the test machine can
            // stand in for a display.
            env.remove(QString::fromLatin1(name));
        }
        p.setProcessEnvironment(env);
        p.start(m_program, args);
        Result r;
        // On timeout the child is killed and reaped, and the default Result comes back with exit
        // code -1 and empty texts.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

  private Q_SLOTS:
    void initTestCase()
    {
        m_program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/programs/kasszel");
        QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(QStringLiteral("not built: ") + m_program));
    }

    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        // The second arg fills every %2. With version 1.2 and build 34, the line reads "kasszel
        // 1.2.34 (build 34)".
        const QString version = QStringLiteral("kasszel %1.%2 (build %2)\n")
                                    .arg(QStringLiteral(KASSZEL_VERSION))
                                    .arg(KASSZEL_BUILD_NUMBER);
        QTest::addRow("--version") << QStringList{"--version"} << version;
        // --version must still answer when a server switch comes before it.
        QTest::addRow("--version after a switch") << QStringList{"-Sszerver", "--version"} << version;
        QTest::addRow("--help") << QStringList{"--help"} << "usage: kasszel [-SHOST[:PORT]]";
        // -h prints the same usage, checked here by the -RESET switch it lists.
        QTest::addRow("-h") << QStringList{"-h"} << "-RESET";
    }
    void answersWithoutADisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        const Result r = run(args);
        QCOMPARE(r.exitCode, 0);
        // On failure, the message shows both streams together.
        QVERIFY2(r.out.contains(expected), qPrintable(r.out + r.err));
        QCOMPARE(r.err, QString());
    }

    // The manual pages name every switch of the usage and the real settings file.
    void manualPagesMatchTheUsage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addRow("English") << "kasszel.1";
        QTest::addRow("Hungarian") << "hu/kasszel.1";
    }
    void manualPagesMatchTheUsage()
    {
        QFETCH(QString, page);
        QFile f(QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/../packaging/man/") + page);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString manual = QString::fromUtf8(f.readAll());
        // roff writes hyphens as backslash-minus, so they are turned back into plain hyphens
        // before switch names are searched for.
        manual.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        QVERIFY(manual.contains(QStringLiteral("Kasszel.ini")));
        QVERIFY(!manual.contains(QStringLiteral("Kasszel.conf")));
        const Result help = run({QStringLiteral("--help")});
        // Each switch must appear in the program's own --help output and also be introduced in the
        // page by a .B or .BI bold macro, so the usage and the pages cannot drift apart.
        for (const QString& option :
             {QStringLiteral("-S"), QStringLiteral("-U"), QStringLiteral("-P"), QStringLiteral("-RESET"),
              QStringLiteral("--help"), QStringLiteral("--version")}) {
            QVERIFY2(help.out.contains(option), qPrintable(option));
            QVERIFY2(manual.contains(QStringLiteral(".B ") + option) ||
                         manual.contains(QStringLiteral(".BI ") + option),
                     qPrintable(page + QStringLiteral(": ") + option));
        }
    }
};

QTEST_GUILESS_MAIN(TestDesktopCommandLine)
#include "tst_desktopcommandline.moc"
