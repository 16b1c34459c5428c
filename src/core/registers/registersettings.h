#pragma once

#include "common/money.h"
#include "common/vouchertype.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace kasszel {

class Database;
class MessageInterface;

// One cash register's settings (a PENZTARAK row) as read at one moment. When the row is
// missing (`found` false) the fields hold the defaults the numbering relies on: separate
// numbering, starting numbers 1, nothing closed, everything else 0 or empty.
struct RegisterSettings {
    bool found = false;
    int id = 0;
    QString name;                  // MEGNEVEZES
    QString currency;              // PENZNEM
    int decimals = 0;              // TIZEDESEKSZAMA
    Money maxDailyClosing;         // MAXNAPIZARO, 0 = no limit
    QString prefix;                // ELOTAG
    bool separateNumbering = true; // BKKULONSORSZAM
    int startReceipt = 1;          // INDSORSZAMBEV
    int startPayment = 1;          // INDSORSZAMKIA
    bool strictMode = false;       // SZIGORUMOD
    QDate closedUntil;             // LEZARTIDOSZAK, null = nothing closed
    QString denominations;         // CIMLETEK
    bool isDefault = false;        // ALAPERTELMEZETT = 'T'
    int buildNo = 0;               // BUILDNO
    Money openingBalance;          // NYITOEGYENLEG
    Money openingBalanceBase;      // NYITOEGYENLEGBASE
    QVariantMap row;               // every column by lower-case name, for RegisterSetting

    bool isBaseCurrency() const;
    // First number of a series: the payment start with separate numbering, else the receipt one.
    int startingNumber(VoucherType type) const;
    // True when `date` is on or before the closed period.
    bool isClosedOn(const QDate& date) const { return closedUntil.isValid() && date <= closedUntil; }
};

inline const QString kRegisterGoneWarning = QStringLiteral(
    "FIGYELEM! A pénztárra vonatkozó beállítások nem elérhetők! A pénztárt időközben egy másik "
    "felhasználó kitörölte!");

// Loads a register silently: a missing row gives the defaults with found = false.
RegisterSettings OpenRegisterSettings(Database& db, int registerId);
// Loads a register and warns when it is gone (a window opening on it).
RegisterSettings OpenRegisterSettings(Database& db, int registerId, MessageInterface& messages);
// The same with a lock on the register row until the transaction ends (PostgreSQL; SQLite's
// immediate transaction already serialises): every writer of the register's vouchers takes it.
RegisterSettings LockRegister(Database& db, int registerId);

// One column of the loaded row, or the default when the register was not found or the
// column is NULL. Column names are matched without regard to case.
QString RegisterSetting(const RegisterSettings& s, const QString& column, const QString& defaultValue);
int RegisterSetting(const RegisterSettings& s, const QString& column, int defaultValue);
bool RegisterSetting(const RegisterSettings& s, const QString& column, bool defaultValue);
QDate RegisterSetting(const RegisterSettings& s, const QString& column, const QDate& defaultValue);
Money RegisterSetting(const RegisterSettings& s, const QString& column, Money defaultValue);

} // namespace kasszel
