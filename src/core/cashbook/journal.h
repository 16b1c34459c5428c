#pragma once

#include "cashbook/journalcriteria.h"
#include "cashbook/journalfields.h"
#include "cashbook/journallistwalk.h"
#include "cashbook/journalrow.h"
#include "cashbook/journalrowstore.h"
#include "registers/registersettings.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kasszel {

class Database;
class MessageInterface;

namespace journalmessages {
inline const QString renumberFailed =
    QStringLiteral("FIGYELEM!\r\rSzükségessé vált a sorszámok újrarendezése, azonban a program többszöri "
                   "próbálkozás után sem tudta a sorszámokat újrarendezni!\r\rKérjük, vegye figyelembe, hogy "
                   "a listában látható sorszámok még változhatnak!");
// A stream cannot take back rows it has handed on: when a repair renumbered any of them, the
// list stops rather than go on with numbers that no longer match them.
inline const QString handedRowsRenumbered =
    QStringLiteral("A sorszámok újrarendezése a lista már kiírt tételeinek sorszámát is megváltoztatta, "
                   "ezért a lista nem folytatható. Kérjük, készítse el újra a listát!");
inline const QString filteredLabel = QStringLiteral("( Szűrt lista! )");
} // namespace journalmessages

// The cash journal of one register: its vouchers for one filter, with the running balance,
// the daily-limit marks, the period's opening and closing balance and the totals. The list is
// read in chronological order and walked once; the numbering is checked in the same walk and
// repaired with RenumberRegister when a list unfiltered but by date shows a gap or a repeat.
// The list can be read at once or in steps (the first page first, the rest while the window
// answers); each step is a statement of its own, so nothing stays open between two steps.
// Re-sorting only reorders an index, the rows stay where they are.
class Journal {
  public:
    Journal(Database& db, int registerId);
    ~Journal();

    // Reads the list again for `criteria`. A numbering found broken is renumbered (three
    // tries, 1.5 s apart) and the list read again; when it stays broken the warning is shown.
    // Throws InputError for a typed bound that is not a number (the list stays as it was), and
    // DbError (the list is then empty).
    void rebuild(const JournalCriteria& criteria, MessageInterface& messages);

    // The same in steps: startRebuild empties the list and applies the filter (throwing as
    // rebuild does), each loadMore reads up to `rows` more vouchers (0: all the rest) and
    // returns true once the list is complete, its numbering checked and repaired, its totals
    // known and its sort applied. Until then the rows read so far are listed in
    // chronological order.
    void startRebuild(const JournalCriteria& criteria);
    bool loadMore(int rows, MessageInterface& messages);
    bool isLoading() const { return m_reader != nullptr; }
    // While loading: the vouchers the list will have (counted once, on the first call).
    qint64 expectedRowCount();
    // Counts the reads started: rows shown from an earlier read are gone.
    quint64 readingNumber() const { return m_readingNumber; }

    // Waits between two renumbering tries; tests replace it.
    void setRetryWait(std::function<void(int milliseconds)> wait) { m_wait = std::move(wait); }

    int registerId() const { return m_registerId; }
    const RegisterSettings& registerSettings() const { return m_settings; }

    // Rows in the shown order.
    int rowCount() const { return int(m_rows.size()); }
    JournalRow rowAt(int position) const { return m_rows.at(storedIndex(position)); }
    // Only what `field` shows (JournalRowStore::partAt), for scans of one column.
    JournalRow fieldAt(int position, JournalField field) const
    {
        return m_rows.partAt(storedIndex(position), field);
    }
    // Rows in chronological order, whatever the shown order.
    const JournalRowStore& chronologicalRows() const { return m_rows; }
    // Shown position of a voucher, -1 when it is not listed.
    int positionOfId(qint64 id) const;
    QString text(JournalTextPool::Ref ref) const { return m_texts.text(ref); }
    const JournalTextPool& texts() const { return m_texts; }
    QString voucherNumber(const JournalRow& row) const;

    // Reorders the shown rows by a field (calculated ones included); rows equal on it keep
    // their chronological order. DATUM is the chronological order itself.
    void sortBy(JournalField field, bool descending);
    JournalField sortField() const { return m_sortField; }
    bool sortDescending() const { return m_sortDescending; }

    bool isFiltered() const { return m_filtered; }
    bool unfilteredExceptByDate() const { return m_unfilteredExceptByDate; }
    QDate filterFrom() const { return m_from; }
    QDate filterTo() const { return m_to; }
    bool receiptsOnly() const { return m_receiptsOnly; }
    bool paymentsOnly() const { return m_paymentsOnly; }
    // The filter as text: finished description phrases, one per line.
    QString filterDescription() const { return m_description.join(QLatin1Char('\r')); }
    // Hint of "( Szűrt lista! )".
    QString filterHint() const { return QStringLiteral("Szűrőfeltételek:\r") + filterDescription(); }

    // Opening and closing balance of the period: only for a list unfiltered but by date.
    std::optional<Money> periodOpening() const;
    std::optional<Money> periodClosing() const;
    JournalTotals totals() const { return m_totals; }
    // "Pénztár lezárva <date>-ig!" or empty; the date as the process shows short dates.
    QString closedPeriodLabel() const;
    QDate closedUntil() const { return m_settings.closedUntil; }
    // "Kasszel áttekintése - <register> (<n> tétel)"
    QString heading() const;
    // The numbering stayed broken after the repair tries of the last rebuild.
    bool numberingUnrepaired() const { return m_numberingUnrepaired; }
    // Any listed row with a negative balance column / with the daily-limit mark.
    bool anyNegativeBalance() const;
    bool anyOverDailyLimit() const;

  private:
    struct Reader;
    std::size_t storedIndex(int position) const
    {
        if (!m_order.empty()) {
            return std::size_t(m_order[std::size_t(position)]);
        }
        return m_sortDescending ? m_rows.size() - 1 - std::size_t(position) : std::size_t(position);
    }
    void startReading();
    bool readStep(int rows);
    void clearList();
    void applySort();

    Database& m_db;
    int m_registerId;
    RegisterSettings m_settings;
    std::function<void(int)> m_wait;

    JournalRowStore m_rows;
    // The shown order when it is not the chronological one or its reverse.
    std::vector<int> m_order;
    std::unique_ptr<JournalFilter> m_filter;
    std::unique_ptr<Reader> m_reader;
    bool m_readConsistent = true;
    quint64 m_readingNumber = 0;
    JournalTextPool m_texts;
    JournalField m_sortField = JournalField::Date;
    bool m_sortDescending = false;

    bool m_filtered = false;
    bool m_unfilteredExceptByDate = true;
    bool m_receiptsOnly = false;
    bool m_paymentsOnly = false;
    QDate m_from;
    QDate m_to;
    QStringList m_description;
    Money m_opening;
    Money m_closing;
    JournalTotals m_totals;
    bool m_numberingUnrepaired = false;
};

} // namespace kasszel
