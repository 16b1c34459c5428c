#pragma once

#include "common/filterbuilders.h"
#include "common/money.h"
#include "summarytable.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kasszel {

class Database;

// The turnover summary's filter, as its dialog holds it for the summary's lifetime.
struct TurnoverCriteria {
    QDate from; // null: no lower bound
    QDate to;
    VoucherTextCriteria texts;
    QList<FilterGroupEntry> registers;
    QList<FilterGroupEntry> currencies;

    // "Szűrés KI": no dates, no texts, the modes as on opening, every entry unchecked.
    void clear();
};

struct TurnoverRow {
    int id = 0;
    QString name;
    QString currency;
    Money receipts;
    Money payments;
    Money net() const { return receipts - payments; }
};

struct TurnoverSummary {
    QList<TurnoverRow> rows; // by name; only registers with a matching voucher
    QStringList description;
    bool filtered = false;
    QString commonCurrency;
    Money receiptsTotal; // both 0 without a common currency
    Money paymentsTotal;
};

// The valid vouchers matching the criteria, totalled per register in one grouped statement.
// A register denied to the user is left out whatever is checked.
TurnoverSummary ComputeTurnoverSummary(Database& db, const TurnoverCriteria& criteria,
                                       const std::function<QList<int>()>& deniedRegisterIds = {});

SummaryTable TurnoverSummaryTable(const TurnoverSummary& summary);

// "Pénztár forgalom összesítő (3 pénztár)".
QString TurnoverSummaryCaption(int rowCount);

// The criteria as the summary opens: cleared, with the register and currency lists loaded and
// the period of the "Szűrés dátum intervallum" code around `today` ("-": no dates).
TurnoverCriteria InitialTurnoverCriteria(Database& db, const QString& periodCode, const QDate& today);

} // namespace kasszel
