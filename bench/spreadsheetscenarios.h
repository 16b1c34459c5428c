#pragma once

#include "scenarios.h"

namespace kasszel::bench {

// Scenario 17: 100,000 paid invoices of an .xlsx workbook imported into a register of their
// own through the voucher import (reading, checks, duplicate test, numbering, one
// transaction), beside the same vouchers inserted by one prepared statement in one
// transaction. The register is emptied before each side.
ScenarioOutcome ImportVouchersFromXlsx(ScenarioContext& c);
ScenarioOutcome InsertVouchersRaw(ScenarioContext& c);

// Scenarios 18 and 22: the journal of the register (the whole history, or `from` to `to`)
// written as an .xlsx workbook, beside the same journal written as CSV (for information), and
// beside Python's xlsxwriter in constant-memory mode writing the same columns of the same rows
// as they are read.
ScenarioOutcome JournalToXlsx(ScenarioContext& c, const QDate& from = QDate(), const QDate& to = QDate());
ScenarioOutcome JournalToCsv(ScenarioContext& c, const QDate& from = QDate(), const QDate& to = QDate());
ScenarioOutcome JournalWithXlsxWriter(ScenarioContext& c, const QDate& from = QDate(),
                                      const QDate& to = QDate());

} // namespace kasszel::bench
