#pragma once

#include <functional>

class QMenu;
class QString;
class QToolButton;

namespace kasszel {

// "Gyakran használt időszakok": the months, quarters, halves and the whole year; choosing an
// entry hands its period code ("HO03", "N1", "F2", "EV") to `onChosen`.
void FillPeriodMenu(QMenu& menu, const std::function<void(const QString& code)>& onChosen);

class DateEdit;

// The menu under a filter dialog's calendar button: a chosen period sets both dates (around
// the from-date when it is set, otherwise around today).
void ShowPeriodMenu(QToolButton& button, DateEdit& from, DateEdit& to);

} // namespace kasszel
