#pragma once

#include "db/database.h"
#include "db/datasource.h"

#include <QString>
#include <memory>

namespace kasszel::bench {

// The companies the benchmark makes and times, kept the way the program keeps companies: the
// system database lists them, so the desktop program and kasszel-cli open them like any other.
// The first has one register of the whole book; the second the same number of vouchers in
// four registers.
inline const QString kBenchCompanyName = QStringLiteral("Kasszel Benchmark Kft.");
inline const QString kBenchFourRegistersCompanyName = QStringLiteral("Kasszel Benchmark Négy Pénztár Kft.");

// The benchmark company of a book in `registers` registers (1 or 4).
QString BenchCompanyName(int registers);

// Where the data are: the embedded engine's data folder, or the PostgreSQL server named by
// KASSZEL_TEST_PG (host:port), KASSZEL_TEST_PG_USER and KASSZEL_TEST_PG_PASSWORD.
struct BenchTarget {
    DataSource source;

    bool isSqlite() const { return source.engine == DbEngine::Sqlite; }
    QString engineName() const { return isSqlite() ? QStringLiteral("sqlite") : QStringLiteral("postgres"); }
};

BenchTarget SqliteTarget(const QString& dataFolder);
BenchTarget PostgresTargetFromEnvironment();

// A benchmark company's database; throws when it was not made yet.
std::unique_ptr<Database> OpenBenchCompany(const BenchTarget& target,
                                           const QString& company = kBenchCompanyName);
// The name of its database (its file on SQLite: DatabaseFilePath of the data folder).
QString BenchCompanyDatabase(const BenchTarget& target, const QString& company);
// Makes the system database when missing and the benchmark company anew (an earlier one is
// dropped), with the program's schema and no vouchers yet.
std::unique_ptr<Database> CreateBenchCompany(const BenchTarget& target, const QString& company);

} // namespace kasszel::bench
