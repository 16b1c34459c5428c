#pragma once

#include "database.h"

#include <QString>

namespace kasszel {

// Small reads of the system database.

// CEGNEV of the company, empty when there is none. Errors throw DbError.
QString ReadCompanyName(Database& systemDb, qint64 companyId);
// FULLNAME of the login (compared without regard to case), or the login itself when no such
// user exists. Errors throw DbError.
QString FullNameOfLogin(Database& systemDb, const QString& loginName);

} // namespace kasszel
