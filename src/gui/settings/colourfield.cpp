/*
 * Paints a framed swatch of the current colour; a left click or the space key opens a colour
 * dialog that starts at that colour. setColour is the one path that changes the colour. It ignores
 * an equal colour, so colourChanged fires only on a real change, after the repaint has been
 * requested.
 */
#include "colourfield.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kasszel {

ColourField::ColourField(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(64, 20);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColourField::setColour(const QColor& colour)
{
    if (colour == m_colour) {
        return;
    }
    m_colour = colour;
    update();
    Q_EMIT colourChanged(colour);
}

void ColourField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        choose();
    }
}

void ColourField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        choose();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ColourField::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    // The swatch is inset 2 pixels inside the frame's contents, so the box border stays visible.
    p.fillRect(contentsRect().adjusted(2, 2, -2, -2), m_colour);
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        // Without this dotted outline the swatch would show no sign of focus; the -1 adjustment
        // keeps the right and bottom edges inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ColourField::choose()
{
    const QColor chosen = QColorDialog::getColor(m_colour, this);
    // A cancelled dialog returns an invalid colour, which keeps the old colour and emits nothing.
    if (chosen.isValid()) {
        setColour(chosen);
    }
}

} // namespace kasszel
