#pragma once

#include "../../core/summaries/summaryfixture.h"
#include "systemfixture.h"
#include "testsupport.h"

namespace kasszel::test {

// The summaries' sample company (five registers, two years of vouchers) opened as the current
// company of a logged-in administrator.
struct SummaryWindowFixture {
    SystemFixture sys;
    SummaryFixture data;

    SummaryWindowFixture() : sys(DbEngine::Sqlite), data(DbEngine::Sqlite)
    {
        sys.ctx().companyDb = data.cashbook().scratch().openAnother();
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
        sys.ctx().enterNavigation = false;
    }
    RuntimeContext& ctx() { return sys.ctx(); }
    Database& db() { return data.db(); }
};

} // namespace kasszel::test
