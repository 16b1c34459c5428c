#pragma once

#include "common/vouchertype.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace kasszel {

class ByteOutput;
class Database;
struct RegisterSettings;

// Voucher numbers. Within one register, one calendar year and (with separate numbering) one
// type, SORSZAM runs 1, 2, 3, ... without gaps or repeats in (DATUM, SORSZAM) order; the first
// year of the register starts at its starting number instead of 1. Voided vouchers count.
// No type (std::nullopt) stands where joint numbering makes the type irrelevant.

// "2024-00012", "2024-HP-K00007": year, prefix when set, type letter with separate numbering,
// the number padded to five digits (longer numbers are written whole).
QString FormatVoucherNumber(VoucherType type, qint64 number, const QString& prefix, bool separateNumbering,
                            const QDate& date);

// The same text appended as UTF-8 bytes, the prefix given in UTF-8.
void AppendVoucherNumber(ByteOutput& out, VoucherType type, qint64 number, QByteArrayView prefix,
                         bool separateNumbering, int year);

// The same text computed by the database for table alias `alias`, for lists and reports.
// `params` receives the prefix value bound to the expression's placeholder (if any).
QString VoucherNumberSql(const Database& db, const QString& prefix, bool separateNumbering,
                         QVariantList& params, const QString& alias = QStringLiteral("hp"));

// Voucher numbers in the order people read them: by year, by type letter with separate
// numbering, then by the number's value, so 2024-100000 follows 2024-99999 (their text would
// not). The prefix is the same on every voucher of a register and does not count.
// VoucherNumberSortKey is one comparable value per voucher; VoucherNumberOrderSql is the
// same order as ORDER BY terms for table alias `alias`.
qint64 VoucherNumberSortKey(VoucherType type, qint64 number, bool separateNumbering, const QDate& date);
QString VoucherNumberOrderSql(const Database& db, bool separateNumbering, bool descending,
                              const QString& alias = QStringLiteral("hp"));

// INDSORSZAMKIA for payments with separate numbering, INDSORSZAMBEV otherwise (1 when the
// register is gone).
int StartingNumber(Database& db, VoucherType type, int registerId);

// The number a voucher of `type` dated `date` takes: after the last voucher of its day and
// series. Voided vouchers count; the voucher being edited is not left out.
int NextVoucherNumber(Database& db, std::optional<VoucherType> type, int registerId, const QDate& date);
int NextVoucherNumber(Database& db, const RegisterSettings& settings, std::optional<VoucherType> type,
                      const QDate& date);

// The number a voucher gets when it is stored: a modified voucher whose date did not change
// keeps its number; one moved later within its year was counted among the earlier ones.
int NumberForSave(Database& db, const RegisterSettings& settings, VoucherType type, bool modified,
                  const QDate& oldDate, int oldNumber, const QDate& newDate);

// Moves the numbers of the other vouchers after voucher `voucherId` was written with
// `newNumber`: opens its slot in the new year and, when it left a place, closes the gap
// there. Each moved row's BUILDNO is raised. Throws DbError; run it inside the transaction
// that wrote the voucher (RegisterWriteTransaction).
void ShiftVoucherNumbers(Database& db, bool modified, qint64 voucherId, int newNumber, int registerId,
                         VoucherType type, const QDate& oldDate, const QDate& newDate, int oldNumber);

// Closes the gap a voucher numbered `number` left in its year (and series).
void CloseVoucherNumberGap(Database& db, const RegisterSettings& settings, VoucherType type,
                           const QDate& date, int number);

// The register's first year starts at its starting numbers and later years at 1, so a write
// that changed which year comes first renumbers the register (inside the caller's
// transaction). `firstDateBefore` is FirstVoucherDate taken before the write.
void RenumberIfFirstYearMoved(Database& db, const RegisterSettings& settings, const QDate& firstDateBefore);

// Rewrites every number after the closed period so that the numbering rule holds again;
// rows already right are left alone. Runs in a transaction of its own; false on failure
// (nothing changed then).
bool RenumberRegister(Database& db, int registerId);
// The same inside a transaction the caller holds on the register; returns the rows changed.
int RenumberRegisterLocked(Database& db, const RegisterSettings& settings);

// The numbers a renumbering gives, worked out row by row: fed every voucher after `after()` in
// the journal's chronological order (DATUM, with separate numbering TIPUS, then SORSZAM), it
// tells each one's number and keeps the rows whose stored number differs until `write`. Lets a
// reader that walks those rows anyway (the closing's seal) renumber in the same walk.
class Renumbering {
  public:
    Renumbering(Database& db, const RegisterSettings& settings);
    // The rows renumbered are those dated after this day (null: every row).
    QDate after() const { return m_after; }
    int number(qint64 id, int stored, const QDate& date, VoucherType type);
    int changeCount() const { return int(m_changes.size()); }
    // Stores the changed numbers, raising each changed row's BUILDNO; throws DbError.
    void write(Database& db) const;

  private:
    struct Change {
        qint64 id;
        int number;
        int stored;
        QDate date;
        VoucherType type;
    };
    void recordRanges(Database& db) const;
    int m_registerId;
    bool m_separate;
    QDate m_after;
    bool m_yearFromFirstRow;
    bool m_firstRow = true;
    int m_year = 0;
    int m_counter[2] = {0, 0}; // receipts (or the joint series), payments
    QList<Change> m_changes;
};

// Date of the register's earliest / latest voucher (voided ones included); null when none.
QDate FirstVoucherDate(Database& db, int registerId);
QDate LastVoucherDate(Database& db, int registerId);

} // namespace kasszel
