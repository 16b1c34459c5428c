#pragma once

class QScrollArea;
class QWidget;

namespace kasszel {

// Holds a window's tall content: as large as the content on a screen with room for it, and
// scrolling when the window has to be lower to fit a small screen (1024x600). The window's
// layout must let it shrink (no fixed size constraint).
QScrollArea* ScrollWhenTooTall(QWidget* content, QWidget* parent);

} // namespace kasszel
