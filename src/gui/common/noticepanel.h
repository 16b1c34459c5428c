#pragma once

#include <QString>

class QFrame;
class QWidget;

namespace kasszel {

// The framed notice of a window: a bold title ("FIGYELMEZTETÉS!") over a wrapped text, on the
// notice colours.
QFrame* MakeNoticePanel(QWidget* parent, const QString& title, const QString& text);

} // namespace kasszel
