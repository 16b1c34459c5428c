/*
 * Builds the leftover-book messages and decides which database a new company gets.
 * ChooseNewCompanyDatabase asks ProposeCompanyDatabaseNames for a fresh name, plus a leftover name
 * when a book already exists under it. The caller's LeftoverBookChoice, or the user's answer, then
 * picks one of the two. Paths that refuse return without setting a name. existing marks a book
 * that is taken over rather than created.
 */
#include "leftoverbook.h"

#include "db/databasenames.h"

namespace kasszel {

namespace leftoverbooktexts {
QString found(const QString& location)
{
    return QStringLiteral("A program egy korábbi telepítésből fennmaradt pénztárkönyvet talált azon a néven, "
                          "amelyet az új cég adatbázisa kapna:\r\r%1\r\r")
        .arg(location);
}

QString question(const QString& location)
{
    return found(location) +
           QStringLiteral("Kívánja ezt a korábbi pénztárkönyvet használni az új céghez?\r\r"
                          "Igen: a cég a korábbi pénztárkönyv adataival (pénztáraival, egyenlegeivel, "
                          "bizonylatszámaival) jön létre.\r"
                          "Nem: új, üres adatbázis készül más néven; a korábbi pénztárkönyv érintetlenül "
                          "megmarad.");
}

QString refused(const QString& location)
{
    return found(location) +
           QStringLiteral("Adja meg, hogy az új cég a korábbi pénztárkönyvet használja, vagy új adatbázis "
                          "készüljön más néven (a korábbi pénztárkönyv mindkét esetben megmarad)!");
}

QString unusable(const QString& location)
{
    return QStringLiteral("A korábbi telepítésből fennmaradt pénztárkönyv nem használható (hiányos, sérült "
                          "vagy nem a program adatbázisa):\r\r%1\r\rHozzon létre új adatbázist; a fájl "
                          "érintetlenül megmarad.")
        .arg(location);
}
} // namespace leftoverbooktexts

NewCompanyDatabase ChooseNewCompanyDatabase(Database& systemDb, CompanyDatabases& databases,
                                            MessageInterface& messages, const QString& companyName,
                                            LeftoverBookChoice choice, bool copying)
{
    const CompanyDatabaseNames names = ProposeCompanyDatabaseNames(
        systemDb, companyName, [&databases](const QString& name) { return databases.exists(name); });
    NewCompanyDatabase result;
    if (names.leftover.isEmpty()) {
        result.name = names.fresh;
        return result;
    }
    const QString location = databases.location(names.leftover);
    // Set before the choice, so the location is reported whatever is decided, refusal included.
    result.leftoverBook = location;
    switch (choice) {
    // Refuse only warns, and no name is set.
    case LeftoverBookChoice::Refuse:
        messages.showWarning(leftoverbooktexts::refused(location));
        return result;
    case LeftoverBookChoice::Ask:
        // Neither answer loses anything; No keeps the old book out of the new company.
        if (!messages.askYes(leftoverbooktexts::question(location), captions::question,
                             MessageInterface::Answer::No)) {
            // No, the default answer, falls back to the fresh name, just as NewBook does.
            result.name = names.fresh;
            return result;
        }
        break;
    case LeftoverBookChoice::NewBook:
        result.name = names.fresh;
        return result;
    case LeftoverBookChoice::UseExisting:
        break;
    }
    // Copied tables are not written into an old book. With copying on, the takeover is refused and
    // no name is set.
    if (copying) {
        messages.showWarning(leftoverbooktexts::noCopyIntoOldBook);
        return result;
    }
    // Only a book with the company's tables is taken over (an empty file is not even opened,
    // which would make it a database); a damaged or foreign file stays where it is, untouched.
    bool usable = false;
    try {
        // The opened database is only a probe: the returned pointer is a temporary and is released
        // at once. Any DbError just marks the book unusable.
        usable = databases.openCreated(names.leftover) != nullptr;
    } catch (const DbError&) {
    }
    if (!usable) {
        messages.showWarning(leftoverbooktexts::unusable(location));
        return result;
    }
    // Taken over under its own name. existing tells save() to adopt the book rather than create a
    // database.
    result.name = names.leftover;
    result.existing = true;
    return result;
}

} // namespace kasszel
