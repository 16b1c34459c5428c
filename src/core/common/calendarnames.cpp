/*
 * Maps month and weekday numbers to Hungarian names from two fixed tables, with the customary
 * printed abbreviations of months.
 */
#include "calendarnames.h"

#include <array>

namespace kasszel {

namespace {
const std::array<QString, 12> kMonths = {
    QStringLiteral("január"),  QStringLiteral("február"),   QStringLiteral("március"),
    QStringLiteral("április"), QStringLiteral("május"),     QStringLiteral("június"),
    QStringLiteral("július"),  QStringLiteral("augusztus"), QStringLiteral("szeptember"),
    QStringLiteral("október"), QStringLiteral("november"),  QStringLiteral("december"),
};
const std::array<QString, 7> kDays = {
    QStringLiteral("vasárnap"), QStringLiteral("hétfő"),     QStringLiteral("kedd"),
    QStringLiteral("szerda"),   QStringLiteral("csütörtök"), QStringLiteral("péntek"),
    QStringLiteral("szombat"),
};
} // namespace

QString MonthName(int month, bool shortForm)
{
    if (month < 1 || month > 12) {
        return {};
    }
    const QString& name = kMonths[month - 1];
    if (!shortForm) {
        return name;
    }
    // The customary abbreviations: febr., márc., szept.; the others take three letters.
    int letters = 3;
    // Month 2 gives "febr.", 3 "márc.", 9 "szept."; others take three letters, so month 5 gives
    // "máj.".
    if (month == 2 || month == 3) {
        letters = 4;
    } else if (month == 9) {
        letters = 5;
    }
    return name.left(letters) + QLatin1Char('.');
}

QString DayName(int weekday)
{
    if (weekday < 1 || weekday > 8) {
        return {};
    }
    // Index 7 wraps to 0, so weekday 8 gives "vasárnap" like weekday 1.
    return kDays[(weekday - 1) % 7];
}

} // namespace kasszel
