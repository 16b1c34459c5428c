#pragma once

#include <QFrame>

class QLabel;

namespace kasszel {

// The start-up window: product picture, name, "Kérem várjon..." and one status line that
// each start-up step rewrites and paints at once.
class SplashWindow : public QFrame {
    Q_OBJECT
  public:
    explicit SplashWindow(QWidget* parent = nullptr);

    void setStatus(const QString& text);
    QString status() const;

  private:
    QLabel* m_status;
};

} // namespace kasszel
