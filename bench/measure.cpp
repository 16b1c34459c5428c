/*
 * Runs one program to its end and takes its measures from the kernel. SpawnArguments turns a
 * program and its arguments into the null-terminated char* array posix_spawn needs, backed by byte
 * arrays it owns. RunMeasured spawns the program with standard output sent to a file and waits for
 * it with wait4. It then fills a ProcessRun with wall time, CPU time, peak resident size and exit
 * code. When no output file is given, the output goes to a temporary file that is read back as
 * UTF-8 after the child exits.
 */
#include "measure.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed unchanged to posix_spawn, so the child inherits this process's environment.
extern char** environ;

namespace kasszel::bench {

SpawnArguments::SpawnArguments(const QString& program, const QStringList& args)
{
    m_storage.push_back(QFile::encodeName(program));
    for (const QString& a : args) {
        m_storage.push_back(a.toLocal8Bit());
    }
    // Pointers are taken in a second loop, once m_storage holds every string, so no later
    // push_back can move an element whose pointer was already taken.
    for (QByteArray& s : m_storage) {
        m_argv.push_back(s.data());
    }
    // posix_spawn needs argv to end with a null pointer.
    m_argv.push_back(nullptr);
}

ProcessRun RunMeasured(const QString& program, const QStringList& args, const QString& outputFile)
{
    // The temporary file lives until the function returns, so it still exists when the output is
    // read back.
    QTemporaryFile capture;
    QString target = outputFile;
    if (target.isEmpty()) {
        if (!capture.open()) {
            throw std::runtime_error("no temporary file");
        }
        target = capture.fileName();
    }
    const QByteArray targetPath = QFile::encodeName(target);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens the target itself as its standard output before exec, truncating whatever
    // the file held.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, targetPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);

    SpawnArguments argv(program, args);

    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    // posix_spawn does no PATH lookup, so program must be a path to the executable.
    const int spawned = posix_spawn(&pid, argv.argv()[0], &actions, nullptr, argv.argv(), environ);
    // Destroyed before the error check, so it is released on both paths.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program.toStdString());
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ProcessRun run;
    run.wallSeconds = double(timer.nsecsElapsed()) / 1e9;
    // A child ended by a signal gets exitCode -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    // Seconds and microseconds are summed separately: user 1 s 600000 µs plus system 0 s 500000 µs
    // gives 1 + 1.1 = 2.1 s.
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (outputFile.isEmpty()) {
        QFile f(target);
        if (f.open(QIODevice::ReadOnly)) {
            run.output = QString::fromUtf8(f.readAll());
        }
    }
    return run;
}

} // namespace kasszel::bench
