#pragma once

#include <QString>
#include <functional>

namespace kasszel {

// What the user sees while the program waits for the network: the desktop shows the hourglass
// and, for a text, the progress window with it. Both may be empty.
struct WaitFeedback {
    std::function<void(const QString& text)> begin;
    std::function<void()> end;
};

// Shows the feedback for its lifetime, or until done() when the answer has to be told sooner.
class WaitScope {
  public:
    WaitScope(const WaitFeedback& feedback, const QString& text) : m_feedback(feedback)
    {
        if (m_feedback.begin) {
            m_feedback.begin(text);
        }
    }
    ~WaitScope() { done(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
    void done()
    {
        if (!m_done && m_feedback.end) {
            m_feedback.end();
        }
        m_done = true;
    }

  private:
    const WaitFeedback& m_feedback;
    bool m_done = false;
};

} // namespace kasszel
