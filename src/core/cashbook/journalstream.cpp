/*
 * Streams a register's journal rows to a sink in the requested order and returns a summary of
 * totals, balances and row count. run reloads the register settings, builds the filter and takes
 * one of two paths. Ascending date order is streamed in one pass, checking the voucher numbering
 * and repairing it mid-read. Any other order first checks and repairs the numbering, then walks
 * the rows chronologically to learn each voucher's running balance and mark, and reads them again
 * in the wanted order, attaching those values by id. JournalListWalk carries the balances, totals
 * and numbering state through each pass.
 */
#include "journalstream.h"

#include "cashbook/handednumbers.h"
#include "cashbook/journal.h"
#include "cashbook/journalquery.h"
#include "cashbook/journalreadposition.h"
#include "cashbook/numbering.h"
#include "common/filterbuilders.h"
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
    // Set only once the next voucher has been added, or at the end, because the walk reports a
    // row's mark when it sees the following row.
    bool mark;
};

// The columns the walk needs, in the order readWalkColumns expects them.
const QString kWalkColumns = QStringLiteral(
    "hp.id,hp.tipus,hp.sorszam,hp.datum,hp.bevetel,hp.kiadas,hp.osszeg1,hp.osszeg2,hp.osszeg3,hp.rontott");

// The amounts sit at columns 6-8 and the voided letter at 9, matching kWalkColumns; any letter
// other than 'T' counts as not voided.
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
    // Text keys sort case-insensitively with the hu_ci collation, with the direction appended
    // after it.
    const QString hu = QStringLiteral(" collate hu_ci") + dir;
    QString key;
    switch (field) {
    case JournalField::Date:
        return JournalWalkOrder(s.separateNumbering, descending);
    case JournalField::Balance:
        // An empty order makes streamSorted sort by the walked balances in memory.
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
        // The column name is the field's lowercased info name, so that name has to match the hp
        // column.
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
        // Example: receipt 1000, payment 0 and amounts 300+400+290 give 1000 - 990 = 10.
        key = QStringLiteral("abs(hp.bevetel-hp.kiadas)-(hp.osszeg1+hp.osszeg2+hp.osszeg3)") + dir;
        break;
    case JournalField::AmountTotalBase:
        key = QStringLiteral("(hp.osszeg1+hp.osszeg2+hp.osszeg3)*hp.arfolyam") + dir;
        break;
    case JournalField::Amount1Base:
    case JournalField::Amount2Base:
    case JournalField::Amount3Base:
        // mid(6, 1) takes the single character at index 6 of the field's info name and appends it
        // to hp.osszeg, so that character has to be the line digit.
        key = QStringLiteral("hp.osszeg") + JournalFieldInfoOf(field).name.mid(6, 1) +
              QStringLiteral("*hp.arfolyam") + dir;
        break;
    }
    // Ties break by the walk order, called here without the descending flag.
    return key + QLatin1Char(',') + JournalWalkOrder(s.separateNumbering);
}

// The largest number of ids placed in one IN (...) query when reading rows back by balance.
constexpr int kIdsPerRead = 500;
} // namespace

// m_wait blocks the calling thread for the given milliseconds and is handed to the repair
// routines.
JournalStream::JournalStream(Database& db, int registerId)
    : m_db(db), m_registerId(registerId), m_wait([](int ms) { QThread::msleep(ms); })
{
}

