// kasszel-cli chart MEASURE: the chart window's series of one measure, as a picture, a PDF
// printout or a table of values, with the logged-in user's rights.
#include "cashbooksession.h"
#include "charts/chartactions.h"
#include "charts/chartmessages.h"
#include "charts/chartsettings.h"
#include "command.h"
#include "common/filterbuilders.h"
#include "common/periodcheck.h"
#include "gui/charts/chartcanvas.h"
#include "gui/charts/chartpicture.h"
#include "gui/charts/chartprintdialog.h"
#include "print/output/pdfexport.h"
#include "textoptions.h"
#include "users/permissioncodes.h"
#include "users/permissions.h"

#include <QGraphicsScene>

namespace kasszel::cli {

namespace {
// Printed by usageError whenever the measure, breakdown, output choice, year or comparison count
// is unusable. The session options of kSessionUsage are appended to it.
const QString usage =
    QStringLiteral(
        "chart receipts|payments|turnover|balances|receipt-count|payment-count|count --year Y\n"
        "              [--breakdown weekday|day|month|quarter|year] [--compare 1-3]\n"
        "              [--register ID|NAME] [--registers ID|NAME[,..]] [--currencies CUR[,..]]\n"
        "              [--from DATE] [--to DATE] [--partner TEXT] [--partner-match starts|equals|contains]\n"
        "              [--document TEXT] [--document-match ..] [--title TEXT] [--title-match ..] "
        "[--text TEXT] [--text-match ..]\n"
        "              (--png FILE | --svg FILE | --pdf FILE | --values)  ") +
    kSessionUsage +
    QStringLiteral("\n              --register: one register as from its journal; without it "
                   "every register the user may see");

// The size the tool draws a chart at, in pixels.
const QSize kPictureSize(1200, 700);

// These are the file-writing outputs. runChart accepts them as value options, and drawChart counts
// them together with the --values flag so that exactly one output is given.
const QStringList outputs{QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")};

// Fills f from the options and returns false with *error set at the first bad value, so the caller
// must not use f after a false return.
bool readFilter(Database& db, const OptionList& o, ChartFilter& f, QString* error)
{
    // Each date is parsed and written into f.from or f.to by the conditional assignment below. An
    // option that is left out keeps the filter's own value.
    for (const char* name : {"from", "to"}) {
        const QString option = QLatin1String(name);
        if (!o.has(option)) {
            continue;
        }
        const std::optional<QDate> date = parseDate(o.value(option));
        if (!date) {
            *error = QStringLiteral("Hibás dátum: ") + o.value(option);
            return false;
        }
        (option == QLatin1String("from") ? f.from : f.to) = *date;
    }
    // The period is judged only after both ends are read, so a start after the end is caught
    // whatever order the options came in. Any non-empty text from PeriodProblem is the error.
    if (const QString problem = PeriodProblem(f.from, f.to); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    if (!ReadVoucherTextOptions(o, f.texts, error)) {
        return false;
    }
    // SkipEmptyParts drops empty pieces, so "1,,Main," names two registers. An absent option
    // yields an empty value and no entries.
    for (const QString& ref :
         o.value(QStringLiteral("registers")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<int> reg = findRegister(db, ref);
        if (!reg) {
            *error = QStringLiteral("Nincs ilyen pénztár: ") + ref;
            return false;
        }
        // Each entry is keyed by the register id as text, with the megnevezes column of that
        // penztarak row as its second value.
        f.registers << FilterGroupEntry{
            QString::number(*reg),
            db.scalar(QStringLiteral("select megnevezes from penztarak where id=?"), {*reg}).toString(),
            true};
    }
    // Currency codes are trimmed but not looked up, so "HUF, EUR" gives the entries HUF and EUR.
    for (const QString& currency :
         o.value(QStringLiteral("currencies")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        f.currencies << FilterGroupEntry{currency.trimmed(), currency.trimmed(), true};
    }
    return true;
}

// Only the dates and the text criteria count here. Registers and currencies are left out because a
// balances chart accepts them.
bool anyCriterion(const ChartFilter& f)
{
    return f.from.isValid() || f.to.isValid() || f.texts.anyText();
}

// Validates the command line, checks the chart rights, computes the series and writes exactly one
// output. It returns Ok, Failed, the usage error code or the refusal code.
int drawChart(RuntimeContext& ctx, const OptionList& o)
{
    Database& db = *ctx.companyDb;
    const std::optional<ChartKind> kind = ChartKindFromName(o.positional().first());
    // Month is the breakdown when --breakdown is absent.
    const std::optional<ChartBreakdown> breakdown = ChartBreakdownFromName(
        o.has(QStringLiteral("breakdown")) ? o.value(QStringLiteral("breakdown")) : QStringLiteral("month"));
    // For example, --png a.png together with --values gives 2 and ends in the usage error, as does
    // giving no output at all.
    int outputCount = o.has(QStringLiteral("values")) ? 1 : 0;
    for (const QString& name : outputs) {
        outputCount += o.has(name) ? 1 : 0;
    }
    const std::optional<int> year = parseCount(o.value(QStringLiteral("year")));
    // A missing --compare means 0 compared years. Values above 3 are refused by the check below.
    const std::optional<int> compared = o.has(QStringLiteral("compare"))
                                            ? parseCount(o.value(QStringLiteral("compare")))
                                            : std::optional<int>(0);
    // A year may be left out only with the yearly breakdown.
    if (!kind || !breakdown || outputCount != 1 || !compared || *compared > 3 ||
        (!year && *breakdown != ChartBreakdown::Year)) {
        return usageError(usage);
    }
    // Each measure allows its own breakdowns. A breakdown not allowed for this measure is reported
    // with its caption instead of the usage text.
    if (!ChartBreakdownsFor(*kind).contains(*breakdown)) {
        err(QStringLiteral("Ez a bontás ennél a kimutatásnál nem választható: ") +
            ChartBreakdownCaption(*breakdown));
        return Failed;
    }
    // Register id 0 checks the general chart right before any data or register name is read.
    if (const ActionAnswer check = CheckCharts(ctx, 0); !check) {
        return refused(check);
    }
    ChartRequest request;
    request.kind = *kind;
    request.breakdown = *breakdown;
    // Without --year, which is only possible with the yearly breakdown, the last year from
    // ChartYears is used.
    request.year = year.value_or(ChartYears(db).constLast());
    request.comparedYears = *compared;
    QString error;
    if (!readFilter(db, o, request.filter, &error)) {
        err(error);
        return Failed;
    }
    if (o.has(QStringLiteral("register"))) {
        const std::optional<int> reg = findRegister(db, o.value(QStringLiteral("register")));
        if (!reg) {
            err(QStringLiteral("Nincs ilyen pénztár: ") + o.value(QStringLiteral("register")));
            return Failed;
        }
        // A single register needs its own right on top of the general one checked above.
        if (const ActionAnswer check = CheckCharts(ctx, *reg); !check) {
            return refused(check);
        }
        // The single-register chart cannot be narrowed further by --registers or --currencies.
        if (!request.filter.registers.isEmpty() || !request.filter.currencies.isEmpty()) {
            err(QStringLiteral("Egy pénztár grafikonja pénztárak és pénznemek szerint nem szűrhető."));
            return Failed;
        }
        request.journalRegisterId = *reg;
    }
    // Balances have no criteria besides the registers and currencies of all registers.
    if (*kind == ChartKind::Balances && anyCriterion(request.filter)) {
        err(chartmessages::noFilter);
        return Failed;
    }

    ChartData data;
    // A refusal returns its code before any output file is touched.
    if (const ActionAnswer answer = ChartDataFor(ctx, request, &data); !answer) {
        return refused(answer);
    }
    // The table of values needs no drawing, so it returns before the canvas and scene are built.
    if (o.has(QStringLiteral("values"))) {
        out(ChartValuesTable(data));
        return Ok;
    }
    // Style comes from the user's stored settings, the same ones the chart window reads.
    ChartPresentation presentation = ReadChartPresentation(*ctx.settings);
    // A pie has room for the selected year only.
    if (presentation.style == ChartStyle::Pie && data.series.size() > 1) {
        presentation.style = ChartStyle::Bar;
    }
    ChartCanvas chart;
    chart.setContent(data, presentation);
    QGraphicsScene scene;
    // Staging at kPictureSize means the pictures and the PDF are drawn at 1200 by 700 pixels.
    StageChart(scene, chart, kPictureSize);
    bool written = false;
    QString path;
    if (o.has(QStringLiteral("pdf"))) {
        path = o.value(QStringLiteral("pdf"));
        // The PDF page holds the vector picture and its size, the first line of the title as
        // heading, and the page taken from the stored print options.
        written = WritePdf(ChartReport(ChartVectorPicture(chart), chart.size(),
                                       data.title.section(QLatin1Char('\n'), 0, 0),
                                       ChartPageOf(ReadChartPrintOptions(*ctx.settings))),
                           path);
    } else {
        path = o.value(o.has(QStringLiteral("svg")) ? QStringLiteral("svg") : QStringLiteral("png"));
        // --png always writes PNG, whatever the name's ending.
        written = o.has(QStringLiteral("svg")) ? SaveChartPicture(chart, path)
                                               : ChartImage(chart).save(path, "PNG");
    }
    // A QGraphicsScene deletes the items still in it when it is destroyed, and scene, declared
    // after chart, is destroyed first. Taking the local canvas out here, on both paths, keeps it
    // from being deleted by the scene.
    scene.removeItem(&chart);
    if (!written) {
        // The PDF failure message differs from the one used for PNG and SVG.
        err(o.has(QStringLiteral("pdf")) ? pdfmessages::saveFailed : chartmessages::saveFailed);
        return Failed;
    }
    // On success only the first line of the title is printed; a title "A\nB" prints A.
    out(data.title.section(QLatin1Char('\n'), 0, 0));
    return Ok;
}

int runChart(const QStringList& args)
{
    // The value options are the dates, the voucher text options, the chart options and the three
    // output file names. --values is the only flag.
    QStringList valueOptions{QStringLiteral("from"), QStringLiteral("to")};
    valueOptions << VoucherTextOptionNames();
    valueOptions << QStringLiteral("year") << QStringLiteral("breakdown") << QStringLiteral("compare")
                 << QStringLiteral("register") << QStringLiteral("registers") << QStringLiteral("currencies")
                 << outputs;
    return runInCompany(args, usage, valueOptions, {QStringLiteral("values")}, drawChart, 1);
}

const CommandRegistration reg{Command{QStringLiteral("chart"), usage, runChart, true}};
} // namespace

} // namespace kasszel::cli
