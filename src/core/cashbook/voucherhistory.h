#pragma once

#include "cashbook/voucher.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace kasszel {

class Database;
struct RegisterSettings;

// What happened to a voucher; the letter is what PENZMOZGASNAPLO.MUVELET stores.
enum class HistoryAction : char {
    Started = 'N', // the history of an older database starts here (no voucher)
    Recorded = 'R',
    Modified = 'M',
    Deleted = 'T',
    Voided = 'L',
    MovedEarlier = 'E',
    MovedLater = 'K',
    Renumbered = 'S', // a range of numbers moved by a back-dated save, a delete or a closing
    Imported = 'I',
    Restored = 'V', // the register's book was restored from a backup (no voucher)
    Sealed = 'Z',   // a closing: the digest of the register's history before it (no voucher)
};

// "rögzítés", "módosítás", ... as lists show it.
QString HistoryActionName(HistoryAction action);
// The command-line word of an action ("recorded", "modified", "moved-earlier", ...).
QString HistoryActionWord(HistoryAction action);
std::optional<HistoryAction> HistoryActionFromWord(const QString& word);
std::optional<HistoryAction> HistoryActionFromLetter(QChar letter);
const QList<HistoryAction>& AllHistoryActions();

// One field of a voucher before and after a change, as the journal shows it.
struct FieldChange {
    QString field; // the journal's caption ("Név", "Összeg (2)")
    QString before;
    QString after;
    bool operator==(const FieldChange&) const = default;
};

// One row of a voucher's history.
struct HistoryEntry {
    qint64 id = 0;
    int registerId = 0;
    qint64 voucherId = 0; // 0 for a renumbered range and the rows without a voucher
    QString time;         // "yyyy-MM-dd HH:mm:ss"
    QString user;         // login; empty for a user without one
    QString workstation;
    HistoryAction action = HistoryAction::Recorded;
    QString voucherNumber;           // the number as it read when the change was made
    QDate date;                      // the voucher's date (a renumbered range: a day of its year)
    std::optional<VoucherType> type; // of a renumbered range with separate numbering
    int numberFrom = 0;              // a renumbered range: the old numbers from..to (0: to the year's end)
    int numberTo = 0;
    int shift = 0; // how much each number of the range moved
    QList<FieldChange> changes;
};

// The fields a voucher shows, in the journal's order and words, for recording what changed.
QList<FieldChange> VoucherFieldValues(const Voucher& v, const RegisterSettings& settings);
// Only the fields that differ between `before` and `after`.
QList<FieldChange> VoucherFieldChanges(const Voucher& before, const Voucher& after,
                                       const RegisterSettings& settings);

// The number's change of a voucher that moved from `oldNumber` to its present number.
FieldChange VoucherNumberChange(const Voucher& v, const RegisterSettings& settings, int oldNumber);

// Writers: each appends one row, inside the caller's transaction (the change and its history
// are stored together or not at all). The user is the connection's (Database::actor()).
void RecordVoucherHistory(Database& db, HistoryAction action, const Voucher& voucher,
                          const RegisterSettings& settings, const QList<FieldChange>& changes = {});
// A range of a year's (and series') numbers that moved by `shift`: old numbers from..to
// (`to` 0: up to the year's last).
void RecordRenumbering(Database& db, int registerId, bool separateNumbering, const QDate& dayOfYear,
                       VoucherType type, int from, int to, int shift);
// The vouchers of a register stored by an import, those with an ID above `lastIdBefore`.
void RecordImportedVouchers(Database& db, int registerId, qint64 lastIdBefore);
// A register restored from a backup.
void RecordRegisterEvent(Database& db, HistoryAction action, int registerId, const QString& note);
// Every register of a book just restored from a backup, in one transaction of its own (the book
// is not in use yet).
void RecordRestore(Database& db, const QString& note);

// A closing seals the register's history written before it: the digest of those rows is kept
// in a row of its own, so that a row changed or removed behind the program's back is found.
// Inside the closing's transaction.
void SealHistory(Database& db, int registerId, const QDate& closedUntil);
// The closing day of the first sealed history that no longer matches its rows; null when
// every one holds.
QDate VerifyHistorySeals(Database& db, int registerId);

// The changes as stored in VALTOZASOK (one field a line: name, before, after, tab separated,
// with \\, \t and \n escaped), and back.
QString EncodeFieldChanges(const QList<FieldChange>& changes);
QList<FieldChange> DecodeFieldChanges(const QString& text);

// A voucher's history, oldest first.
QList<HistoryEntry> ReadVoucherHistory(Database& db, qint64 voucherId);

// The history of a register over a period of change times, filtered by user and action.
struct HistoryCriteria {
    int registerId = 0;
    qint64 voucherId = 0; // 0: every voucher
    QDate from;           // of the change's time; null: open
    QDate to;
    QString user; // login; empty: anyone
    std::optional<HistoryAction> action;
    // Only the vouchers this login recorded (the user may not view other users' vouchers; see
    // ViewableVouchersOwner); empty: every voucher. The rows without a voucher stay.
    QString owner;
};
QList<HistoryEntry> ReadHistory(Database& db, const HistoryCriteria& criteria);

// The vouchers of a register changed after they were first recorded (modified, voided,
// moved within the day), for the journal's mark.
QSet<qint64> ChangedVoucherIds(Database& db, int registerId);

} // namespace kasszel
