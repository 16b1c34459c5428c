/*
 * Backs the login window's company choice. open loads the companies the current user may enter,
 * and preselectedId offers the remembered one only if it is still listed. choose checks the entry
 * permission again before making the company current and remembering it.
 */
#include "companychoice.h"

#include "users/permissions.h"

namespace kasszel {

QList<CompanyListEntry> EnterableCompanies(Database& systemDb, int userId)
{
    // Leaves a company out when it has a denial row for this user, with the stored permission code
    // compared in upper case.
    QSqlQuery q =
        systemDb.exec(QStringLiteral("select c.id, c.cegnev from cegek c where c.id not in "
                                     "(select j.cegid from jogosultsagok j where j.felhasznaloid = ? and "
                                     "upper(j.letiltottfunkcio) = ?) "
                                     "order by c.cegnev, c.id"),
                      {userId, permcodes::companyEntry});
    QList<CompanyListEntry> out;
    while (q.next()) {
        out.append({q.value(0).toInt(), q.value(1).toString()});
    }
    return out;
}

void CompanyChoice::open()
{
    m_companies = EnterableCompanies(SystemDatabase(m_ctx), m_ctx.currentUserId);
}

int CompanyChoice::preselectedId() const
{
    // Without a settings store, or with a non-numeric value, toInt gives 0.
    const int remembered =
        (m_ctx.settings ? m_ctx.settings->read(companychoicekeys::lastCompany) : QString()).toInt();
    for (const CompanyListEntry& c : m_companies) {
        if (c.id == remembered) {
            return remembered;
        }
    }
    return 0;
}

bool CompanyChoice::choose(int companyId)
{
    if (companyId == 0) {
        m_messages.showWarning(companychoicemessages::noneSelected);
        return false;
    }
    if (!ProceedOrWarn(CheckPermissionFor(m_ctx, permcodes::companyEntry, companyId, m_ctx.currentUserId),
                       m_messages)) {
        return false;
    }
    m_ctx.currentCompanyId = companyId;
    if (m_ctx.settings) {
        m_ctx.settings->write(companychoicekeys::lastCompany, QString::number(companyId));
    }
    return true;
}

} // namespace kasszel
