#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace kasszel {

// "kezdődik:", "pontosan:", "tartalmazza:" in the order of the TextMatch modes.
QComboBox* MakeMatchModeCombo(QWidget* parent, const QString& objectName);

} // namespace kasszel
