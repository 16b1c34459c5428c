#pragma once

#include "common/money.h"
#include "common/vouchertype.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace kasszel {

class Database;

// One item line of a voucher: title, document number, text and amount.
struct VoucherLine {
    QString title;          // JOGCIMn
    QString documentNumber; // BIZONYLATSZAMn
    QString text;           // SZOVEGn
    Money amount;           // OSSZEGn

    bool isEmpty() const
    {
        return title.isEmpty() && documentNumber.isEmpty() && text.isEmpty() && amount.isZero();
    }
};

// One row of PENZMOZGASOK.
struct Voucher {
    qint64 id = 0;
    VoucherType type = VoucherType::Receipt; // TIPUS
    int number = 0;                          // SORSZAM
    QDate date;                              // DATUM
    Money receipt;                           // BEVETEL
    Money payment;                           // KIADAS
    QString partner;                         // UGYFELNEV
    std::array<VoucherLine, 3> lines;
    int attachments = 0; // MELLEKLET
    bool voided = false; // RONTOTT = 'T'
    QString userName;    // FELHASZNALONEV; null for the administrator
    int buildNo = 0;     // BUILDNO
    int registerId = 0;  // PENZTARID
    double rate = 0.0;   // ARFOLYAM

    Money total() const { return type == VoucherType::Payment ? payment : receipt; }
    Money lineSum() const { return lines[0].amount + lines[1].amount + lines[2].amount; }
    // |BEVETEL - KIADAS| - the sum of the lines.
    Money roundingDifference() const { return (receipt - payment).abs() - lineSum(); }
};

std::optional<Voucher> LoadVoucher(Database& db, qint64 id);

} // namespace kasszel
