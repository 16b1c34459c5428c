#pragma once

#include <QWidget>
#include <functional>

class QPainter;

namespace kasszel {

// A widget that shows one of the drawn pictures at its own size.
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    using Painter = std::function<void(QPainter&, const QRectF&)>;
    PictureBox(Painter painter, const QSize& size, QWidget* parent = nullptr);
    QSize sizeHint() const override { return m_size; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Painter m_painter;
    QSize m_size;
};

} // namespace kasszel
