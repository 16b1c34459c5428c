#pragma once

#include "cashbook/voucher.h"
#include "cashbook/voucherfield.h"

#include <QString>
#include <optional>

namespace kasszel {

class Database;

// What the editor knew when it opened, so that the write can tell what changed meanwhile.
struct VoucherSaveRequest {
    Voucher voucher;         // id 0: a new voucher; SORSZAM is allocated by the save
    int registerBuildNo = 0; // the register's BUILDNO when the editor opened
    // Foreign-currency registers: whether rates were being recorded when the editor opened,
    // and now (the company setting "Árfolyamok rögzítése").
    bool ratesRecordedAtOpening = true;
    bool ratesRecordedNow = true;
    QDate oldDate; // modifying: the date, number and row version loaded
    int oldNumber = 0;
    int loadedBuildNo = 0;
    QDate today; // the day of recording
};

struct VoucherSaveResult {
    bool saved = false;
    QString message; // the refusal or failure, empty when saved
    VoucherField focus = VoucherField::None;
    qint64 id = 0;
    int number = 0;
};

// An amount of the voucher beyond kMaxAmount: a line, the total or the total's forint value,
// with the message naming it and the field to focus.
struct AmountProblem {
    QString message;
    VoucherField field = VoucherField::None;
};
std::optional<AmountProblem> CheckVoucherAmounts(const Voucher& voucher);

// Checks made under the register's lock, in this order (the editor makes the earlier ones):
// strict mode, the closed period (former and new date), the register's settings, the row
// version. Then allocates the number, writes the row and moves the other numbers, all in one
// transaction: on any failure nothing is written.
VoucherSaveResult SaveVoucher(Database& db, const VoucherSaveRequest& request);

// The outcome of a delete, void or reorder: empty message when done.
struct VoucherActionResult {
    bool done = false;
    QString message;
};

// The writes under the register's lock, with the state checks that can change meanwhile; the
// user's rights are the actions' (cashbook/voucheractions.h), which call these.
// `loadedBuildNo` is the row version the caller showed; a voucher saved since then by another
// workstation is refused, so nothing the user has not seen is deleted, voided or moved.
// Deletes a voucher of a free-mode register and closes the gap in its series.
VoucherActionResult DeleteVoucherRow(Database& db, qint64 voucherId, int loadedBuildNo);
// Marks a voucher voided for good; it keeps its number. In strict mode a receipt whose loss
// would take a later balance below zero is refused.
VoucherActionResult VoidVoucherRow(Database& db, qint64 voucherId, int loadedBuildNo);
// Swaps the voucher's number with its neighbour's on the same day (free mode).
VoucherActionResult MoveVoucherRowWithinDay(Database& db, qint64 voucherId, bool earlier, int loadedBuildNo);

namespace vouchermessages {
inline const QString strictNoModify = QStringLiteral("Szigorú üzemmódban a módosítás nem lehetséges!");
inline const QString strictNegative = QStringLiteral("A kasszel egyenlege nem mehet mínuszba!");
inline const QString closedVoucher =
    QStringLiteral("Ez a tétel lezárt időszakot érint, így semmilyen adata nem módosítható!");
inline const QString closedDate =
    QStringLiteral("A megadott dátum lezárt időszakot érint!\rKérem, adjon meg egy másik dátumot!");
inline const QString settingsChanged =
    QStringLiteral("A beállításokat időközben egy másik felhasználó megváltoztatta, ezért a tétel rögzítése "
                   "nem lehetséges! Kérem, zárja be "
                   "az ablakot!");
inline const QString rowDeleted =
    QStringLiteral("A tétel adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
inline const QString rowChanged =
    QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
inline const QString saveFailed =
    QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");
inline const QString strictModeOnly =
    QStringLiteral("Ez a funkció addig nem elérhető, amíg a kasszelt szigorú üzemmódban használja!");
inline const QString goneMeanwhile = QStringLiteral("A tételt időközben egy másik felhasználó törölte!");
inline const QString closedNoDelete =
    QStringLiteral("A kijelölt tétel lezárt időszakot érint, ezért nem törölhető!");
inline const QString deleteChanged =
    QStringLiteral("A tétel adatai időközben megváltoztak, ezért a törlés nem lehetséges!\rNyomja meg a "
                   "Frissítés gombot, és nézze meg a tétel új adatait!");
inline const QString voidChanged =
    QStringLiteral("A tétel adatai időközben megváltoztak, ezért a rontás nem lehetséges!\rNyomja meg a "
                   "Frissítés gombot, és nézze meg a tétel új adatait!");
inline const QString deleteFailed = QStringLiteral("A tétel törlése során hiba történt!");
inline const QString closedNoVoid =
    QStringLiteral("A kijelölt tétel lezárt időszakot érint, ezért nem rontható!");
inline const QString alreadyVoided = QStringLiteral("A kijelölt tétel már le van rontva!");
inline const QString voidWouldGoNegative = QStringLiteral(
    "A tétel nem rontható le, mert lerontás esetén a későbbiekben az egyenleg mínuszba fordulna!");
inline const QString voidFailed = QStringLiteral("A tétel rontása során hiba történt!");
inline const QString closedNoReorder =
    QStringLiteral("A kijelölt tétel lezárt időszakot érint, ezért sorszáma nem módosítható!");
inline const QString reorderChanged =
    QStringLiteral("A tétel adatai időközben megváltoztak, ezért az átsorszámozás nem lehetséges!");
inline const QString reorderFirst =
    QStringLiteral("A kijelölt tétel a napon belül már nem állítható korábbra az időrendi sorrendben!");
inline const QString reorderLast =
    QStringLiteral("A kijelölt tétel a napon belül már nem állítható későbbre az időrendi sorrendben!");
inline const QString reorderFailed =
    QStringLiteral("Az átsorszámozás nem sikerült!\rNyomja meg a Frissítés gombot, majd szükség esetén "
                   "ismételje meg a kívánt funkciót!");
// "Szigorú üzemmódban a dátum nem térhet el ..." with today and the latest voucher date.
QString strictDate(const QDate& today, const QDate& latest);
} // namespace vouchermessages

} // namespace kasszel
