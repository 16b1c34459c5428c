/*
 * Catches exceptions that escape event delivery. They go to the handler given to setErrorHandler,
 * or to a critical message box when no handler is set.
 */
#include "kasszelapplication.h"

#include "common/messages.h"

#include <QMessageBox>

namespace kasszel {

KasszelApplication::KasszelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KasszelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        report(std::runtime_error("Ismeretlen hiba történt."));
    }
    // After an exception the event counts as not handled.
    return false;
}

void KasszelApplication::report(const std::exception& error)
{
    if (m_handler) {
        m_handler(error);
        return;
    }
    QMessageBox::critical(nullptr, captions::error, QString::fromLocal8Bit(error.what()));
}

} // namespace kasszel
