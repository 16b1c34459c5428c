/*
 * Disables a window for the lifetime of the object and remembers a widget to refocus: the focus
 * widget if it belongs to that window, else the window's own. release acts once, and the QPointers
 * let it skip a window or widget already deleted.
 */
#include "disabledwhileworking.h"

#include <QApplication>

namespace kasszel {

DisabledWhileWorking::DisabledWhileWorking(QWidget& window) : m_window(&window)
{
    QWidget* focus = QApplication::focusWidget();
    m_focus = focus && focus->window() == &window ? focus : window.focusWidget();
    window.setEnabled(false);
}

DisabledWhileWorking::~DisabledWhileWorking()
{
    release();
}

void DisabledWhileWorking::release()
{
    if (m_released || !m_window) {
        return;
    }
    m_released = true;
    m_window->setEnabled(true);
    if (!m_window->isVisible()) {
        return;
    }
    m_window->raise();
    m_window->activateWindow();
    if (m_focus && m_focus->isVisible() && m_focus->isEnabled()) {
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace kasszel
