#include "artwork.h"

#include "palette.h"

#include <QPainter>
#include <QPainterPath>

namespace kasszel {

void PaintProductEmblem(QPainter& p, const QRectF& area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = qMin(area.width(), area.height());
    const QRectF box(area.center().x() - s / 2, area.center().y() - s / 2, s, s);
    const QColor blue = palette::link();
    const QColor orange = palette::accentStripe();

    // Banknote sticking out of the box.
    QRectF note(box.left() + s * 0.18, box.top() + s * 0.10, s * 0.64, s * 0.40);
    p.setPen(QPen(QColor(40, 110, 60), s * 0.02));
    p.setBrush(QColor(170, 220, 170));
    p.drawRoundedRect(note, s * 0.03, s * 0.03);
    p.setBrush(QColor(120, 185, 125));
    p.drawEllipse(note.center() - QPointF(0, s * 0.05), s * 0.08, s * 0.08);

    // The box.
    QRectF body(box.left() + s * 0.06, box.top() + s * 0.40, s * 0.88, s * 0.50);
    p.setPen(QPen(blue.darker(140), s * 0.025));
    p.setBrush(blue);
    p.drawRoundedRect(body, s * 0.06, s * 0.06);
    p.setBrush(orange);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(body.left(), body.top() + body.height() * 0.30, body.width(), body.height() * 0.10));
    // Slot and lock.
    p.setBrush(blue.darker(170));
    p.drawRoundedRect(QRectF(body.center().x() - s * 0.18, body.top() + s * 0.05, s * 0.36, s * 0.04), 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(body.center().x(), body.top() + body.height() * 0.68), s * 0.07, s * 0.07);
    p.setBrush(blue.darker(170));
    p.drawEllipse(QPointF(body.center().x(), body.top() + body.height() * 0.68), s * 0.025, s * 0.025);
    p.restore();
}

void PaintHourglass(QPainter& p, const QRectF& area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = qMin(area.width(), area.height());
    const QRectF r(area.center().x() - s * 0.3, area.center().y() - s / 2, s * 0.6, s);
    const QColor frame = palette::link().darker(130);
    p.setPen(QPen(frame, s * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
    p.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));

    QPainterPath glass;
    const qreal inset = s * 0.06;
    glass.moveTo(r.left() + inset, r.top() + inset);
    glass.lineTo(r.right() - inset, r.top() + inset);
    glass.lineTo(r.center().x() + s * 0.04, r.center().y());
    glass.lineTo(r.right() - inset, r.bottom() - inset);
    glass.lineTo(r.left() + inset, r.bottom() - inset);
    glass.lineTo(r.center().x() - s * 0.04, r.center().y());
    glass.closeSubpath();
    p.setPen(QPen(frame, s * 0.03));
    p.setBrush(QColor(235, 242, 255));
    p.drawPath(glass);

    // Sand: a little left on top, a heap below.
    p.setPen(Qt::NoPen);
    p.setBrush(palette::accentStripe());
    QPainterPath top;
    top.moveTo(r.left() + s * 0.17, r.top() + s * 0.30);
    top.lineTo(r.right() - s * 0.17, r.top() + s * 0.30);
    top.lineTo(r.center().x(), r.center().y() - s * 0.02);
    top.closeSubpath();
    p.drawPath(top);
    QPainterPath heap;
    heap.moveTo(r.left() + inset * 1.6, r.bottom() - inset * 1.2);
    heap.lineTo(r.right() - inset * 1.6, r.bottom() - inset * 1.2);
    heap.lineTo(r.center().x(), r.bottom() - s * 0.28);
    heap.closeSubpath();
    p.drawPath(heap);
    p.drawRect(QRectF(r.center().x() - s * 0.01, r.center().y(), s * 0.02, s * 0.2));
    p.restore();
}

} // namespace kasszel
