#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kasszel::test {

// One run of the built command-line tool (it lives beside the tests in the build tree).
struct CliResult {
    int exitCode = -1; // -1: crashed or timed out
    QString out;
    QString err;
};

QString cliToolPath();
// Runs the tool with `args`; `env` adds to (and overrides) the process environment.
CliResult runCli(const QStringList& args, const QProcessEnvironment& env = {});

} // namespace kasszel::test
