#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace kasszel {

// A date interval named by a period code of the filter dialogs' period menus and of the
// "Szűrés dátum intervallum" setting.
struct DateInterval {
    QDate from;
    QDate to;
    friend bool operator==(const DateInterval&, const DateInterval&) = default;
};

// The interval of `code` around `reference` (whose year is the interval's year):
// "EV", "F1", "F2", "N1".."N4", "HO01".."HO12", "HO" (and any other "HO…" not four
// characters long: the reference month), "HET" (Monday to Sunday), "NAP". A prefix ending
// in "_" is skipped ("DatumPopup_HO03" is "HO03"). Any other code has no interval.
std::optional<DateInterval> PeriodInterval(const QString& code, const QDate& reference);

// Sets both dates to the interval of `code`. The reference date is `from` when it is set,
// otherwise `today`. Returns false and leaves both dates alone for a code without interval
// (for example "-").
bool ApplyPeriodCode(const QString& code, QDate& from, QDate& to, const QDate& today = QDate::currentDate());

} // namespace kasszel
