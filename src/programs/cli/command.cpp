/*
 * Keeps the command registry and the output helpers that the commands share. out and err each
 * write one UTF-8 line to standard output or standard error. usageError prints the usage and
 * returns BadUsage. refused and proceed turn a refused ActionAnswer into an error line and the
 * Failed status. find compares names exactly and returns null when no registered command matches.
 */
#include "command.h"

#include "common/actionanswer.h"

#include <cstdio>

namespace kasszel::cli {

CommandRegistry& CommandRegistry::instance()
{
    static CommandRegistry registry;
    return registry;
}

const Command* CommandRegistry::find(const QString& name) const
{
    for (const Command& c : m_commands) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

void out(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

void err(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

int usageError(const QString& usage)
{
    err(QStringLiteral("usage: kasszel-cli ") + usage);
    return BadUsage;
}

int usageError(const Command& c)
{
    return usageError(c.usage);
}

int refused(const ActionAnswer& answer)
{
    // A line of standard error as the tool's other errors, the windows' line breaks ("\r") as
    // the console's.
    QString text = answer.message.trimmed();
    // "\r\n" must be replaced before a lone '\r', or each Windows line break would become two
    // newlines: "a\r\nb" gives "a\nb", not "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.isEmpty()) {
        err(text);
    }
    return Failed;
}

bool proceed(const ActionAnswer& answer)
{
    if (answer.isRefused()) {
        refused(answer);
        return false;
    }
    return true;
}

} // namespace kasszel::cli
