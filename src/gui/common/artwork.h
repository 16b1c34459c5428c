#pragma once

#include <QRectF>

class QPainter;

namespace kasszel {

// The program's pictures are drawn, not loaded, so that they stay sharp at any scaling.
// The product emblem: a cash box with a banknote and coins.
void PaintProductEmblem(QPainter& p, const QRectF& area);
// The hourglass of the progress window.
void PaintHourglass(QPainter& p, const QRectF& area);
// The main window's own background: a cash-book page with a rising balance line, coins and
// the emblem, all faint enough to sit behind the window's controls.
void PaintBackgroundPicture(QPainter& p, const QRectF& area);

} // namespace kasszel
