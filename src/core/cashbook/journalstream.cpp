#include "journalstream.h"

#include "cashbook/journal.h"
#include "cashbook/journalquery.h"
#include "cashbook/numbering.h"
#include "common/messages.h"
#include "db/database.h"
#include "db/rowcursor.h"

#include <QHash>
#include <QThread>
#include <algorithm>

namespace kasszel {

namespace {
// What the first walk of a sorted stream keeps per voucher.
struct WalkedBalance {
    qint64 id;
    Money balance;
    bool mark;
};

// The columns the walk needs, in the order readWalkColumns expects them.
const QString kWalkColumns = QStringLiteral(
    "hp.id,hp.tipus,hp.sorszam,hp.datum,hp.bevetel,hp.kiadas,hp.osszeg1,hp.osszeg2,hp.osszeg3,hp.rontott");

void readWalkColumns(const RowCursor& q, JournalRow& row)
{
    ReadJournalRowKey(q, row);
    for (int line = 0; line < 3; ++line) {
        row.amount[line] = Money::fromUnits(q.int64(6 + line));
    }
    row.voided = q.letter(9) == 'T';
}

// The ORDER BY of a field, ties in chronological order; empty for the running balance,
// which only the walk knows.
QString sqlOrder(const Database& db, const RegisterSettings& s, JournalField field, bool descending)
{
    const QString dir = descending ? QStringLiteral(" desc") : QString();
    const QString hu = QStringLiteral(" collate hu_ci") + dir;
    QString key;
    switch (field) {
    case JournalField::Date:
        return JournalWalkOrder(s.separateNumbering, descending);
    case JournalField::Balance:
        return QString();
    case JournalField::Number:
        key = VoucherNumberOrderSql(db, s.separateNumbering, descending);
        break;
    case JournalField::Partner:
        key = QStringLiteral("hp.ugyfelnev") + hu;
        break;
    case JournalField::Title1:
    case JournalField::Title2:
    case JournalField::Title3:
    case JournalField::DocumentNumber1:
    case JournalField::DocumentNumber2:
    case JournalField::DocumentNumber3:
    case JournalField::Text1:
    case JournalField::Text2:
    case JournalField::Text3:
        key = QStringLiteral("hp.") + JournalFieldInfoOf(field).name.toLower() + hu;
        break;
    case JournalField::Receipt:
    case JournalField::Payment:
    case JournalField::Attachments:
    case JournalField::Rate:
    case JournalField::Amount1:
    case JournalField::Amount2:
    case JournalField::Amount3:
        key = QStringLiteral("hp.") + JournalFieldInfoOf(field).name.toLower() + dir;
        break;
    case JournalField::Rounding:
        key = QStringLiteral("abs(hp.bevetel-hp.kiadas)-(hp.osszeg1+hp.osszeg2+hp.osszeg3)") + dir;
        break;
    case JournalField::AmountTotalBase:
        key = QStringLiteral("(hp.osszeg1+hp.osszeg2+hp.osszeg3)*hp.arfolyam") + dir;
        break;
    case JournalField::Amount1Base:
    case JournalField::Amount2Base:
    case JournalField::Amount3Base:
        key = QStringLiteral("hp.osszeg") + JournalFieldInfoOf(field).name.mid(6, 1) +
              QStringLiteral("*hp.arfolyam") + dir;
        break;
    }
    return key + QLatin1Char(',') + JournalWalkOrder(s.separateNumbering);
}

constexpr int kIdsPerRead = 500;
} // namespace

JournalStream::JournalStream(Database& db, int registerId)
    : m_db(db), m_registerId(registerId), m_wait([](int ms) { QThread::msleep(ms); })
{
}

JournalSummary JournalStream::run(const JournalCriteria& criteria, JournalField sortField, bool descending,
                                  MessageInterface& messages, const Sink& sink)
{
    m_settings = OpenRegisterSettings(m_db, m_registerId);
    const JournalFilter filter = BuildJournalFilter(criteria, m_db.engine(), m_settings.decimals);
    JournalSummary summary;
    const bool chronological = sortField == JournalField::Date && !descending;
    const bool consistent = RepairJournalNumbering(
        m_db, m_registerId,
        [&] {
            m_settings = OpenRegisterSettings(m_db, m_registerId);
            return checkNumbering(filter);
        },
        m_wait);
    summary.numberingUnrepaired = !consistent;
    if (!consistent) {
        messages.showWarning(journalmessages::renumberFailed);
    }
    if (chronological) {
        streamChronological(filter, sink, summary);
    } else {
        streamSorted(filter, sortField, descending, sink, summary);
    }
    return summary;
}

bool JournalStream::checkNumbering(const JournalFilter& filter)
{
    if (!filter.unfilteredExceptByDate) {
        return true; // a filtered list is not checked
    }
    // Only what the rule reads, which the register's index holds, so the check is cheap
    // beside the list that follows it.
    const bool separate = m_settings.separateNumbering;
    NumberingCheck check = JournalNumberingCheck(m_settings, filter);
    QVariantList params;
    const QString sql = JournalSelect(m_registerId, filter.sql, JournalWalkOrder(separate), params,
                                      separate ? QStringLiteral("hp.datum,hp.sorszam,hp.tipus")
                                               : QStringLiteral("hp.datum,hp.sorszam"));
    RowCursor q(m_db, sql, params, RowCursor::Rows::Batched);
    while (q.next()) {
        const VoucherType type =
            separate ? VoucherTypeFromLetter(QLatin1Char(q.letter(2, 'B'))).value_or(VoucherType::Receipt)
                     : VoucherType::Receipt;
        if (!check.check(q.date(0), type, int(q.int64(1)))) {
            break;
        }
    }
    return check.consistent();
}

void JournalStream::finish(const JournalListWalk& walk, JournalSummary& summary) const
{
    summary.totals = walk.totals();
    if (walk.periodBalances()) {
        summary.opening = walk.opening();
        summary.closing = walk.closing();
    }
}

void JournalStream::streamChronological(const JournalFilter& filter, const Sink& sink,
                                        JournalSummary& summary)
{
    JournalListWalk walk(m_db, m_settings, filter);
    QVariantList params;
    const QString sql =
        JournalSelect(m_registerId, filter.sql, JournalWalkOrder(m_settings.separateNumbering), params);
    RowCursor q(m_db, sql, params, RowCursor::Rows::Batched);
    // A row's mark is known once the next row is read, so each row waits for the next one;
    // the two alternate between two text buffers, which keep the texts of just these two.
    JournalTextBuffer texts[2];
    JournalRow rows[2];
    int current = 0;
    bool pending = false;
    while (q.next()) {
        texts[current].clear();
        ReadJournalRow(q, rows[current], texts[current]);
        const bool previousAbove = walk.add(rows[current]);
        if (pending) {
            JournalRow& previous = rows[1 - current];
            previous.overDailyLimit = previousAbove;
            sink(previous, texts[1 - current]);
        }
        pending = true;
        ++summary.rows;
        current = 1 - current;
    }
    if (pending) {
        JournalRow& last = rows[1 - current];
        last.overDailyLimit = walk.lastRowAboveLimit();
        sink(last, texts[1 - current]);
    }
    finish(walk, summary);
}

void JournalStream::streamSorted(const JournalFilter& filter, JournalField field, bool descending,
                                 const Sink& sink, JournalSummary& summary)
{
    // First walk: each voucher's balance and mark, in chronological order.
    std::vector<WalkedBalance> walked;
    JournalListWalk walk(m_db, m_settings, filter);
    {
        QVariantList params;
        const QString sql = JournalSelect(
            m_registerId, filter.sql, JournalWalkOrder(m_settings.separateNumbering), params, kWalkColumns);
        RowCursor q(m_db, sql, params, RowCursor::Rows::Batched);
        JournalRow row;
        while (q.next()) {
            readWalkColumns(q, row);
            if (walk.add(row)) {
                walked.back().mark = true;
            }
            walked.push_back({row.id, row.balance, false});
        }
        if (walk.lastRowAboveLimit()) {
            walked.back().mark = true;
        }
    }
    finish(walk, summary);
    summary.rows = qint64(walked.size());

    JournalTextBuffer texts;
    JournalRow row;
    auto hand = [&](JournalRow& r, const WalkedBalance& w) {
        r.balance = w.balance;
        r.overDailyLimit = w.mark;
        sink(r, texts);
    };
    const QString order = sqlOrder(m_db, m_settings, field, descending);
    if (!order.isEmpty()) {
        std::sort(walked.begin(), walked.end(),
                  [](const WalkedBalance& a, const WalkedBalance& b) { return a.id < b.id; });
        QVariantList params;
        const QString sql = JournalSelect(m_registerId, filter.sql, order, params);
        RowCursor q(m_db, sql, params, RowCursor::Rows::Batched);
        while (q.next()) {
            texts.clear();
            ReadJournalRow(q, row, texts);
            const auto it = std::lower_bound(walked.begin(), walked.end(), row.id,
                                             [](const WalkedBalance& w, qint64 id) { return w.id < id; });
            if (it != walked.end() && it->id == row.id) {
                hand(row, *it);
            }
        }
        return;
    }
    // By the running balance: the walk's order, read back a slice of vouchers at a time.
    std::stable_sort(walked.begin(), walked.end(),
                     [descending](const WalkedBalance& a, const WalkedBalance& b) {
                         return descending ? a.balance > b.balance : a.balance < b.balance;
                     });
    for (std::size_t start = 0; start < walked.size(); start += kIdsPerRead) {
        const std::size_t end = std::min(walked.size(), start + kIdsPerRead);
        QVariantList ids;
        QStringList marks;
        QHash<qint64, std::size_t> slot;
        for (std::size_t i = start; i < end; ++i) {
            ids << walked[i].id;
            marks << QStringLiteral("?");
            slot.insert(walked[i].id, i);
        }
        RowCursor q(m_db,
                    QStringLiteral("select ") + JournalColumnList() +
                        QStringLiteral(" from penzmozgasok hp where hp.id in (") +
                        marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                    ids);
        std::vector<std::pair<std::size_t, JournalRow>> slice;
        texts.clear();
        while (q.next()) {
            ReadJournalRow(q, row, texts);
            slice.emplace_back(slot.value(row.id), row);
        }
        std::sort(slice.begin(), slice.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [i, r] : slice) {
            hand(r, walked[i]);
        }
    }
}

} // namespace kasszel
