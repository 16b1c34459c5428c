#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace kasszel::bench {

// Another program fed through a pipe on its standard input while this process reads the rows
// it is given, its standard output going to a file: a peer tool making the same document runs
// beside the read of its rows, as a shell pipeline would run it. Writes block while the
// program is busy, so neither side holds more than a pipe's worth of the document.
class PipedProgram {
  public:
    // Throws std::runtime_error when the program cannot be started.
    PipedProgram(const QString& program, const QStringList& args, const QString& outputFile);
    ~PipedProgram();
    PipedProgram(const PipedProgram&) = delete;
    PipedProgram& operator=(const PipedProgram&) = delete;

    void write(QByteArrayView bytes);
    // Closes the program's input and waits for it; throws std::runtime_error unless it exited
    // with 0. Its children's memory counts in this process's peak once it is waited for.
    void finish();

  private:
    void flush();

    pid_t m_pid = 0;
    int m_input = -1;
    QByteArray m_buffer;
    QString m_program;
};

} // namespace kasszel::bench
