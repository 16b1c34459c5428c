/*
 * Starts and stops a PostgreSQL cluster that speaks TLS, through a shell script. The constructor
 * checks for openssl and server binaries, runs the script's start with a free port and a new
 * folder, and reads the user, password and authorities from the lines the script prints. The
 * destructor runs stop whenever start was attempted.
 */
#include "tlscluster.h"

#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

#ifndef KASSZEL_TESTS_SOURCE_DIR
#error "KASSZEL_TESTS_SOURCE_DIR must name the tests' source folder"
#endif

namespace kasszel::test {

namespace {
QString script()
{
    // The script is located relative to the tests' source folder, not the build folder.
    return QDir(QStringLiteral(KASSZEL_TESTS_SOURCE_DIR))
        .filePath(QStringLiteral("../scripts/pg-cluster.sh"));
}

int freePort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port, which is released when the probe goes out of
    // scope. A result of 0 means no port could be obtained.
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}
} // namespace

TlsCluster::TlsCluster()
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
        m_unavailable = QStringLiteral("openssl is not installed");
        return;
    }
    if (QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) {
        m_unavailable = QStringLiteral("no PostgreSQL server binaries under /usr/lib/postgresql");
        return;
    }
    // Straight under /tmp: as root the cluster belongs to the postgres account, which must reach it.
    QTemporaryDir dir(QStringLiteral("/tmp/kasszel-tls-XXXXXX"));
    // Auto-removal is turned off so the cluster's folder outlives this QTemporaryDir object.
    dir.setAutoRemove(false);
    m_dir = dir.path();
    m_port = freePort();
    QProcess start;
    start.start(QStringLiteral("bash"),
                {script(), QStringLiteral("start"), m_dir, QString::number(m_port), QStringLiteral("--tls")});
    // The script gets up to two minutes (120000 ms). A crash or a nonzero exit code counts as
    // failure.
    if (!start.waitForFinished(120000) || start.exitStatus() != QProcess::NormalExit ||
        start.exitCode() != 0) {
        m_unavailable = QStringLiteral("the TLS cluster did not start: ") +
                        QString::fromLocal8Bit(start.readAllStandardError());
        m_started = true; // stop whatever part of it runs
        return;
    }
    m_started = true;
    for (const QString& line :
         QString::fromLocal8Bit(start.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The first word of each line is dropped and the rest is split at the first "=": "x
        // KASSZEL_TEST_PG_USER=a=b" sets the user to "a=b". Lines with other names are ignored.
        const QString assignment = line.section(QLatin1Char(' '), 1);
        const QString name = assignment.section(QLatin1Char('='), 0, 0);
        const QString value = assignment.section(QLatin1Char('='), 1);
        if (name == QLatin1String("KASSZEL_TEST_PG_USER")) {
            m_user = value;
        } else if (name == QLatin1String("KASSZEL_TEST_PG_PASSWORD")) {
            m_password = value;
        } else if (name == QLatin1String("KASSZEL_TEST_PG_CA")) {
            m_authority = value;
        } else if (name == QLatin1String("KASSZEL_TEST_PG_OTHER_CA")) {
            m_otherAuthority = value;
        }
    }
    // m_started stays true here, so the destructor still stops the cluster.
    if (m_authority.isEmpty() || m_password.isEmpty()) {
        m_unavailable = QStringLiteral("the TLS cluster printed no certificate authority");
    }
}

TlsCluster::~TlsCluster()
{
    if (m_started) {
        QProcess::execute(QStringLiteral("bash"), {script(), QStringLiteral("stop"), m_dir});
    }
}

} // namespace kasszel::test
