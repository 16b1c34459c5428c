#pragma once

#include "pagedrawing.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace kasszel {

// Pages handed from the thread that builds them to the one that draws them, a few at a time,
// so that a long report is never held whole.
class PageQueue {
  public:
    explicit PageQueue(std::size_t capacity) : m_capacity(capacity) {}

    // Waits for room; false when the drawing side gave up, so the builder stops.
    bool put(PageDrawing page);
    // The next page, waiting for it; nothing once the builder has finished and all are taken.
    std::optional<PageDrawing> take();
    // The builder has no more pages.
    void finish();
    // The drawing side takes no more pages.
    void abandon();

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<PageDrawing> m_pages;
    std::size_t m_capacity;
    bool m_finished = false;
    bool m_abandoned = false;
};

} // namespace kasszel
