#pragma once

// The system database "kv_kasszel_rendszer". Tables, created from ":/sql/<engine>/<table>.sql":
//   CEGEK          companies: ID, CEGNEV (unique), ADATBAZIS (unique, the company database's
//                  name), BUILDNO, UTOLSOMENTES (time of the last backup)
//   FELHASZNALOK   users: ID, LOGINNAME (unique), PASSWORD (exact comparison, room for a
//                  password hash), FULLNAME, BUILDNO; the seeded administrator has ID 1
//   JOGOSULTSAGOK  denied functions: ID, CEGID, FELHASZNALOID, LETILTOTTFUNKCIO (exact code)
//   AUTOMENTESEK   the day's automatic backup of a company: ID, CEGID, NAP (unique together),
//                  GEP (the workstation that writes it), IDOPONT (when it took or finished it),
//                  KESZ ('T' once written)
// CEGNEV, ADATBAZIS, LOGINNAME and FULLNAME compare with the collation hu_ci (see
// companyschema.h for what that means for LIKE).

#include "common/messages.h"
#include "common/statuscallback.h"
#include "database.h"

namespace kasszel {

inline const QString kSystemDatabaseName = QStringLiteral("kv_kasszel_rendszer");
// The seeded administrator's login and full name.
inline const QString kAdministratorName = QStringLiteral("Rendszergazda");
// Whether a login or a full name is the administrator's, in any letter case: an account with
// that full name is an administrator, and no other account may take it.
inline bool IsAdministratorName(const QString& name)
{
    return name.toUpper() == kAdministratorName.toUpper();
}

// Checks the system tables at start-up: creates the missing ones, adds CEGEK.UTOLSOMENTES to
// an old CEGEK, and records the administrator (login "Rendszergazda", empty password) when
// FELHASZNALOK holds no row at all. A removed account keeps its row, so an existing user list
// is never seeded again. Failures are reported through `messages`; the first one stops.
bool EnsureSystemSchema(Database& db, MessageInterface& messages, const StatusCallback& status = {});

} // namespace kasszel
