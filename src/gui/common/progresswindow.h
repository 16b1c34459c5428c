#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

namespace kasszel {

// The box long operations show: an hourglass, the current step and, when the work can be
// counted, a progress bar. Each showing starts with "Kis türelmét kérem...".
class ProgressWindow : public QFrame {
    Q_OBJECT
  public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void start(const QString& message = QString());
    void setMessage(const QString& text);
    // Shows the bar; `total` 0 hides it again.
    void setProgress(int done, int total);
    void finish();

    QString message() const;
    bool progressShown() const;

  private:
    void repaintNow();

    QLabel* m_message;
    QProgressBar* m_bar;
};

} // namespace kasszel
