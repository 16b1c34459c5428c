/*
 * Wraps the data source's company databases. Each call maps the requested name to a suffixed
 * physical name and passes it to a DataSourceCompanyDatabases, unless a fail flag stops the call
 * first. Names that pass through ensure() are remembered and dropped when the object is destroyed.
 * CreateCompany drives the company editor against any CompanyDatabases.
 */
#include "scratchcompanydatabases.h"

#include "companies/companyeditor.h"
#include "db/servermaintenance.h"

#include <QUuid>

namespace kasszel::test {

// The suffix is "_" plus eight hex digits of a fresh UUID, so "kv_a" becomes something like
// "kv_a_3f9c01be" for the whole life of this object.
ScratchCompanyDatabases::ScratchCompanyDatabases(RuntimeContext& ctx)
    : m_ctx(ctx), m_real(ctx),
      m_suffix(QStringLiteral("_") + QUuid::createUuid().toString(QUuid::Id128).left(8))
{
}

ScratchCompanyDatabases::~ScratchCompanyDatabases()
{
    // The context's company connection is closed first so that it does not hold a database being
    // dropped. Each drop failure is swallowed on its own, so the remaining names are still tried.
    m_ctx.companyDb.reset();
    for (const QString& name : std::as_const(m_made)) {
        try {
            DropDatabase(m_ctx.dataSource, name);
        } catch (const DbError&) {
            // A leftover on the throwaway test server is harmless.
        }
    }
}

QString ScratchCompanyDatabases::physicalName(const QString& databaseName) const
{
    return databaseName + m_suffix;
}

std::unique_ptr<Database> ScratchCompanyDatabases::open(const QString& databaseName)
{
    if (failOpen) {
        throw DbError(QStringLiteral("unreachable on purpose"));
    }
    return m_real.open(physicalName(databaseName));
}

std::unique_ptr<Database> ScratchCompanyDatabases::openCreated(const QString& databaseName)
{
    if (failOpen) {
        throw DbError(QStringLiteral("unreachable on purpose"));
    }
    return m_real.openCreated(physicalName(databaseName));
}

std::unique_ptr<Database> ScratchCompanyDatabases::ensure(const QString& databaseName,
                                                          const StatusCallback& status)
{
    // The counter goes up even when the flag makes the call fail.
    ++ensureCalls;
    if (failEnsure) {
        m_ctx.messages->showWarning(QStringLiteral("Nem sikerült a Céges adatbázis létrehozása!"));
        return nullptr;
    }
    // The name is recorded before the real call, so a database that a failing ensure leaves
    // half-made is still dropped at the end.
    m_made.insert(physicalName(databaseName));
    return m_real.ensure(physicalName(databaseName), status);
}

bool ScratchCompanyDatabases::drop(const QString& databaseName)
{
    if (failDrop) {
        return false;
    }
    return m_real.drop(physicalName(databaseName));
}

bool ScratchCompanyDatabases::exists(const QString& databaseName)
{
    return DatabaseNameHeld(m_ctx.dataSource, physicalName(databaseName));
}

QString ScratchCompanyDatabases::location(const QString& databaseName) const
{
    return m_real.location(physicalName(databaseName));
}

int CreateCompany(RuntimeContext& ctx, CompanyDatabases& databases, const QString& name)
{
    CompanyEditor editor(ctx, *ctx.messages, databases);
    if (!editor.load(0)) {
        qFatal("the company edit window refused to open");
    }
    editor.setName(name);
    if (!editor.save()) {
        qFatal("the company %s was not saved", qPrintable(name));
    }
    return editor.savedId();
}

} // namespace kasszel::test
