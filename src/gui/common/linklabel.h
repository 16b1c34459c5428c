#pragma once

#include <QLabel>

namespace kasszel {

// An underlined blue text that acts on a click: the header links of the main window and the
// links of other windows. The hand pointer shows unless the hourglass does.
class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

  Q_SIGNALS:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kasszel
