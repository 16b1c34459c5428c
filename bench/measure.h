#pragma once

#include <QString>
#include <QStringList>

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

// Starts `program` with `args`, standard output to `outputFile` (empty: captured into
// ProcessRun::output), and waits for it. The measures come from the kernel (wait4).
ProcessRun RunMeasured(const QString& program, const QStringList& args,
                       const QString& outputFile = QString());

} // namespace kasszel::bench
