// kasszel-cli register list|add|edit: the cash registers of the company with their balances,
// and new or changed registers under the same rules as the master record window.
#include "cashbooksession.h"
#include "command.h"
#include "common/amountformat.h"
#include "masterdata/masterrecordeditor.h"
#include "optionlist.h"
#include "registers/balances.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {
// Two lines: the three forms, then the options shared by add and edit, followed by the session
// usage.
const QString usage =
    QStringLiteral(
        "register list | register add --name NAME [OPTIONS] | register edit ID|NAME [OPTIONS]\n"
        "              OPTIONS: [--name NAME] [--currency C] [--small-change|--no-small-change] "
        "[--denominations LIST] [--prefix P] [--separate-numbering|--joint-numbering] [--first-receipt N] "
        "[--first-payment N] [--strict|--free] [--max-daily N] [--opening N] [--opening-base N] "
        "[--default|--no-default] [--yes]  ") +
    kSessionUsage;

// Prints a tab-separated header, then one row per register ordered by name and then id. Each row
// carries the mode as a word and either the balance or a no-permission text.
int listRegisters(RuntimeContext& ctx)
{
    Database& db = *ctx.companyDb;
    // Holds just the columns needed later, so the rows can be collected and the query finished
    // before any balance is read.
    struct Listed {
        int id;
        QString name;
        QString currency;
        int decimals;
        bool strict;
    };
    // Read whole before the balances: a second statement on the connection while this one
    // is still being read would cut it short on PostgreSQL.
    QList<Listed> registers;
    {
        // The enclosing block ends the query object's life before the balance statements below run
        // on the same connection.
        QSqlQuery q =
            db.exec(QStringLiteral("select id,megnevezes,penznem,tizedesekszama,szigorumod from penztarak "
                                   "order by megnevezes,id"));
        while (q.next()) {
            registers.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toInt(), q.value(4).toBool()});
        }
    }
    out(QStringLiteral("ID\tMegnevezés\tPénznem\tÜzemmód\tEgyenleg"));
    for (const Listed& r : std::as_const(registers)) {
        // A denied register's balance is not shown, as on the main window.
        const QString balance =
            bool(CheckPermissionFor(ctx, RegisterPermissionCode(r.id), ctx.currentCompanyId,
                                    ctx.currentUserId))
                ? FormatAmount(r.decimals, RegisterBalance(db, r.id)) + QLatin1Char(' ') + r.currency
                : QStringLiteral("Nincs jogosultsága");
        // The fourth column is derived from the strict flag; the others are passed through as
        // read.
        out(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                .arg(QString::number(r.id), r.name, r.currency,
                     r.strict ? QStringLiteral("Szigorú") : QStringLiteral("Szabad"), balance));
    }
    return Ok;
}

// Puts the given options into the editor's fields; a message when a value cannot be read.
QString applyOptions(MasterRecordEditor& editor, const OptionList& o)
{
    // Only options actually given are touched, so an edit keeps every other field as the editor
    // loaded it. An empty return means all values were read and the editor reported no problem.
    MasterRecordFields& f = editor.fields();
    if (o.has(QStringLiteral("name"))) {
        f.name = o.value(QStringLiteral("name"));
    }
    if (o.has(QStringLiteral("currency"))) {
        f.currency = o.value(QStringLiteral("currency")).trimmed();
        // Runs before the small-change step, so that step is judged on the editor's state after
        // the currency change.
        editor.applyCurrencyRules();
    }
    // When both flags of a pair are given, the positive one wins, because the value is taken from
    // it alone. The numbering, strict and default pairs below behave the same way.
    if (o.has(QStringLiteral("small-change")) || o.has(QStringLiteral("no-small-change"))) {
        const bool on = o.has(QStringLiteral("small-change"));
        // Only switching small change on can be refused; switching it off always reaches
        // setSmallChange.
        if (on && !editor.smallChangeEnabled()) {
            return QStringLiteral("Ennél a pénztárnál a váltópénz kezelése nem állítható!");
        }
        editor.setSmallChange(on);
    }
    if (o.has(QStringLiteral("denominations"))) {
        f.denominations = o.value(QStringLiteral("denominations"));
    }
    if (o.has(QStringLiteral("prefix"))) {
        f.prefix = o.value(QStringLiteral("prefix")).trimmed();
    }
    if (o.has(QStringLiteral("separate-numbering")) || o.has(QStringLiteral("joint-numbering"))) {
        f.separateNumbering = o.has(QStringLiteral("separate-numbering"));
    }
    // Each option name is paired with a pointer to its field, so one loop parses both starting
    // numbers. The first unreadable value returns its message with the raw text, e.g.
    // "--first-receipt abc".
    for (const auto& [option, target] : {std::pair{QStringLiteral("first-receipt"), &f.startReceipt},
                                         std::pair{QStringLiteral("first-payment"), &f.startPayment}}) {
        if (o.has(option)) {
            const std::optional<int> n = parseCount(o.value(option));
            if (!n) {
                return QStringLiteral("Hibás sorszám: ") + o.value(option);
            }
            *target = *n;
        }
    }
    if (o.has(QStringLiteral("strict")) || o.has(QStringLiteral("free"))) {
        f.strictMode = o.has(QStringLiteral("strict"));
    }
    // The same pattern fills the three money fields from parseAmount. A bad value stops before any
    // later field is set, although earlier fields have already been changed in the editor.
    for (const auto& [option, target] : {std::pair{QStringLiteral("max-daily"), &f.maxDailyClosing},
                                         std::pair{QStringLiteral("opening"), &f.openingBalance},
                                         std::pair{QStringLiteral("opening-base"), &f.openingBalanceBase}}) {
        if (o.has(option)) {
            const std::optional<Money> amount = parseAmount(o.value(option));
            if (!amount) {
                return QStringLiteral("Hibás összeg: ") + o.value(option);
            }
            *target = *amount;
        }
    }
    if (o.has(QStringLiteral("default")) || o.has(QStringLiteral("no-default"))) {
        f.isDefault = o.has(QStringLiteral("default"));
    }
    // The editor's own check of the filled fields is the last word; an empty string tells the
    // caller to go on and save.
    return editor.inputProblem();
}

