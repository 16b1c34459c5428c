#include "clirunner.h"

#include <QCoreApplication>
#include <QProcess>

namespace kasszel::test {

QString cliToolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/kasszel-cli");
}

CliResult runCli(const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    all.insert(env);
    p.setProcessEnvironment(all);
    p.start(cliToolPath(), args);
    CliResult r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace kasszel::test
