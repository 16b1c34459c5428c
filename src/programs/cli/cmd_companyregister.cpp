// kasszel-cli company add|rename|delete: the company register under the rules of the company
// windows, as the logged-in administrator.
#include "clisession.h"
#include "command.h"

#include "companies/companydatabases.h"
#include "companies/companyeditor.h"
#include "companies/companylist.h"
#include "users/actionrights.h"

namespace kasszel::cli {

namespace {

// Builds each subcommand's usage from its words, followed by the login and global options.
QString usageOf(const QString& words)
{
    return QStringLiteral("company ") + words + QLatin1Char(' ') + kLoginUsage + QLatin1Char(' ') +
           kGlobalUsage;
}
const QString addUsage = usageOf(QStringLiteral(
    "add NAME [--copy-from ID|NAME --tables PENZTARAK,ARFOLYAM,...] [--use-existing-book | --new-book]"));
// These two spellings serve both as flag names for RunAsUser and in the message that asks the user
// to choose one.
const QString kUseExistingBook = QStringLiteral("--use-existing-book");
const QString kNewBook = QStringLiteral("--new-book");
const QString renameUsage = usageOf(QStringLiteral("rename ID|NAME NEWNAME"));
const QString deleteUsage = usageOf(QStringLiteral("delete ID|NAME [--yes]"));

// The company named on the command line, or 0 after the message.
int companyOf(CliContext& c, const QString& text)
{
    // 0 stands for a text that names no company, and 0 is also what this function returns, after
    // printing the error.
    const int id = CompanyIdFromArgument(c.systemDb(), text);
    if (id == 0) {
        err(QStringLiteral("Nincs ilyen cég: ") + text);
    }
    return id;
}

// "PENZTARAK,arfolyam" -> the tables; false with the message for an unknown name.
bool tablesOf(const QString& list, QList<CompanyTable>* tables)
{
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Names are trimmed and upper-cased before comparison, so "penztarak, Arfolyam" matches
        // PENZTARAK and ARFOLYAM.
        const QString name = part.trimmed().toUpper();
        bool found = false;
        // There is no early break, so every copy table with a matching name is appended.
        for (const CompanyTableInfo& info : CompanyCopyTables()) {
            if (info.name == name) {
                tables->append(info.table);
                found = true;
            }
        }
        // One unknown name fails the whole list, and the message lists every table name that can
        // be copied.
        if (!found) {
            QStringList known;
            for (const CompanyTableInfo& info : CompanyCopyTables()) {
                known << info.name;
            }
            err(QStringLiteral("Ismeretlen tábla: %1 (átvehető: %2)")
                    .arg(part.trimmed(), known.join(QLatin1Char(','))));
            return false;
        }
    }
    // A list made only of commas, such as ",,", yields no tables and false without a message.
    // runAdd then exits with BadUsage.
    return !tables->isEmpty();
}

// Creates a company as the administrator: it checks the options, fills a CompanyEditor the way the
// company window would, and saves it.
int runAdd(const QStringList& args)
{
    const QStringList valueOptions{QStringLiteral("--copy-from"), QStringLiteral("--tables")};
    return RunAsUser(
        args, addUsage, 1, 1, {kUseExistingBook, kNewBook}, valueOptions,
        [](CliContext& c, const CommandArgs& parsed) -> int {
            // The administrator right is checked before any option, so a non-administrator is
            // refused even for a malformed command.
            if (!proceed(AdministratorAnswer(c.runtime()))) {
                return int(Failed);
            }
            const bool copying = parsed.values.contains(QStringLiteral("--copy-from"));
            // --copy-from and --tables must come together; one without the other is a usage error.
            if (copying != parsed.values.contains(QStringLiteral("--tables"))) {
                return usageError(addUsage);
            }
            const bool useExisting = parsed.flags.contains(kUseExistingBook);
            const bool newBook = parsed.flags.contains(kNewBook);
            // The two leftover-book flags are alternatives, and giving both is a usage error.
            if (useExisting && newBook) {
                return usageError(addUsage);
            }
            // The name length is checked here against the editor's own limit, before any editor is
            // built.
            if (parsed.words.at(0).size() > CompanyEditor::kMaxNameLength) {
                err(QStringLiteral("A cég neve legfeljebb %1 karakter lehet!")
                        .arg(CompanyEditor::kMaxNameLength));
                return Failed;
            }
            DataSourceCompanyDatabases databases(c.runtime());
            CompanyEditor editor(c.runtime(), c.messages(), databases);
            // Loads with id 0, whereas runRename loads an existing company's id.
            if (!editor.load(0)) {
                return int(Failed);
            }
            editor.setName(parsed.words.at(0));
            // A book left by an earlier installation is neither taken over nor passed by unasked.
            editor.setLeftoverBookChoice(useExisting ? LeftoverBookChoice::UseExisting
                                         : newBook   ? LeftoverBookChoice::NewBook
                                                     : LeftoverBookChoice::Refuse);
            if (copying) {
                QList<CompanyTable> tables;
                // Tables are checked before the source company, so a bad table name is reported
                // even when --copy-from is also wrong.
                if (!tablesOf(parsed.values.value(QStringLiteral("--tables")), &tables)) {
                    return int(BadUsage);
                }
                const int source = companyOf(c, parsed.values.value(QStringLiteral("--copy-from")));
                // A company that exists can still be refused by setSourceCompany.
                if (source == 0 || !editor.setSourceCompany(source)) {
                    return int(Failed);
                }
                // Copying is switched on first, then each requested table is checked in the order
                // given.
                editor.setCopyEnabled(true);
                for (CompanyTable t : tables) {
                    editor.setTableChecked(t, true);
                }
            }
            if (!editor.save(c.status())) {
                // Only when a leftover book was found and neither flag was given does the user
                // learn which flags decide it. Other save failures add nothing here.
                if (!editor.leftoverBook().isEmpty() && !useExisting && !newBook) {
                    err(QStringLiteral("Adja meg a %1 vagy a %2 kapcsolót!").arg(kUseExistingBook, kNewBook));
                }
                return int(Failed);
            }
            // Taking over a leftover book is reported on the error stream while the command can
            // still succeed.
            if (editor.tookOverLeftoverBook()) {
                err(QStringLiteral("A cég a korábbi pénztárkönyvet használja: ") + editor.leftoverBook());
            }
            // Prints the id, name and database name tab-separated, the same columns as company
            // list.
            out(QStringLiteral("%1\t%2\t%3").arg(editor.savedId()).arg(editor.name(), editor.databaseName()));
            // The output line is printed before this check, so a caller sees the new company's id
            // even when the exit code is Failed.
            if (!editor.databaseReady()) {
                // The company is there; its database is finished at the next entry.
                err(QStringLiteral(
                    "A cég rögzítésre került, de az adatbázisa nem készült el teljesen; a cégbe lépéskor "
                    "a program létrehozza, illetve frissíti."));
                return int(Failed);
            }
            return int(Ok);
        });
}

// Renames an existing company through the same editor, with the same administrator check and name
// length limit as add.
int runRename(const QStringList& args)
{
    return RunAsUser(args, renameUsage, 2, 2, {}, {}, [&](CliContext& c, const CommandArgs& parsed) -> int {
        if (!proceed(AdministratorAnswer(c.runtime()))) {
            return int(Failed);
        }
        if (parsed.words.at(1).size() > CompanyEditor::kMaxNameLength) {
            err(QStringLiteral("A cég neve legfeljebb %1 karakter lehet!")
                    .arg(CompanyEditor::kMaxNameLength));
            return Failed;
        }
        // The new name is checked before the company is looked up, so a too-long name fails even
        // for an unknown company.
        const int id = companyOf(c, parsed.words.at(0));
        if (id == 0) {
            return int(Failed);
        }
        DataSourceCompanyDatabases databases(c.runtime());
        CompanyEditor editor(c.runtime(), c.messages(), databases);
        if (!editor.load(id)) {
            return int(Failed);
        }
        editor.setName(parsed.words.at(1));
        // save is called here without the status argument that runAdd passes.
        return int(editor.save() ? Ok : Failed);
    });
}

int runDelete(const QStringList& args)
{
    return RunAsUser(args, deleteUsage, 1, 1, {QStringLiteral("--yes")}, {},
                     [&](CliContext& c, const CommandArgs& parsed) -> int {
                         if (!proceed(AdministratorAnswer(c.runtime()))) {
                             return int(Failed);
                         }
                         const int id = companyOf(c, parsed.words.at(0));
                         if (id == 0) {
                             return int(Failed);
                         }
                         DataSourceCompanyDatabases databases(c.runtime());
                         CompanyList list(c.runtime(), c.messages(), databases);
                         // The id is searched among the rows the company list holds, and
                         // deleteCompany is given that row. A company absent from the list ends as
                         // Failed with no message.
                         for (const CompanyRow& row : list.rows()) {
                             if (row.id == id) {
                                 return int(list.deleteCompany(row) ? Ok : Failed);
                             }
                         }
                         return int(Failed);
                     });
}

// The registered names contain a space, as in "company add".
const CommandRegistration addReg{Command{QStringLiteral("company add"), addUsage, runAdd}};
const CommandRegistration renameReg{Command{QStringLiteral("company rename"), renameUsage, runRename}};
const CommandRegistration deleteReg{Command{QStringLiteral("company delete"), deleteUsage, runDelete}};

} // namespace

} // namespace kasszel::cli
