/*
 * A bounded queue of page drawings between a producer and a consumer, guarded by one mutex and one
 * condition variable. put() blocks while the queue is full, and take() blocks while it is empty.
 * finish() lets take() drain what is left and then return nothing. abandon() drops every page and
 * releases a blocked put().
 */
#include "pagequeue.h"

namespace kasszel {

bool PageQueue::put(PageDrawing page)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_abandoned || m_pages.size() < m_capacity; });
    if (m_abandoned) {
        return false;
    }
    m_pages.push_back(std::move(page));
    m_changed.notify_all();
    return true;
}

std::optional<PageDrawing> PageQueue::take()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_finished || !m_pages.empty(); });
    // After finish(), the pages still queued are handed out before the empty result.
    if (m_pages.empty()) {
        return std::nullopt;
    }
    PageDrawing page = std::move(m_pages.front());
    m_pages.pop_front();
    m_changed.notify_all();
    return page;
}

void PageQueue::finish()
{
    const std::lock_guard lock(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}

void PageQueue::abandon()
{
    const std::lock_guard lock(m_mutex);
    m_abandoned = true;
    m_pages.clear();
    m_changed.notify_all();
}

} // namespace kasszel
