#pragma once

#include <QString>

namespace kasszel::bench {

// The journal's rows with their running balance in the simplest statement: the listed
// columns, one window sum, the register's order. `opening` and `reg` are SQL (a placeholder
// or a value), as is the date range when given.
QString SimplestJournalSql(const QString& opening, const QString& reg, const QString& dateRange = QString());

} // namespace kasszel::bench
