#pragma once

#include "common/messages.h"
#include "companies/companydatabases.h"

#include <QString>

namespace kasszel {

// What a new company does with a book an earlier installation left under the database name
// it would get (the system database that listed it was lost or replaced): the desktop asks,
// the command-line tool needs the choice given. The old book is never deleted or overwritten.
enum class LeftoverBookChoice { Ask, UseExisting, NewBook, Refuse };

namespace leftoverbooktexts {
QString found(const QString& location);
QString question(const QString& location);
QString refused(const QString& location);
QString unusable(const QString& location);
inline const QString noCopyIntoOldBook =
    QStringLiteral("A korábbi pénztárkönyv használatakor más cégből nem vehetők át adatok, mert az "
                   "átvétel felülírná a pénztárkönyv adatait!\rKapcsolja ki az adatok átvételét, vagy "
                   "hozzon létre új adatbázist!");
} // namespace leftoverbooktexts

struct NewCompanyDatabase {
    QString name;          // empty: refused, after its warning
    bool existing = false; // the left-over book is taken over as it is
    QString leftoverBook;  // where the left-over book met on the way is; empty when none

    bool chosen() const { return !name.isEmpty(); }
};

// The database of a new company called `companyName`: a fresh name that neither the company
// list nor the data source holds, or, when the name the company would get is held by a
// left-over book, that book (opened and checked here) if `choice` says so. Nothing after its
// warning when the choice is refused, the book cannot be used, or (with `copying`) tables
// would be copied over it. Throws DbError when the company list or the data source cannot be
// read.
NewCompanyDatabase ChooseNewCompanyDatabase(Database& systemDb, CompanyDatabases& databases,
                                            MessageInterface& messages, const QString& companyName,
                                            LeftoverBookChoice choice, bool copying);

} // namespace kasszel
