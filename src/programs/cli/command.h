#pragma once

#include "common/actionanswer.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kasszel::cli {

// Exit codes of the tool: 0 done, 1 refused or failed (message on standard error),
// 2 bad arguments (usage on standard error).
enum ExitCode { Ok = 0, Failed = 1, BadUsage = 2 };

struct Command {
    QString name;  // first word(s) of the command line, e.g. "words" or "company"
    QString usage; // one line, shown after "kasszel-cli "
    std::function<int(const QStringList& args)> run;
    // Drawing printouts needs fonts, so the command runs in a GUI application (without a display).
    bool drawsPrintouts = false;
    // When set, only a command line with this option ("--pdf") draws.
    QString drawsOnlyWith = QString();
};

// Each command file registers itself, so adding a command touches no shared list.
class CommandRegistry {
  public:
    static CommandRegistry& instance();
    void add(Command c) { m_commands.append(std::move(c)); }
    const QList<Command>& commands() const { return m_commands; }
    const Command* find(const QString& name) const;

  private:
    QList<Command> m_commands;
};

struct CommandRegistration {
    explicit CommandRegistration(Command c) { CommandRegistry::instance().add(std::move(c)); }
};

// Prints text and a newline to standard output / standard error in UTF-8.
void out(const QString& text);
void err(const QString& text);
// Prints "usage: kasszel-cli <usage>" to standard error and returns BadUsage.
int usageError(const Command& c);
int usageError(const QString& usage);
// A core operation's refusal, its text a line of standard error (nothing for an empty one); Failed.
int refused(const ActionAnswer& answer);
// True unless refused; a refusal is said as refused() says it.
bool proceed(const ActionAnswer& answer);

} // namespace kasszel::cli
