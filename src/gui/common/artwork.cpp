/*
 * Draws the program's vector artwork with QPainter, sized from whatever rectangle it is given: an
 * emblem of a banknote over a cash box, an hourglass, and a background page. Each function wraps
 * its drawing in save and restore, so the caller's pen, brush, clip, render hints and opacity come
 * back unchanged. Sizes are fractions of the shorter side of the area, so the pictures keep their
 * proportions in a rectangle of any shape. The background picture calls the emblem painter itself
 * and draws it faded behind the rest.
 */
#include "artwork.h"

#include "palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <iterator>

namespace kasszel {

void PaintProductEmblem(QPainter& p, const QRectF& area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The emblem is drawn in a square of side s centred in the area. For an area 200 wide and 100
    // high, s is 100 and the square spans the middle 100 pixels of the width.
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
    // The glass is 0.6 s wide and s high and is centred, so it stays upright and narrow in a wide
    // area.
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
    // A thin stream of sand, 0.02 s wide, runs 0.2 s down from the waist toward the heap.
    p.drawRect(QRectF(r.center().x() - s * 0.01, r.center().y(), s * 0.02, s * 0.2));
    p.restore();
}

void PaintBackgroundPicture(QPainter& p, const QRectF& area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Clipping keeps the ruled lines, the faded emblem and the coins inside the area. The restore
    // at the end removes the clip.
    p.setClipRect(area);
    const QColor base = palette::windowBackground();
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, base.lighter(106));
    sky.setColorAt(1, base.darker(106));
    p.fillRect(area, sky);

    // The ruled lines and the margin of a cash-book page.
    const qreal unit = qMax<qreal>(area.height() / 14, 18);
    QColor rule = palette::link();
    rule.setAlpha(28);
    p.setPen(QPen(rule, 1));
    for (qreal y = area.top() + unit; y < area.bottom(); y += unit) {
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    QColor margin = palette::accentStripe();
    margin.setAlpha(60);
    p.setPen(QPen(margin, 2));
    const qreal marginX = area.left() + area.width() * 0.08;
    p.drawLine(QPointF(marginX, area.top()), QPointF(marginX, area.bottom()));

    // The emblem, faded, high on the right, behind the rest.
    const qreal side = qMin(area.width(), area.height());
    // The emblem painter saves and restores around its own drawing, so it paints at 0.14 opacity
    // and leaves that opacity in place. It is then set back to full here.
    p.setOpacity(0.14);
    const qreal emblem = side * 0.50;
    PaintProductEmblem(p, QRectF(area.right() - emblem * 1.2, area.top() + side * 0.05, emblem, emblem));
    p.setOpacity(1);

    // A running balance that rises over the page.
    const qreal steps[] = {0.86, 0.80, 0.83, 0.74, 0.77, 0.68, 0.71, 0.62, 0.65, 0.57, 0.60, 0.52};
    QPolygonF balance;
    const int count = int(std::size(steps));
    for (int i = 0; i < count; ++i) {
        // The twelve points sit in the middle of twelve equal slots between the margin and the
        // right edge. With 120 pixels there, the first point is at 5 and the last at 115.
        balance << QPointF(marginX + (area.right() - marginX) * (i + 0.5) / count,
                           area.top() + area.height() * steps[i]);
    }
    QPainterPath under;
    // The shape drops to the bottom at both ends, so the fill shades only the area under the
    // balance line.
    under.moveTo(balance.first().x(), area.bottom());
    for (const QPointF& point : balance) {
        under.lineTo(point);
    }
    under.lineTo(balance.last().x(), area.bottom());
    under.closeSubpath();
    QColor fill = palette::link();
    fill.setAlpha(22);
    p.fillPath(under, fill);
    QColor line = palette::link();
    line.setAlpha(90);
    p.setPen(QPen(line, qMax<qreal>(2, unit / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(balance);

    // A few coins, lightest furthest away.
    const struct {
        qreal x, y, r;
        int alpha;
    } coins[] = {{0.20, 0.25, 0.09, 40}, {0.32, 0.16, 0.05, 30}, {0.47, 0.34, 0.06, 35}};
    for (const auto& c : coins) {
        const QPointF centre(area.left() + area.width() * c.x, area.top() + area.height() * c.y);
        const qreal r = side * c.r;
        QColor gold(214, 170, 60, c.alpha);
        p.setPen(QPen(gold.darker(130), r * 0.08));
        p.setBrush(gold);
        p.drawEllipse(centre, r, r);
        p.setBrush(Qt::NoBrush);
        // The inner ring, at 72 percent of the radius, has no brush, so only its outline shows as
        // the coin's rim.
        p.drawEllipse(centre, r * 0.72, r * 0.72);
    }
    p.restore();
}

} // namespace kasszel
