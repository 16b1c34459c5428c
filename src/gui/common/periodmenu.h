#pragma once

#include <functional>

class QMenu;
class QString;
class QToolButton;
class QWidget;

namespace kasszel {

// "Gyakran használt időszakok": the months, quarters, halves and the whole year; choosing an
// entry hands its period code ("HO03", "N1", "F2", "EV") to `onChosen`.
void FillPeriodMenu(QMenu& menu, const std::function<void(const QString& code)>& onChosen);

class DateEdit;

// The calendar button beside a filter's dates ("IdoszakBtn1") that opens the menu.
QToolButton* MakePeriodButton(QWidget* parent);

// A period of the menu put into two date fields, around the from-date (today when empty); an
// unknown code leaves both alone.
void ApplyPeriodToDates(const QString& code, DateEdit& from, DateEdit& to);

// The menu under a filter dialog's calendar button: a chosen period sets both dates (around
// the from-date when it is set, otherwise around today).
void ShowPeriodMenu(QToolButton& button, DateEdit& from, DateEdit& to);

} // namespace kasszel
