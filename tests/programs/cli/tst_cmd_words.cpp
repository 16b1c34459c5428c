/*
 * Drives the built kasszel-cli tool as a child process and checks what it prints: amounts spelled
 * out in Hungarian words, amounts formatted with Hungarian grouping and decimal comma under three
 * locale settings, and refusals of malformed arguments. initTestCase must find the executable
 * first, since run starts whatever path it stored. Each data function feeds rows to the test of
 * the same name, which calls run and compares the exit code, standard output and standard error.
 */
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// Runs the built command-line tool, which lives beside the tests in the build tree.
class TestCmdWords : public QObject {
    Q_OBJECT

    struct Result {
        // Stays -1 when the process timed out or crashed, so a test expecting 0 or 2 then fails.
        int exitCode = -1;
        QString out;
        QString err;
    };

    QString m_tool;

    // Starts the tool with `args` and both locale variables set to `language`, waits up to 30
    // seconds, and collects both output streams decoded as UTF-8. A timed-out run is killed and
    // reaped, and an empty Result comes back.
    Result run(const QStringList& args, const QString& language = QStringLiteral("hu_HU.UTF-8"))
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The machine's regional settings.
        env.insert(QStringLiteral("LC_ALL"), language);
        env.insert(QStringLiteral("LANG"), language);
        p.setProcessEnvironment(env);
        p.start(m_tool, args);
        if (!p.waitForFinished(30000)) {
            p.kill();
            // Waits again after the kill so the child is reaped before the QProcess goes out of
            // scope.
            p.waitForFinished();
            return {};
        }
        Result r;
        // A crash counts as -1 rather than as whatever exit code Qt reports for it.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // From the test binary's own folder, the path leads back up to the build tree's
        // src/programs folder, where the tool is built.
        m_tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/programs/kasszel-cli");
        QVERIFY2(QFileInfo(m_tool).isExecutable(), qPrintable(QStringLiteral("not built: ") + m_tool));
    }

    void words_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        // Groups of thousands are joined by hyphens, so 1234567 becomes one word chain of
        // millions, thousands and units.
        QTest::addRow("millions") << QStringList{"words", "1234567"}
                                  << "egymillió-kettőszázharmincnégyezer-ötszázhatvanhét\n";
        // Both a comma and a point are accepted as the decimal separator. 12,05 is read as five
        // hundredths, while 0.50 is read as five tenths, so a trailing zero of the fraction is
        // dropped.
        QTest::addRow("decimal comma") << QStringList{"words", "12,05"} << "tizenkettő egész öt század\n";
        QTest::addRow("decimal point") << QStringList{"words", "0.50"} << " egész öt tized\n";
        // The expected text for -1500 carries no word for the sign.
        QTest::addRow("negative") << QStringList{"words", "-1500"} << "egyezer-ötszáz\n";
    }
    // Also requires an empty standard error, so a correct answer printed together with a warning
    // still fails.
    void words()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        const Result r = run(args);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
        QCOMPARE(r.err, QString());
    }

    // Hungarian separators whatever the machine's regional settings.
    void format_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        // Each case runs under a Hungarian, an English and the C locale and expects identical
        // output, so the tool's separators must not follow the environment.
        for (const char* language : {"hu_HU.UTF-8", "en_US.UTF-8", "C"}) {
            // 1234.5 rounded to no decimals gives 1235, which is grouped by a space into 1 235.
            QTest::addRow("rounded, grouped, %s", language)
                << QStringList{"format", "0", "1234.5"} << language << "1 235\n";
            // -1234567,891 at two decimals keeps its sign, ends in ,89 and is grouped by spaces as
            // -1 234 567,89.
            QTest::addRow("two decimals, %s", language)
                << QStringList{"format", "2", "-1234567,891"} << language << "-1 234 567,89\n";
        }
    }
    void format()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        const Result r = run(args, language);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
    }

    // Each row is a misuse that must be refused. The expected text is only the start of the
    // matching usage line.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("usage");
        QTest::addRow("words without amount") << QStringList{"words"} << "usage: kasszel-cli words AMOUNT";
        QTest::addRow("words not a number")
            << QStringList{"words", "12a"} << "usage: kasszel-cli words AMOUNT";
        // An amount that holds both a comma and a point is refused rather than read as a grouped
        // number.
        QTest::addRow("words two separators")
            << QStringList{"words", "1,234.5"} << "usage: kasszel-cli words AMOUNT";
        QTest::addRow("words extra argument")
            << QStringList{"words", "1", "2"} << "usage: kasszel-cli words AMOUNT";
        QTest::addRow("format decimals out of range")
            << QStringList{"format", "5", "1"} << "usage: kasszel-cli format";
        QTest::addRow("format decimals not a number")
            << QStringList{"format", "x", "1"} << "usage: kasszel-cli format";
        QTest::addRow("format bad amount")
            << QStringList{"format", "2", "abc"} << "usage: kasszel-cli format";
        QTest::addRow("format missing amount") << QStringList{"format", "2"} << "usage: kasszel-cli format";
    }
    // A refusal exits with 2, prints nothing on standard output and names the subcommand's usage
    // on standard error. The full error text is shown when the check fails.
    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, usage);
        const Result r = run(args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(usage), qPrintable(r.err));
    }
};

// Uses a non-GUI application object, since the test only starts processes.
QTEST_GUILESS_MAIN(TestCmdWords)
#include "tst_cmd_words.moc"
