#pragma once

#include "cashbook/journalcriteria.h"
#include "cashbook/journalfields.h"
#include "cashbook/journallistwalk.h"
#include "cashbook/journalrow.h"
#include "registers/registersettings.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>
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
inline const QString filteredLabel = QStringLiteral("( Szűrt lista! )");
} // namespace journalmessages

// The cash journal of one register: its vouchers for one filter, with the running balance,
// the daily-limit marks, the period's opening and closing balance and the totals. The list is
// read once in chronological order and walked once; the numbering is checked in the same
// walk and repaired with RenumberRegister when a list unfiltered but by date shows a gap or a
// repeat. Re-sorting only reorders an index, the rows stay where they are.
class Journal {
  public:
    Journal(Database& db, int registerId);

    // Reads the list again for `criteria`. A numbering found broken is renumbered (three
    // tries, 1.5 s apart) and the list read again; when it stays broken the warning is shown.
    // Throws InputError for a typed bound that is not a number (the list stays as it was), and
    // DbError (the list is then empty).
    void rebuild(const JournalCriteria& criteria, MessageInterface& messages);

    // Waits between two renumbering tries; tests replace it.
    void setRetryWait(std::function<void(int milliseconds)> wait) { m_wait = std::move(wait); }

    int registerId() const { return m_registerId; }
    const RegisterSettings& registerSettings() const { return m_settings; }

    // Rows in the shown order.
    int rowCount() const { return int(m_rows.size()); }
    const JournalRow& rowAt(int position) const { return m_rows[m_order[position]]; }
    // Rows in chronological order, whatever the shown order.
    const std::deque<JournalRow>& chronologicalRows() const { return m_rows; }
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
    bool readAndWalk(const JournalFilter& filter);
    void clearList();
    void applySort();

    Database& m_db;
    int m_registerId;
    RegisterSettings m_settings;
    std::function<void(int)> m_wait;

    // Blocks, not one array: a million rows grow without a copy of them all.
    std::deque<JournalRow> m_rows;
    std::vector<int> m_order;
    JournalTextPool m_texts;
    JournalField m_sortField = JournalField::Datum;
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
