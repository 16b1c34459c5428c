#pragma once

#include <QElapsedTimer>
#include <ctime>
#include <sys/resource.h>

namespace kasszel::bench {

// CPU time of the last timed part run in this process.
extern double g_timedCpuSeconds;

// This process's CPU time and that of the programs it started and waited for (a peer tool).
inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9 +
           double(children.ru_utime.tv_sec + children.ru_stime.tv_sec) +
           double(children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1e6;
}

// Wall time of the timed part; reading it also records the part's CPU time, which a busy
// machine does not inflate.
class Stopwatch {
  public:
    Stopwatch() : m_cpu(processCpuSeconds()) { m_timer.start(); }
    double seconds() const
    {
        g_timedCpuSeconds = processCpuSeconds() - m_cpu;
        return double(m_timer.nsecsElapsed()) / 1e9;
    }

  private:
    QElapsedTimer m_timer;
    double m_cpu;
};

} // namespace kasszel::bench
