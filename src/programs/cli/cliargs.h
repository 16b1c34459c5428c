#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

namespace kasszel::cli {

// A command's own words and options, with the global options (clicontext.h) left out.
struct CommandArgs {
    QStringList words;              // positional arguments, in order
    QSet<QString> flags;            // switches given, e.g. "--yes"
    QHash<QString, QString> values; // options with a value, e.g. "--tables" -> "PENZTARAK,ARFOLYAM"
};

// Splits `args` by the command's switches and value options ("--name VALUE" or "--name=VALUE").
// Any other argument starting with "--" is refused. False with the reason in `error`.
bool ParseCommandArgs(const QStringList& args, const QStringList& flags, const QStringList& valueOptions,
                      CommandArgs* parsed, QString* error);

} // namespace kasszel::cli
