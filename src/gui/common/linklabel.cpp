/*
 * A QLabel that acts as a link. It shows plain text in the palette's link colours, shows a
 * pointing-hand cursor and can be reached with Tab. It emits clicked on a left-button release
 * inside the label, or on Space, Return or Enter while it has focus.
 */
#include "linklabel.h"

#include "palette.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kasszel {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Plain text keeps markup characters in a caption from being read as rich text.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The highlight colour is pale: it marks the link under the mouse as a background.
    setStyleSheet(QStringLiteral("kasszel--LinkLabel { color: %1; text-decoration: underline; }"
                                 "kasszel--LinkLabel:hover, kasszel--LinkLabel:focus { background: %2; }"
                                 "kasszel--LinkLabel:disabled { color: gray; }")
                      .arg(palette::link().name(), palette::linkHighlighted().name()));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release point is checked, so a press dragged off the label gives no click; other buttons
    // and releases go on to QLabel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    // These keys are consumed here; any other key goes on to QLabel.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace kasszel
