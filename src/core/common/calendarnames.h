#pragma once

#include <QString>

namespace kasszel {

// Hungarian month name of month 1..12 ("március"), or its printed short form ("márc.",
// "szept.", "máj."). Any other number gives an empty text.
QString MonthName(int month, bool shortForm = false);

// Hungarian day name by a weekday number counted from Sunday: 1 "vasárnap", 2 "hétfő" ...
// 7 "szombat", and 8 Sunday again. Any other number gives an empty text. Note that
// QDate::dayOfWeek() counts from Monday (Monday 1 .. Sunday 7): pass dayOfWeek() % 7 + 1.
QString DayName(int weekday);

} // namespace kasszel