int saveRegister(RuntimeContext& ctx, const OptionList& o, int id)
{
    // Id 0 is an add and needs the PENZTARAK new right. An edit needs the register's own right and
    // then the modify right. Because of the short-circuit, the second is not checked once the
    // first is refused.
    if (id == 0 ? !proceed(CheckPermission(
                      ctx, MasterDataPermissionCode(QStringLiteral("PENZTARAK"), permcodes::suffixNew)))
                : !proceed(CheckPermission(ctx, RegisterPermissionCode(id))) ||
                      !proceed(CheckPermission(ctx, MasterDataPermissionCode(QStringLiteral("PENZTARAK"),
                                                                             permcodes::suffixModify)))) {
        return Failed;
    }
    MasterRecordEditor editor(ctx, MasterTable::Registers, id);
    if (!editor.open()) {
        return Failed;
    }
    // A register that already has documents refuses the whole command as soon as any
    // numbering-related option is present, even one that would set the current value again.
    if (editor.numberingLocked() &&
        (o.has(QStringLiteral("currency")) || o.has(QStringLiteral("prefix")) ||
         o.has(QStringLiteral("first-receipt")) || o.has(QStringLiteral("first-payment")) ||
         o.has(QStringLiteral("separate-numbering")) || o.has(QStringLiteral("joint-numbering")))) {
        err(QStringLiteral(
            "A pénztárban már vannak bizonylatok, ezért a pénznem, az előtag és a sorszámozás nem "
            "módosítható!"));
        return Failed;
    }
    if (const QString problem = applyOptions(editor, o); !problem.isEmpty()) {
        err(problem);
        return Failed;
    }
    // A generic line is printed only when the outcome carries no message of its own.
    const MasterRecordEditor::SaveOutcome outcome = editor.save();
    if (!outcome.saved) {
        if (outcome.message.isEmpty()) {
            err(QStringLiteral("A pénztár nem lett elmentve."));
        }
        return Failed;
    }
    // The printed id is the saved register's id, which for an add is the newly created one.
    out(QString::number(outcome.id));
    return Ok;
}

int runRegister(QStringList args)
{
    static const QStringList valueOptions{
        QStringLiteral("name"),      QStringLiteral("currency"),      QStringLiteral("denominations"),
        QStringLiteral("prefix"),    QStringLiteral("first-receipt"), QStringLiteral("first-payment"),
        QStringLiteral("max-daily"), QStringLiteral("opening"),       QStringLiteral("opening-base")};
    static const QStringList flags{QStringLiteral("small-change"),
                                   QStringLiteral("no-small-change"),
                                   QStringLiteral("separate-numbering"),
                                   QStringLiteral("joint-numbering"),
                                   QStringLiteral("strict"),
                                   QStringLiteral("free"),
                                   QStringLiteral("default"),
                                   QStringLiteral("no-default"),
                                   QStringLiteral("yes")};
    // Dispatch by positional words. "list" takes nothing else, "add" needs --name, and "edit"
    // needs exactly one ID or name, resolved by findRegister.
    return runInCompany(args, usage, valueOptions, flags, [](RuntimeContext& ctx, const OptionList& o) {
        const QStringList& words = o.positional();
        const QString action = words.value(0);
        if (action == QLatin1String("list") && words.size() == 1) {
            return listRegisters(ctx);
        }
        if (action == QLatin1String("add") && words.size() == 1 && o.has(QStringLiteral("name"))) {
            return saveRegister(ctx, o, 0);
        }
        if (action == QLatin1String("edit") && words.size() == 2) {
            const std::optional<int> id = findRegister(*ctx.companyDb, words.at(1));
            if (!id) {
                err(QStringLiteral("Nincs ilyen pénztár: ") + words.at(1));
                // The cast keeps every return of the lambda the same type, so its return type
                // deduces to int.
                return int(Failed);
            }
            return saveRegister(ctx, o, *id);
        }
        return usageError(usage);
    });
}

const CommandRegistration reg{
    Command{QStringLiteral("register"), usage, [](const QStringList& a) { return runRegister(a); }}};
} // namespace

} // namespace kasszel::cli
