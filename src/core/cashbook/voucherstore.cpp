/*
 * Writes one voucher, as an insert or an update, and carries out delete, void and reorder within a
 * day. Each runs inside a RegisterWriteTransaction on the voucher's register and commits only on
 * its success path. SaveVoucher checks the amounts without the database, then strict mode, closed
 * periods, changed settings and the row version. It then numbers, writes, records history and
 * shifts the other numbers. The three row actions share actOnVoucher, which reloads the voucher
 * under the lock and passes a lambda its current state. SaveVoucher and actOnVoucher turn a
 * DbError into a refusal text.
 */
#include "voucherstore.h"
#include "common/crashpoint.h"

#include "cashbook/numbering.h"
#include "cashbook/voucherhistory.h"
#include "common/hungarianformat.h"
#include "db/database.h"
#include "db/rowversion.h"
#include "registers/balances.h"
#include "registers/registerlock.h"

#include <functional>

namespace kasszel {

namespace vouchermessages {
// Carries both dates the strict-mode rule in SaveVoucher compares against: the day must be today
// and not before the latest voucher's date.
QString strictDate(const QDate& today, const QDate& latest)
{
    return QStringLiteral("Szigorú üzemmódban a dátum nem térhet el az aktuális dátumtól (") +
           FormatDate(today) + QStringLiteral("),") + QStringLiteral("\r") +
           QStringLiteral("illetve nem lehet korábbi az időben utolsó tétel dátumánál (") +
           FormatDate(latest) + QStringLiteral(")!");
}
} // namespace vouchermessages

namespace {
using namespace vouchermessages;

// An empty text is bound as a typed NULL string, not as an empty string.
QVariant nullable(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// The columns a save writes, in the order of voucherValues().
const QString kWrittenColumns = QStringLiteral(
    "sorszam,datum,bevetel,kiadas,ugyfelnev,jogcim1,bizonylatszam1,szoveg1,osszeg1,jogcim2,bizonylatszam2,"
    "szoveg2,"
    "osszeg2,jogcim3,bizonylatszam3,szoveg3,osszeg3,melleklet,felhasznalonev,buildno,arfolyam");

// Builds the 21 values in kWrittenColumns order. These are number, date, receipt and payment units
// and partner; then title, document, text and amount for each of the three lines; then
// attachments, user, buildNo and rate. Changing one list means changing the other.
QVariantList voucherValues(const Voucher& v, int number, int buildNo)
{
    QVariantList values{number, v.date, qint64(v.receipt.units()), qint64(v.payment.units()), v.partner};
    for (int i = 0; i < 3; ++i) {
        const VoucherLine& line = v.lines[i];
        // Line 1's title and document number are required; the rest may stay NULL.
        values << (i == 0 ? QVariant(line.title) : nullable(line.title))
               << (i == 0 ? QVariant(line.documentNumber) : nullable(line.documentNumber))
               << nullable(line.text) << qint64(line.amount.units());
    }
    // Only a null user name becomes NULL; an empty but non-null name is stored as an empty string.
    values << v.attachments
           << (v.userName.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.userName))
           << buildNo << v.rate;
    return values;
}

VoucherSaveResult refused(const QString& message, VoucherField focus)
{
    VoucherSaveResult r;
    r.message = message;
    r.focus = focus;
    return r;
}

VoucherActionResult refusedAction(const QString& message)
{
    return VoucherActionResult{false, message};
}
} // namespace

// Returns the first breach of kMaxAmount with the field to focus. Each line is checked in order,
// then the line sum and the total, then the total converted at the voucher's rate.
std::optional<AmountProblem> CheckVoucherAmounts(const Voucher& v)
{
    for (int n = 1; n <= 3; ++n) {
        if (v.lines[n - 1].amount.abs() > kMaxAmount) {
            return AmountProblem{AmountTooLargeText(QStringLiteral("%1. sor összege").arg(n)),
                                 lineAmountField(n)};
        }
    }
    // Three lines within the bound may still add up beyond it.
    if (v.lineSum().abs() > kMaxAmount || v.total().abs() > kMaxAmount) {
        return AmountProblem{AmountTooLargeText(QStringLiteral("bizonylat összesen értéke")),
                             VoucherField::Amount1};
    }
    // A total within the bound can still exceed it once converted, so the rate field gets the
    // focus.
    if (ForintValue(v.total(), v.rate).abs() > kMaxAmount) {
        return AmountProblem{AmountTooLargeText(QStringLiteral("bizonylat forintértéke")),
                             VoucherField::Rate};
    }
    return std::nullopt;
}

VoucherSaveResult SaveVoucher(Database& db, const VoucherSaveRequest& request)
{
    const Voucher& v = request.voucher;
    // A positive ID means an existing row is modified; zero or less means a new row.
    const bool modified = v.id > 0;
    if (const std::optional<AmountProblem> problem = CheckVoucherAmounts(v)) {
        return refused(problem->message, problem->field);
    }
    try {
        RegisterWriteTransaction tx(db, v.registerId);
        const RegisterSettings& s = tx.settings();

        // Strict mode refuses any modification, a closing balance below zero, and a date other
        // than today or earlier than the latest voucher.
        if (s.strictMode) {
            if (modified) {
                return refused(strictNoModify, VoucherField::Date);
            }
            // Example: a balance of 5000 on the date and a payment of 6000 gives -1000 and a
            // refusal; a receipt would add instead.
            const Money closing =
                RegisterBalance(db, s.id, v.date) + (v.type == VoucherType::Receipt ? v.total() : -v.total());
            if (closing.isNegative()) {
                return refused(strictNegative, VoucherField::Amount1);
            }
            const QDate latest = LastVoucherDate(db, s.id);
            if (v.date != request.today || (latest.isValid() && v.date < latest)) {
                return refused(strictDate(request.today, latest), VoucherField::Date);
            }
        }
        // For a modification both the old and the new date must be open, so a voucher can be moved
        // neither out of a closed period nor into one.
        if (modified && s.isClosedOn(request.oldDate)) {
            return refused(closedVoucher, VoucherField::Date);
        }
        if (s.isClosedOn(v.date)) {
            return refused(closedDate, VoucherField::Date);
        }
        // The register must still exist, and its build number must not be newer than the one seen
        // at opening. For a foreign-currency register the recorded-rates value must also match its
        // value at opening.
        if (!s.found || s.buildNo > request.registerBuildNo ||
            (!s.isBaseCurrency() && request.ratesRecordedAtOpening != request.ratesRecordedNow)) {
            return refused(settingsChanged, VoucherField::None);
        }
        int buildNo = 0;
        if (modified) {
            switch (CheckRowVersion(db, QStringLiteral("penzmozgasok"), v.id, request.loadedBuildNo)) {
            case RowVersionResult::Gone:
                return refused(rowDeleted, VoucherField::None);
            case RowVersionResult::Changed:
                return refused(rowChanged, VoucherField::None);
            case RowVersionResult::Ok:
                break;
            }
            // The row gets the loaded build number plus one. The update below also requires
            // buildno to equal the loaded one (buildNo - 1), so a save by another workstation
            // after the check leaves zero rows changed and is refused.
            buildNo = request.loadedBuildNo + 1;
        }

        // Read before writing so that RenumberIfFirstYearMoved can compare against it afterwards.
        const QDate firstBefore = FirstVoucherDate(db, s.id);
        const int number = NumberForSave(db, s, v.type, modified, request.oldDate, request.oldNumber, v.date);
        qint64 id = v.id;
        // The old content is loaded before the update so that the history can list the changed
        // fields.
        const std::optional<Voucher> before = modified ? LoadVoucher(db, v.id) : std::nullopt;
        if (modified) {
            QString assignments = kWrittenColumns;
            // Example: "sorszam,datum,…,arfolyam" becomes "sorszam=?,datum=?,…,arfolyam", and the
            // "=?" appended below finishes the last column.
            assignments.replace(QLatin1Char(','), QStringLiteral("=?,"));
            QVariantList params = voucherValues(v, number, buildNo);
            // The 21 values are followed by the WHERE parameters: the ID and the build number the
            // row must still have.
            params << v.id << buildNo - 1;
            if (db.execAffected(QStringLiteral("update penzmozgasok set ") + assignments +
                                    QStringLiteral("=? where id=? and buildno=?"),
                                params) != 1) {
                return refused(rowChanged, VoucherField::None);
            }
        } else {
            QVariantList params = voucherValues(v, number, 0);
            // An insert also writes tipus and penztarid. With 23 parameters this gives 22 "?," and
            // a closing "?)".
            params << QString(VoucherTypeLetter(v.type)) << v.registerId;
            id = db.insertReturningId(QStringLiteral("insert into penzmozgasok (") + kWrittenColumns +
                                          QStringLiteral(",tipus,penztarid) values (") +
                                          QStringLiteral("?,").repeated(int(params.size()) - 1) +
                                          QStringLiteral("?)"),
                                      params);
        }
        Voucher stored = v;
        stored.id = id;
        stored.number = number;
        // A new voucher is always recorded; a modification gets history only when some field
        // changed.
        if (!modified) {
            RecordVoucherHistory(db, HistoryAction::Recorded, stored, s);
        } else if (const QList<FieldChange> changes = VoucherFieldChanges(*before, stored, s);
                   !changes.isEmpty()) {
            RecordVoucherHistory(db, HistoryAction::Modified, stored, s, changes);
        }
        // Other vouchers' numbers are shifted only after this row is written with its own number,
        // and the first-year renumbering follows.
        ShiftVoucherNumbers(db, modified, id, number, s.id, v.type, request.oldDate, v.date,
                            request.oldNumber);
        RenumberIfFirstYearMoved(db, s, firstBefore);
        CrashPoint("voucher.save.commit");
        tx.commit();

        VoucherSaveResult r;
        r.saved = true;
        r.id = id;
        r.number = number;
        return r;
    } catch (const DbError& e) {
        // A DbError carrying its own message passes it on; otherwise the general save failure is
        // shown.
        return refused(e.hasOwnMessage() ? e.message() : saveFailed, VoucherField::None);
    }
}

namespace {
// A listed voucher as read again under its register's write lock.
struct LockedVoucher {
    // References into actOnVoucher's transaction and reloaded voucher, valid only while act runs.
    const RegisterSettings& settings;
    const Voucher& voucher;
    // True when the reloaded build number is greater than the one the caller listed.
    bool changed; // another workstation saved it after the caller listed it
};

// The opening of a delete, void or reorder: finds the voucher's register, takes its write lock
// and reads the voucher again under it. `act` makes the action's checks and writes; the
// transaction commits only when it is done.
VoucherActionResult actOnVoucher(Database& db, qint64 voucherId, int loadedBuildNo,
                                 const QString& failedMessage,
                                 const std::function<VoucherActionResult(const LockedVoucher&)>& act)
{
    try {
        // The first load, before any lock, only finds which register to lock. The second load
        // under the lock catches a delete made in between.
        const std::optional<Voucher> listed = LoadVoucher(db, voucherId);
        if (!listed) {
            return refusedAction(goneMeanwhile);
        }
        RegisterWriteTransaction tx(db, listed->registerId);
        const std::optional<Voucher> v = LoadVoucher(db, voucherId);
        if (!v) {
            return refusedAction(goneMeanwhile);
        }
        // Only a result marked done commits; a refusal from act ends the function without
        // tx.commit().
        const VoucherActionResult result = act({tx.settings(), *v, v->buildNo > loadedBuildNo});
        if (result.done) {
            CrashPoint("voucher.action.commit");
            tx.commit();
        }
        return result;
    } catch (const DbError& e) {
        return refusedAction(e.hasOwnMessage() ? e.message() : failedMessage);
    }
}
} // namespace

VoucherActionResult DeleteVoucherRow(Database& db, qint64 voucherId, int loadedBuildNo)
{
    return actOnVoucher(db, voucherId, loadedBuildNo, deleteFailed, [&](const LockedVoucher& locked) {
        const RegisterSettings& s = locked.settings;
        const Voucher& v = locked.voucher;
        // A delete is refused in strict mode, on a closed date, or when the voucher changed since
        // it was listed.
        if (s.strictMode) {
            return refusedAction(strictModeOnly);
        }
        if (s.isClosedOn(v.date)) {
            return refusedAction(closedNoDelete);
        }
        if (locked.changed) {
            return refusedAction(deleteChanged);
        }
        const QDate firstBefore = FirstVoucherDate(db, s.id);
        // The row is deleted first, while `v` still holds the content loaded under the lock for
        // the history entry.
        db.exec(QStringLiteral("delete from penzmozgasok where id=?"), {voucherId});
        // What the voucher said stays in its history.
        QList<FieldChange> content;
        // Only non-empty fields are kept, each recorded as a change from its value to empty.
        for (const FieldChange& c : VoucherFieldValues(v, s)) {
            if (!c.after.isEmpty()) {
                content << FieldChange{c.field, c.after, QString()};
            }
        }
        RecordVoucherHistory(db, HistoryAction::Deleted, v, s, content);
        // The numbers after the deleted one are closed up before the first-year renumbering is
        // checked.
        CloseVoucherNumberGap(db, s, v.type, v.date, v.number);
        RenumberIfFirstYearMoved(db, s, firstBefore);
        return VoucherActionResult{true, {}};
    });
}

VoucherActionResult VoidVoucherRow(Database& db, qint64 voucherId, int loadedBuildNo)
{
    return actOnVoucher(db, voucherId, loadedBuildNo, voidFailed, [&](const LockedVoucher& locked) {
        const RegisterSettings& s = locked.settings;
        const Voucher& v = locked.voucher;
        if (s.isClosedOn(v.date)) {
            return refusedAction(closedNoVoid);
        }
        if (v.voided) {
            return refusedAction(alreadyVoided);
        }
        if (locked.changed) {
            return refusedAction(voidChanged);
        }
        // In strict mode only voiding a receipt can lower the balance, so only receipts are asked
        // about going negative.
        if (s.strictMode && v.type == VoucherType::Receipt &&
            BalanceWouldGoNegative(db, s.id, v.id, Money(), v.date)) {
            return refusedAction(voidWouldGoNegative);
        }
        QString sql = QStringLiteral("update penzmozgasok set rontott='T',buildno=buildno+1 where id=?");
        QVariantList params{voucherId};
        // The extra date condition keeps the update off a row on or before the closed-until date.
        // History is written only when exactly one row changed, yet the action still reports done.
        if (s.closedUntil.isValid()) {
            sql += QStringLiteral(" and datum>?");
            params << s.closedUntil;
        }
        if (db.execAffected(sql, params) == 1) {
            RecordVoucherHistory(db, HistoryAction::Voided, v, s);
        }
        return VoucherActionResult{true, {}};
    });
}

VoucherActionResult MoveVoucherRowWithinDay(Database& db, qint64 voucherId, bool earlier, int loadedBuildNo)
{
    return actOnVoucher(db, voucherId, loadedBuildNo, reorderFailed, [&](const LockedVoucher& locked) {
        const RegisterSettings& s = locked.settings;
        const Voucher& v = locked.voucher;
        if (s.strictMode) {
            return refusedAction(strictModeOnly);
        }
        if (s.isClosedOn(v.date)) {
            return refusedAction(closedNoReorder);
        }
        if (locked.changed) {
            return refusedAction(reorderChanged);
        }
        QString sql =
            QStringLiteral("select id from penzmozgasok where penztarid=? and datum=? and sorszam=?");
        // Example: voucher 7 moving earlier looks for number 6 on the same date, and of the same
        // type with separate numbering. When none exists, 7 is already the first of the day.
        QVariantList params{s.id, v.date, v.number + (earlier ? -1 : 1)};
        if (s.separateNumbering) {
            sql += QStringLiteral(" and tipus=?");
            params << QString(VoucherTypeLetter(v.type));
        }
        const QVariant neighbour = db.scalar(sql + QStringLiteral(" limit 1"), params);
        if (!neighbour.isValid()) {
            return refusedAction(earlier ? reorderFirst : reorderLast);
        }
        const QString step =
            QStringLiteral("update penzmozgasok set sorszam=sorszam+?,buildno=buildno+1 where id=?");
        // The two updates swap the numbers (7 to 6 and 6 to 7) and raise both build numbers, so
        // copies listed elsewhere count as changed.
        db.exec(step, {earlier ? -1 : 1, voucherId});
        db.exec(step, {earlier ? 1 : -1, neighbour.toLongLong()});
        // Each history entry reads the row after the swap and is given the number it had before.
        const auto record = [&](qint64 id, HistoryAction action, int oldNumber) {
            if (const std::optional<Voucher> moved = LoadVoucher(db, id)) {
                RecordVoucherHistory(db, action, *moved, s, {VoucherNumberChange(*moved, s, oldNumber)});
            }
        };
        record(voucherId, earlier ? HistoryAction::MovedEarlier : HistoryAction::MovedLater, v.number);
        record(neighbour.toLongLong(), earlier ? HistoryAction::MovedLater : HistoryAction::MovedEarlier,
               v.number + (earlier ? -1 : 1));
        return VoucherActionResult{true, {}};
    });
}

} // namespace kasszel
