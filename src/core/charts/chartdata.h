#pragma once

#include "charts/chartkinds.h"
#include "common/filterbuilders.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kasszel {

class Database;

// The criteria of the chart's filter dialog. The check lists (registers, currencies) only
// exist in main-window mode.
struct ChartFilter {
    QDate from;
    QDate to;
    VoucherTextCriteria texts;
    QList<FilterGroupEntry> registers;
    QList<FilterGroupEntry> currencies;

    // The state after "Szűrés KI": no dates, no texts, the modes back to their defaults; the
    // checks are cleared when `clearChecks` (main-window mode).
    void clear(bool clearChecks);
};

// What to draw.
struct ChartRequest {
    ChartKind kind = ChartKind::Turnover;
    ChartBreakdown breakdown = ChartBreakdown::Month;
    int year = 0;
    int comparedYears = 0; // 0 … 3 earlier years beside the selected one; none for "Éves"
    // Journal mode draws one register; 0 is main-window mode over the registers the filter
    // and the user's rights leave.
    int journalRegisterId = 0;
    ChartFilter filter;
    QList<int> deniedRegisterIds;
    QDate today; // the last year of yearly balances; null: the current date
};

struct ChartPoint {
    int x = 0;
    qint64 value = 0; // whole units of the chart's unit, or a count
    QString label;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct ChartSeries {
    int year = 0;
    QString title;            // "2025. év"
    QList<ChartPoint> points; // by X ascending
};

struct ChartData {
    QString title;          // "Havi bevétel (2024-2026)", with the filter's lines below when filtered
    QString axisTitle;      // "Bevétel (Ft)", "Bizonylatok (db)"
    QString unit;           // "Ft", "EUR", "db"
    QString xCaption;       // the breakdown's caption, over the X labels of the values table
    bool converted = false; // amounts of several currencies in forints at each voucher's rate
    // The filter's finished description lines, empty when nothing filters the chart.
    QStringList description;
    QList<ChartSeries> series; // the oldest compared year first, the selected year last

    bool filtered() const { return !description.isEmpty(); }
};

// The years vouchers are dated in, ascending; the current year alone when there are none.
QList<int> ChartYears(Database& db, const QDate& today = QDate());

// The series of the request, one grouped statement per year (balances: one per year over the
// registers). Throws DbError.
ChartData BuildChartData(Database& db, const ChartRequest& request);

// The text of a point's mark: the value grouped by thousands ("12 345"), or its share of the
// series' total ("12,5 %"; nothing to share: "0,0 %").
QString ChartMarkText(qint64 value, qint64 seriesTotal, bool percent);

// The series as a tab-separated table: a header row of the breakdown and the series titles, then one row per
// X label with each series' value.
QString ChartValuesTable(const ChartData& data);

} // namespace kasszel
