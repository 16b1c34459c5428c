#pragma once

#include <QWidget>

class QLabel;

namespace kasszel {

// The white band at the top of a window with its caption in bold, over the orange stripe.
class HeaderBand : public QWidget {
    Q_OBJECT
  public:
    explicit HeaderBand(const QString& caption, QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    QString caption() const;

  private:
    QLabel* m_caption;
};

} // namespace kasszel
