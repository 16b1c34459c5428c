#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "cashbook/numbering.h"

#include <functional>
#include <memory>

namespace kasszel {

class Database;
struct RegisterSettings;

// Seals of closed periods. Each closing chains a SHA-256 digest over the register's vouchers
// from the previous seal up to the closing day, in the journal's chronological order, and
// keeps a short digest per voucher grouped by day, so that a later check can name the first
// voucher that was changed behind the program's back. Reopening lifts seals (they are kept)
// and records who reopened, when and why.

namespace sealmessages {
inline const QString ok = QStringLiteral("rendben");
inline const QString reasonMissing = QStringLiteral("A zárás feloldásához kérem, adja meg az okát!");
inline const QString reasonTooLong =
    QStringLiteral("A zárás feloldásának oka legfeljebb 200 karakter lehet!");
inline const QString allSealsHold =
    QStringLiteral("A lezárt időszakok adatai megegyeznek a zárások pecsétjeivel.");
inline const QString warningLine =
    QStringLiteral("FIGYELEM! A lezárt időszak adatai nem egyeznek a zárás pecsétjével: %1");
} // namespace sealmessages

// What a check of the seals found: nothing, or the first place where the book differs.
struct SealFinding {
    enum class Kind {
        None,            // every seal verifies
        Changed,         // a sealed voucher's stored data differ
        Inserted,        // a voucher appeared in a sealed day
        Missing,         // a voucher of a sealed day is gone
        Broken,          // the seal itself does not match its days or the previous seal
        Lifted,          // a seal is lifted without the reopening that lifted it
        Gap,             // a seal is missing from the register's sequence of seals
        ClosedBeyond,    // the register is closed beyond its last standing seal
        ClosingMoved,    // the closing date moved back behind a standing seal without a reopening
        SettingsChanged, // a setting that shapes the book changed since the last seal
        HistoryChanged,  // a row of the vouchers' history written before a closing changed or went
    };
    Kind kind = Kind::None;
    QString voucherNumber; // Changed, Inserted: as the journal shows it
    QDate day;             // Missing: the day; Broken, Lifted, SettingsChanged, HistoryChanged: the seal's
                           // closing day;
                           // ClosedBeyond, ClosingMoved: the register's closing date (null: open)
    QDate sealUntil;       // ClosedBeyond, ClosingMoved: the last standing seal's day (null: none)
    int sequence = 0;      // Gap: the missing seal's number
    QString detail;        // SettingsChanged: the settings, as a Hungarian list

    bool ok() const { return kind == Kind::None; }
    QString message() const;
};

struct SealRecord {
    qint64 id = 0;
    int sequence = 0; // 1, 2, ... over every seal the register ever had
    QDate from;       // exclusive; null: from the first voucher
    QDate until;
    int count = 0;
    QString chain;
    QString previousChain;
    QString user;
    QString time;
    bool lifted = false;
    qint64 reopeningId = 0; // the reopening that lifted it
    // The settings that shape the book as sealed, chained with the sequence and the days; null
    // for a seal made before they were kept (its chain holds the vouchers only).
    QString settings;
};

struct ReopeningRecord {
    qint64 id = 0;
    qint64 sealId = 0;    // the newest seal it lifted, 0 when none
    QDate closedUntil;    // before the reopening
    QDate newClosedUntil; // after it; null when reopened entirely
    QString user;
    QString time;
    QString reason;
};

// Seals the vouchers after the newest standing seal up to `until`, inside the closing's
// transaction (the register is locked). Nothing is written when a standing seal already ends
// on `until`.
void SealPeriod(Database& db, const RegisterSettings& s, const QDate& until, const QString& user,
                const QDateTime& now);

struct PendingSeal;

// A closing's renumbering and seal from one read of the vouchers: the numbers the vouchers after
// the closed period get (as RenumberRegisterLocked gives them) and the seal up to the closing
// day (as SealPeriod makes it) over the vouchers as renumbered. Made, then written, inside the
// closing's transaction; any standing seal the closing lifts must be lifted before.
class ClosingSeal {
  public:
    // Shown each voucher after the closed period up to the closing day, in the read's order,
    // so the closing's balance walk needs no read of its own. False stops the read; nothing
    // may be written then.
    using Visit = std::function<bool(const QDate& date, qint64 receipt, qint64 payment, bool voided)>;

    ClosingSeal(Database& db, const RegisterSettings& s, const QDate& until, const Visit& visit = {});
    ~ClosingSeal();
    ClosingSeal(const ClosingSeal&) = delete;
    ClosingSeal& operator=(const ClosingSeal&) = delete;
    // Stores the numbers that change; returns how many did. Throws DbError.
    int writeNumbers();
    // Stores the seal. Throws DbError.
    void writeSeal(const QString& user, const QDateTime& now);

  private:
    Database& m_db;
    int m_registerId;
    Renumbering m_renumbering;
    std::unique_ptr<PendingSeal> m_seal;
};

// Lifts the standing seals that end after `newClosedUntil` (null: every seal) and records the
// reopening with its reason, inside the caller's transaction.
void RecordReopening(Database& db, int registerId, const QDate& closedUntil, const QDate& newClosedUntil,
                     const QString& user, const QString& reason, const QDateTime& now);

// The reason typed for a reopening, or the refusal message for it (empty when accepted).
QString CheckReopeningReason(const QString& reason);

// Recomputes every standing seal of the register, and checks that the seals follow each other
// without a gap, that every lifted one was lifted by a recorded reopening, that the register is
// closed exactly up to its last standing seal and that the settings that shape the book are
// those sealed.
SealFinding VerifySeals(Database& db, int registerId);

// The check of the seal code printed on a cash report ("XXXX-XXXX-XXXX-XXXX"): the seal it was
// printed from, and whether the book still matches it.
struct SealCodeCheck {
    enum class Result {
        Matches,  // the seal's vouchers and settings are as they were sealed
        Differs,  // `finding` names the first difference
        NotFound, // no seal of the register has this code, nor would the book as it is give it
        BadCode   // not sixteen hexadecimal digits
    };
    Result result = Result::NotFound;
    SealRecord seal; // Matches, Differs
    SealFinding finding;
    QString reopeningReason; // the seal was lifted by a reopening with this reason

    bool ok() const { return result == Result::Matches; }
    QString message() const;
};
SealCodeCheck VerifySealCode(Database& db, int registerId, const QString& code);

// The journal's check of the seals: every seal, or (with a code typed) the seal of that code.
struct SealCheckAnswer {
    bool holds = false;      // shown as information; otherwise as a warning
    bool retypeCode = false; // the code is not a seal code: the field keeps the focus
    QString text;
};
SealCheckAnswer CheckSealsFromJournal(Database& db, int registerId, const QString& code);
// Only the sealed days from `from` to `to` (either may be null), day by day, for a list of
// that period.
SealFinding VerifySealedDays(Database& db, int registerId, const QDate& from, const QDate& to);

QList<SealRecord> ListSeals(Database& db, int registerId);
QList<ReopeningRecord> ListReopenings(Database& db, int registerId);

// The chain value in groups of four, its first 16 digits: short enough to print and compare.
QString ShortSealValue(const QString& chain);

} // namespace kasszel