JournalSummary JournalStream::run(const JournalCriteria& criteria, JournalField sortField, bool descending,
                                  MessageInterface& messages, const Sink& sink)
{
    // The settings are reread on every run, so each run sees them as they stand now.
    m_settings = OpenRegisterSettings(m_db, m_registerId);
    const JournalFilter filter = BuildJournalFilter(criteria, m_db.engine(), m_settings.decimals);
    JournalSummary summary;
    // Only ascending date takes the single-pass path; descending date goes the sorted way like any
    // other field.
    if (sortField == JournalField::Date && !descending) {
        streamChronological(filter, messages, sink, summary);
        return summary;
    }
    // The check lambda reopens the settings each time it is called, so every check reads them
    // fresh.
    const bool consistent = RepairJournalNumbering(
        m_db, m_registerId,
        [&] {
            m_settings = OpenRegisterSettings(m_db, m_registerId);
            return checkNumbering(filter);
        },
        m_wait);
    // A failed repair still lists the rows; the summary is flagged and a warning is shown.
    summary.numberingUnrepaired = !consistent;
    if (!consistent) {
        messages.showWarning(journalmessages::renumberFailed);
    }
    streamSorted(filter, sortField, descending, sink, summary);
    return summary;
}

bool JournalStream::checkNumbering(const JournalFilter& filter)
{
    // Only a list filtered by nothing but date is checked; any other filter reports consistent.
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
        // With shared numbering every row is checked as Receipt, so both types run in one
        // sequence. A type letter that does not parse counts as Receipt.
        const VoucherType type =
            separate ? VoucherTypeFromLetter(QLatin1Char(q.letter(2, 'B'))).value_or(VoucherType::Receipt)
                     : VoucherType::Receipt;
        // The first failed check ends the scan, and consistent() then gives the verdict.
        if (!check.check(q.date(0), type, int(q.int64(1)))) {
            break;
        }
    }
    return check.consistent();
}

void JournalStream::finish(const JournalListWalk& walk, JournalSummary& summary) const
{
    summary.totals = walk.totals();
    // Opening and closing balances are filled only when the walk has period balances; otherwise
    // they keep the summary's defaults.
    if (walk.periodBalances()) {
        summary.opening = walk.opening();
        summary.closing = walk.closing();
    }
}

