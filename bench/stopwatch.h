#pragma once

#include <QElapsedTimer>
#include <ctime>

namespace kasszel::bench {

// CPU time of the last timed part run in this process.
extern double g_timedCpuSeconds;

inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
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
