#pragma once

#include "scenarios.h"

namespace kasszel::bench {

// Scenario 17: 100,000 paid invoices of an .xlsx workbook imported into a register of their
// own through the voucher import (reading, checks, duplicate test, numbering, one
// transaction), beside the same vouchers inserted by one prepared statement in one
// transaction. The register is emptied before each side.
ScenarioOutcome ImportVouchersFromXlsx(ScenarioContext& c);
ScenarioOutcome InsertVouchersRaw(ScenarioContext& c);

// Scenario 18: the whole journal of the register written as an .xlsx workbook, beside the
// same journal written as CSV.
ScenarioOutcome JournalToXlsx(ScenarioContext& c);
ScenarioOutcome JournalToCsv(ScenarioContext& c);

} // namespace kasszel::bench
