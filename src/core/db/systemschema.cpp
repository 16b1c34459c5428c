#include "systemschema.h"

#include "hungariancollation.h"
#include "inspection.h"
#include "scriptrunner.h"

namespace kasszel {

namespace {
bool ensureSchema(Database& db, MessageInterface& messages, const StatusCallback& status)
{
    reportStatus(status, QStringLiteral("Rendszeradatbázis tábláinak ellenőrzése"));
    try {
        EnsureHungarianCollation(db);
    } catch (const DbError&) {
        // Creating the first table that needs it reports the failure.
    }

    if (!TableExists(db, QStringLiteral("CEGEK"))) {
        if (!CreateTable(db, QStringLiteral("CEGEK"), messages)) {
            return false;
        }
    } else if (!ColumnExists(db, QStringLiteral("CEGEK"), QStringLiteral("UTOLSOMENTES"))) {
        reportStatus(status, QStringLiteral("CEGEK tábla frissítése"));
        if (!RunScript(db, SchemaScript(db.engine(), QStringLiteral("cegek_utolsomentes")), true)) {
            messages.showWarning(
                QStringLiteral("A CEGEK tábla frissítése (UTOLSOMENTES mező hozzáadása) nem sikerült!"));
            return false;
        }
    }
    // When a company's database was created: from then on a missing one is reported, never
    // created again empty. Companies of an older system database are marked at their next entry.
    if (!ColumnExists(db, QStringLiteral("CEGEK"), QStringLiteral("LETREHOZVA"))) {
        reportStatus(status, QStringLiteral("CEGEK tábla frissítése"));
        if (!RunScript(db, SchemaScript(db.engine(), QStringLiteral("cegek_letrehozva")), true)) {
            messages.showWarning(
                QStringLiteral("A CEGEK tábla frissítése (LETREHOZVA mező hozzáadása) nem sikerült!"));
            return false;
        }
    }
    // AUTOMENTESEK: which workstation makes a company's automatic backup of the day.
    for (const char* table : {"JOGOSULTSAGOK", "FELHASZNALOK", "AUTOMENTESEK"}) {
        const QString name = QString::fromLatin1(table);
        if (!TableExists(db, name) && !CreateTable(db, name, messages)) {
            return false;
        }
    }
    if (CountRows(db, QStringLiteral("ID"), QStringLiteral("FELHASZNALOK")) == 0) {
        reportStatus(status, QStringLiteral("Rendszergazda felhasználó rögzítése"));
        if (!RunScript(db, SchemaScript(db.engine(), QStringLiteral("felhasznalok_seed")), true)) {
            messages.showWarning(QStringLiteral("A Rendszergazda felhasználó rögzítése nem sikerült!"));
            return false;
        }
    }
    return true;
}
} // namespace

bool EnsureSystemSchema(Database& db, MessageInterface& messages, const StatusCallback& status)
{
    try {
        return ensureSchema(db, messages, status);
    } catch (const DbError& e) {
        messages.showWarning(e.message());
        return false;
    }
}

} // namespace kasszel
