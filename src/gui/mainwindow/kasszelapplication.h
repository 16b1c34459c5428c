#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace kasszel {

// The application object: every error that no window caught ends in the error handler (the
// main window's), so a failed action is reported and the program goes on.
class KasszelApplication : public QApplication {
    Q_OBJECT
  public:
    KasszelApplication(int& argc, char** argv);

    using ErrorHandler = std::function<void(const std::exception&)>;
    void setErrorHandler(ErrorHandler handler) { m_handler = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    void report(const std::exception& error);

    ErrorHandler m_handler;
};

} // namespace kasszel
