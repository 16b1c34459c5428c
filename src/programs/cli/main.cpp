// kasszel-cli: the headless tool for scripted and batch work on the same core as the desktop.
#include "clicontext.h"
#include "command.h"
#include "common/hungarianformat.h"
#include "common/version.h"
#include "widgetsapp.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>

using namespace kasszel::cli;

namespace {
// The whole usage: to standard output when asked for (exit 0), to standard error after a wrong
// call (exit 2).
void writeUsage(void (*write)(const QString&))
{
    write(QStringLiteral("usage: kasszel-cli COMMAND [ARGS...]\n"
                         "       kasszel-cli --help | --version | COMMAND --help\ncommands:"));
    for (const Command& c : CommandRegistry::instance().commands()) {
        write(QStringLiteral("  kasszel-cli ") + c.usage);
    }
}

int printUsage()
{
    writeUsage(err);
    return BadUsage;
}

// The commands of a group word ("backup" gives "backup company" and "backup system"), or the
// one command of that name.
QList<const Command*> commandsOf(const QString& word)
{
    QList<const Command*> found;
    for (const Command& c : CommandRegistry::instance().commands()) {
        if (c.name == word || c.name.startsWith(word + QLatin1Char(' '))) {
            found << &c;
        }
    }
    return found;
}

int printCommandUsage(const QList<const Command*>& commands, void (*write)(const QString&))
{
    for (const Command* c : commands) {
        write(QStringLiteral("usage: kasszel-cli ") + c->usage);
    }
    return write == out ? int(Ok) : int(BadUsage);
}

bool asksForHelp(const QString& arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

// Whatever a command did not expect still ends with its message and a failure code.
int runCommand(const Command& command, const QStringList& args)
{
    try {
        return command.run(args);
    } catch (const std::exception& e) {
        err(QString::fromUtf8(e.what()));
        return Failed;
    }
}

bool hasArgument(int argc, char** argv, const QString& argument)
{
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == argument) {
            return true;
        }
    }
    return false;
}

// The commands that draw printouts or charts ("print ...", "chart", "report ... --pdf") get a GUI
// application on the offscreen platform (charts need the widgets' one); every other command
// stays a plain console program.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const Command& c : CommandRegistry::instance().commands()) {
            if (c.drawsPrintouts &&
                QString::fromLocal8Bit(argv[i]) == c.name.section(QLatin1Char(' '), 0, 0) &&
                (c.drawsOnlyWith.isEmpty() || hasArgument(argc, argv, c.drawsOnlyWith))) {
                if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                    qputenv("QT_QPA_PLATFORM", "offscreen");
                }
                return MakeDrawingApplication(argc, argv);
            }
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}
} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KALVERIONT"));
    QCoreApplication::setApplicationName(QStringLiteral("Kasszel"));
    // Hungarian dates and amounts on any machine.
    kasszel::UseHungarianLocale();
    QStringList args = app->arguments().mid(1);
    if (args.isEmpty()) {
        return printUsage();
    }
    // Global options may stand before the command word; the command takes them out itself.
    const qsizetype at = commandIndex(args);
    if (at < 0) {
        return printUsage();
    }
    const QString word = args.at(at);
    if (asksForHelp(word) || word == QLatin1String("help")) {
        writeUsage(out);
        return Ok;
    }
    if (word == QLatin1String("--version")) {
        out(QStringLiteral("kasszel-cli %1 (build %2)")
                .arg(kasszel::ProgramVersion())
                .arg(kasszel::ProgramBuildNumber()));
        return Ok;
    }
    // A command group's own words ("company add") come before the group ("company").
    const Command* command = nullptr;
    qsizetype words = 1;
    if (at + 1 < args.size()) {
        command = CommandRegistry::instance().find(word + QLatin1Char(' ') + args.at(at + 1));
        words = command ? 2 : 1;
    }
    if (!command) {
        command = CommandRegistry::instance().find(word);
    }
    const bool helpAsked = std::any_of(args.begin() + at + 1, args.end(), asksForHelp);
    if (!command || (helpAsked && words == 1 && commandsOf(word).size() > 1)) {
        // A group word alone ("backup") or with --help shows the group's commands.
        const QList<const Command*> group = commandsOf(word);
        if (group.isEmpty()) {
            return printUsage();
        }
        return printCommandUsage(group, helpAsked ? out : err);
    }
    if (helpAsked) {
        return printCommandUsage({command}, out);
    }
    args.remove(at, words);
    return runCommand(*command, args);
}
