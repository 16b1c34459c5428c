#pragma once

#include "common/money.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace kasszel {

// The program is Hungarian on any machine: dates and amounts are shown and read the Hungarian
// way whatever the regional settings, and every value it shows can be typed back.
const QLocale& HungarianLocale();

// Makes the Hungarian locale the process default, so that what Qt formats by itself (the
// calendar's month names, number fields) is Hungarian too.
void UseHungarianLocale();

// The Hungarian short date without spaces: 2024.03.05.
inline const QString kDateFormat = QStringLiteral("yyyy.MM.dd.");
QString FormatDate(const QDate& date);

// A typed date: year, month, day separated by points, dashes, slashes or spaces ("2024.03.05.",
// "2024. 3. 5.", "2024-03-05") or eight digits ("20240305"). Null when it is none.
QDate ParseDate(const QString& text);

// An amount as shown or typed: "1 234 567,50", "-12,5", "1234.5" (grouping spaces and a
// trailing currency left out by the caller). Nothing when it is not a number of at most four
// decimals.
std::optional<Money> ParseAmount(const QString& text);

} // namespace kasszel
