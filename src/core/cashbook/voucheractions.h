#pragma once

#include "common/actionanswer.h"
#include "common/vouchertype.h"

#include <QString>

// The user's actions on one voucher, for the windows and the command-line tool alike: each
// loads the voucher by its ID, asks the rights and the rules in their fixed order and answers
// allowed, refused (with the text to show) or done. Nothing is shown or asked here: a caller
// that asks a question (delete, void) calls Check<Action> first and <Action> after the answer.
namespace kasszel {

struct RegisterSettings;
struct RuntimeContext;

namespace voucheractionmessages {
inline const QString closedNoModify =
    QStringLiteral("A kijelölt tétel lezárt időszakot érint, ezért nem módosítható!");
inline const QString voidedNoModify = QStringLiteral("Lerontott tételt nem lehet módosítani, csak törölni!");
inline const QString reorderJointOnly =
    QStringLiteral("A napon belüli sorrend csak folytonos sorszámozású pénztárban állítható!");
inline const QString filteredBeyondDates = QStringLiteral(
    "A funkció használatához törölje a szűrő ablakban a dátumon kívül megadott egyéb szűrőfeltételeket!");
inline const QString printNotFound =
    QStringLiteral("A nyomtatás nem lehetséges, mert a pénztárbizonylat nem található!");
inline const QString deleteQuestion = QStringLiteral("Biztos benne, hogy törölni szeretné ezt a tételt?");
inline const QString voidQuestion = QStringLiteral(
    "A tétel lerontása visszavonhatatlan művelet!\rBiztos benne, hogy rontani szeretné ezt a tételt?");
} // namespace voucheractionmessages

// Recording a new voucher of `type` in the register: the register's
// right and the type's. The editor checks the fields when saving.
ActionAnswer CheckNewVoucher(const RuntimeContext& ctx, int registerId, VoucherType type);

// A new voucher with another one's content: recording and printing its type, and viewing it
// when another user recorded it.
ActionAnswer CheckCopyVoucher(const RuntimeContext& ctx, qint64 voucherId);

// Opening a recorded voucher to change it: free mode, the rights, an open period and not
// voided. The editor's save checks again what may change while it is open.
ActionAnswer CheckModifyVoucher(const RuntimeContext& ctx, qint64 voucherId);

// Deleting a voucher of a free-mode register. `listedBuildNo` is the row version the user saw:
// a voucher changed since then is not deleted.
ActionAnswer CheckDeleteVoucher(const RuntimeContext& ctx, qint64 voucherId);
ActionAnswer DeleteVoucher(const RuntimeContext& ctx, qint64 voucherId, int listedBuildNo);

// Voiding a voucher for good (the correction of strict mode; free mode allows it too).
ActionAnswer CheckVoidVoucher(const RuntimeContext& ctx, qint64 voucherId);
ActionAnswer VoidVoucher(const RuntimeContext& ctx, qint64 voucherId, int listedBuildNo);

// Moving a voucher one place earlier or later within its day. `listFilteredBeyondDates`: the
// list it was chosen from is filtered by more than dates, so its neighbours are not all shown.
ActionAnswer CheckMoveVoucher(const RuntimeContext& ctx, qint64 voucherId, int listedBuildNo,
                              bool listFilteredBeyondDates);
ActionAnswer MoveVoucher(const RuntimeContext& ctx, qint64 voucherId, int listedBuildNo, bool earlier,
                         bool listFilteredBeyondDates);
// Why the register offers no reordering (strict mode, separate numbering); empty when it does.
QString ReorderUnavailableReason(const RegisterSettings& settings);

// Printing one voucher, wherever it was chosen: its register, its type's print right, and
// another user's voucher only with the right to view it.
ActionAnswer CheckPrintVoucher(const RuntimeContext& ctx, qint64 voucherId);

} // namespace kasszel
