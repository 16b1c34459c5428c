/*
 * Runs another program with a pipe on its standard input and its standard output sent to a file,
 * and feeds it bytes as this process produces them. The constructor spawns the child. write
 * collects bytes in a buffer, and flush pushes them down the pipe once the buffer reaches a block.
 * finish flushes the rest, closes the pipe and checks the exit status. If finish was never
 * reached, the destructor closes the pipe and reaps the child, so an exception does not leave the
 * child unwaited.
 */
#include "pipedprogram.h"

#include "measure.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kasszel::bench {

namespace {
// 1 << 16 = 65536 bytes; the buffer is sent once it holds at least this much.
constexpr qsizetype kBlock = 1 << 16;
}

PipedProgram::PipedProgram(const QString& program, const QStringList& args, const QString& outputFile)
    : m_program(program)
{
    // The setting is process-wide and stays for the rest of the process, not only for this object.
    std::signal(SIGPIPE, SIG_IGN); // a program that dies is reported by the failed write
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child after exec; the adddup2 copy on standard
    // input carries no close-on-exec flag, so only that copy reaches the program.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    const QByteArray output = QFile::encodeName(outputFile);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    SpawnArguments argv(program, args);
    // posix_spawnp searches PATH, so a bare program name works here, unlike in RunMeasured.
    const int spawned = posix_spawnp(&m_pid, argv.argv()[0], &actions, nullptr, argv.argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The read end is closed in this process at once, so that once the child exits, writes fail
    // instead of blocking with no reader left.
    close(fds[0]);
    if (spawned != 0) {
        close(fds[1]);
        throw std::runtime_error("cannot start " + program.toStdString());
    }
    // m_input is set only after a successful spawn, so the destructor never closes a descriptor it
    // did not keep.
    m_input = fds[1];
    m_buffer.reserve(kBlock);
}

PipedProgram::~PipedProgram()
{
    // Reached with both still set only when finish did not run: closing the input gives the child
    // end of input, and waitpid then blocks until the child exits and reaps it.
    if (m_input >= 0) {
        close(m_input);
    }
    if (m_pid > 0) {
        waitpid(m_pid, nullptr, 0);
    }
}

void PipedProgram::write(QByteArrayView bytes)
{
    // Small writes only accumulate; once the total reaches kBlock the whole buffer is sent, which
    // may be more than kBlock.
    m_buffer.append(bytes);
    if (m_buffer.size() >= kBlock) {
        flush();
    }
}

void PipedProgram::flush()
{
    const char* p = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0) {
        // A pipe write can be partial, so the loop advances past what was written. An interrupted
        // write is retried; any other failure throws, including the EPIPE a write gets once the
        // child has stopped reading.
        const ssize_t n = ::write(m_input, p, size_t(left));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw std::runtime_error(m_program.toStdString() + " stopped reading");
        }
        p += n;
        left -= n;
    }
    // Cleared only after every byte went out; on a throw the buffer is left as it was.
    m_buffer.clear();
}

void PipedProgram::finish()
{
    flush();
    // A child that reads until end of input cannot finish before this close, and waitpid would
    // wait for it forever.
    close(m_input);
    m_input = -1;
    int status = 0;
    waitpid(m_pid, &status, 0);
    // Zeroed, like m_input above, so the destructor neither closes nor waits a second time.
    m_pid = 0;
    // Death by a signal and any non-zero exit code both throw.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(m_program.toStdString() + " failed");
    }
}

} // namespace kasszel::bench
