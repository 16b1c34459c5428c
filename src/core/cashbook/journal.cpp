#include "journal.h"

#include "cashbook/journalquery.h"
#include "cashbook/numbering.h"
#include "common/hungarianformat.h"
#include "common/messages.h"
#include "db/database.h"
#include "db/rowcursor.h"

#include <QThread>
#include <algorithm>
#include <numeric>

namespace kasszel {

namespace {
// Item line (0..2) of a line column.
int lineOf(JournalField f)
{
    switch (f) {
    case JournalField::Jogcim2:
    case JournalField::Bizonylatszam2:
    case JournalField::Szoveg2:
    case JournalField::Osszeg2:
    case JournalField::Osszeg2Base:
        return 1;
    case JournalField::Jogcim3:
    case JournalField::Bizonylatszam3:
    case JournalField::Szoveg3:
    case JournalField::Osszeg3:
    case JournalField::Osszeg3Base:
        return 2;
    default:
        return 0;
    }
}
} // namespace

Journal::Journal(Database& db, int registerId)
    : m_db(db), m_registerId(registerId), m_wait([](int ms) { QThread::msleep(ms); })
{
}

void Journal::rebuild(const JournalCriteria& criteria, MessageInterface& messages)
{
    m_settings = OpenRegisterSettings(m_db, m_registerId);
    std::optional<JournalFilter> built;
    try {
        built.emplace(BuildJournalFilter(criteria, m_db.engine(), m_settings.decimals));
    } catch (...) {
        // A filter that cannot be applied lists nothing rather than the rows of the last one.
        clearList();
        throw;
    }
    const JournalFilter& filter = *built;
    m_filtered = filter.filtered;
    m_unfilteredExceptByDate = filter.unfilteredExceptByDate;
    m_receiptsOnly = filter.receiptsOnly;
    m_paymentsOnly = filter.paymentsOnly;
    m_from = filter.from;
    m_to = filter.to;
    m_description = filter.sql.description;
    FinishDescription(m_description);

    bool consistent = true;
    try {
        consistent = RepairJournalNumbering(
            m_db, m_registerId,
            [&] {
                m_settings = OpenRegisterSettings(m_db, m_registerId);
                return readAndWalk(filter);
            },
            m_wait);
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
}

void Journal::clearList()
{
    m_rows.clear();
    m_texts.clear();
    m_order.clear();
    m_opening = Money();
    m_closing = Money();
    m_totals = JournalTotals();
}

bool Journal::readAndWalk(const JournalFilter& filter)
{
    JournalListWalk walk(m_db, m_settings, filter);
    m_rows.clear();
    m_texts.clear();
    QVariantList params;
    const QString sql =
        JournalSelect(m_registerId, filter.sql, JournalWalkOrder(m_settings.separateNumbering), params);
    RowCursor q(m_db, sql, params);
    JournalRow row;
    while (q.next()) {
        ReadJournalRow(q, row, m_texts);
        if (walk.add(row)) {
            m_rows.back().overDailyLimit = true;
        }
        m_rows.push_back(row);
    }
    if (walk.lastRowAboveLimit()) {
        m_rows.back().overDailyLimit = true;
    }
    m_opening = walk.opening();
    m_closing = walk.closing();
    m_totals = walk.totals();
    return walk.numberingConsistent();
}

int Journal::positionOfId(qint64 id) const
{
    for (int p = 0; p < int(m_order.size()); ++p) {
        if (m_rows[m_order[p]].id == id) {
            return p;
        }
    }
    return -1;
}

QString Journal::voucherNumber(const JournalRow& row) const
{
    return FormatVoucherNumber(row.typeLetter(), row.number, m_settings.prefix, m_settings.separateNumbering,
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
    m_order.resize(m_rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_sortField == JournalField::Datum) {
        // The rows are read in (DATUM, [TIPUS,] SORSZAM) order, which is what DATUM sorts by.
        if (m_sortDescending) {
            std::reverse(m_order.begin(), m_order.end());
        }
        return;
    }
    // Ranks of the texts of the sorted column only.
    std::vector<JournalTextPool::Ref> used;
    auto refOf = [&](const JournalRow& r) -> JournalTextPool::Ref {
        switch (m_sortField) {
        case JournalField::Ugyfelnev:
            return r.partner;
        case JournalField::Jogcim1:
        case JournalField::Jogcim2:
        case JournalField::Jogcim3:
            return r.title[lineOf(m_sortField)];
        case JournalField::Bizonylatszam1:
        case JournalField::Bizonylatszam2:
        case JournalField::Bizonylatszam3:
            return r.document[lineOf(m_sortField)];
        case JournalField::Szoveg1:
        case JournalField::Szoveg2:
        case JournalField::Szoveg3:
            return r.text[lineOf(m_sortField)];
        default:
            return JournalTextPool::kNull;
        }
    };
    if (JournalFieldInfoOf(m_sortField).kind == JournalFieldKind::Text &&
        m_sortField != JournalField::CalcSorszam) {
        used.reserve(m_rows.size());
        for (const JournalRow& r : m_rows) {
            used.push_back(refOf(r));
        }
    }
    const JournalTextPool::Ranks ranks = m_texts.collationRanks(used);
    const bool separate = m_settings.separateNumbering;
    const JournalField field = m_sortField;
    // One number per row to sort by; doubles hold every amount and rank exactly.
    auto key = [&](const JournalRow& r) -> double {
        switch (field) {
        case JournalField::CalcSorszam:
            return double(VoucherNumberSortKey(r.typeLetter(), r.number, separate, r.date()));
        case JournalField::Ugyfelnev:
        case JournalField::Jogcim1:
        case JournalField::Jogcim2:
        case JournalField::Jogcim3:
        case JournalField::Bizonylatszam1:
        case JournalField::Bizonylatszam2:
        case JournalField::Bizonylatszam3:
        case JournalField::Szoveg1:
        case JournalField::Szoveg2:
        case JournalField::Szoveg3:
            return ranks(refOf(r));
        case JournalField::Osszeg1:
        case JournalField::Osszeg2:
        case JournalField::Osszeg3:
            return double(r.amount[lineOf(field)].units());
        case JournalField::Osszeg1Base:
        case JournalField::Osszeg2Base:
        case JournalField::Osszeg3Base:
            return r.rate * double(r.amount[lineOf(field)].units());
        case JournalField::OsszegFullBase:
            return r.rate * double(r.lineSum().units());
        case JournalField::Arfolyam:
            return r.rate;
        case JournalField::Bevetel:
            return double(r.receipt.units());
        case JournalField::Kiadas:
            return double(r.payment.units());
        case JournalField::Egyenleg:
            return double(r.balance.units());
        case JournalField::Kerekites:
            return double(r.rounding().units());
        case JournalField::Melleklet:
            return r.attachments;
        case JournalField::Datum:
            break;
        }
        return r.julianDay;
    };
    std::vector<double> keys(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        keys[i] = key(m_rows[i]);
    }
    if (m_sortDescending) {
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return keys[a] > keys[b]; });
    } else {
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    }
}

std::optional<Money> Journal::periodOpening() const
{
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
    return QStringLiteral("Kasszel áttekintése - ") + m_settings.name + QStringLiteral(" (") +
           QString::number(rowCount()) + QStringLiteral(" tétel)");
}

bool Journal::anyNegativeBalance() const
{
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const JournalRow& r) { return r.balance.isNegative(); });
}

bool Journal::anyOverDailyLimit() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const JournalRow& r) { return r.overDailyLimit; });
}

} // namespace kasszel
