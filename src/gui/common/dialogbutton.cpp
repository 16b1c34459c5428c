/*
 * Creates a parented push button that is not auto-default; the object name and minimum width are
 * applied only when non-empty or positive.
 */
#include "dialogbutton.h"

#include <QPushButton>

namespace kasszel {

QPushButton* MakeDialogButton(QWidget* parent, const QString& caption, const QString& objectName,
                              const QString& keyHint, int minimumWidth)
{
    auto* b = new QPushButton(caption, parent);
    if (!objectName.isEmpty()) {
        b->setObjectName(objectName);
    }
    b->setToolTip(keyHint);
    b->setAutoDefault(false);
    if (minimumWidth > 0) {
        b->setMinimumWidth(minimumWidth);
    }
    return b;
}

} // namespace kasszel
