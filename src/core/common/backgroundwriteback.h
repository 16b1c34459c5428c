#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kasszel {

// While it lives, the bytes written to a file go on to the disk in the background, a little at
// a time, while the writer works on: the FlushFileToDisk that makes the file safe at the end
// then waits only for the last of them. It never waits for the disk itself, and it is not a
// flush: only FlushFileToDisk says the file is safe. Does nothing where the system offers no
// such call, or when the file cannot be opened.
class BackgroundWriteback {
  public:
    explicit BackgroundWriteback(const QString& path);
    ~BackgroundWriteback();
    BackgroundWriteback(const BackgroundWriteback&) = delete;
    BackgroundWriteback& operator=(const BackgroundWriteback&) = delete;

  private:
    void run();

    int m_fd = -1;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace kasszel
