/*
 * A fixed-size widget whose painting is handed to a stored drawing function; sizeHint reports the
 * same size.
 */
#include "picturebox.h"

#include <QPainter>

namespace kasszel {

PictureBox::PictureBox(Painter painter, const QSize& size, QWidget* parent)
    : QWidget(parent), m_painter(std::move(painter)), m_size(size)
{
    setFixedSize(size);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The drawing function gets the whole widget rectangle as a QRectF.
    m_painter(p, QRectF(rect()));
}

} // namespace kasszel
