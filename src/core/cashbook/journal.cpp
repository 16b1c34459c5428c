/*
 * Holds a register's journal list and reads it from the book in steps. startRebuild builds the
 * filter and a Reader. Each loadMore runs readStep, which continues after the last row read and
 * feeds rows through the walk for balances and daily-limit marks. The final step stores the
 * opening, closing and totals and drops the Reader. A broken numbering then triggers a repair and
 * a full re-read, and applySort builds the display order; any throw clears the whole list.
 */
#include "journal.h"

#include "cashbook/journalquery.h"
#include "cashbook/journalreadposition.h"
#include "cashbook/numbering.h"
#include "common/hungarianformat.h"
#include "common/messages.h"
#include "db/database.h"
#include "db/rowcursor.h"

#include <QThread>
#include <algorithm>
#include <numeric>

namespace kasszel {

// A read in steps: the walk so far, the last row (its mark waits for the next one), and
// where the next step starts.
struct Journal::Reader {
    Reader(Database& db, const RegisterSettings& s, const JournalFilter& f)
        : walk(db, s, f), position(s.separateNumbering)
    {
    }

    JournalListWalk walk;
    // A row's over-limit mark is known only once the walk has seen the next row, so each row waits
    // here until the following row arrives.
    JournalRow pending;
    bool hasPending = false;
    // The next step starts where the last one ended.
    JournalReadPosition position;
    // Raised when one key filled a whole step, so the next step gets past it.
    int minimumStep = 0;
    // The number of rows the filter matches, queried at most once per reading.
    std::optional<qint64> expectedRows;
};

// The numbering repair waits between tries through m_wait, which by default sleeps the calling
// thread.
Journal::Journal(Database& db, int registerId)
    : m_db(db), m_registerId(registerId), m_wait([](int ms) { QThread::msleep(ms); })
{
}

Journal::~Journal() = default;

void Journal::rebuild(const JournalCriteria& criteria, MessageInterface& messages)
{
    startRebuild(criteria);
    // A row count of 0 means no limit, so the whole list is read in one step.
    loadMore(0, messages);
}

void Journal::startRebuild(const JournalCriteria& criteria)
{
    m_reader.reset();
    // Settings are read again on every rebuild, so the decimals and numbering mode follow the
    // register's current state.
    m_settings = OpenRegisterSettings(m_db, m_registerId);
    try {
        m_filter =
            std::make_unique<JournalFilter>(BuildJournalFilter(criteria, m_db.engine(), m_settings.decimals));
    } catch (...) {
        // A filter that cannot be applied lists nothing rather than the rows of the last one.
        clearList();
        throw;
    }
    const JournalFilter& filter = *m_filter;
    m_filtered = filter.filtered;
    m_unfilteredExceptByDate = filter.unfilteredExceptByDate;
    m_receiptsOnly = filter.receiptsOnly;
    m_paymentsOnly = filter.paymentsOnly;
    m_from = filter.from;
    m_to = filter.to;
    m_description = filter.sql.description;
    FinishDescription(m_description);
    m_numberingUnrepaired = false;
    try {
        startReading();
    } catch (...) {
        clearList();
        throw;
    }
}

bool Journal::loadMore(int rows, MessageInterface& messages)
{
    // Without a reader there is nothing left to read, and the list is complete.
    if (!m_reader) {
        return true;
    }
    bool consistent = true;
    try {
        // False means the step reached its row limit and more rows may follow, so the caller must
        // ask again.
        if (!readStep(rows)) {
            return false;
        }
        consistent = m_readConsistent;
        if (!consistent) {
            // The repair calls back to re-read the whole list in one step with fresh settings, and
            // learns from the result whether the numbering now holds together.
            consistent = RepairBrokenJournalNumbering(
                m_db, m_registerId,
                [&] {
                    m_settings = OpenRegisterSettings(m_db, m_registerId);
                    startReading();
                    readStep(0);
                    return m_readConsistent;
                },
                m_wait);
        }
    } catch (...) {
        // A list read halfway is dropped whole: its shown order would point past its rows.
        clearList();
        throw;
    }
    m_numberingUnrepaired = !consistent;
    if (!consistent) {
        messages.showWarning(journalmessages::renumberFailed);
    }
    applySort();
    return true;
}

qint64 Journal::expectedRowCount()
{
    if (!m_reader) {
        return rowCount();
    }
    if (!m_reader->expectedRows) {
        QVariantList params{m_registerId};
        params << m_filter->sql.values;
        // The count uses the same register and filter conditions as the row select, without the
        // step position.
        QString sql = QStringLiteral("select count(*) from penzmozgasok hp where hp.penztarid=?");
        if (!m_filter->sql.lines.isEmpty()) {
            sql += QLatin1Char('\n') + m_filter->sql.sql();
        }
        m_reader->expectedRows = m_db.scalar(sql, params).toLongLong();
    }
    return *m_reader->expectedRows;
}

void Journal::clearList()
{
    m_reader.reset();
    m_rows.clear();
    m_texts.clear();
    // Swapping with an empty vector releases the order's memory, which clear() would keep.
    std::vector<int>().swap(m_order);
    m_opening = Money();
    m_closing = Money();
    m_totals = JournalTotals();
}

void Journal::startReading()
{
    m_reader.reset();
    m_rows.clear();
    m_texts.clear();
    std::vector<int>().swap(m_order);
    m_opening = Money();
    m_closing = Money();
    m_totals = JournalTotals();
    ++m_readingNumber;
    m_reader = std::make_unique<Reader>(m_db, m_settings, *m_filter);
    m_opening = m_reader->walk.opening();
}

bool Journal::readStep(int rows)
{
    Reader& r = *m_reader;
    const bool separate = m_settings.separateNumbering;
    FilterSql filter = m_filter->sql;
    // The filter is copied so that the position can add its start condition without changing the
    // stored filter.
    r.position.restrict(filter);
    // A step is never smaller than minimumStep, so a key whose rows filled a whole step gets
    // passed next time. A rows value of 0 keeps the step unlimited.
    const int limit = rows > 0 ? std::max(rows, r.minimumStep) : 0;
    QVariantList params;
    QString sql = JournalSelect(m_registerId, filter, JournalWalkOrder(separate), params);
    if (limit > 0) {
        sql += QStringLiteral(" limit ") + QString::number(limit);
    }
    RowCursor q(m_db, sql, params);
    int fetched = 0;
    int added = 0;
    // Only the first rows of a step can be ones the last step read.
    bool atKey = r.position.started();
    JournalRow row;
    while (q.next()) {
        ++fetched;
        if (atKey) {
            ReadJournalRowKey(q, row);
            atKey = r.position.atKey(row);
            if (r.position.wasRead(row)) {
                continue;
            }
        }
        ReadJournalRow(q, row, m_texts);
        // The position moves past every row kept, so the next step's restriction starts after it.
        r.position.advance(row);
        // add returns whether the row before this one closed above the daily limit, which
        // completes the pending row.
        const bool previousAbove = r.walk.add(row);
        if (r.hasPending) {
            r.pending.overDailyLimit = previousAbove;
            m_rows.append(r.pending);
        }
        r.pending = row;
        r.hasPending = true;
        ++added;
    }
    // A full step may have more rows behind it. If none of its rows were new, for example 100 rows
    // at the last key with a limit of 100, the next step takes at least 200.
    if (limit > 0 && fetched == limit) {
        if (added == 0) {
            r.minimumStep = limit * 2;
        }
        return false;
    }
    // Only the final step reaches this point. The last row takes the walk's own mark, the
    // summaries are stored, and the reader is dropped, which marks the list as complete.
    if (r.hasPending) {
        r.pending.overDailyLimit = r.walk.lastRowAboveLimit();
        m_rows.append(r.pending);
    }
    m_opening = r.walk.opening();
    m_closing = r.walk.closing();
    m_totals = r.walk.totals();
    m_readConsistent = r.walk.numberingConsistent();
    m_reader.reset();
    return true;
}

int Journal::positionOfId(qint64 id) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows.id(i) != id) {
            continue;
        }
        if (m_order.empty()) {
            // Without an order the rows show in read order, reversed when descending: with 10
            // rows, index 2 shows at position 7.
            return int(m_sortDescending ? m_rows.size() - 1 - i : i);
        }
        const auto it = std::find(m_order.begin(), m_order.end(), int(i));
        return it == m_order.end() ? -1 : int(it - m_order.begin());
    }
    return -1;
}

