#pragma once

#include "db/database.h"
#include "db/datasource.h"

#include <QString>
#include <memory>

namespace kasszel::bench {

// The company the benchmark makes and times, kept the way the program keeps companies: the
// system database lists it, so the desktop program and kasszel-cli open it like any other.
inline const QString kBenchCompanyName = QStringLiteral("Kasszel Benchmark Kft.");

// Where the data are: the embedded engine's data folder, or the PostgreSQL server named by
// KASSZEL_TEST_PG (host:port), KASSZEL_TEST_PG_USER and KASSZEL_TEST_PG_PASSWORD.
struct BenchTarget {
    DataSource source;

    bool isSqlite() const { return source.engine == DbEngine::Sqlite; }
    QString engineName() const { return isSqlite() ? QStringLiteral("sqlite") : QStringLiteral("postgres"); }
};

BenchTarget SqliteTarget(const QString& dataFolder);
BenchTarget PostgresTargetFromEnvironment();

// The benchmark company's database; throws when it was not made yet.
std::unique_ptr<Database> OpenBenchCompany(const BenchTarget& target);
// Makes the system database when missing and the benchmark company anew (an earlier one is
// dropped), with the program's schema and no vouchers yet.
std::unique_ptr<Database> CreateBenchCompany(const BenchTarget& target);

} // namespace kasszel::bench
