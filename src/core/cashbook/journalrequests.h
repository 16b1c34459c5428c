#pragma once

#include <QString>

namespace kasszel {

class Database;
class Journal;
class MessageInterface;
struct JournalRow;
struct RegisterSettings;
struct RuntimeContext;

namespace journalrequestmessages {
inline const QString closedNoModify =
    QStringLiteral("A kijelölt tétel lezárt időszakot érint, ezért nem módosítható!");
inline const QString voidedNoModify = QStringLiteral("Lerontott tételt nem lehet módosítani, csak törölni!");
inline const QString otherCriteria = QStringLiteral(
    "A funkció használatához törölje a szűrő ablakban a dátumon kívül megadott egyéb szűrőfeltételeket!");
inline const QString noPrinter =
    QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!");
inline const QString deleteQuestion = QStringLiteral("Biztos benne, hogy törölni szeretné ezt a tételt?");
inline const QString voidQuestion = QStringLiteral(
    "A tétel lerontása visszavonhatatlan művelet!\rBiztos benne, hogy rontani szeretné ezt a tételt?");
} // namespace journalrequestmessages

// The answer to a request made on the journal: allowed, or refused with the warning to show
// (an empty refusal means there is simply nothing to do, e.g. no row to print).
struct JournalRequest {
    bool allowed = true;
    QString refusal;

    static JournalRequest ok() { return {}; }
    static JournalRequest refuse(const QString& text) { return {false, text}; }
    explicit operator bool() const { return allowed; }
};

// Guards of the journal's operations, in their fixed order, for the selected row. Each one
// first asks again whether the user may handle the journal's register, and reloads the register
// where the operation depends on its current settings. Permission refusals carry the texts of
// the permission checks.
JournalRequest CheckModifyRequest(Database& db, const RuntimeContext& ctx, const Journal& journal,
                                  const JournalRow& row);
JournalRequest CheckCopyRequest(const RuntimeContext& ctx, const Journal& journal, const JournalRow& row);
JournalRequest CheckDeleteRequest(Database& db, const RuntimeContext& ctx, const Journal& journal,
                                  const JournalRow& row);
JournalRequest CheckVoidRequest(Database& db, const RuntimeContext& ctx, const Journal& journal,
                                const JournalRow& row);
JournalRequest CheckReorderRequest(Database& db, const RuntimeContext& ctx, const Journal& journal,
                                   const JournalRow& row);
// The printouts go to the preview, where a PDF is made without any printer: only printing
// itself needs one, and says so.
JournalRequest CheckPrintSelectedRequest(const RuntimeContext& ctx, const Journal& journal,
                                         const JournalRow& row);
// The rights of printing one voucher, wherever it was chosen: its register, its type's print
// right, and another user's voucher only with the right to view it.
JournalRequest CheckVoucherPrintRights(const RuntimeContext& ctx, int registerId, QChar type,
                                       const QString& ownerLogin);
// Reordering within a day exists only for a free-mode register with joint numbering.
bool ReorderAvailable(const RegisterSettings& settings);
// Why the register offers no reordering (strict mode, separate numbering); empty when it does.
QString ReorderUnavailableReason(const RegisterSettings& settings);

// The whole delete (free mode) and void (strict mode) of the selected row: the guards, the
// question with the voucher number in its caption, then the write with its own re-checks.
// Every refusal is shown; true when the data changed and the list must be rebuilt.
bool DeleteFromJournal(Database& db, const RuntimeContext& ctx, const Journal& journal, const JournalRow& row,
                       MessageInterface& messages);
bool VoidFromJournal(Database& db, const RuntimeContext& ctx, const Journal& journal, const JournalRow& row,
                     MessageInterface& messages);
// One step earlier or later within the day; true when the numbers were swapped.
bool ReorderFromJournal(Database& db, const RuntimeContext& ctx, const Journal& journal,
                        const JournalRow& row, bool earlier, MessageInterface& messages);

} // namespace kasszel
