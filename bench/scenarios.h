#pragma once

#include "benchdb.h"
#include "generator.h"

#include <QList>
#include <QString>
#include <functional>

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
};

using ScenarioSide = std::function<ScenarioOutcome(ScenarioContext&)>;

struct Scenario {
    int number;
    QString name;
    ScenarioSide ours;
    ScenarioSide raw;
    // Scenario 7 runs the command-line tool itself for "ours"; see RunBench.
    bool ourSideIsTheTool = false;
    // The highest ratio ours / raw that meets the scenario's target.
    double maxRatio = 1.5;
};

const QList<Scenario>& Scenarios();

// CPU time of the last timed part run in this process.
extern double g_timedCpuSeconds;

// The tool's arguments for scenario 7 (after the program name).
QStringList ToolJournalArguments(const BenchTarget& target, const GeneratedRegister& reg);

} // namespace kasszel::bench
