// kasszel-cli master list|add|edit|delete: the master data window's lists and records as the
// logged-in user: every category listed with the window's columns, names, titles and texts
// added or changed under the record window's rules, any record deleted with the window's
// guards. Registers and rates are added and changed by "register" and "rate".
#include "cashbooksession.h"
#include "command.h"
#include "masterdata/masterdeletion.h"
#include "masterdata/masterlist.h"
#include "masterdata/masterrecordeditor.h"
#include "masterrecordsave.h"
#include "optionlist.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {
// The usage text lists the four actions. Only partners, titles and texts can be added or edited
// here.
const QString usage =
    QStringLiteral("master list CATEGORY | master add CATEGORY --name NAME [--offer B|K|M] [--default] | "
                   "master edit CATEGORY ID [--name NAME] [--offer B|K|M] [--default|--no-default] | "
                   "master delete CATEGORY ID  [--yes]\n"
                   "              CATEGORY: registers, rates, partners, titles, texts (add and edit: "
                   "partners, titles, texts)  ") +
    kSessionUsage;

std::optional<MasterTable> categoryOf(const QString& word)
{
    // Only these exact lower-case words are matched; any other word gives no category and so the
    // usage error.
    static const QList<std::pair<QString, MasterTable>> words{
        {QStringLiteral("registers"), MasterTable::Registers},
        {QStringLiteral("rates"), MasterTable::Rates},
        {QStringLiteral("partners"), MasterTable::Partners},
        {QStringLiteral("titles"), MasterTable::Titles},
        {QStringLiteral("texts"), MasterTable::Texts}};
    for (const auto& [w, table] : words) {
        if (w == word) {
            return table;
        }
    }
    return std::nullopt;
}

int listCategory(RuntimeContext& ctx, MasterTable table)
{
    const MasterCategory& c = MasterCategoryOf(table);
    QStringList header;
    QList<int> shown;
    // Field 0 is always listed, under the header "ID". Other fields appear only when visible in
    // the window, and their positions are kept in shown for the rows.
    for (int i = 0; i < c.fields.size(); ++i) {
        if (c.fields[i].visible || i == 0) {
            header << (i == 0 ? QStringLiteral("ID") : c.fields[i].label);
            shown << i;
        }
    }
    // An extra last column marks the default record.
    header << QStringLiteral("Alapértelmezett");
    out(header.join(QLatin1Char('\t')));
    // Rows come in the same order the master data window sorts them.
    for (const MasterListRow& r : MasterListRows(*ctx.companyDb, table, MasterListSort(table))) {
        QStringList cells;
        for (int i : shown) {
            // value(i) gives an empty cell when a row holds fewer values than the field index.
            cells << r.values.value(i).toString();
        }
        // Cells are tab-separated, with "igen" for the default record and nothing otherwise.
        cells << (r.isDefault ? QStringLiteral("igen") : QString());
        out(cells.join(QLatin1Char('\t')));
    }
    return Ok;
}

int saveName(RuntimeContext& ctx, MasterTable table, int id, const OptionList& o)
{
    // An id of 0 means a new record and needs the "new" right; any other id needs the "modify"
    // right.
    const QString code = MasterDataPermissionCode(MasterTableName(table),
                                                  id == 0 ? permcodes::suffixNew : permcodes::suffixModify);
    if (!proceed(CheckPermission(ctx, code))) {
        return Failed;
    }
    MasterRecordEditor editor(ctx, table, id);
    if (!editor.open()) {
        return Failed;
    }
    MasterRecordFields& f = editor.fields();
    // Only options that are given change a field, so "edit" keeps every field not named.
    if (o.has(QStringLiteral("name"))) {
        f.name = o.value(QStringLiteral("name"));
    }
    if (o.has(QStringLiteral("offer"))) {
        const QString offer = o.value(QStringLiteral("offer")).trimmed().toUpper();
        if (offer != QLatin1String("B") && offer != QLatin1String("K") && offer != QLatin1String("M")) {
            err(QStringLiteral("A felajánlás helye B (bevétel), K (kiadás) vagy M (mindkettő) lehet!"));
            return Failed;
        }
        // The validated letter is stored as its single character.
        f.offer = offer.at(0);
    }
    // When both flags are given, --default wins.
    if (o.has(QStringLiteral("default")) || o.has(QStringLiteral("no-default"))) {
        f.isDefault = o.has(QStringLiteral("default"));
    }
    // saveMasterRecord applies the record window's rules and gives the exit code.
    return saveMasterRecord(editor);
}

int runMaster(QStringList args)
{
    static const QStringList valueOptions{QStringLiteral("name"), QStringLiteral("offer")};
    static const QStringList flags{QStringLiteral("default"), QStringLiteral("no-default"),
                                   QStringLiteral("yes")};
    return runInCompany(args, usage, valueOptions, flags, [](RuntimeContext& ctx, const OptionList& o) {
        const QStringList& words = o.positional();
        const QString action = words.value(0);
        const std::optional<MasterTable> table = categoryOf(words.value(1));
        if (!table) {
            return usageError(usage);
        }
        // An ID is parsed only when there are exactly three words; a non-numeric one gives none,
        // so edit and delete then fall to the usage error.
        const std::optional<int> id = words.size() == 3 ? parseCount(words.at(2)) : std::nullopt;
        // An ID that is given must exist in the category's table before any action is tried.
        if (id &&
            ctx.companyDb
                    ->scalar(
                        QStringLiteral("select count(*) from %1 where id=?").arg(MasterTableName(*table)),
                        {*id})
                    .toInt() == 0) {
            err(QStringLiteral("Nincs ilyen tétel: ") + words.at(2));
            return int(Failed);
        }
        // list takes no ID; a third word makes it a usage error.
        if (action == QLatin1String("list") && words.size() == 2) {
            return listCategory(ctx, *table);
        }
        // add needs --name and a name table; registers and rates are refused here.
        if (action == QLatin1String("add") && words.size() == 2 && IsNameTable(*table) &&
            o.has(QStringLiteral("name"))) {
            return saveName(ctx, *table, 0, o);
        }
        if (action == QLatin1String("edit") && id && IsNameTable(*table)) {
            return saveName(ctx, *table, *id, o);
        }
        // delete works for every category, with the guards applied by DeleteMasterRecord.
        if (action == QLatin1String("delete") && id) {
            return DeleteMasterRecord(ctx, *table, *id) ? int(Ok) : int(Failed);
        }
        return usageError(usage);
    });
}

// Registers the "master" command with its usage text and runner.
const CommandRegistration reg{
    Command{QStringLiteral("master"), usage, [](const QStringList& a) { return runMaster(a); }}};
} // namespace

} // namespace kasszel::cli
