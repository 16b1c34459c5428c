/*
 * Maps each chart kind and breakdown to its caption, command-line name, title word and X labels,
 * and maps captions and names back. The two local tables are kept in enum order and are indexed
 * directly by the enum's integer value. Captions come from the chart settings options' choices at
 * that same index. Adding or reordering an enum value therefore means changing the table and the
 * option's choices together. Reverse lookups scan the table and give no value for unknown text.
 */
#include "chartkinds.h"

#include "common/calendarnames.h"
#include "settings/settingkeys.h"

namespace kasszel {

namespace {
// The captions are the stored values of the kind and breakdown options, in the lists' order.
struct KindInfo {
    ChartKind kind;
    const char* word;
    const char* name;
};
// Listed in ChartKind's order, because info() indexes this array by the enum's value; an entry out
// of place gives another kind's word and name. The count kinds have an empty word.
const KindInfo kKinds[] = {
    {ChartKind::Receipts, "bevétel", "receipts"},
    {ChartKind::Payments, "kiadás", "payments"},
    {ChartKind::Turnover, "forgalom", "turnover"},
    {ChartKind::Balances, "egyenleg", "balances"},
    {ChartKind::ReceiptCount, "", "receipt-count"},
    {ChartKind::PaymentCount, "", "payment-count"},
    {ChartKind::Count, "", "count"},
};

const KindInfo& info(ChartKind kind)
{
    return kKinds[int(kind)];
}

struct BreakdownInfo {
    ChartBreakdown breakdown;
    const char* name;
};
// Kept in ChartBreakdown's order, since ChartBreakdownName indexes it by the enum's value and
// ChartBreakdownsFor copies it in this order.
const BreakdownInfo kBreakdowns[] = {
    {ChartBreakdown::Weekday, "weekday"}, {ChartBreakdown::DayOfMonth, "day"},
    {ChartBreakdown::Month, "month"},     {ChartBreakdown::Quarter, "quarter"},
    {ChartBreakdown::Year, "year"},
};
} // namespace

QList<ChartKind> AllChartKinds()
{
    QList<ChartKind> all;
    for (const KindInfo& k : kKinds) {
        all << k.kind;
    }
    return all;
}

// Reads the caption from the chart kind option's choices at the enum's index, so those choices
// must follow the enum; WriteChartChoices stores this same caption.
QString ChartKindCaption(ChartKind kind)
{
    return settingkeys::chartKind.choices.at(int(kind)).value;
}

QString ChartMeasureWord(ChartKind kind)
{
    return QString::fromUtf8(info(kind).word);
}

bool IsCountKind(ChartKind kind)
{
    return kind == ChartKind::ReceiptCount || kind == ChartKind::PaymentCount || kind == ChartKind::Count;
}

std::optional<VoucherType> ChartVoucherType(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Receipts:
    case ChartKind::ReceiptCount:
        return VoucherType::Receipt;
    case ChartKind::Payments:
    case ChartKind::PaymentCount:
        return VoucherType::Payment;
    default:
        return std::nullopt;
    }
}

// Compares exactly, letter case included, against each kind's caption; an unknown caption gives no
// value.
std::optional<ChartKind> ChartKindFromCaption(const QString& caption)
{
    for (const KindInfo& k : kKinds) {
        if (caption == ChartKindCaption(k.kind)) {
            return k.kind;
        }
    }
    return std::nullopt;
}

QString ChartKindName(ChartKind kind)
{
    return QString::fromLatin1(info(kind).name);
}

std::optional<ChartKind> ChartKindFromName(const QString& name)
{
    for (const KindInfo& k : kKinds) {
        if (name == QLatin1String(k.name)) {
            return k.kind;
        }
    }
    return std::nullopt;
}

// Balances get Month, Quarter and Year only, so index 2 of the result is Year for them but Month
// for every other kind.
QList<ChartBreakdown> ChartBreakdownsFor(ChartKind kind)
{
    if (kind == ChartKind::Balances) {
        return {ChartBreakdown::Month, ChartBreakdown::Quarter, ChartBreakdown::Year};
    }
    QList<ChartBreakdown> all;
    for (const BreakdownInfo& b : kBreakdowns) {
        all << b.breakdown;
    }
    return all;
}

QString ChartBreakdownCaption(ChartBreakdown breakdown)
{
    return settingkeys::chartBreakdown.choices.at(int(breakdown)).value;
}

std::optional<ChartBreakdown> ChartBreakdownFromCaption(const QString& caption)
{
    for (const BreakdownInfo& b : kBreakdowns) {
        if (caption == ChartBreakdownCaption(b.breakdown)) {
            return b.breakdown;
        }
    }
    return std::nullopt;
}

QString ChartBreakdownName(ChartBreakdown breakdown)
{
    return QString::fromLatin1(kBreakdowns[int(breakdown)].name);
}

std::optional<ChartBreakdown> ChartBreakdownFromName(const QString& name)
{
    for (const BreakdownInfo& b : kBreakdowns) {
        if (name == QLatin1String(b.name)) {
            return b.breakdown;
        }
    }
    return std::nullopt;
}

// Year falls through to the empty list, so yearly breakdowns get no fixed X values.
QList<int> ChartFixedXRange(ChartBreakdown breakdown)
{
    auto range = [](int first, int last) {
        QList<int> xs;
        for (int x = first; x <= last; ++x) {
            xs << x;
        }
        return xs;
    };
    switch (breakdown) {
    case ChartBreakdown::Weekday:
        // Weekdays run 2 … 8; ChartXLabel passes these same numbers to DayName.
        return range(2, 8);
    case ChartBreakdown::DayOfMonth:
        return range(1, 31);
    case ChartBreakdown::Month:
        return range(1, 12);
    case ChartBreakdown::Quarter:
        return range(1, 4);
    case ChartBreakdown::Year:
        break;
    }
    return {};
}

QString ChartXLabel(ChartBreakdown breakdown, int x)
{
    switch (breakdown) {
    case ChartBreakdown::Weekday:
        return DayName(x);
    case ChartBreakdown::DayOfMonth:
    case ChartBreakdown::Year:
        // Days and years share the form "number, period, space": 29 gives "29. " and 2025 gives
        // "2025. ".
        return QString::number(x) + QStringLiteral(". ");
    case ChartBreakdown::Month:
        return MonthName(x, true);
    case ChartBreakdown::Quarter:
        return QString::number(x) + QStringLiteral(". negyedév");
    }
    return QString();
}

QString ChartSeriesTitle(int year)
{
    return QString::number(year) + QStringLiteral(". év");
}

} // namespace kasszel
