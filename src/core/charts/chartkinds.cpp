#include "chartkinds.h"

#include "common/calendarnames.h"

namespace kasszel {

namespace {
struct KindInfo {
    ChartKind kind;
    const char* caption;
    const char* word;
    const char* name;
};
const KindInfo kKinds[] = {
    {ChartKind::Receipts, "Bevételek", "bevétel", "receipts"},
    {ChartKind::Payments, "Kiadások", "kiadás", "payments"},
    {ChartKind::Turnover, "Időszaki forgalom", "forgalom", "turnover"},
    {ChartKind::Balances, "Egyenlegek", "egyenleg", "balances"},
    {ChartKind::ReceiptCount, "Bevételi bizonylatok darabszáma", "", "receipt-count"},
    {ChartKind::PaymentCount, "Kiadási bizonylatok darabszáma", "", "payment-count"},
    {ChartKind::Count, "Összes bizonylat darabszáma", "", "count"},
};

const KindInfo& info(ChartKind kind)
{
    return kKinds[int(kind)];
}

struct BreakdownInfo {
    ChartBreakdown breakdown;
    const char* caption;
    const char* name;
};
const BreakdownInfo kBreakdowns[] = {
    {ChartBreakdown::Weekday, "Hét napjai", "weekday"},   {ChartBreakdown::DayOfMonth, "Hónap napjai", "day"},
    {ChartBreakdown::Month, "Havi", "month"},             {ChartBreakdown::Quarter, "Negyedéves", "quarter"},
    {ChartBreakdown::Year, "Éves", "year"},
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

QString ChartKindCaption(ChartKind kind)
{
    return QString::fromUtf8(info(kind).caption);
}

QString ChartMeasureWord(ChartKind kind)
{
    return QString::fromUtf8(info(kind).word);
}

bool IsCountKind(ChartKind kind)
{
    return kind == ChartKind::ReceiptCount || kind == ChartKind::PaymentCount || kind == ChartKind::Count;
}

QChar ChartVoucherType(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Receipts:
    case ChartKind::ReceiptCount:
        return QLatin1Char('B');
    case ChartKind::Payments:
    case ChartKind::PaymentCount:
        return QLatin1Char('K');
    default:
        return QChar();
    }
}

std::optional<ChartKind> ChartKindFromCaption(const QString& caption)
{
    for (const KindInfo& k : kKinds) {
        if (caption == QString::fromUtf8(k.caption)) {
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
    return QString::fromUtf8(kBreakdowns[int(breakdown)].caption);
}

std::optional<ChartBreakdown> ChartBreakdownFromCaption(const QString& caption)
{
    for (const BreakdownInfo& b : kBreakdowns) {
        if (caption == QString::fromUtf8(b.caption)) {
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