void JournalStream::streamChronological(const JournalFilter& filter, MessageInterface& messages,
                                        const Sink& sink, JournalSummary& summary)
{
    const bool separate = m_settings.separateNumbering;
    JournalListWalk walk(m_db, m_settings, filter);
    // The numbering is checked as the rows are read: the rows before a break are final and
    // handed on. At a break the read stops, the register is renumbered, and once the rows
    // handed on are seen to keep their numbers the read goes on after the last of them.
    bool checking = filter.unfilteredExceptByDate;
    // position records the key of the last row handed on, so a resumed read can skip what the sink
    // already has. handed records those rows, so a repair can confirm they kept their numbers.
    JournalReadPosition position(separate);
    HandedNumbers handed(separate);
    // A row's mark is known once the next row is read, so each row waits for the next one;
    // the two alternate between two text buffers, which keep the texts of just these two.
    JournalTextBuffer texts[2];
    JournalRow rows[2];
    int current = 0;
    bool pending = false;
    // The walk as it was before the waiting row: a break takes that row back too, since a
    // renumbering may put a voucher with the same key before it.
    JournalListWalk walkBeforePending = walk;
    JournalListWalk walkBeforeRow = walk;
    auto hand = [&](JournalRow& row, const JournalTextBuffer& rowTexts) {
        sink(row, rowTexts);
        position.advance(row);
        if (checking) {
            handed.note(row);
        }
    };
    // Reads on from the last row handed on; false when it stopped at a break in the numbering.
    auto read = [&] {
        FilterSql sql = filter.sql;
        position.restrict(sql);
        QVariantList params;
        RowCursor q(m_db, JournalSelect(m_registerId, sql, JournalWalkOrder(separate), params), params,
                    RowCursor::Rows::Batched);
        // On a resumed read the first rows may share the last handed key, so only their keys are
        // read and compared until the position has moved past it.
        bool atKey = position.started();
        while (q.next()) {
            JournalRow& row = rows[current];
            if (atKey) {
                ReadJournalRowKey(q, row);
                atKey = position.atKey(row);
                // Rows handed on before the break are skipped without reading their other columns.
                if (position.wasRead(row)) {
                    continue;
                }
            }
            texts[current].clear();
            ReadJournalRow(q, row, texts[current]);
            if (checking) {
                // The snapshot is taken only while checking, because it is needed just to undo
                // this row.
                walkBeforeRow = walk;
            }
            // add returns whether the previous row ended above the daily limit, which becomes that
            // row's mark.
            const bool previousAbove = walk.add(row);
            if (checking) {
                if (!walk.numberingConsistent()) {
                    // If a row is waiting, the walk rolls back to before it, because that row was
                    // never handed on and will be read again; its count is taken back too.
                    walk = pending ? walkBeforePending : walkBeforeRow;
                    if (pending) {
                        pending = false;
                        --summary.rows;
                    }
                    return false;
                }
                // The row passed the check, so the state before it becomes the fallback for the
                // time it is the waiting row.
                walkBeforePending = walkBeforeRow;
            }
            if (pending) {
                JournalRow& previous = rows[1 - current];
                previous.overDailyLimit = previousAbove;
                hand(previous, texts[1 - current]);
            }
            pending = true;
            ++summary.rows;
            // Swapping buffers keeps the waiting row and its texts intact while the next row is
            // read into the other buffer.
            current = 1 - current;
        }
        return true;
    };
    // At a break the repair renumbers and reruns read. The callback throws if any row already
    // handed on changed its number, since the sink cannot take it back.
    if (!read()) {
        const bool repaired = RepairBrokenJournalNumbering(
            m_db, m_registerId,
            [&] {
                if (!handed.unchanged(m_db)) {
                    throw DbError(journalmessages::handedRowsRenumbered);
                }
                return read();
            },
            m_wait);
        if (!repaired) {
            summary.numberingUnrepaired = true;
            messages.showWarning(journalmessages::renumberFailed);
            // If the repair fails, checking is switched off and the rest is read unchecked from
            // where the read stopped.
            checking = false;
            read();
        }
    }
    // The last row's mark comes from the walk's end state. It goes straight to the sink because no
    // further read follows.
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
            // A true result marks the voucher before this one, which is still walked.back()
            // because this row is pushed afterwards.
            if (walk.add(row)) {
                walked.back().mark = true;
            }
            walked.push_back({row.id, row.balance, false});
        }
        // The last voucher has no successor, so its mark comes from the walk's end state.
        if (walk.lastRowAboveLimit()) {
            walked.back().mark = true;
        }
    }
    finish(walk, summary);
    // The count is of vouchers walked, which fixes it before any row is read back.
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
        // Sorted by id, so each row of the ordered query finds its balance by binary search.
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
            // A row the walk did not see is not handed on.
            if (it != walked.end() && it->id == row.id) {
                hand(row, *it);
            }
        }
        return;
    }
    // By the running balance: the walk's order, read back a slice of vouchers at a time.
    std::stable_sort(walked.begin(), walked.end(),
                     [descending](const WalkedBalance& a, const WalkedBalance& b) {
                         // The sort is stable, so vouchers with equal balances keep their
                         // chronological order in either direction.
                         return descending ? a.balance > b.balance : a.balance < b.balance;
                     });
    // The vouchers are read back in slices of kIdsPerRead ids; for example, 1200 vouchers are read
    // as 500, 500 and 200.
    for (std::size_t start = 0; start < walked.size(); start += kIdsPerRead) {
        const std::size_t end = std::min(walked.size(), start + kIdsPerRead);
        QVariantList ids;
        QStringList marks;
        // slot maps each id to its position in the balance order, because IN returns rows in no
        // set order.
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
        // texts is cleared once per slice, so it holds the texts of every row in the slice while
        // those rows are handed on.
        texts.clear();
        while (q.next()) {
            ReadJournalRow(q, row, texts);
            slice.emplace_back(slot.value(row.id), row);
        }
        // Sorting by slot restores the balance order within the slice.
        std::sort(slice.begin(), slice.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [i, r] : slice) {
            hand(r, walked[i]);
        }
    }
}

} // namespace kasszel
