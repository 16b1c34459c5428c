/*
 * Splits a command's arguments once the global options are taken out of a copy: plain words go to
 * `words` in order, listed switches to `flags`, and listed value options to `values`, with the
 * value after "=" or from the next argument. The first problem stops parsing with its reason in
 * `error`, and `parsed` may already hold part of the arguments.
 */
#include "cliargs.h"

#include "clicontext.h"

namespace kasszel::cli {

bool ParseCommandArgs(const QStringList& args, const QStringList& flags, const QStringList& valueOptions,
                      CommandArgs* parsed, QString* error)
{
    QStringList rest = args;
    GlobalOptions global;
    if (!takeGlobalOptions(rest, &global, error)) {
        return false;
    }
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString arg = rest.at(i);
        if (!arg.startsWith(QLatin1String("--"))) {
            parsed->words << arg;
            continue;
        }
        // Only the part before "=" is the name, so "--to=a" and "--to b" count as the same option
        // for the duplicate check.
        const QString name = arg.section(QLatin1Char('='), 0, 0);
        if (parsed->flags.contains(name) || parsed->values.contains(name)) {
            *error = QStringLiteral("A(z) %1 kapcsoló csak egyszer adható meg.").arg(name);
            return false;
        }
        // A switch written with a value, such as "--yes=1", is not a flag here: it is an error
        // unless the same name is also a value option.
        if (flags.contains(name) && !arg.contains(QLatin1Char('='))) {
            parsed->flags.insert(name);
        } else if (valueOptions.contains(name)) {
            if (arg.contains(QLatin1Char('='))) {
                parsed->values.insert(name, arg.section(QLatin1Char('='), 1));
            } else if (i + 1 < rest.size()) {
                // The next argument is taken even when it starts with "--", so "--to --yes" makes
                // "--yes" the value of "--to".
                parsed->values.insert(name, rest.at(++i));
            } else {
                *error = QStringLiteral("Hiányzik a(z) %1 értéke.").arg(name);
                return false;
            }
        } else {
            *error = QStringLiteral("Ismeretlen kapcsoló: ") + arg;
            return false;
        }
    }
    return true;
}

} // namespace kasszel::cli
