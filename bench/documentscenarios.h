#pragma once

#include "scenarios.h"

namespace kasszel::bench {

// Scenarios 12 and 13: the cash report of a period written as PDF, beside the read of its rows
// with their running balance (for information), and beside groff with tbl making the same
// list of the same rows into a PDF, as a user without the program would.
ScenarioOutcome CashReportOurs(ScenarioContext& c, const QDate& from, const QDate& to);
ScenarioOutcome CashReportRaw(ScenarioContext& c, const QDate& from, const QDate& to);
ScenarioOutcome CashReportWithGroff(ScenarioContext& c, const QDate& from, const QDate& to);

} // namespace kasszel::bench
