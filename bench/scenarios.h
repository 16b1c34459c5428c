#pragma once

#include "benchdb.h"
#include "generator.h"
#include "stopwatch.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace kasszel::bench {

// What one side of a scenario did: its timed part and a short digest of the result, so the
// table can show that both sides computed the same thing.
struct ScenarioOutcome {
    double seconds = 0;
    QString digest;
};

struct ScenarioContext {
    Database& db;
    GeneratedRegister reg;
    QString csvFile; // scenario 7: where the rows go
    BenchTarget target;   // scenarios 10 and 11: where the company's database is
    QString databaseName; // and its name
    // Another connection to the company, for the program's own context (the printouts).
    std::function<std::unique_ptr<Database>()> openCompany = nullptr;
};

using ScenarioSide = std::function<ScenarioOutcome(ScenarioContext&)>;

struct Scenario {
    int number;
    QString name;
    ScenarioSide ours;
    // The raw SQL doing the same work as ours, step for step.
    ScenarioSide raw;
    // Scenario 7 runs the command-line tool itself for "ours"; see RunBench.
    bool ourSideIsTheTool = false;
    // The highest ratio ours / raw that meets the scenario's target.
    double maxRatio = 1.5;
    // The simplest statement a database engineer would write for the same rows and running
    // balances (scenarios 1, 2 and 7; for 7 the engine's own shell prints it, see
    // SimplestJournalCommand).
    ScenarioSide simplest = nullptr;
    bool hasSimplest = false;
};

const QList<Scenario>& Scenarios();

// The tool's arguments for scenario 7 (after the program name).
QStringList ToolJournalArguments(const BenchTarget& target, const GeneratedRegister& reg,
                                 const QString& company);

// Scenario 7's simplest side: sqlite3 (with `collationLibrary` loaded for the company
// database's "hu_ci") or psql printing the simplest statement's rows as CSV. The program first,
// then its arguments; psql takes the password from PGPASSWORD.
QStringList SimplestJournalCommand(const BenchTarget& target, const GeneratedRegister& reg,
                                   const QString& companyDatabase, const QString& collationLibrary);

} // namespace kasszel::bench
