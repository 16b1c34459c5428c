#pragma once

#include "common/money.h"

#include <QChar>
#include <QLocale>
#include <QString>

namespace kasszel {

// The amount rounded half away from zero to `decimals` places and written with a thousands
// separator every three digits and exactly `decimals` decimals ("#,###0.00"), with the
// separators of the given locale (default: Hungarian, whatever the machine's settings):
// FormatAmount(2, 1234567.5) gives "1 234 567,50". A no-break group separator is written as a
// plain space. Rates (shown with four decimals) are passed as
// Money::fromDoubleRounded(rate), counts as Money::fromWhole(count).
QString FormatAmount(int decimals, Money amount);
QString FormatAmount(int decimals, Money amount, const QLocale& locale);

// The decimals of a number format: empty for 0 (or less), otherwise "." and `count` copies of
// `digit`; "#,###0" + DecimalsMask('0', 2) is the format of a two-decimal amount.
QString DecimalsMask(QChar digit, int count);

} // namespace kasszel
