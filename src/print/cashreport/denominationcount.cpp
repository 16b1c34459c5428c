#include "denominationcount.h"

#include <QRandomGenerator>
#include <algorithm>

namespace kasszel {

namespace {
const Money kLargestDenomination = Money::fromWhole(1000000001);
constexpr qint64 kMaxCount = 9999999; // seven digits: eight or more typed characters count as 0
// The pieces of one denomination may add up to at most this much, so that every sum stays
// exact in the amount type.
const Money kMaxRowAmount = Money::fromWhole(100000000000000LL);

} // namespace

DenominationCount::DenominationCount(const QString& denominations, int decimals) : m_decimals(decimals)
{
    for (Money value : Parse(denominations, decimals)) {
        m_rows.append(DenominationRow{value, 0});
    }
}

QList<Money> DenominationCount::Parse(const QString& denominations, int decimals)
{
    QList<Money> values;
    for (const QString& part : denominations.split(QLatin1Char(','))) {
        const QString item = part.trimmed();
        if (item.isEmpty()) {
            continue;
        }
        // An item of the list is a plain number with a decimal point ("0.5").
        const std::optional<Money> value = Money::parse(item, QLatin1Char('.'));
        if (value && *value > Money() && *value < kLargestDenomination) {
            values.append(RoundTo(decimals, *value));
        }
    }
    std::stable_sort(values.begin(), values.end(), [](Money a, Money b) { return a > b; });
    return values;
}

bool DenominationCount::setCountText(int row, const QString& text, QString* problem)
{
    QString t = text.trimmed();
    t.removeIf([](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F); });
    const qsizetype separator = std::max(t.indexOf(QLatin1Char(',')), t.indexOf(QLatin1Char('.')));
    bool whole = true;
    if (separator >= 0) {
        const QString fraction = t.mid(separator + 1);
        whole =
            std::all_of(fraction.cbegin(), fraction.cend(), [](QChar c) { return c == QLatin1Char('0'); });
        t.truncate(separator);
    }
    whole = whole && std::all_of(t.cbegin(), t.cend(),
                                 [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (!whole) {
        if (problem) {
            *problem = denominationmessages::countNotWhole;
        }
        return false;
    }
    const qint64 count = !t.isEmpty() && t.size() < 8 ? t.toLongLong() : 0;
    if (!setCount(row, count)) {
        if (problem) {
            *problem = denominationmessages::countTooLarge;
        }
        return false;
    }
    return true;
}

bool DenominationCount::setCount(int row, qint64 count)
{
    if (row < 0 || row >= m_rows.size() || count < 0 || count > kMaxCount) {
        return false;
    }
    // value * count compared without multiplying, which could overflow
    if (count > 0 && m_rows[row].value > Money::fromUnits(kMaxRowAmount.units() / count)) {
        return false;
    }
    m_rows[row].count = count;
    return true;
}

void DenominationCount::clearCounts()
{
    for (DenominationRow& r : m_rows) {
        r.count = 0;
    }
}

Money DenominationCount::total() const
{
    Money sum;
    for (const DenominationRow& r : m_rows) {
        sum += r.amount();
    }
    return RoundTo(m_decimals, sum);
}

namespace {

// Above this many of the largest denomination, the bulk of a balance is counted out by
// division, in the shares the random walk below settles into, so that the work stays bounded
// however large the balance is; the walk spreads the rest.
constexpr qint64 kWalkedLargestPieces = 1000;

// Where the walk stands, in the long run, among `n` denominations: from each it passes on
// to the next half of the time, and else takes a piece and restarts at the largest or stays
// (half and half). A piece is taken on half of the visits anywhere, so these are also the
// shares of the pieces.
QList<double> walkShares(int n)
{
    QList<double> share(n, 1.0 / n);
    for (int round = 0; round < 500; ++round) {
        QList<double> next(n, 0.0);
        for (int i = 0; i < n; ++i) {
            next[(i + 1) % n] += share[i] * 0.5;
            next[0] += share[i] * 0.25;
            next[i] += share[i] * 0.25;
        }
        share = next;
    }
    return share;
}

} // namespace

void DenominationCount::fillAutomatically(Money closing, const std::function<int()>& random)
{
    clearCounts();
    if (m_rows.isEmpty()) {
        return;
    }
    Money rest = closing;
    countOutBulk(rest);
    walkRest(rest, random);
}

void DenominationCount::countOutBulk(Money& rest)
{
    const Money reserve = m_rows.first().value * kWalkedLargestPieces;
    if (rest <= reserve) {
        return;
    }
    const QList<double> shares = walkShares(int(m_rows.size()));
    long double weightSum = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        weightSum += shares[i] * static_cast<long double>(m_rows[i].value.units());
    }
    const long double bulk = static_cast<long double>((rest - reserve).units());
    for (int i = 0; i < m_rows.size(); ++i) {
        DenominationRow& row = m_rows[i];
        // the denomination's share of the bulk, in pieces; never more than the rest holds
        const qint64 pieces = std::min<qint64>(static_cast<qint64>(bulk * shares[i] / weightSum),
                                               rest.units() / row.value.units());
        row.count += pieces;
        rest = RoundTo(m_decimals, rest - row.value * pieces);
    }
}

void DenominationCount::walkRest(Money rest, const std::function<int()>& random)
{
    const Money smallest = m_rows.last().value;
    const Money five = Money::fromWhole(5);
    int i = 0;
    const auto step = [&] { i = (i + 1) % int(m_rows.size()); };
    while (rest >= smallest) {
        DenominationRow& row = m_rows[i];
        if (row.value > rest) {
            step();
            continue;
        }
        // Now and then a denomination that would fit is passed over, so the counts vary.
        if (rest > five && random() > 49) {
            step();
            continue;
        }
        rest = RoundTo(m_decimals, rest - row.value);
        ++row.count;
        if (rest > five && random() < 50) {
            i = 0;
        }
    }
}

void DenominationCount::fillAutomatically(Money closing)
{
    fillAutomatically(closing, [] { return int(QRandomGenerator::global()->bounded(100)); });
}

} // namespace kasszel
