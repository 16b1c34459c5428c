#pragma once

#include <QPointer>
#include <QWidget>

namespace kasszel {

// Takes a window's input away during long work (its progress shown elsewhere) and gives it
// back afterwards, also when the work throws: enabled, raised and active again, with the focus
// where it was. Without this, the messages shown during the work leave no window active, and
// Esc and the function keys do nothing until a click.
class DisabledWhileWorking {
  public:
    explicit DisabledWhileWorking(QWidget& window);
    ~DisabledWhileWorking();
    DisabledWhileWorking(const DisabledWhileWorking&) = delete;
    DisabledWhileWorking& operator=(const DisabledWhileWorking&) = delete;

    // Gives the window back now rather than at the end of the scope.
    void release();

  private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    bool m_released = false;
};

} // namespace kasszel
