#pragma once

#include "common/messages.h"
#include "common/statuscallback.h"
#include "companies/companydatabases.h"
#include "context/runtimecontext.h"

#include <QList>
#include <QString>

namespace kasszel {

namespace companyentrymessages {
inline const QString notFound = QStringLiteral("A céges adatbázis nem található!");
inline const QString registersEmpty =
    QStringLiteral("Ebbe a cégbe nem lehet belépni, mert a Pénztárak törzs üres!");
inline const QString registersFailed = QStringLiteral("Nem sikerült a Pénztárak törzs megnyitása!");
} // namespace companyentrymessages

// One row of the main window's register chooser.
struct RegisterListEntry {
    int id = 0;
    QString name;
    QString currency;
    int decimals = 0;
    bool isDefault = false;
};

// What company entry hands to the main window.
struct CompanyEntryResult {
    bool ok = false;
    QList<RegisterListEntry> registers; // by name
    QString companyCaption;             // the company name, with the user's name for
                                        // non-administrators
};

// The company's cash registers by name, as the main window's chooser lists them. Errors throw
// DbError.
QList<RegisterListEntry> ReadRegisterList(Database& companyDb);
// The register to select: the one marked as default, else the first; 0 for an empty list.
int DefaultRegisterId(const QList<RegisterListEntry>& registers);

// Enters the company whose ID is in ctx.currentCompanyId: opens its database
// (creating it only when its creation never finished; a created one that is missing, empty or
// damaged is reported with the advice to restore it), checks and upgrades its schema with seeding, and
// reads its cash registers, selecting the default one. A company with no
// register cannot be entered. The context's company fields and connection
// change only on success.
CompanyEntryResult EnterCompany(RuntimeContext& ctx, MessageInterface& messages, CompanyDatabases& databases,
                                const StatusCallback& status = {});

} // namespace kasszel
