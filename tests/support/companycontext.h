#pragma once

#include "cashbookfixture.h"
#include "systemfixture.h"

namespace kasszel::test {

// A logged-in administrator's context with a company entered: the system fixture's context
// and a scratch company database as its company database.
struct CompanyContext {
    SystemFixture sys;
    CashbookFixture book;
    explicit CompanyContext(DbEngine engine, const QString& companyName = QStringLiteral("Példa Kft."))
        : sys(engine), book(engine)
    {
        sys.ctx().companyDb = book.scratch().openAnother();
        sys.ctx().currentCompanyId = sys.addCompany(companyName);
        sys.ctx().currentCompanyName = companyName;
    }
    RuntimeContext& ctx() { return sys.ctx(); }
    ScriptedMessages& messages() { return sys.messages(); }
};

} // namespace kasszel::test
