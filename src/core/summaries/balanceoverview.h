#pragma once

#include "common/filterbuilders.h"
#include "common/money.h"
#include "summarytable.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kasszel {

class Database;

// The balance overview's filter: registers and currencies, nothing checked = no restriction.
struct BalanceFilter {
    QList<FilterGroupEntry> registers;
    QList<FilterGroupEntry> currencies;
    // "Szűrés KI": every entry unchecked.
    void clear();
};

// One register at the cut-off date.
struct BalanceRow {
    int id = 0;
    QString name;
    Money balance; // in the register's currency
    QString currency;
    std::optional<double> rate; // the latest rate on or before the cut-off date
    QDate rateDate;
    Money baseValue; // in forints
    QDate closedUntil;
    int decimals = 0;
};

struct BalanceOverview {
    QDate cutoff;
    QList<BalanceRow> rows;  // by name
    QStringList description; // the filter's phrases, finished; empty when not filtered
    bool filtered = false;
    QString commonCurrency; // empty when the registers' currencies differ
    Money ownTotal;         // 0 without a common currency
    Money baseTotal;
};

// Every register passing the filter (and not denied to the user) with its balance at the end of
// `cutoff`: its opening balance plus its valid vouchers up to that day, and its forint value:
// the balance itself for a forint register; the stored opening forint value while the balance
// is still the opening one and no rate is known; otherwise the balance at the latest rate,
// rounded to whole forints (0 without a rate). One grouped statement.
BalanceOverview ComputeBalanceOverview(Database& db, const QDate& cutoff, const BalanceFilter& filter,
                                       const std::function<QList<int>()>& deniedRegisterIds = {});

// The grid's columns, rows and footer, formatted as the window shows them.
SummaryTable BalanceOverviewTable(const BalanceOverview& overview);

// "Pénztár egyenlegek (2026.03.05.)": the window's header and the print's document name.
QString BalanceOverviewCaption(const QDate& cutoff);

// The check lists of the filter dialog: registers by name, the currencies the registers use.
BalanceFilter LoadBalanceFilterLists(Database& db);

} // namespace kasszel
