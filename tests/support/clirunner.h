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

// The tool's standard error without Qt's own notes about the machine (a drawing run starts a
// GUI application, which may say so), trimmed: what the tool itself said.
QString ToolMessages(const CliResult& r);
// A window's message as the tool writes it: one line per "\r".
QString AsToolLines(const QString& windowText);

// Bounds of one run: the address space the tool may take (0: none) and how long it may run.
// A run past either ends as a crash (exit code -1).
struct CliLimits {
    qint64 memoryBytes = 0;
    int timeoutMs = 60000;
};

QString cliToolPath();
// Runs the tool with `args`; `env` adds to (and overrides) the process environment.
CliResult runCli(const QStringList& args, const QProcessEnvironment& env = {}, const CliLimits& limits = {});

// The text of a PDF the tool wrote, laid out as on the page (pdftotext -layout).
QString PdfText(const QString& path);

} // namespace kasszel::test
