#pragma once

#include <functional>

class QMenu;
class QString;

namespace kasszel {

// "Gyakran használt időszakok": the months, quarters, halves and the whole year; choosing an
// entry hands its period code ("HO03", "N1", "F2", "EV") to `onChosen`.
void FillPeriodMenu(QMenu& menu, const std::function<void(const QString& code)>& onChosen);

} // namespace kasszel
