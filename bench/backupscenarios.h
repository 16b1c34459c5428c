#pragma once

#include "scenarios.h"

namespace kasszel::bench {

// Scenarios 10 and 11: the company's backup and its restore into a new database, beside the
// engine's own copy of the same tables (SQLite: VACUUM INTO; PostgreSQL: COPY out, and COPY
// in to a new database with the same schema).
ScenarioOutcome backupOurs(ScenarioContext& c);
ScenarioOutcome backupRaw(ScenarioContext& c);
ScenarioOutcome restoreOurs(ScenarioContext& c);
ScenarioOutcome restoreRaw(ScenarioContext& c);
// Scenario 11's peer: a plain SQL rebuild of the same rows (SQLite: the backup file attached;
// PostgreSQL: the tables' COPY files): the tables made as the engine states them, the rows
// copied in one transaction, the same indexes built.
ScenarioOutcome RestoreBySqlRebuild(ScenarioContext& c);

} // namespace kasszel::bench
