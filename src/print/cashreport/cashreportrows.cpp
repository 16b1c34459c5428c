/*
 * Turns journal rows into printed report rows. MakeCashReportRow formats the voucher number,
 * rounds the balance and builds the text, or uses the voided text. JournalCashReportRows converts
 * rows from an in-memory Journal each time one is asked for. StoredCashReportRows holds a single
 * forward database cursor in a Reader, advancing it to the requested index and opening it again
 * from the start when an earlier index is requested.
 */
#include "cashreportrows.h"

#include "cashbook/journal.h"
#include "cashbook/journallistwalk.h"
#include "cashbook/journalquery.h"
#include "cashbook/journaltextbuffer.h"
#include "cashbook/numbering.h"
#include "db/rowcursor.h"

namespace kasszel {

namespace {
bool hasDocument(const QString& document)
{
    // Both an empty document and "-" count as no document.
    return !document.isEmpty() && document != QLatin1String("-");
}
} // namespace

QString CashReportRowText(const QString (&texts)[3], const QString (&documents)[3], bool withDocuments)
{
    // With texts {"Posta", "", "Bank"} and documents {"A12", "B7", "-"}, the result is "Posta
    // (A12)", then "Posta (A12); B7", and finally "Posta (A12); B7; Bank".
    QString result = texts[0].trimmed();
    const QString first = documents[0].trimmed();
    if (withDocuments && hasDocument(first)) {
        result = result.isEmpty() ? first : result + QStringLiteral(" (") + first + QLatin1Char(')');
    }
    for (int line = 1; line < 3; ++line) {
        // The separator is decided before this line adds anything, so nothing is put in front of
        // the first non-empty part.
        const QString separator = result.isEmpty() ? QString() : QStringLiteral("; ");
        const QString text = texts[line].trimmed();
        const QString document = documents[line].trimmed();
        if (!text.isEmpty()) {
            result += separator + text;
        }
        if (withDocuments && hasDocument(document)) {
            result +=
                text.isEmpty() ? separator + document : QStringLiteral(" (") + document + QLatin1Char(')');
        }
    }
    return result;
}

CashReportRow MakeCashReportRow(const JournalRow& r, const std::function<QString(JournalTextPool::Ref)>& text,
                                const RegisterSettings& s, bool withDocuments)
{
    CashReportRow row;
    row.date = r.date();
    row.number = FormatVoucherNumber(r.type, r.number, s.prefix, s.separateNumbering, row.date);
    row.partner = text(r.partner);
    row.receipt = r.receipt;
    row.payment = r.payment;
    // Only the balance is rounded to the register's decimals; receipt and payment stay as they
    // were read.
    row.balance = RoundTo(s.decimals, r.balance);
    row.voided = r.voided;
    // A voided row prints only the voided text; its texts and documents are not looked up.
    if (r.voided) {
        row.text = kVoidedRowText;
    } else {
        QString texts[3];
        QString documents[3];
        for (int i = 0; i < 3; ++i) {
            texts[i] = text(r.text[i]);
            documents[i] = text(r.document[i]);
        }
        row.text = CashReportRowText(texts, documents, withDocuments);
    }
    return row;
}

JournalCashReportRows::JournalCashReportRows(std::shared_ptr<const Journal> journal, bool withDocuments)
    : m_journal(std::move(journal)), m_withDocuments(withDocuments)
{
}

int JournalCashReportRows::count() const
{
    return int(m_journal->chronologicalRows().size());
}

CashReportRow JournalCashReportRows::row(int index) const
{
    const Journal& j = *m_journal;
    // Each call converts the row again. The index is checked by at(), which throws
    // std::out_of_range.
    return MakeCashReportRow(
        j.chronologicalRows().at(std::size_t(index)), [&j](JournalTextPool::Ref ref) { return j.text(ref); },
        j.registerSettings(), m_withDocuments);
}

struct StoredCashReportRows::Reader {
    Reader(Database& db, const RegisterSettings& s, const JournalFilter& filter, Money opening,
           const QString& sql, const QVariantList& params)
        : walk(s, filter, opening), cursor(db, sql, params)
    {
    }
    JournalListWalk walk;
    RowCursor cursor;
    JournalTextBuffer texts;
    JournalRow current;
    // Starts at -1, so the first request always reads at least one row.
    int index = -1; // of the current row
};

StoredCashReportRows::StoredCashReportRows(Database& db, const RegisterSettings& settings, const QDate& from,
                                           const QDate& to, int rowCount, Money opening, bool withDocuments)
    : m_db(db), m_settings(settings), m_from(from), m_to(to), m_count(rowCount), m_opening(opening),
      m_withDocuments(withDocuments)
{
}

StoredCashReportRows::~StoredCashReportRows() = default;

void StoredCashReportRows::restart() const
{
    m_reader.reset(); // the old read ends before the new one starts
    JournalCriteria criteria;
    criteria.from = m_from;
    criteria.to = m_to;
    // Only the date range narrows the selection; the order follows the register's numbering mode.
    const JournalFilter filter = BuildJournalFilter(criteria, m_db.engine(), m_settings.decimals);
    QVariantList params;
    const QString sql =
        JournalSelect(m_settings.id, filter.sql, JournalWalkOrder(m_settings.separateNumbering), params);
    m_reader = std::make_unique<Reader>(m_db, m_settings, filter, m_opening, sql, params);
}

CashReportRow StoredCashReportRows::row(int index) const
{
    // Requesting the current index again returns it without reading. For example, a request for
    // row 5 after row 7 restarts the read and goes through rows 0–5 again.
    if (!m_reader || index < m_reader->index) {
        restart();
    }
    Reader& r = *m_reader;
    while (r.index < index) {
        // The index is not advanced, so later requests try the cursor again and also get empty
        // rows.
        if (!r.cursor.next()) {
            // Fewer rows than counted: the vouchers changed since; the rest stays empty.
            return CashReportRow();
        }
        // The buffer is cleared for every row, so it holds only the current row's texts.
        r.texts.clear();
        ReadJournalRow(r.cursor, r.current, r.texts);
        r.walk.add(r.current);
        ++r.index;
    }
    return MakeCashReportRow(
        r.current, [&r](JournalTextPool::Ref ref) { return r.texts.text(ref); }, m_settings, m_withDocuments);
}

} // namespace kasszel
