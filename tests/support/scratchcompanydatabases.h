#pragma once

#include "companies/companydatabases.h"

#include <QSet>

namespace kasszel::test {

// The data source's company databases under names of this test's own: every name the code
// asks for gets a random suffix, so tests running side by side on one server never meet, and
// each database made is dropped at the end. `failOpen` / `failEnsure` / `failDrop` make the
// next calls fail as an unreachable or busy server would.
class ScratchCompanyDatabases : public CompanyDatabases {
  public:
    explicit ScratchCompanyDatabases(RuntimeContext& ctx);
    ~ScratchCompanyDatabases() override;

    std::unique_ptr<Database> open(const QString& databaseName) override;
    std::unique_ptr<Database> openCreated(const QString& databaseName) override;
    std::unique_ptr<Database> ensure(const QString& databaseName, const StatusCallback& status) override;
    bool drop(const QString& databaseName) override;

    bool exists(const QString& databaseName) override;
    QString location(const QString& databaseName) const override;

    // The real name behind a name the code uses.
    QString physicalName(const QString& databaseName) const;

    bool failOpen = false;
    bool failEnsure = false;
    bool failDrop = false;
    int ensureCalls = 0;

  private:
    RuntimeContext& m_ctx;
    DataSourceCompanyDatabases m_real;
    QString m_suffix;
    QSet<QString> m_made;
};

// A company made as the company edit window makes it (its row, database and schema) by the
// context's user; gives its ID and ends the test program when that fails.
int CreateCompany(RuntimeContext& ctx, CompanyDatabases& databases, const QString& name);

} // namespace kasszel::test
