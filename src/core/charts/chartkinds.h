#pragma once

#include "common/vouchertype.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasszel {

// The seven measures the chart window draws, in the order of its "Kimutatás:" list.
enum class ChartKind { Receipts, Payments, Turnover, Balances, ReceiptCount, PaymentCount, Count };

// How the X axis divides the year, in the order of the "Időszak:" list.
enum class ChartBreakdown { Weekday, DayOfMonth, Month, Quarter, Year };

QList<ChartKind> AllChartKinds();
QString ChartKindCaption(ChartKind kind); // "Bevételek"
// The measure in a title ("bevétel"); empty for the count kinds.
QString ChartMeasureWord(ChartKind kind);
bool IsCountKind(ChartKind kind);
// The voucher type a kind is limited to; none for both.
std::optional<VoucherType> ChartVoucherType(ChartKind kind);
std::optional<ChartKind> ChartKindFromCaption(const QString& caption);
// The command-line names: receipts, payments, turnover, balances, receipt-count, payment-count, count.
QString ChartKindName(ChartKind kind);
std::optional<ChartKind> ChartKindFromName(const QString& name);

// The breakdowns offered for a kind: balances have no weekday or day of month.
QList<ChartBreakdown> ChartBreakdownsFor(ChartKind kind);
QString ChartBreakdownCaption(ChartBreakdown breakdown); // "Havi"
std::optional<ChartBreakdown> ChartBreakdownFromCaption(const QString& caption);
// weekday, day, month, quarter, year
QString ChartBreakdownName(ChartBreakdown breakdown);
std::optional<ChartBreakdown> ChartBreakdownFromName(const QString& name);

// The X values every series of a breakdown shows even without vouchers (weekdays 2 … 8 with
// Sunday last, days 1 … 31, months 1 … 12, quarters 1 … 4); none for years.
QList<int> ChartFixedXRange(ChartBreakdown breakdown);
// The label under an X value: "hétfő", "29. ", "márc.", "1. negyedév", "2025. ".
QString ChartXLabel(ChartBreakdown breakdown, int x);
// "2025. év"
QString ChartSeriesTitle(int year);

} // namespace kasszel
