// kasszel-cli report balances|turnover|monthly-average: the summaries of the "Összegzés" menu as
// tab-separated tables (or printouts in PDF, or workbooks), for the logged-in user with the menu's rights.
#include "cashbooksession.h"
#include "command.h"
#include "common/datelimits.h"
#include "common/periodcheck.h"
#include "print/output/pdfexport.h"
#include "print/summaries/summaryreports.h"
#include "summaries/summaryactions.h"
#include "summaries/summaryworkbook.h"
#include "textoptions.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

namespace kasszel::cli {

namespace {
// Shared usage fragments: the two output choices and the two filter lists.
const QString kOutputUsage = QStringLiteral("[--pdf FILE | --xlsx FILE]");
const QString kListUsage = QStringLiteral("[--registers NAME|ID[,..]] [--currencies CUR[,..]]");

const QString balancesUsage = QStringLiteral("report balances --date DATE ") + kListUsage + QLatin1Char(' ') +
                              kOutputUsage + QStringLiteral("  ") + kSessionUsage;
const QString turnoverUsage =
    QStringLiteral("report turnover [--from DATE] [--to DATE] [--partner TEXT] [--partner-match "
                   "starts|equals|contains]\n"
                   "              [--document TEXT] [--document-match ..] [--title TEXT] [--title-match ..] "
                   "[--text TEXT] [--text-match ..]\n              ") +
    kListUsage + QLatin1Char(' ') + kOutputUsage + QStringLiteral("  ") + kSessionUsage;
const QString monthlyUsage =
    QStringLiteral("report monthly-average YEAR ") + kOutputUsage + QStringLiteral("  ") + kSessionUsage;

// Only a printout needs fonts and thus a (headless) GUI application.
const QString kDrawsWith = QStringLiteral("--pdf");

// Value options shared by balances and turnover; monthly-average takes only pdf and xlsx.
const QStringList kListOptions{QStringLiteral("registers"), QStringLiteral("currencies"),
                               QStringLiteral("pdf"), QStringLiteral("xlsx")};

// Stores the text and returns false, so a check can fail in one statement: return fail(error,
// ...).
bool fail(QString* error, const QString& text)
{
    *error = text;
    return false;
}

// Splits on commas and drops blank items, so "A, ,B," gives ["A","B"]. An empty or absent option
// gives an empty list and so checks nothing.
QStringList splitList(const QString& text)
{
    QStringList items;
    for (const QString& item : text.split(QLatin1Char(','))) {
        if (!item.trimmed().isEmpty()) {
            items << item.trimmed();
        }
    }
    return items;
}

// --registers and --currencies check the entries of the filter's lists.
bool checkLists(Database& db, const OptionList& o, QList<FilterGroupEntry>& registers,
                QList<FilterGroupEntry>& currencies, QString* error)
{
    // A register reference is resolved through findRegister and compared with the entry code as a
    // decimal id: a name resolving to id 4 marks the entry with code "4". An unknown reference
    // leaves found false and fails.
    for (const QString& ref : splitList(o.value(QStringLiteral("registers")))) {
        const std::optional<int> id = findRegister(db, ref);
        bool found = false;
        for (FilterGroupEntry& e : registers) {
            // Entries not named on the command line keep whatever checked state they were loaded
            // with.
            if (id && e.code == QString::number(*id)) {
                e.checked = found = true;
            }
        }
        if (!found) {
            return fail(error, QStringLiteral("Nincs ilyen pénztár: ") + ref);
        }
    }
    for (const QString& currency : splitList(o.value(QStringLiteral("currencies")))) {
        bool found = false;
        for (FilterGroupEntry& e : currencies) {
            // Currencies match in any letter case, so "eur" marks the "EUR" entry. A currency no
            // register uses is an error.
            if (e.code.compare(currency, Qt::CaseInsensitive) == 0) {
                e.checked = found = true;
            }
        }
        if (!found) {
            return fail(error, QStringLiteral("Egyik pénztár pénzneme sem ") + currency + QLatin1Char('.'));
        }
    }
    return true;
}

bool readDate(const OptionList& o, const QString& name, QDate* date, QString* error)
{
    // An absent option succeeds without touching *date, so the caller's default survives.
    if (!o.has(name)) {
        return true;
    }
    const std::optional<QDate> d = parseDate(o.value(name));
    // A date outside the allowed limits is treated like an unreadable one, and the option's name
    // appears in the message.
    if (!d || *d < kEarliestAllowedDate || *d > kLatestAllowedDate) {
        return fail(error,
                    QStringLiteral("A(z) --%1 értéke nem érvényes dátum: %2").arg(name, o.value(name)));
    }
    *date = *d;
    return true;
}

// Writes the table, the printout into --pdf or the workbook into --xlsx.
int deliver(const OptionList& o, const QStringList& lines, const std::function<ReportDocument()>& report,
            const std::function<bool(const QString& path, QString* failure)>& workbook)
{
    const QString pdf = QStringLiteral("pdf");
    const QString xlsx = QStringLiteral("xlsx");
    if (o.has(pdf) && o.has(xlsx)) {
        err(QStringLiteral("A --pdf és az --xlsx közül csak az egyik adható meg."));
        return BadUsage;
    }
    if (o.has(xlsx)) {
        QString failure;
        if (o.value(xlsx).isEmpty()) {
            err(QStringLiteral("A munkafüzet fájlnevét az --xlsx adja meg."));
            return BadUsage;
        }
        if (!workbook(o.value(xlsx), &failure)) {
            err(failure);
            return Failed;
        }
        return Ok;
    }
    if (o.has(pdf)) {
        // A PDF write failure prints the shared save-failed message instead of a detail.
        if (!WritePdf(report(), o.value(pdf))) {
            err(pdfmessages::saveFailed);
            return Failed;
        }
        return Ok;
    }
    out(lines.join(QLatin1Char('\n')));
    return Ok;
}

int showBalances(RuntimeContext& ctx, const OptionList& o)
{
    // Order: the menu right, the mandatory cutoff date, its range and today check, the filter
    // lists, then the overview. Each failure returns before any output.
    if (const ActionAnswer check = CheckBalanceOverview(ctx); !check) {
        return refused(check);
    }
    QString error;
    QDate cutoff;
    // readDate would accept an absent option, so the requirement is enforced here first.
    if (!o.has(QStringLiteral("date"))) {
        err(QStringLiteral("A fordulónapot a --date adja meg."));
        return BadUsage;
    }
    if (!readDate(o, QStringLiteral("date"), &cutoff, &error)) {
        err(error);
        return Failed;
    }
    // The window's date picker goes no further than today.
    if (cutoff > QDate::currentDate()) {
        err(QStringLiteral("A fordulónap nem lehet későbbi a mai napnál."));
        return Failed;
    }
    // The filter's lists come from the company database first, so the options have entries to
    // mark.
    BalanceFilter filter = LoadBalanceFilterLists(*ctx.companyDb);
    if (!checkLists(*ctx.companyDb, o, filter.registers, filter.currencies, &error)) {
        err(error);
        return Failed;
    }
    BalanceOverview overview;
    if (const ActionAnswer answer = BalanceOverviewFor(ctx, cutoff, filter, &overview); !answer) {
        return refused(answer);
    }
    // The table is built once and shared by the text lines, the printout and the workbook.
    const SummaryTable table = BalanceOverviewTable(overview);
    return deliver(
        o, SummaryTableLines(table),
        [&] {
            return BuildBalanceReport(overview, table,
                                      LoadListPrintOptions(ctx, summaryprintkeys::balance, *ctx.messages));
        },
        [&](const QString& path, QString* failure) {
            return SaveBalanceWorkbook(overview, table, {}, path, failure);
        });
}

int showTurnover(RuntimeContext& ctx, const OptionList& o)
{
    if (const ActionAnswer check = CheckTurnoverSummary(ctx); !check) {
        return refused(check);
    }
    QString error;
    // The initial criteria are built for today; --from and --to overwrite only the dates they
    // give.
    TurnoverCriteria c = InitialTurnoverCriteria(*ctx.companyDb, QStringLiteral("-"), QDate::currentDate());
    // Short-circuit order: the first failing read stops the chain, and error holds its message.
    if (!readDate(o, QStringLiteral("from"), &c.from, &error) ||
        !readDate(o, QStringLiteral("to"), &c.to, &error) ||
        !checkLists(*ctx.companyDb, o, c.registers, c.currencies, &error)) {
        err(error);
        return Failed;
    }
    // The pair of dates is judged only after both have been read.
    if (const QString problem = PeriodProblem(c.from, c.to); !problem.isEmpty()) {
        err(problem);
        return Failed;
    }
    // The inner error shadows the outer one and belongs to the voucher text options alone.
    if (QString error; !ReadVoucherTextOptions(o, c.texts, &error)) {
        err(error);
        return Failed;
    }
    TurnoverSummary summary;
    if (const ActionAnswer answer = TurnoverSummaryFor(ctx, c, &summary); !answer) {
        return refused(answer);
    }
    const SummaryTable table = TurnoverSummaryTable(summary);
    return deliver(
        o, SummaryTableLines(table),
        [&] {
            return BuildTurnoverReport(summary, table,
                                       LoadListPrintOptions(ctx, summaryprintkeys::turnover, *ctx.messages));
        },
        [&](const QString& path, QString* failure) {
            return SaveTurnoverWorkbook(summary, table, {}, path, failure);
        });
}

int showMonthlyAverage(RuntimeContext& ctx, const OptionList& o)
{
    if (const ActionAnswer check = CheckMonthlyAverage(ctx); !check) {
        return refused(check);
    }
    // YEAR is the first positional word and must fall within the years of the allowed date limits;
    // unlike rates download, a bad year gives Failed, not BadUsage.
    const std::optional<int> year = parseCount(o.positional().first());
    if (!year || *year < kEarliestAllowedDate.year() || *year > kLatestAllowedDate.year()) {
        err(QStringLiteral("Nem érvényes év: ") + o.positional().first());
        return Failed;
    }
    MonthlyAverage result;
    if (const ActionAnswer answer = MonthlyAverageFor(ctx, *year, &result); !answer) {
        return refused(answer);
    }
    return deliver(
        o, MonthlyAverageLines(result),
        [&] {
            return BuildMonthlyAverageReport(
                result, LoadListPrintOptions(ctx, summaryprintkeys::monthlyAverage, *ctx.messages));
        },
        [&](const QString& path, QString* failure) {
            return SaveMonthlyAverageWorkbook(result, path, failure);
        });
}

// The balances value options add --date to the shared list; turnover below adds --from, --to and
// the voucher text option names.
const CommandRegistration balances{
    Command{QStringLiteral("report balances"), balancesUsage,
            [](const QStringList& args) {
                return runInCompany(args, balancesUsage, kListOptions + QStringList{QStringLiteral("date")},
                                    {}, showBalances, 0);
            },
            true, kDrawsWith}};
const CommandRegistration turnover{Command{
    QStringLiteral("report turnover"), turnoverUsage,
    [](const QStringList& args) {
        QStringList options = kListOptions + QStringList{QStringLiteral("from"), QStringLiteral("to")};
        options << VoucherTextOptionNames();
        return runInCompany(args, turnoverUsage, options, {}, showTurnover, 0);
    },
    true, kDrawsWith}};
const CommandRegistration monthly{
    Command{QStringLiteral("report monthly-average"), monthlyUsage,
            [](const QStringList& args) {
                return runInCompany(args, monthlyUsage, {QStringLiteral("pdf"), QStringLiteral("xlsx")}, {},
                                    showMonthlyAverage, 1);
            },
            true, kDrawsWith}};
} // namespace

} // namespace kasszel::cli
