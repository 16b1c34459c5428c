#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kasszel::bench {

// One run of a program: wall time from start to exit, its peak resident memory, what it
// printed on standard output.
struct ProcessRun {
    int exitCode = -1;
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system
    long peakKilobytes = 0; // ru_maxrss
    QString output;
};

// The program and its arguments as posix_spawn takes them, kept alive as long as this.
class SpawnArguments {
  public:
    SpawnArguments(const QString& program, const QStringList& args);
    char** argv() { return m_argv.data(); }

  private:
    std::vector<QByteArray> m_storage;
    std::vector<char*> m_argv;
};

// Starts `program` with `args`, standard output to `outputFile` (empty: captured into
// ProcessRun::output), and waits for it. The measures come from the kernel (wait4).
ProcessRun RunMeasured(const QString& program, const QStringList& args,
                       const QString& outputFile = QString());

} // namespace kasszel::bench
