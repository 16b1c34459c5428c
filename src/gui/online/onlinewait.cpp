/*
 * Gives a WaitFeedback whose callbacks capture this, so the object must outlive every use of
 * feedback(), which is why copying is deleted. begin shows the busy cursor, plus a progress window
 * for a step with text. end closes both.
 */
#include "onlinewait.h"

#include "gui/common/busycursor.h"
#include "gui/common/progresswindow.h"

namespace kasszel {

OnlineWait::OnlineWait(QWidget* parent) : m_parent(parent)
{
    m_feedback.begin = [this](const QString& text) {
        m_busy = std::make_unique<BusyCursor>();
        if (!text.isEmpty()) {
            if (!m_progress) {
                // The progress window is created on the first step with text and reused for later
                // steps.
                m_progress = std::make_unique<ProgressWindow>(m_parent);
            }
            m_progress->start(text);
        }
    };
    m_feedback.end = [this] {
        if (m_progress) {
            m_progress->finish();
        }
        m_busy.reset();
    };
}

OnlineWait::~OnlineWait() = default;

} // namespace kasszel