QString Journal::voucherNumber(const JournalRow& row) const
{
    return FormatVoucherNumber(row.type, row.number, m_settings.prefix, m_settings.separateNumbering,
                               row.date());
}

void Journal::sortBy(JournalField field, bool descending)
{
    m_sortField = field;
    m_sortDescending = descending;
    applySort();
}

void Journal::applySort()
{
    if (m_sortField == JournalField::Date || m_reader) {
        // The rows are read in (DATUM, [TIPUS,] SORSZAM) order, which is what DATUM sorts by;
        // a list still being read is shown that way until it is complete.
        std::vector<int>().swap(m_order);
        return;
    }
    m_order.resize(m_rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    // Ranks of the texts of the sorted column only.
    std::vector<JournalTextPool::Ref> used;
    auto refOf = [&](const JournalRow& r) -> JournalTextPool::Ref {
        switch (m_sortField) {
        case JournalField::Partner:
            return r.partner;
        case JournalField::Title1:
        case JournalField::Title2:
        case JournalField::Title3:
            return r.title[JournalFieldLine(m_sortField)];
        case JournalField::DocumentNumber1:
        case JournalField::DocumentNumber2:
        case JournalField::DocumentNumber3:
            return r.document[JournalFieldLine(m_sortField)];
        case JournalField::Text1:
        case JournalField::Text2:
        case JournalField::Text3:
            return r.text[JournalFieldLine(m_sortField)];
        default:
            return JournalTextPool::kNull;
        }
    };
    // Number is listed as a text field but sorts by its numeric key below. Only the other text
    // fields need collation ranks.
    if (JournalFieldInfoOf(m_sortField).kind == JournalFieldKind::Text &&
        m_sortField != JournalField::Number) {
        used.reserve(m_rows.size());
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            used.push_back(refOf(m_rows.partAt(i, m_sortField)));
        }
    }
    const JournalTextPool::Ranks ranks = m_texts.collationRanks(used);
    const bool separate = m_settings.separateNumbering;
    const JournalField field = m_sortField;
    // One number per row to sort by; doubles hold every amount and rank exactly.
    auto key = [&](const JournalRow& r) -> double {
        switch (field) {
        case JournalField::Number:
            return double(VoucherNumberSortKey(r.type, r.number, separate, r.date()));
        case JournalField::Partner:
        case JournalField::Title1:
        case JournalField::Title2:
        case JournalField::Title3:
        case JournalField::DocumentNumber1:
        case JournalField::DocumentNumber2:
        case JournalField::DocumentNumber3:
        case JournalField::Text1:
        case JournalField::Text2:
        case JournalField::Text3:
            return ranks(refOf(r));
        case JournalField::Amount1:
        case JournalField::Amount2:
        case JournalField::Amount3:
            return double(r.amount[JournalFieldLine(field)].units());
        case JournalField::Amount1Base:
        case JournalField::Amount2Base:
        case JournalField::Amount3Base:
            // A base amount multiplies the line amount's units by the row's rate: 100 units at a
            // rate of 2.5 gives 250.
            return r.rate * double(r.amount[JournalFieldLine(field)].units());
        case JournalField::AmountTotalBase:
            return r.rate * double(r.lineSum().units());
        case JournalField::Rate:
            return r.rate;
        case JournalField::Receipt:
            return double(r.receipt.units());
        case JournalField::Payment:
            return double(r.payment.units());
        case JournalField::Balance:
            return double(r.balance.units());
        case JournalField::Rounding:
            return double(r.rounding().units());
        case JournalField::Attachments:
            return r.attachments;
        case JournalField::Date:
            break;
        }
        return r.julianDay;
    };
    std::vector<double> keys(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        keys[i] = key(m_rows.partAt(i, field));
    }
    // Stable sorting keeps rows with equal keys in their read order, in both directions.
    if (m_sortDescending) {
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return keys[a] > keys[b]; });
    } else {
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    }
}

