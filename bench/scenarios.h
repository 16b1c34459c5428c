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
    // What a document scenario made (pages, rows), for the rate per second.
    qint64 units = 0;
};

struct ScenarioContext {
    Database& db;
    GeneratedRegister reg;
    QString csvFile;      // scenario 7: where the rows go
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
    // Scenarios 7 and 21 run the command-line tool itself for "ours"; see RunBench.
    bool ourSideIsTheTool = false;
    // The highest ratio ours / raw that meets the scenario's target; 0: the ratio is shown for
    // information only.
    double maxRatio = 1.5;
    // The simplest statement a database engineer would write for the same rows and running
    // balances (scenarios 1, 2, 7 and 21; for the tool's scenarios the engine's own shell
    // prints it, see SimplestJournalCommand).
    ScenarioSide simplest = nullptr;
    bool hasSimplest = false;
    double maxSimplestRatio = 1.5;
    // The tool's scenarios: the journal of the last year instead of the whole history.
    bool lastYearOnly = false;
    // The tool a user would otherwise make the same document with, from the same rows; ours
    // meets the target at ours / peer <= maxPeerRatio.
    ScenarioSide peer = nullptr;
    QString peerName;
    double maxPeerRatio = 0.5;
    // What the document's units are ("pages", "rows"), shown per second.
    QString unitName;
    // The scenario making the same kind of document much smaller (or larger): our peak memory
    // of the two stays within kMaxMemoryGrowth of each other.
    int sameDocumentAs = 0;
};

// How much more memory our side may take for a document many times larger: none but noise.
inline constexpr double kMaxMemoryGrowth = 1.2;

const QList<Scenario>& Scenarios();

// The tool's arguments for scenarios 7 and 21 (after the program name); with a valid `from`
// the journal of `from` to `to`.
QStringList ToolJournalArguments(const BenchTarget& target, const GeneratedRegister& reg,
                                 const QString& company, const QDate& from = QDate(),
                                 const QDate& to = QDate());

// The tool's scenarios' simplest side: sqlite3 (with `collationLibrary` loaded for the company
// database's "hu_ci") or psql printing the simplest statement's rows as CSV, of `from` to `to`
// when `from` is valid. The program first, then its arguments; psql takes the password from
// PGPASSWORD.
QStringList SimplestJournalCommand(const BenchTarget& target, const GeneratedRegister& reg,
                                   const QString& companyDatabase, const QString& collationLibrary,
                                   const QDate& from = QDate(), const QDate& to = QDate());

// The first and last day of the register's last year, which the year scenarios list.
QDate LastYearStart(const GeneratedRegister& r);
QDate LastYearEnd(const GeneratedRegister& r);

// The register's balance before `from` (its opening balance without a date), by raw statements.
qint64 RawOpening(Database& db, int reg, const QDate& from);

} // namespace kasszel::bench
