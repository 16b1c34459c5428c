#pragma once

#include "common/statuscallback.h"
#include "context/runtimecontext.h"
#include "db/database.h"

#include <QString>
#include <memory>

namespace kasszel {

// How the program reaches company databases by their name (CEGEK.ADATBAZIS):
// open an existing one, open one creating it when missing, drop one. The
// program's own implementation works on the data source of the run; tests put
// in one that fails on purpose.
class CompanyDatabases {
  public:
    virtual ~CompanyDatabases() = default;

    // An existing database; throws DbError when it is missing or cannot be
    // reached.
    virtual std::unique_ptr<Database> open(const QString& databaseName) = 0;
    // A company database that was created before (CEGEK.LETREHOZVA is set): opened only.
    // Missing, empty or damaged, it throws DbError with a message naming where it should be
    // and advising a restore from a backup; nothing is created or deleted.
    virtual std::unique_ptr<Database> openCreated(const QString& databaseName) = 0;
    // Opens the database, creating it first when missing. Nullptr when that
    // failed, after the warning (through the context's messages). Only the creation of a
    // company and the entry after a creation that stopped half-way call it.
    virtual std::unique_ptr<Database> ensure(const QString& databaseName, const StatusCallback& status) = 0;
    // Removes the database; one that does not exist is not an error. False when
    // it could not be removed (for example while another session uses it).
    virtual bool drop(const QString& databaseName) = 0;
    // Whether the data source holds the name: the database or (embedded engine) any file of
    // it. Throws DbError when the server cannot be asked.
    virtual bool exists(const QString& databaseName) = 0;
    // Where the database is, as the user is told: its file, or its name and server.
    virtual QString location(const QString& databaseName) const = 0;
};

// The databases of the run's data source (ctx.dataSource).
class DataSourceCompanyDatabases : public CompanyDatabases {
  public:
    explicit DataSourceCompanyDatabases(RuntimeContext& ctx) : m_ctx(ctx) {}

    std::unique_ptr<Database> open(const QString& databaseName) override;
    std::unique_ptr<Database> openCreated(const QString& databaseName) override;
    std::unique_ptr<Database> ensure(const QString& databaseName, const StatusCallback& status) override;
    bool drop(const QString& databaseName) override;
    bool exists(const QString& databaseName) override;
    QString location(const QString& databaseName) const override;

  private:
    RuntimeContext& m_ctx;
};

// Whether the company's database was created (CEGEK.LETREHOZVA is set), and recording that it
// was. Throw DbError.
bool CompanyDatabaseCreated(Database& systemDb, int companyId);
void MarkCompanyDatabaseCreated(Database& systemDb, int companyId);

// Lists a company with its database's name (not yet marked as created); its ID. Throws DbError.
int InsertCompanyRow(Database& systemDb, const QString& name, const QString& databaseName);

} // namespace kasszel
