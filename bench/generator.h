#pragma once

#include "db/database.h"

#include <QDate>

namespace kasszel::bench {

struct GeneratorOptions {
    int vouchers = 1000000;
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

// Fills the company database (its schema already made) with partners, texts and one cash
// register of `vouchers` receipts and payments spread evenly over the years: several hundred
// a day, a valid joint numbering (so a voucher inserted early in a year moves every later
// one), a balance that never goes below zero nor above the daily limit. One transaction.
GeneratedRegister GenerateRegister(Database& db, const GeneratorOptions& options);

// The register the generator made, read back from a database it filled earlier.
GeneratedRegister FindGeneratedRegister(Database& db);

inline const QString kBenchRegisterName = QStringLiteral("Házipénztár");

} // namespace kasszel::bench
