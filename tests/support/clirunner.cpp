/*
 * Starts the built kasszel-cli as a child process, waits for it within the given bounds and
 * collects its exit code and output, with helpers that put its messages and PDFs into comparable
 * text.
 */
#include "clirunner.h"

#include <QCoreApplication>
#include <QProcess>
#include <sys/resource.h>

namespace kasszel::test {

QString cliToolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/programs/kasszel-cli");
}

CliResult runCli(const QStringList& args, const QProcessEnvironment& env, const CliLimits& limits)
{
    QProcess p;
    if (limits.memoryBytes > 0) {
        const rlim_t bytes = rlim_t(limits.memoryBytes);
        // The modifier runs in the child before the tool starts, so the address-space limit, soft
        // and hard alike, binds only the tool.
        p.setChildProcessModifier([bytes] {
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        });
    }
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    all.insert(env);
    p.setProcessEnvironment(all);
    p.start(cliToolPath(), args);
    CliResult r;
    // On timeout the child is killed and the result keeps exit code -1 and empty output; a crash
    // gives -1 too.
    if (!p.waitForFinished(limits.timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString PdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 30 seconds; whatever pdftotext printed by then is returned.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString ToolMessages(const CliResult& r)
{
    QStringList lines = r.err.trimmed().split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("QStandardPaths: ")); });
    return lines.join(QLatin1Char('\n')).trimmed();
}

QString AsToolLines(const QString& windowText)
{
    QString text = windowText.trimmed();
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace kasszel::test
