/*
 * Two single-value reads of the system database, each a scalar query with a bound parameter.
 */
#include "systemqueries.h"

namespace kasszel {

QString ReadCompanyName(Database& systemDb, qint64 companyId)
{
    return systemDb.scalar(QStringLiteral("select CEGNEV from CEGEK where ID = ?"), {companyId}).toString();
}

QString FullNameOfLogin(Database& systemDb, const QString& loginName)
{
    const QVariant v =
        systemDb.scalar(QStringLiteral("select FULLNAME from FELHASZNALOK where LOGINNAME = ?"), {loginName});
    // An invalid value means no such user.
    return v.isValid() ? v.toString() : loginName;
}

} // namespace kasszel
