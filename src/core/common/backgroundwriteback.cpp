#include "backgroundwriteback.h"

#include <QFile>
#include <chrono>
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kasszel {

namespace {
// Often enough that little is left at the end, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kInterval{100};
} // namespace

BackgroundWriteback::BackgroundWriteback(const QString& path)
{
#ifdef Q_OS_LINUX
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd >= 0) {
        m_thread = std::thread([this] { run(); });
    }
#else
    Q_UNUSED(path);
#endif
}

BackgroundWriteback::~BackgroundWriteback()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
#ifdef Q_OS_LINUX
    if (m_fd >= 0) {
        ::close(m_fd);
    }
#endif
}

void BackgroundWriteback::run()
{
#ifdef Q_OS_LINUX
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, kInterval, [this] { return m_stop; })) {
        lock.unlock();
        // Starts the writing of the pages changed so far and returns; errors show at the flush.
        ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        lock.lock();
    }
#endif
}

} // namespace kasszel
