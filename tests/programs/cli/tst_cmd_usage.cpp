#include "clirunner.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace kasszel::test;

namespace {

// One command of a synopsis: the command words it names ("voucher add", "voucher void", ...) and
// the options it takes, the global ones left out.
struct Entry {
    QStringList phrases;
    QSet<QString> options;
    QString text;
};

const QSet<QString> kGlobalOptions{QStringLiteral("--data"), QStringLiteral("--server"),
                                   QStringLiteral("--sql-user"), QStringLiteral("--login"),
                                   QStringLiteral("--company")};

QSet<QString> optionsIn(const QString& text)
{
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z0-9-]*"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : option.globalMatch(text)) {
        found << m.captured(0);
    }
    return found;
}

// The command words of a synopsis: its first word followed by the lowercase words after it,
// alternatives ("void|delete") spelled out; every place where the first word starts a line or
// follows " | " opens another command of the same synopsis ("master list ... | master add ...").
Entry parseSynopsis(const QString& synopsis)
{
    static const QRegularExpression word(QStringLiteral("^[a-z][a-z0-9-]*(\\|[a-z][a-z0-9-]*)*$"));
    Entry e;
    e.text = synopsis;
    const QStringList lines = synopsis.split(QLatin1Char('\n'));
    const QString first = lines.first().simplified().section(QLatin1Char(' '), 0, 0);
    for (const QString& line : lines) {
        const QStringList tokens = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            if (tokens.at(i) != first || (i > 0 && tokens.at(i - 1) != QLatin1String("|"))) {
                continue;
            }
            QStringList heads{first};
            for (qsizetype j = i + 1; j < tokens.size() && word.match(tokens.at(j)).hasMatch(); ++j) {
                QStringList longer;
                for (const QString& head : heads) {
                    for (const QString& alternative : tokens.at(j).split(QLatin1Char('|'))) {
                        longer << head + QLatin1Char(' ') + alternative;
                    }
                }
                heads = longer;
            }
            e.phrases << heads;
        }
    }
    e.options = optionsIn(synopsis) - kGlobalOptions;
    return e;
}

QString phraseKey(const Entry& e)
{
    QStringList sorted = e.phrases;
    sorted.sort();
    sorted.removeDuplicates();
    return sorted.join(QStringLiteral(", "));
}

// The usage lines of `kasszel-cli --help`: one command per "  kasszel-cli " line with its
// continuation lines.
QMap<QString, Entry> usageEntries(const QString& help)
{
    QMap<QString, Entry> entries;
    QStringList current;
    auto flush = [&] {
        if (!current.isEmpty()) {
            const Entry e = parseSynopsis(current.join(QLatin1Char('\n')));
            entries.insert(phraseKey(e), e);
        }
        current.clear();
    };
    bool inCommands = false;
    for (const QString& line : help.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("  kasszel-cli "))) {
            flush();
            inCommands = true;
            current << line.mid(14);
        } else if (inCommands && line.startsWith(QLatin1String("   "))) {
            current << line;
        }
    }
    flush();
    return entries;
}

// A manual page's text without the roff font changes and escapes.
QString plain(QString roff)
{
    static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
    roff.remove(font);
    roff.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    roff.replace(QStringLiteral("\\ "), QStringLiteral(" "));
    roff.replace(QStringLiteral("\\e"), QStringLiteral("\\"));
    roff.remove(QLatin1Char('"'));
    return roff;
}

// The tags (the line after ".TP") of a section of a manual page, as plain text.
QStringList sectionTags(const QString& page, const QStringList& sectionNames)
{
    QStringList tags;
    bool inSection = false;
    const QStringList lines = page.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.startsWith(QLatin1String(".SH "))) {
            inSection = sectionNames.contains(plain(line.mid(4)).trimmed());
        } else if (inSection && line.startsWith(QLatin1String(".TP")) && i + 1 < lines.size()) {
            QString tag = lines.at(i + 1);
            static const QRegularExpression macro(QStringLiteral("^\\.[A-Z]+\\s*"));
            tag.remove(macro);
            tags << plain(tag).simplified();
        }
    }
    return tags;
}

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString manualPath(const QString& relative)
{
    return QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/../packaging/man/") + relative;
}

} // namespace

