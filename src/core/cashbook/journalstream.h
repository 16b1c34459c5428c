#pragma once

#include "cashbook/journalcriteria.h"
#include "cashbook/journalfields.h"
#include "cashbook/journallistwalk.h"
#include "cashbook/journaltextbuffer.h"
#include "registers/registersettings.h"

#include <functional>
#include <optional>

namespace kasszel {

class Database;
class MessageInterface;

// What a streamed journal ends with.
struct JournalSummary {
    qint64 rows = 0;
    JournalTotals totals;
    std::optional<Money> opening; // only for a list unfiltered but by date
    std::optional<Money> closing;
    bool numberingUnrepaired = false;
};

// The cash journal for files and the command line: the same list, balances, marks, checks
// and repair as Journal, handed to a sink one row at a time instead of being kept. In
// chronological order the rows are walked and their numbering checked as they are read; any
// other order first checks the numbering, then takes a walk that keeps only each voucher's
// balance and mark, then reads the rows in that order.
class JournalStream {
  public:
    // The row and the texts its references point into; both valid only during the call.
    using Sink = std::function<void(const JournalRow& row, const JournalTextBuffer& texts)>;

    JournalStream(Database& db, int registerId);
    void setRetryWait(std::function<void(int milliseconds)> wait) { m_wait = std::move(wait); }

    // Throws DbError, and InputError for a typed bound that is not a number.
    JournalSummary run(const JournalCriteria& criteria, JournalField sortField, bool descending,
                       MessageInterface& messages, const Sink& sink);

    // The register as read by the last run.
    const RegisterSettings& registerSettings() const { return m_settings; }

  private:
    bool checkNumbering(const JournalFilter& filter);
    void streamChronological(const JournalFilter& filter, MessageInterface& messages, const Sink& sink,
                             JournalSummary& summary);
    void streamSorted(const JournalFilter& filter, JournalField field, bool descending, const Sink& sink,
                      JournalSummary& summary);
    void finish(const JournalListWalk& walk, JournalSummary& summary) const;

    Database& m_db;
    int m_registerId;
    RegisterSettings m_settings;
    std::function<void(int)> m_wait;
};

} // namespace kasszel
