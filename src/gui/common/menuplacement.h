#pragma once

class QMenu;
class QWidget;

namespace kasszel {

// Opens a button's menu under the button, where a click would open it, also when a shortcut
// asked for it: at the mouse pointer it could be anywhere on the screen.
void ExecMenuBelow(QMenu& menu, const QWidget& anchor);

} // namespace kasszel