class TestCmdUsage : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void helpAndVersionGoToStandardOutput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::addRow("--help") << QStringList{"--help"} << "usage: kasszel-cli COMMAND";
        QTest::addRow("-h") << QStringList{"-h"} << "  kasszel-cli voucher add";
        QTest::addRow("help") << QStringList{"help"} << "  kasszel-cli backup company";
        QTest::addRow("--help after a global option")
            << QStringList{"--data", "/nonexistent", "--help"} << "  kasszel-cli journal";
        QTest::addRow("--version") << QStringList{"--version"}
                                   << QStringLiteral("kasszel-cli %1.%2 (build %2)")
                                          .arg(QStringLiteral(KASSZEL_VERSION))
                                          .arg(KASSZEL_BUILD_NUMBER);
        QTest::addRow("a command's --help")
            << QStringList{"words", "--help"} << "usage: kasszel-cli words AMOUNT";
        QTest::addRow("a two-word command's --help")
            << QStringList{"backup", "system", "--help"} << "usage: kasszel-cli backup system --to FOLDER";
        QTest::addRow("a drawing command's --help")
            << QStringList{"print", "cash-report", "--help"} << "usage: kasszel-cli print cash-report";
        QTest::addRow("a group's --help")
            << QStringList{"rights", "--help"} << "usage: kasszel-cli rights full";
        QTest::addRow("--help among a command's options")
            << QStringList{"journal", "1", "--from", "2026-01-01", "--help"} << "usage: kasszel-cli journal";
    }
    // Asked-for help answers at once: nothing is opened, so a missing data folder does not matter.
    void helpAndVersionGoToStandardOutput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        const CliResult r = runCli(args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(expected), qPrintable(r.out));
        // Nothing of the answer on standard error (a drawing command's platform may still note things there).
        QVERIFY2(!r.err.contains(QStringLiteral("usage:")) && !r.err.contains(QStringLiteral("kasszel-cli")),
                 qPrintable(r.err));
    }

    void aCommandsHelpShowsOnlyThatCommand()
    {
        const CliResult r =
            runCli({QStringLiteral("backup"), QStringLiteral("company"), QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out.count(QStringLiteral("usage:")), 1);
        QVERIFY(!r.out.contains(QStringLiteral("backup system")));
    }

    void wrongCallsShowUsageOnStandardError_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("usage");
        QTest::addRow("no arguments") << QStringList{} << "usage: kasszel-cli COMMAND";
        QTest::addRow("unknown command") << QStringList{"bookkeep"} << "usage: kasszel-cli COMMAND";
        QTest::addRow("only global options") << QStringList{"--data", "/tmp"} << "usage: kasszel-cli COMMAND";
        QTest::addRow("a group word alone") << QStringList{"backup"} << "usage: kasszel-cli backup system";
        QTest::addRow("unknown sub-command")
            << QStringList{"rights", "grant"} << "usage: kasszel-cli rights show";
        QTest::addRow("unknown option")
            << QStringList{"update", "check", "--sauce", "x"} << "usage: kasszel-cli update check";
        QTest::addRow("missing argument") << QStringList{"words"} << "usage: kasszel-cli words AMOUNT";
    }
    void wrongCallsShowUsageOnStandardError()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, usage);
        const CliResult r = runCli(args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(usage), qPrintable(r.err));
    }

    void manualMatchesTheUsage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("commandsSection");
        QTest::addColumn<QString>("globalSection");
        QTest::addColumn<QString>("environmentSection");
        QTest::addRow("English") << "kasszel-cli.1"
                                 << "COMMANDS"
                                 << "GLOBAL OPTIONS"
                                 << "ENVIRONMENT";
        QTest::addRow("Hungarian") << "hu/kasszel-cli.1"
                                   << "PARANCSOK"
                                   << "ÁLTALÁNOS KAPCSOLÓK"
                                   << "KÖRNYEZET";
    }
    // Every command of the usage with exactly its options has an entry in the manual, and the
    // manual documents no command or option the tool does not have.
    void manualMatchesTheUsage()
    {
        QFETCH(QString, page);
        QFETCH(QString, commandsSection);
        QFETCH(QString, globalSection);
        QFETCH(QString, environmentSection);
        const CliResult help = runCli({QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        const QMap<QString, Entry> usage = usageEntries(help.out);
        QVERIFY(usage.size() > 20);

        const QString manual = readFile(manualPath(page));
        QVERIFY2(!manual.isEmpty(), qPrintable(page));
        QMap<QString, Entry> documented;
        for (const QString& tag : sectionTags(manual, {commandsSection})) {
            const Entry e = parseSynopsis(tag);
            documented.insert(phraseKey(e), e);
        }

        // Options of the global section (the data source's, the login's) stand in every usage line and
        // are documented once.
        const QString globals = sectionTags(manual, {globalSection}).join(QLatin1Char(' '));
        const QSet<QString> documentedGlobals = optionsIn(globals);

        QStringList faults;
        for (auto it = usage.cbegin(); it != usage.cend(); ++it) {
            if (!documented.contains(it.key())) {
                faults << QStringLiteral("not in the manual: ") + it.key();
                continue;
            }
            const QSet<QString> usageOptions = it->options - documentedGlobals;
            const QSet<QString> manualOptions = documented.value(it.key()).options - documentedGlobals;
            if (usageOptions != manualOptions) {
                QStringList missing = QStringList((usageOptions - manualOptions).values());
                QStringList extra = QStringList((manualOptions - usageOptions).values());
                missing.sort();
                extra.sort();
                faults << QStringLiteral("%1: missing %2, not in the usage %3")
                              .arg(it.key(), missing.join(QLatin1Char(' ')), extra.join(QLatin1Char(' ')));
            }
        }
        for (auto it = documented.cbegin(); it != documented.cend(); ++it) {
            if (!usage.contains(it.key())) {
                faults << QStringLiteral("in the manual only: ") + it.key();
            }
        }

        // The global options and the environment variables the usage names.
        for (const QString& option : optionsIn(help.out) & kGlobalOptions) {
            if (!documentedGlobals.contains(option)) {
                faults << QStringLiteral("global option not in the manual: ") + option;
            }
        }
        const QStringList environment = sectionTags(manual, {environmentSection});
        static const QRegularExpression variable(QStringLiteral("KASSZEL_[A-Z_]+"));
        for (const QRegularExpressionMatch& m : variable.globalMatch(help.out)) {
            if (!environment.contains(m.captured(0))) {
                faults << QStringLiteral("environment variable not in the manual: ") + m.captured(0);
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The comparison itself: a renamed command or option shows up on both sides of the check.
    void synopsisParsing()
    {
        const Entry e = parseSynopsis(QStringLiteral(
            "master list CATEGORY | master add CATEGORY --name NAME [--default|--no-default]\n"
            "              | master delete CATEGORY ID [--yes] [--login NAME] [--company ID|NAME]"));
        QCOMPARE(phraseKey(e), QStringLiteral("master add, master delete, master list"));
        QCOMPARE(e.options, (QSet<QString>{"--name", "--default", "--no-default", "--yes"}));
        const Entry alternatives =
            parseSynopsis(QStringLiteral("voucher void|delete VOUCHER-ID | --register ID|NAME NUMBER"));
        QCOMPARE(phraseKey(alternatives), QStringLiteral("voucher delete, voucher void"));
        QCOMPARE(alternatives.options, QSet<QString>{"--register"});
        QCOMPARE(plain(QStringLiteral("\\fBrates download \\fIYEAR\\fR [\\fB\\-\\-source \\fIURL\\fR]")),
                 QStringLiteral("rates download YEAR [--source URL]"));
    }
};

QTEST_GUILESS_MAIN(TestCmdUsage)
#include "tst_cmd_usage.moc"
