// kasszel-cli export journal|names: the journal's and the name lists' "Excelbe ment" into
// an .xlsx workbook, as the logged-in user with the rights the windows ask for.
#include "app/mainactions.h"
#include "cashbook/journalstream.h"
#include "cashbook/journalworkbook.h"
#include "cashbook/vouchereditorsettings.h"
#include "cashbooksession.h"
#include "command.h"
#include "common/userinput.h"
#include "db/companysettings.h"
#include "db/filterchecklists.h"
#include "journaloptions.h"
#include "masterdata/masterlistworkbook.h"
#include "nametableword.h"
#include "registers/registersettings.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {
// Two forms share one usage text: the journal form takes a register and the journal criteria, the
// names form only a table word.
const QString usage = QStringLiteral("export journal REGISTER-ID|NAME --xlsx FILE ") + kJournalCriteriaUsage +
                      QStringLiteral("\n              export names partners|titles|texts --xlsx FILE  ") +
                      kSessionUsage;

// Positional 0 is the word journal, so the register id or name is positional 1.
int exportJournal(RuntimeContext& ctx, const OptionList& o, const QString& file)
{
    Database& db = *ctx.companyDb;
    const std::optional<int> reg = findRegister(db, o.positional().value(1));
    if (!reg) {
        err(QStringLiteral("Nincs ilyen pénztár: ") + o.positional().value(1));
        return Failed;
    }
    // The journal window's codes plus the right to print the voucher list, checked in order; the
    // first refused code ends the export.
    QStringList codes = MainActionPermissionCodes(MainAction::Journal, *reg);
    codes << permcodes::voucherListPrint;
    if (!CheckPermissionsInOrder(ctx, *ctx.messages, codes)) {
        return Failed;
    }
    std::optional<JournalRequestOptions> request(std::in_place);
    QString error;
    // The user check list depends on whether the user is an administrator.
    if (!ReadJournalOptions(o, FillUserCheckList(*ctx.systemDb, ctx.isAdministrator()), &*request, &error)) {
        err(error);
        return Failed;
    }
    // Limits the journal to the vouchers whose owner this user may view.
    request->criteria.ownerOnly = ViewableVouchersOwner(ctx);
    // The filter dialog offers the rate list only for a foreign-currency register.
    if (request->criteria.rate != journalcriteria::kAll &&
        !RateCriterionEnabled(OpenRegisterSettings(db, *reg))) {
        err(QStringLiteral("Árfolyam szerint csak valutás pénztár tételei szűrhetők."));
        return Failed;
    }
    // The layout code comes from three flags: the user's three-line voucher editor setting,
    // whether the register is in base currency, and the company's rate recording setting. Each
    // setting counts as on only when stored as "1".
    const RegisterSettings s = OpenRegisterSettings(db, *reg);
    const QString layout = JournalLayoutCode(
        ctx.settings->read(vouchereditorkeys::threeLineLayout) == QLatin1String("1"), s.isBaseCurrency(),
        ReadCompanySetting(db, settingkeys::recordRates) == QLatin1String("1"));
    JournalStream stream(db, *reg);
    QString failure;
    // Bad input found while writing raises InputError, which ends the export with its message, as
    // a save failure does.
    try {
        if (!SaveJournalWorkbook(stream, request->criteria, request->sortField, request->descending,
                                 *ctx.messages, layout, *ctx.settings, file, &failure)) {
            err(failure);
            return Failed;
        }
    } catch (const InputError& e) {
        err(e.message());
        return Failed;
    }
    return Ok;
}

int exportNames(RuntimeContext& ctx, const OptionList& o, const QString& file)
{
    // Positional 1 names the table; an unknown word or any extra word is a usage error.
    const std::optional<MasterTable> table = NameTableFromWord(o.positional().value(1));
    if (!table || o.positional().size() != 2) {
        return usageError(usage);
    }
    // The right checked is the table's name with the Excel export suffix.
    if (!CheckPermission(ctx, *ctx.messages,
                         MasterDataPermissionCode(MasterTableName(*table), permcodes::suffixExcelExport))) {
        return Failed;
    }
    QString failure;
    // Rows are read in the table's own list order and written in a single call.
    if (!SaveMasterListWorkbook(*table, MasterListRows(*ctx.companyDb, *table, MasterListSort(*table)), file,
                                &failure)) {
        err(failure);
        return Failed;
    }
    return Ok;
}

int runExport(const QStringList& args)
{
    QStringList values = JournalCriteriaValueOptions();
    values << QStringLiteral("xlsx");
    // Both forms accept the journal criteria options plus --xlsx; the names form does not read the
    // criteria.
    return runInCompany(args, usage, values, JournalCriteriaFlags(),
                        [](RuntimeContext& ctx, const OptionList& o) {
                            const QString what = o.positional().value(0);
                            const QString file = o.value(QStringLiteral("xlsx"));
                            // Both forms need --xlsx and exactly two positional words: the
                            // subcommand word and its register or table.
                            if (file.isEmpty() || o.positional().size() != 2) {
                                return usageError(usage);
                            }
                            if (what == QLatin1String("journal")) {
                                return exportJournal(ctx, o, file);
                            }
                            if (what == QLatin1String("names")) {
                                return exportNames(ctx, o, file);
                            }
                            return usageError(usage);
                        });
}

const CommandRegistration reg{Command{QStringLiteral("export"), usage, runExport}};
} // namespace

} // namespace kasszel::cli
