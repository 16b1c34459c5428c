#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace kasszel {

// A window's command button with its key shown as the tooltip ("[F10]"). It is never the
// automatic default: Enter belongs to the Enter navigation or to the window's own default.
// A minimum width of 0 leaves the width to the caption.
QPushButton* MakeDialogButton(QWidget* parent, const QString& caption, const QString& objectName,
                              const QString& keyHint, int minimumWidth = 0);

} // namespace kasszel
