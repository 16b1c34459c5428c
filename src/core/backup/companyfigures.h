#pragma once

#include "common/money.h"
#include "db/database.h"

#include <QMap>
#include <QString>

namespace kasszel {

// What must be equal on both sides of a move: the rows of every table, every register's
// balance and each register's last voucher number per type.
struct CompanyFigures {
    QMap<QString, qint64> rowCounts;   // by table
    QMap<int, Money> balances;         // by register ID
    QMap<QString, qint64> lastNumbers; // "register/type"
};

// Throws DbError.
CompanyFigures ReadCompanyFigures(Database& db);
// The first difference in Hungarian, empty when the figures are equal.
QString CompareCompanyFigures(const CompanyFigures& source, const CompanyFigures& copy);

} // namespace kasszel
