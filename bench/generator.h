#pragma once

#include "db/database.h"

#include <QDate>

namespace kasszel::bench {

struct GeneratorOptions {
    int vouchers = 1000000; // of the whole book
    int registers = 1;      // sharing the vouchers evenly
    int firstYear = 2016;
    int years = 10;
    unsigned seed = 20160101;
};

// What the generated register looks like, for the scenarios.
struct GeneratedRegister {
    int registerId = 0;
    QDate firstDate;
    QDate lastDate;
    qint64 vouchers = 0;
};

// Fills the company database (its schema already made) with partners, texts and cash
// registers sharing `vouchers` receipts and payments, spread evenly over the years and, day by
// day, over the registers (so each register's rows lie among the others' as in a real book):
// several hundred a day, a valid joint numbering (so a voucher inserted early in a year moves
// every later one), a balance that never goes below zero nor above the daily limit. One
// transaction. Returns the first register, the one the scenarios time.
GeneratedRegister GenerateRegister(Database& db, const GeneratorOptions& options);

// The register the scenarios time, read back from a database the generator filled earlier.
GeneratedRegister FindGeneratedRegister(Database& db);

// The timed register; the others of a book of several are numbered after it ("Házipénztár 2").
inline const QString kBenchRegisterName = QStringLiteral("Házipénztár");

} // namespace kasszel::bench