std::optional<Money> Journal::periodOpening() const
{
    // A balance is offered only when the list is narrowed by dates alone; otherwise there is none.
    return m_unfilteredExceptByDate ? std::optional<Money>(m_opening) : std::nullopt;
}

std::optional<Money> Journal::periodClosing() const
{
    return m_unfilteredExceptByDate ? std::optional<Money>(m_closing) : std::nullopt;
}

QString Journal::closedPeriodLabel() const
{
    if (!m_settings.closedUntil.isValid()) {
        return QString();
    }
    return QStringLiteral("Pénztár lezárva ") + FormatDate(m_settings.closedUntil) + QStringLiteral("-ig!");
}

QString Journal::heading() const
{
    // While the list is read, the count it will have once known.
    const qint64 rows = m_reader && m_reader->expectedRows ? *m_reader->expectedRows : rowCount();
    return QStringLiteral("Kasszel áttekintése - ") + m_settings.name + QStringLiteral(" (") +
           QString::number(rows) + QStringLiteral(" tétel)");
}

bool Journal::anyNegativeBalance() const
{
    // A linear scan of the rows held so far; during a stepped read it covers only the rows read up
    // to then.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows.balance(i).isNegative()) {
            return true;
        }
    }
    return false;
}

bool Journal::anyOverDailyLimit() const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows.overDailyLimit(i)) {
            return true;
        }
    }
    return false;
}

} // namespace kasszel
