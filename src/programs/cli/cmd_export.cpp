// kasszel-cli export journal|names: the journal's and the name lists' "Excelbe ment" into
// an .xlsx workbook, as the logged-in user with the rights the windows ask for.
#include "cashbook/journal.h"
#include "cashbook/journallistactions.h"
#include "cashbook/journalstream.h"
#include "cashbooksession.h"
#include "command.h"
#include "journaloptions.h"
#include "masterdata/masterlistworkbook.h"
#include "nametableword.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {
// Two forms share one usage text. The journal form takes the journal criteria options, and the
// names form takes only the session options.
const QString usage = QStringLiteral("export journal REGISTER-ID|NAME --xlsx FILE ") + kJournalCriteriaUsage +
                      QStringLiteral("\n              export names partners|titles|texts --xlsx FILE  ") +
                      kSessionUsage;

int exportJournal(RuntimeContext& ctx, const OptionList& o, const QString& file)
{
    const std::optional<JournalCommandRequest> request = ReadJournalCommand(ctx, o, 1);
    // A request that cannot be read ends as Failed.
    if (!request) {
        return Failed;
    }
    const JournalRequestOptions& options = request->options;
    JournalSummary summary;
    const ActionAnswer answer = ExportJournal(ctx, request->registerId, options.criteria, options.sortField,
                                              options.descending, {}, file, &summary);
    // The renumbering warning is shown whatever the export's own answer is.
    if (summary.numberingUnrepaired) {
        ctx.messages->showWarning(journalmessages::renumberFailed);
    }
    // isDone decides success; any other answer is turned into its refusal code.
    return answer.isDone() ? Ok : refused(answer);
}

int exportNames(RuntimeContext& ctx, const OptionList& o, const QString& file)
{
    // positional().value(1) gives an empty string when the word is missing, so the table lookup
    // fails and a usage error follows with no out-of-range access.
    const std::optional<MasterTable> table = NameTableFromWord(o.positional().value(1));
    if (!table || o.positional().size() != 2) {
        return usageError(usage);
    }
    // The right checked is the table's own Excel export permission, built from the table name and
    // the export suffix.
    if (!proceed(CheckPermission(
            ctx, MasterDataPermissionCode(MasterTableName(*table), permcodes::suffixExcelExport)))) {
        return Failed;
    }
    QString failure;
    // Rows are read in the table's list order and written in one step. On failure the reason comes
    // back in failure.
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
    return runInCompany(args, usage, values, JournalCriteriaFlags(),
                        [](RuntimeContext& ctx, const OptionList& o) {
                            const QString what = o.positional().value(0);
                            const QString file = o.value(QStringLiteral("xlsx"));
                            // Both forms need --xlsx and exactly two positional words before
                            // branching on the first one.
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
