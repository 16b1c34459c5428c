/*
 * Opens a menu with its top-left corner at the anchor's bottom-left corner.
 */
#include "menuplacement.h"

#include <QMenu>
#include <QWidget>

namespace kasszel {

void ExecMenuBelow(QMenu& menu, const QWidget& anchor)
{
    menu.exec(anchor.mapToGlobal(QPoint(0, anchor.height())));
}

} // namespace kasszel
