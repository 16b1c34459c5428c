#pragma once

#include "online/waitfeedback.h"

#include <memory>
#include <optional>

class QWidget;

namespace kasszel {

class BusyCursor;
class ProgressWindow;

// The desktop's face of a wait for the network: the hourglass, and the progress window with
// the step's text when it has one.
class OnlineWait {
  public:
    explicit OnlineWait(QWidget* parent);
    ~OnlineWait();
    OnlineWait(const OnlineWait&) = delete;
    OnlineWait& operator=(const OnlineWait&) = delete;

    const WaitFeedback& feedback() const { return m_feedback; }

  private:
    QWidget* m_parent;
    std::unique_ptr<ProgressWindow> m_progress;
    std::unique_ptr<BusyCursor> m_busy;
    WaitFeedback m_feedback;
};

} // namespace kasszel
