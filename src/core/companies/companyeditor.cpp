/*
 * Runs the company edit window's load, validate and save steps, and builds the new company's
 * database. load() must succeed before save() does anything: it resets the editor and reads either
 * the list of possible copy sources (new company) or the company's name, database name and row
 * version (existing company). For an existing company, save() only renames the row under a version
 * check. For a new company, save() picks a database name through ChooseNewCompanyDatabase and
 * inserts the row. It then either adopts a leftover book or creates a database and copies the
 * checked tables. The outcome of that last step is kept in m_databaseReady, not in save()'s return
 * value.
 */
#include "companyeditor.h"

#include "companies/companydatabases.h"
#include "companies/tablecopy.h"
#include "db/companyschema.h"
#include "db/databasenames.h"
#include "db/inspection.h"
#include "db/rowversion.h"
#include "users/actionrights.h"
#include "users/permissions.h"

namespace kasszel {

// Built once on first call and returned by reference, so the references that CompanyCopyTable
// hands out stay valid for the whole run. The order here is the window's order.
const QList<CompanyTableInfo>& CompanyCopyTables()
{
    static const QList<CompanyTableInfo> tables{
        {CompanyTable::Settings, QStringLiteral("BEALLITASOK"), QStringLiteral("Beállítások"),
         QStringLiteral("CBTablaBEALLITASOK")},
        {CompanyTable::Customers, QStringLiteral("UGYFEL"), QStringLiteral("Törzsadatok - Nevek"),
         QStringLiteral("CBTablaUGYFEL")},
        {CompanyTable::Titles, QStringLiteral("JOGCIM"), QStringLiteral("Törzsadatok - Jogcímek"),
         QStringLiteral("CBTablaJOGCIM")},
        {CompanyTable::Texts, QStringLiteral("SZOVEGTORZS"), QStringLiteral("Törzsadatok - Szövegtörzs"),
         QStringLiteral("CBTablaSZOVEGTORZS")},
        {CompanyTable::Registers, QStringLiteral("PENZTARAK"), QStringLiteral("Pénztárak"),
         QStringLiteral("CBTablaPENZTARAK")},
        {CompanyTable::Rates, QStringLiteral("ARFOLYAM"), QStringLiteral("Árfolyamok"),
         QStringLiteral("CBTablaARFOLYAM")},
    };
    return tables;
}

// Linear search over the six entries. Each enumerator has one, so the fallback to the first entry
// (Settings) is reached only for a value outside the enum.
const CompanyTableInfo& CompanyCopyTable(CompanyTable table)
{
    for (const CompanyTableInfo& info : CompanyCopyTables()) {
        if (info.table == table) {
            return info;
        }
    }
    return CompanyCopyTables().first();
}

bool CompanyEditor::load(int companyId)
{
    // Cleared first, so a refused or failed load leaves save() returning false at once.
    m_loaded = false;
    if (!ProceedOrWarn(AdministratorAnswer(m_ctx), m_messages)) {
        return false;
    }
    Database& db = SystemDatabase(m_ctx);
    m_id = companyId;
    m_copy = false;
    m_databaseReady = false;
    m_tookOverBook = false;
    m_leftoverBook.clear();
    m_tables.clear();
    m_sources.clear();
    m_sourceId = 0;
    // A new company gets the possible copy sources, sorted by name and then ID, with the first one
    // preselected. An existing company gets its name, database name and row version, which
    // validate() and save() compare against.
    if (companyId == 0) {
        m_name.clear();
        m_databaseName.clear();
        m_buildNo = 0;
        QSqlQuery q = db.exec(QStringLiteral("select id, cegnev, adatbazis from cegek order by cegnev, id"));
        while (q.next()) {
            m_sources.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
        }
        if (!m_sources.isEmpty()) {
            m_sourceId = m_sources.first().id;
        }
    } else {
        QSqlQuery q =
            db.exec(QStringLiteral("select cegnev, adatbazis, buildno from cegek where id = ?"), {companyId});
        // The row was deleted since the list was shown, and m_loaded stays false.
        if (!q.next()) {
            m_messages.showWarning(companymessages::goneOnOpen);
            return false;
        }
        m_name = q.value(0).toString();
        m_databaseName = q.value(1).toString();
        m_buildNo = q.value(2).toInt();
    }
    m_loaded = true;
    return true;
}

bool CompanyEditor::setSourceCompany(int companyId)
{
    // Only a company offered in the source list can be chosen. Any other ID leaves the current
    // choice in place and returns false.
    for (const SourceCompany& s : m_sources) {
        if (s.id == companyId) {
            m_sourceId = companyId;
            return true;
        }
    }
    return false;
}

void CompanyEditor::setTableChecked(CompanyTable table, bool checked)
{
    if (checked) {
        m_tables.insert(table);
    } else {
        m_tables.remove(table);
    }
}

std::optional<FailedCheck<CompanyEditor::Field>> CompanyEditor::validate()
{
    // The trimmed name is kept, so the saved name has no surrounding spaces. The checks below run
    // in this order, and the first failure is returned.
    m_name = m_name.trimmed();
    if (m_name.isEmpty()) {
        return FailedCheck<Field>{companymessages::nameEmpty, Field::Name};
    }
    // This check matters only when copying, because rates are copied only together with the
    // registers (see copyTables).
    if (m_copy && isTableChecked(CompanyTable::Rates) && !isTableChecked(CompanyTable::Registers)) {
        return FailedCheck<Field>{companymessages::ratesNeedRegisters, Field::Rates};
    }
    Database& db = SystemDatabase(m_ctx);
    // The editor's own row is excluded. Editing company 5 while keeping its name finds no other
    // row, so it passes; for a new company, any row with the name counts.
    if (CountRows(db, QStringLiteral("id"), QStringLiteral("cegek"), QStringLiteral("id <> ? and cegnev = ?"),
                  {m_id, m_name}) != 0) {
        return FailedCheck<Field>{companymessages::nameTaken, Field::Name};
    }
    if (!isNew()) {
        // Catches a rename or delete by another user since load(). A new company has no row to
        // check.
        switch (CheckRowVersion(db, QStringLiteral("cegek"), m_id, m_buildNo)) {
        case RowVersionResult::Gone:
            return FailedCheck<Field>{companymessages::goneOnSave, Field::None};
        case RowVersionResult::Changed:
            return FailedCheck<Field>{companymessages::changedOnSave, Field::None};
        case RowVersionResult::Ok:
            break;
        }
    }
    return std::nullopt;
}

bool CompanyEditor::save(const StatusCallback& status)
{
    if (!m_loaded) {
        return false;
    }
    if (const auto failed = validate()) {
        m_messages.showWarning(failed->message);
        return false;
    }
    Database& db = SystemDatabase(m_ctx);
    // SaveVersionedRow compares m_buildNo with the stored row. Gone and Changed get the same
    // warnings as in validate(), because the row can change between that check and this write.
    if (!isNew()) {
        // Only the name changes: the database keeps the name it was created with.
        RowVersionResult result = RowVersionResult::Ok;
        try {
            result = SaveVersionedRow(db, QStringLiteral("cegek"), m_id, m_buildNo,
                                      QStringLiteral("cegnev = ?"), {m_name});
        } catch (const DbError&) {
            m_messages.showWarning(companymessages::saveFailed);
            return false;
        }
        if (result != RowVersionResult::Ok) {
            m_messages.showWarning(result == RowVersionResult::Gone ? companymessages::goneOnSave
                                                                    : companymessages::changedOnSave);
            return false;
        }
        // Kept in step with the saved row, so a further save from the same editor is not reported
        // as changed.
        ++m_buildNo;
        return true;
    }

    NewCompanyDatabase target;
    try {
        // May ask the user about a leftover book. A DbError here, for example from the existence
        // check on the server, stops the save before any row is written. The last argument says
        // whether tables are to be copied.
        target = ChooseNewCompanyDatabase(db, m_databases, m_messages, m_name, m_leftoverChoice,
                                          m_copy && !m_tables.isEmpty());
    } catch (const DbError&) {
        m_messages.showWarning(companymessages::saveFailed);
        return false;
    }
    // Recorded even when nothing was chosen, so the caller can report where the leftover book is.
    m_leftoverBook = target.leftoverBook;
    if (!target.chosen()) {
        return false;
    }
    try {
        m_databaseName = target.name;
        // On failure the ID goes back to 0, so the editor is still new and a retry inserts again.
        m_id = InsertCompanyRow(db, m_name, m_databaseName);
    } catch (const DbError&) {
        m_id = 0;
        m_databaseName.clear();
        m_messages.showWarning(companymessages::saveFailed);
        return false;
    }
    // From here on the company exists; whatever fails below is completed by the next company
    // entry, which creates and checks a missing or unfinished database.
    m_tookOverBook = target.existing;
    // The return is true from here on. Database failures show only through databaseReady().
    m_databaseReady = target.existing ? adoptLeftoverBook(status) : createDatabase(status);
    return true;
}

bool CompanyEditor::adoptLeftoverBook(const StatusCallback& status)
{
    // The book's data were made before: from now on it is only ever opened, never created again.
    try {
        MarkCompanyDatabaseCreated(SystemDatabase(m_ctx), m_id);
    } catch (const DbError&) {
        // Until the mark is written, the next entry treats it as a creation that stopped half-way,
        // which opens an existing database as it is.
    }
    std::unique_ptr<Database> book;
    try {
        // openCreated refuses a missing or damaged book without creating anything, and its message
        // already names the location.
        book = m_databases.openCreated(m_databaseName);
    } catch (const DbError& e) {
        m_messages.showWarning(e.message());
        return false;
    }
    // An older book is brought up to this program's schema; its registers and numbers stay.
    return EnsureCompanySchema(*book, m_messages, status, true);
}

bool CompanyEditor::createDatabase(const StatusCallback& status)
{
    // Copying needs the copy group on and at least one table checked. Otherwise the new database
    // only gets its schema.
    const bool copying = m_copy && !m_tables.isEmpty();
    std::unique_ptr<Database> source;
    if (copying) {
        QString sourceDatabase;
        // The source is opened before the target is made, so an unreachable source leaves no new
        // database behind.
        for (const SourceCompany& s : m_sources) {
            if (s.id == m_sourceId) {
                sourceDatabase = s.databaseName;
            }
        }
        try {
            source = m_databases.open(sourceDatabase);
        } catch (const DbError&) {
            m_messages.showWarning(QStringLiteral("Nem sikerült a kapcsolódás az adatbázishoz (") +
                                   sourceDatabase + QStringLiteral(")!"));
            return false;
        }
    }
    // ensure() has already warned when it returns nullptr. The schema call receives true as its
    // last argument only when nothing is copied, whereas adoptLeftoverBook always passes true.
    std::unique_ptr<Database> target = m_databases.ensure(m_databaseName, status);
    if (!target || !EnsureCompanySchema(*target, m_messages, status, !copying)) {
        return false;
    }
    try {
        // Marked once the schema exists and before any copying. A failed copy therefore still
        // counts as a created database, which later entries only open.
        MarkCompanyDatabaseCreated(SystemDatabase(m_ctx), m_id);
    } catch (const DbError&) {
        // The next company entry records it.
    }
    // Short-circuit: tables are copied only when copying, and in that case source was opened
    // above.
    return !copying || copyTables(*source, *target, status);
}

bool CompanyEditor::copyTables(Database& source, Database& target, const StatusCallback& status)
{
    // Stays true only if every checked table was copied and finished. A failed table does not stop
    // the others.
    bool allCopied = true;
    auto copy = [&](CompanyTable table, const QString& key = QString()) {
        const CompanyTableInfo& info = CompanyCopyTable(table);
        const bool ok = CopyCompanyTable(source, target, {info.name, key, info.caption}, m_messages, status);
        allCopied = allCopied && ok;
        return ok;
    };
    // A statement that finishes a copied table; when it fails the table is left empty, as a
    // failed copy leaves it.
    auto finish = [&](CompanyTable table, const QString& sql) {
        const CompanyTableInfo& info = CompanyCopyTable(table);
        try {
            target.exec(sql);
            return true;
        } catch (const DbError&) {
            m_messages.showWarning(QStringLiteral("A(z) ") + info.caption +
                                   QStringLiteral(" átvétele során hiba lépett fel!"));
            try {
                TruncateTable(target, info.name);
            } catch (const DbError&) {
            }
            allCopied = false;
            return false;
        }
    };

    // The && chain runs the finish step only after a successful copy, with registers keyed by ID.
    // Rates are copied only after the registers were fully copied. When registers were unchecked
    // or failed, checked rates count as not copied, and no copy is attempted.
    if (isTableChecked(CompanyTable::Registers) && copy(CompanyTable::Registers, QStringLiteral("ID")) &&
        finish(CompanyTable::Registers, QStringLiteral("update penztarak set lezartidoszak = null"))) {
        // A new company's registers start with no closed period (above); rates follow them.
        if (isTableChecked(CompanyTable::Rates)) {
            copy(CompanyTable::Rates);
        }
    } else if (isTableChecked(CompanyTable::Rates)) {
        allCopied = false;
    }
    // These three tables are copied independently of each other and of the registers.
    for (CompanyTable t : {CompanyTable::Customers, CompanyTable::Titles, CompanyTable::Texts}) {
        if (isTableChecked(t)) {
            copy(t);
        }
    }
    // After the settings copy, the source's Build row is deleted. If that delete fails, finish
    // truncates the whole settings table.
    if (isTableChecked(CompanyTable::Settings) && copy(CompanyTable::Settings)) {
        // The copied build number belongs to the source; the next entry records the right one.
        finish(CompanyTable::Settings, QStringLiteral("delete from beallitasok where cim = 'Build'"));
    }
    return allCopied;
}

} // namespace kasszel
