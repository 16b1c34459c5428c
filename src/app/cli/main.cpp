// kasszel-cli: the headless tool for scripted and batch work on the same core as the desktop.
#include "clicontext.h"
#include "command.h"
#include "common/hungarianformat.h"
#include "widgetsapp.h"

#include <QCoreApplication>
#include <memory>

using namespace kasszel::cli;

namespace {
int printUsage()
{
    err(QStringLiteral("usage: kasszel-cli COMMAND [ARGS...]\ncommands:"));
    for (const Command& c : CommandRegistry::instance().commands()) {
        err(QStringLiteral("  kasszel-cli ") + c.usage);
    }
    return BadUsage;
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
            if (c.drawsPrintouts && QString::fromLocal8Bit(argv[i]) == c.name.section(QLatin1Char(' '), 0, 0) &&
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
    // A command group's own words ("company add") come before the group ("company").
    if (at + 1 < args.size()) {
        const QString twoWords = args.at(at) + QLatin1Char(' ') + args.at(at + 1);
        if (const Command* sub = CommandRegistry::instance().find(twoWords)) {
            args.remove(at, 2);
            return runCommand(*sub, args);
        }
    }
    const Command* command = CommandRegistry::instance().find(args.at(at));
    if (!command) {
        return printUsage();
    }
    args.removeAt(at);
    return runCommand(*command, args);
}
