// kasszel-cli import vouchers|names: the voucher import and the master data import of the
// windows, their choices as options, as the logged-in user with the windows' rights. The log
// of the reading goes to standard error; when it is not empty nothing is written unless
// --yes answers the wizard's "continue despite the problems" question.
#include "cashbook/voucherimportactions.h"
#include "cashbooksession.h"
#include "command.h"
#include "context/runtimecontext.h"
#include "masterdata/masterimport.h"
#include "masterdata/mastertable.h"
#include "nametableword.h"
#include "spreadsheet/importfile.h"
#include "spreadsheet/sheetcell.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

#include <QDate>

namespace kasszel::cli {

namespace {
// One usage text covers both forms. usageError prints it for any argument shape that neither
// importVouchers nor importNames accepts. It ends with the session options that every command run
// in a company shares.
const QString usage =
    QStringLiteral(
        "import vouchers REGISTER-ID|NAME --kind receipts|payments FILE [--first-row N] "
        "[--last-row N]\n"
        "                [--columns DATE,PARTNER,DOCUMENT,AMOUNT[,TITLE,TEXT,ATTACHMENTS,CURRENCY,RATE]] "
        "[--no-skip-duplicates] [--no-rates] [--yes]\n"
        "              import names partners|titles|texts FILE --column C [--first-row N] "
        "[--last-row N] [--offer B|K|M] [--yes]\n"
        "              Options not given keep the choices last made in the import window.  ") +
    kSessionUsage;

// A row option: a positive number; false after the message.
bool readRow(const OptionList& o, const QString& name, int* row)
{
    // A row option that is not given leaves *row as it is, so the row read from the stored window
    // settings stays in force.
    if (!o.has(name)) {
        return true;
    }
    const std::optional<int> n = parseCount(o.value(name));
    // A missing or non-numeric value gives no number, and zero is refused too, so "--first-row 0"
    // stops the command with the message.
    if (!n || *n < 1) {
        err(QStringLiteral("Érvénytelen sorszám: ") + o.value(name));
        return false;
    }
    *row = *n;
    return true;
}

// Blank text is accepted and stored as empty, which clears that column. Any other text is
// upper-cased and trimmed first, so " b " becomes "B". It must then be a column for which
// ImportColumnChoice gives a non-empty result.
bool readColumn(const QString& text, QString* letters)
{
    const QString t = text.trimmed().toUpper();
    if (!t.isEmpty() && ImportColumnChoice(t).isEmpty()) {
        err(QStringLiteral("Érvénytelen oszlop: ") + text + QStringLiteral(" (A-tól IV-ig)"));
        return false;
    }
    *letters = t;
    return true;
}

void printLog(const QStringList& log)
{
    // The log goes to standard error, line by line, so standard output carries only the stored
    // count.
    for (const QString& line : log) {
        err(line);
    }
}

// The wizard asks before going on despite a non-empty log; the tool goes on only with --yes.
bool goOnDespite(const QStringList& log, const OptionList& o)
{
    // An empty log needs no answer; a non-empty one is accepted only when --yes was given.
    if (log.isEmpty() || o.has(QStringLiteral("yes"))) {
        return true;
    }
    err(QStringLiteral("A beolvasás során a fenti hibák, figyelmeztetések keletkeztek; nem került rögzítésre "
                       "semmi. Javítsa a táblázatot, vagy a --yes kapcsolóval folytassa."));
    return false;
}

int importVouchers(RuntimeContext& ctx, const OptionList& o)
{
    const QStringList& words = o.positional();
    // The three words are "vouchers", the register and the file.
    if (words.size() != 3) {
        return usageError(usage);
    }
    const QString kindText = o.value(QStringLiteral("kind"));
    // A missing --kind gives empty text and is refused here like any other word.
    if (kindText != QLatin1String("receipts") && kindText != QLatin1String("payments")) {
        return usageError(usage);
    }
    const VoucherImportKind kind =
        kindText == QLatin1String("receipts") ? VoucherImportKind::Receipts : VoucherImportKind::Payments;
    // The register may be named by its ID or by its name.
    const std::optional<int> reg = findRegister(*ctx.companyDb, words.at(1));
    if (!reg) {
        err(QStringLiteral("Nincs ilyen pénztár: ") + words.at(1));
        return Failed;
    }
    // The right to import into this register is checked before the import is opened or any option
    // is read.
    if (const ActionAnswer check = CheckImportVouchers(ctx, *reg, kind); !check) {
        return refused(check);
    }
    VoucherImport import(ctx, *reg, kind);
    if (!import.open(*ctx.messages)) {
        return Failed;
    }

    // Options start from the settings stored for this kind, so every choice not given on the
    // command line keeps its last value.
    VoucherImportOptions options = ReadVoucherImportOptions(*ctx.settings, kind);
    options.file = words.at(2);
    if (!readRow(o, QStringLiteral("first-row"), &options.firstRow) ||
        !readRow(o, QStringLiteral("last-row"), &options.lastRow)) {
        return Failed;
    }
    if (o.has(QStringLiteral("columns"))) {
        // Splitting on commas gives the columns in the order of the usage text: DATE, PARTNER,
        // DOCUMENT, AMOUNT, then the optional ones.
        const QStringList given = o.value(QStringLiteral("columns")).split(QLatin1Char(','));
        if (given.size() > kImportColumnCount) {
            return usageError(usage);
        }
        // The loop runs over every column slot, and given.value(i) is empty past the end of the
        // list. Slots not listed are therefore cleared, not kept. For example, "--columns A,B,C,D"
        // sets the first four slots and empties the rest.
        for (int i = 0; i < kImportColumnCount; ++i) {
            if (!readColumn(given.value(i), &options.columns.letters[size_t(i)])) {
                return Failed;
            }
        }
    }
    // These two choices are always set from the flags and never taken from the stored settings:
    // both are on unless their --no- flag is given.
    options.skipDuplicates = !o.has(QStringLiteral("no-skip-duplicates"));
    options.addRates = !o.has(QStringLiteral("no-rates"));
    // The file step is checked before the column step, and the first failure stops the command. A
    // check with a focus adds the name of the column setting at fault.
    for (const ImportCheck& check :
         {VoucherImport::checkFileStep(options), VoucherImport::checkColumnStep(options)}) {
        if (!check.ok()) {
            err(check.focus ? check.message + QStringLiteral(" (") + ImportColumnSettingName(*check.focus) +
                                  QLatin1Char(')')
                            : check.message);
            return Failed;
        }
    }
    // Settings are written only after both checks pass, so a rejected command leaves the stored
    // choices unchanged.
    WriteVoucherImportFileStep(*ctx.settings, kind, options);
    WriteVoucherImportColumnStep(*ctx.settings, kind, options);

    QString error;
    // The reading fails as a whole with the error text; problems found in single rows go into the
    // log instead.
    if (!import.read(options, QDate::currentDate(), {}, &error)) {
        err(error);
        return Failed;
    }
    printLog(import.log());
    if (!goOnDespite(import.log(), o)) {
        return Failed;
    }
    // Storing happens only after the log has been accepted, and ImportVouchers may still refuse.
    if (const ActionAnswer answer = ImportVouchers(ctx, import, {}); !answer) {
        return refused(answer);
    }
    // The number of stored vouchers is the only output on standard output.
    out(QString::number(import.storedCount()));
    return Ok;
}

int importNames(RuntimeContext& ctx, const OptionList& o)
{
    const QStringList& words = o.positional();
    // words.value(1) is empty when missing, so a bare "import names" fails the table lookup and
    // gives the usage error.
    const std::optional<MasterTable> table = NameTableFromWord(words.value(1));
    if (!table || words.size() != 3) {
        return usageError(usage);
    }
    // The permission code joins the table's name with the Excel-import suffix, so each name table
    // has its own right.
    if (!proceed(CheckPermission(
            ctx, MasterDataPermissionCode(MasterTableName(*table), permcodes::suffixExcelImport)))) {
        return Failed;
    }
    MasterImportOptions options = ReadMasterImportOptions(*ctx.settings, *table);
    options.file = words.at(2);
    if (!readRow(o, QStringLiteral("first-row"), &options.firstRow) ||
        !readRow(o, QStringLiteral("last-row"), &options.lastRow)) {
        return Failed;
    }
    if (o.has(QStringLiteral("column")) && !readColumn(o.value(QStringLiteral("column")), &options.column)) {
        return Failed;
    }
    if (o.has(QStringLiteral("offer"))) {
        // The list's order maps the letter to the stored place: M to 0, B to 1, K to 2. For
        // example, "--offer k" is upper-cased to "K" and stored as 2.
        const int place = QStringList{QStringLiteral("M"), QStringLiteral("B"), QStringLiteral("K")}.indexOf(
            o.value(QStringLiteral("offer")).trimmed().toUpper());
        if (place < 0) {
            err(QStringLiteral("A felajánlás helye B (bevétel), K (kiadás) vagy M (mindkettő) lehet!"));
            return Failed;
        }
        options.offerPlace = place;
    }
    // A non-empty problem text means the file cannot be used.
    if (const QString problem = CheckImportFile(options.file); !problem.isEmpty()) {
        err(problem);
        return Failed;
    }
    // The column may come from the option or from the stored settings; a negative index means
    // neither gave a usable one.
    if (ColumnIndex(options.column) < 0) {
        err(importmessages::noColumn);
        return Failed;
    }
    // As with vouchers, settings are saved only after the file and the column have passed.
    WriteMasterImportFileStep(*ctx.settings, *table, options);
    WriteMasterImportColumnStep(*ctx.settings, *table, options);

    MasterImport import(*ctx.companyDb, *table);
    QString error;
    if (!import.read(options, {}, &error)) {
        err(error);
        return Failed;
    }
    printLog(import.log());
    if (!goOnDespite(import.log(), o)) {
        return Failed;
    }
    // storeConfirmed reports failure as text; empty text means the rows were stored.
    if (const QString failure = import.storeConfirmed({}); !failure.isEmpty()) {
        err(failure);
        return Failed;
    }
    out(QString::number(import.storedCount()));
    return Ok;
}

int runImport(const QStringList& args)
{
    // Both subcommands share one list of value options and one list of flags, handed to
    // runInCompany.
    static const QStringList values{QStringLiteral("kind"),     QStringLiteral("first-row"),
                                    QStringLiteral("last-row"), QStringLiteral("columns"),
                                    QStringLiteral("column"),   QStringLiteral("offer")};
    static const QStringList flags{QStringLiteral("no-skip-duplicates"), QStringLiteral("no-rates"),
                                   QStringLiteral("yes")};
    return runInCompany(args, usage, values, flags, [](RuntimeContext& ctx, const OptionList& o) {
        // The first positional word picks the subcommand; anything else, or nothing, gives the
        // usage error.
        const QString what = o.positional().value(0);
        if (what == QLatin1String("vouchers")) {
            return importVouchers(ctx, o);
        }
        if (what == QLatin1String("names")) {
            return importNames(ctx, o);
        }
        return usageError(usage);
    });
}

// Registers the "import" command with its usage text and runner.
const CommandRegistration reg{Command{QStringLiteral("import"), usage, runImport}};
} // namespace

} // namespace kasszel::cli
