// kasszel-bench: makes a company with a register of a million vouchers and times the cash
// book's heavy paths beside the raw SQL doing the same work on the same data.
//
//   kasszel-bench generate (--engine sqlite --data DIR | --engine postgres) [--vouchers N]
//                          [--registers 1|4]
//   kasszel-bench run (--engine sqlite --data DIR | --engine postgres) [--registers 1|4]
//                     [--repeat N] [--json FILE] [--only 1,2,..] [--tool PATH-OF-kasszel-cli]
//
// The company "Kasszel Benchmark Kft." (one register of the whole book; with --registers 4
// "Kasszel Benchmark Négy Pénztár Kft.", the same number of vouchers in four registers, the
// first one timed) is made in the data folder's system database, or on the PostgreSQL server
// given by KASSZEL_TEST_PG, KASSZEL_TEST_PG_USER, KASSZEL_TEST_PG_PASSWORD, so that the desktop
// program and kasszel-cli open it like any other company.
// Each measurement is a fresh process (cold connection and caches of the program); its time is
// the timed part reported by the process, its memory the peak resident size the kernel saw.
#include "benchdb.h"
#include "generator.h"
#include "measure.h"
#include "printline.h"
#include "scenarios.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace kasszel;
using namespace kasszel::bench;

namespace {

// Splits the arguments into "--name value" pairs, stored without the dashes, and the remaining
// words. For example "run --engine sqlite --repeat 5" gives positional ["run"] and {engine:
// sqlite, repeat: 5}. A repeated option keeps its last value, since QMap::insert replaces it. With
// a null `positional` the loose words are dropped.
QMap<QString, QString> options(const QStringList& args, QStringList* positional)
{
    QMap<QString, QString> map;
    for (int i = 0; i < args.size(); ++i) {
        // An option needs a following word. A trailing "--x" with nothing after it is treated as a
        // positional word, not as an option.
        if (args[i].startsWith(QLatin1String("--")) && i + 1 < args.size()) {
            map.insert(args[i].mid(2), args[i + 1]);
            ++i;
        } else if (positional) {
            *positional << args[i];
        }
    }
    return map;
}

// Picks the database the benchmark works on. "postgres" reads its server and login from the
// environment. Only "sqlite" with a non-empty --data folder is accepted otherwise, so a misspelt
// engine throws instead of quietly falling back to SQLite.
BenchTarget targetFrom(const QMap<QString, QString>& o)
{
    const QString engine = o.value(QStringLiteral("engine"), QStringLiteral("sqlite"));
    if (engine == QLatin1String("postgres")) {
        return PostgresTargetFromEnvironment();
    }
    if (engine != QLatin1String("sqlite") || o.value(QStringLiteral("data")).isEmpty()) {
        throw std::runtime_error("--engine sqlite --data DIR, or --engine postgres");
    }
    return SqliteTarget(o.value(QStringLiteral("data")));
}

// The book is one register or four. A missing option means 1, but a non-number converts to 0 and
// so throws like any other count.
int registersFrom(const QMap<QString, QString>& o)
{
    const int registers = o.value(QStringLiteral("registers"), QStringLiteral("1")).toInt();
    if (registers != 1 && registers != 4) {
        throw std::runtime_error("--registers 1 or 4");
    }
    return registers;
}

// The options that name the same data in a child process.
QStringList targetArguments(const BenchTarget& t, int registers)
{
    // Child processes get the same engine, data folder and register count as their parent. For
    // PostgreSQL no login is passed, so each child reads the server and password from the
    // environment again.
    const QStringList book{QStringLiteral("--registers"), QString::number(registers)};
    if (t.isSqlite()) {
        return QStringList{QStringLiteral("--engine"), QStringLiteral("sqlite"), QStringLiteral("--data"),
                           t.source.dataFolder} +
               book;
    }
    return QStringList{QStringLiteral("--engine"), QStringLiteral("postgres")} + book;
}

// The timer covers making the company as well as filling it. A non-numeric --vouchers converts to
// 0 and is passed on as it stands.
int generate(const QMap<QString, QString>& o)
{
    const BenchTarget target = targetFrom(o);
    GeneratorOptions g;
    g.vouchers = o.value(QStringLiteral("vouchers"), QStringLiteral("1000000")).toInt();
    g.registers = registersFrom(o);
    QElapsedTimer timer;
    timer.start();
    auto db = CreateBenchCompany(target, BenchCompanyName(g.registers));
    const GeneratedRegister r = GenerateRegister(*db, g);
    print(QStringLiteral("%1: %2 registers, %3 vouchers in the first, %4 - %5, in %6 s")
              .arg(target.engineName())
              .arg(g.registers)
              .arg(r.vouchers)
              .arg(r.firstDate.toString(Qt::ISODate), r.lastDate.toString(Qt::ISODate))
              .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
    return 0;
}

// Runs one side (ours, raw, simplest, peer) of one scenario in this process and reports
// "seconds cpu units digest".
int scenario(const QStringList& positional, const QMap<QString, QString>& o)
{
    // A child's command line is "scenario N side ...". Positional word 0 is the command itself,
    // which is why the number and side are words 1 and 2.
    const int number = positional.value(1).toInt();
    const QString side = positional.value(2);
    const BenchTarget target = targetFrom(o);
    const QString company = BenchCompanyName(registersFrom(o));
    auto db = OpenBenchCompany(target, company);
    // Gives the scenario its open connection, the timed register, the --csv destination, the
    // target and the company's database name. It also gets a way to open a further connection to
    // the same company.
    ScenarioContext c{*db,
                      FindGeneratedRegister(*db),
                      o.value(QStringLiteral("csv")),
                      target,
                      BenchCompanyDatabase(target, company),
                      [&target, &company] { return OpenBenchCompany(target, company); }};
    for (const Scenario& s : Scenarios()) {
        if (s.number == number) {
            // Any side word other than ours, simplest or peer selects the raw side.
            const ScenarioSide& run = side == QLatin1String("ours")       ? s.ours
                                      : side == QLatin1String("simplest") ? s.simplest
                                      : side == QLatin1String("peer")     ? s.peer
                                                                          : s.raw;
            // A scenario without that side has an empty function here, for instance one with
            // neither a simplest statement nor a peer.
            if (!run) {
                throw std::runtime_error("no such side");
            }
            const ScenarioOutcome out = run(c);
            // The parent reads the last line of standard error and splits it on tabs into seconds,
            // CPU seconds, units and digest, so the order must match measure(). Standard output
            // stays free for scenarios that write rows there.
            std::fprintf(stderr, "%.6f\t%.6f\t%lld\t%s\n", out.seconds, g_timedCpuSeconds, qint64(out.units),
                         out.digest.toUtf8().constData());
            return 0;
        }
    }
    throw std::runtime_error("no such scenario");
}

// One side of one scenario across its runs: one seconds and CPU entry per run, the highest peak
// seen, the units and digest of the latest run, and the first error met.
struct SideResult {
    QList<double> seconds;
    QList<double> cpu;
    long peakKb = 0;
    qint64 units = 0;
    QString digest;
    QString error;

    double median() const;
};

// Takes the list by value, so sorting leaves the caller's list alone. With an even count it picks
// the upper middle: [1, 2, 3, 4] gives index 2, the value 3. An empty list gives 0.
double median(QList<double> values)
{
    if (values.isEmpty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Only wall seconds count here. The CPU medians are taken separately with the free function where
// the table row is printed.
double SideResult::median() const
{
    return ::median(seconds);
}

// Children report on standard error so that scenario 7 can send its rows to standard output.
SideResult measure(const QString& program, const QStringList& args, int repeat, bool wallClock,
                   const QString& stdoutFile)
{
    SideResult r;
    for (int i = 0; i < repeat; ++i) {
        QTemporaryFile err;
        err.open();
        // "$0" is the program and "$@" its arguments. exec replaces the shell, so the measured
        // process is the program itself with its standard error sent to the temporary file.
        const QStringList shell{QStringLiteral("-c"),
                                QStringLiteral("exec \"$0\" \"$@\" 2>%1").arg(err.fileName()), program};
        const ProcessRun run = RunMeasured(QStringLiteral("/bin/sh"), shell + args, stdoutFile);
        // The last line: a GUI application may say something of its own first.
        const QString reported = QString::fromUtf8(err.readAll()).trimmed().section(QLatin1Char('\n'), -1);
        // The first failing run ends the measurement. Runs already recorded stay in `r`, and only
        // the last 300 characters of the report are kept in the error.
        if (run.exitCode != 0) {
            r.error = QStringLiteral("exit %1: %2").arg(run.exitCode).arg(reported.right(300));
            return r;
        }
        // The peak is the largest of the runs, not their sum or mean.
        r.peakKb = std::max(r.peakKb, run.peakKilobytes);
        // In wall-clock mode the times come from the process as a whole. The digest is taken from
        // the third tab field of the last line onward.
        if (wallClock) {
            // The whole process is the measure: the tool's run from start to exit.
            r.seconds << run.wallSeconds;
            r.cpu << run.cpuSeconds;
            r.digest = reported.section(QLatin1Char('\t'), 2);
        } else {
            // Otherwise the child's own report is used: the timed seconds, its CPU seconds, units
            // and digest, in the order scenario() writes them.
            r.seconds << reported.section(QLatin1Char('\t'), 0, 0).toDouble();
            r.cpu << reported.section(QLatin1Char('\t'), 1, 1).toDouble();
            r.units = reported.section(QLatin1Char('\t'), 2, 2).toLongLong();
            r.digest = reported.section(QLatin1Char('\t'), 3);
        }
    }
    return r;
}

// One more run of a side measured on its own.
void addRun(SideResult& into, const SideResult& run)
{
    // Called once per alternating round, so the lists grow by one run each time. Units and digest
    // are simply overwritten by the latest run, while an earlier error is never replaced by a
    // later one.
    into.seconds += run.seconds;
    into.cpu += run.cpu;
    into.peakKb = std::max(into.peakKb, run.peakKb);
    into.units = run.units;
    into.digest = run.digest;
    if (into.error.isEmpty()) {
        into.error = run.error;
    }
}

// `perSecond` is units over median seconds: 500000 units in a median of 2.0 s gives 250000. It is
// 0 when no time was measured.
QJsonObject sideJson(const SideResult& s)
{
    QJsonArray times;
    for (double t : s.seconds) {
        times.append(t);
    }
    QJsonArray cpu;
    for (double t : s.cpu) {
        cpu.append(t);
    }
    QJsonObject o{{QStringLiteral("seconds"), times},
                  {QStringLiteral("cpuSeconds"), cpu},
                  {QStringLiteral("medianSeconds"), s.median()},
                  {QStringLiteral("peakMB"), double(s.peakKb) / 1024.0},
                  {QStringLiteral("perSecond"), s.median() > 0 ? double(s.units) / s.median() : 0.0},
                  {QStringLiteral("result"), s.digest}};
    if (!s.error.isEmpty()) {
        o.insert(QStringLiteral("error"), s.error);
    }
    return o;
}

// A "-" stands for a missing or zero denominator, for instance a side that failed before recording
// any time.
QString ratioText(double ours, double other)
{
    return other > 0 ? QString::number(ours / other, 'f', 2) : QStringLiteral("-");
}

int run(const QMap<QString, QString>& o)
{
    const BenchTarget target = targetFrom(o);
    const int registers = registersFrom(o);
    const QString company = BenchCompanyName(registers);
    // Three runs unless told otherwise. A non-number or anything below 1 still gives one run.
    const int repeat = std::max(1, o.value(QStringLiteral("repeat"), QStringLiteral("3")).toInt());
    const QString self = QCoreApplication::applicationFilePath();
    // By default kasszel-cli is looked for relative to this program's own folder, not the working
    // directory.
    const QString tool =
        o.value(QStringLiteral("tool"),
                QFileInfo(self).dir().filePath(QStringLiteral("../src/programs/kasszel-cli")));
    // An empty --only list means every scenario. Entries are split on commas, with empty ones
    // skipped.
    QList<int> only;
    for (const QString& n : o.value(QStringLiteral("only")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        only << n.toInt();
    }
    GeneratedRegister reg;
    {
        // The connection lives only inside this block and is released before any child process
        // starts.
        auto db = OpenBenchCompany(target, company);
        reg = FindGeneratedRegister(*db);
    }
    // The process id keeps concurrent benchmark runs from sharing one output file.
    const QString csv =
        QDir::temp().filePath(QStringLiteral("kasszel-bench-%1.csv").arg(QCoreApplication::applicationPid()));
    const QStringList common = targetArguments(target, registers);

    print(
        QStringLiteral("Kasszel benchmark, %1, %2: %3 vouchers (%4 - %5) in the timed register of %6, median "
                       "of %7 runs")
            .arg(target.engineName(), company)
            .arg(reg.vouchers)
            .arg(reg.firstDate.toString(Qt::ISODate), reg.lastDate.toString(Qt::ISODate))
            .arg(registers)
            .arg(repeat));
    // The second pair of columns: the simplest statement, or the peer tool named in the targets.
    print(QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 | %12")
              .arg(QStringLiteral("#"), -2)
              .arg(QStringLiteral("scenario"), -42)
              .arg(QStringLiteral("ours s"), 8)
              .arg(QStringLiteral("raw s"), 8)
              .arg(QStringLiteral("ratio"), 6)
              .arg(QStringLiteral("2nd s"), 8)
              .arg(QStringLiteral("ratio"), 6)
              .arg(QStringLiteral("CPU o/r/2"), 16)
              .arg(QStringLiteral("ours MB"), 8)
              .arg(QStringLiteral("raw MB"), 7)
              .arg(QStringLiteral("2nd MB"), 7)
              .arg(QStringLiteral("targets")));
    QJsonArray results;
    // Filled in scenario order, so a "memory beside" check works only when the related scenario
    // ran earlier in this same run.
    QMap<int, long> ourPeaks; // by scenario, for the same document at another size
    for (const Scenario& s : Scenarios()) {
        if (!only.isEmpty() && !only.contains(s.number)) {
            continue;
        }
        const QStringList args = QStringList{QStringLiteral("scenario"), QString::number(s.number)};
        SideResult ours;
        SideResult raw;
        SideResult second;
        // A scenario has at most one second column: its simplest statement or its peer tool. Both
        // are stored in `second`.
        const bool hasSecond = s.hasSimplest || s.peer;
        if (s.ourSideIsTheTool) {
            // The tool's own settings stay in a folder of the run, its server password comes
            // from the environment as the tool expects it, and psql's the same way.
            qputenv("XDG_CONFIG_HOME",
                    QDir::temp().filePath(QStringLiteral("kasszel-bench-config")).toLocal8Bit());
            // SQLite needs no password, so the variables are set only for a server target.
            if (!target.isSqlite()) {
                qputenv("KASSZEL_SQL_PASSWORD", target.source.login.password.toLocal8Bit());
                qputenv("PGPASSWORD", target.source.login.password.toLocal8Bit());
            }
            // Null dates when the scenario covers the whole history; otherwise the limits of the
            // register's last year.
            const QDate from = s.lastYearOnly ? LastYearStart(reg) : QDate();
            const QDate to = s.lastYearOnly ? LastYearEnd(reg) : QDate();
            // Here all repeats of one side run back to back, measured as whole processes. Each
            // side's standard output goes to the same csv file.
            ours = measure(tool, ToolJournalArguments(target, reg, company, from, to), repeat, true, csv);
            raw = measure(self,
                          args + QStringList{QStringLiteral("raw")} + common +
                              QStringList{QStringLiteral("--csv"), QStringLiteral("/dev/stdout")},
                          repeat, true, csv);
            if (s.hasSimplest) {
                const QStringList command =
                    SimplestJournalCommand(target, reg, BenchCompanyDatabase(target, company),
                                           QStringLiteral(KASSZEL_COLLATION_EXTENSION), from, to);
                second = measure(command.first(), command.mid(1), repeat, true, csv);
            }
        } else {
            // The sides take turns, run by run, so that a change in the machine's load while
            // the scenario runs weighs on each side alike.
            const QString secondSide = s.peer ? QStringLiteral("peer") : QStringLiteral("simplest");
            // Each round runs ours, raw and the second side once, then checks for errors. The
            // first failure stops further rounds, so no time is spent on a broken scenario.
            for (int i = 0; i < repeat; ++i) {
                addRun(ours, measure(self, args + QStringList{QStringLiteral("ours")} + common, 1, false,
                                     QString()));
                addRun(raw, measure(self, args + QStringList{QStringLiteral("raw")} + common, 1, false,
                                    QString()));
                if (hasSecond) {
                    addRun(second,
                           measure(self, args + QStringList{secondSide} + common, 1, false, QString()));
                }
                if (!ours.error.isEmpty() || !raw.error.isEmpty() || !second.error.isEmpty()) {
                    break;
                }
            }
        }
        // A ratio of 0 means the raw side has no time; ratioText then prints "-" for it.
        const double ratio = raw.median() > 0 ? ours.median() / raw.median() : 0;
        const double secondRatio = second.median() > 0 ? ours.median() / second.median() : 0;
        QStringList targets;
        bool met = false;
        // Only one error is shown, with ours taking precedence over raw and raw over the second
        // side.
        const QString error = !ours.error.isEmpty()  ? ours.error
                              : !raw.error.isEmpty() ? raw.error
                                                     : second.error;
        if (!error.isEmpty()) {
            targets << QStringLiteral("ERROR ") + error.section(QLatin1Char('\n'), 0, 0);
        } else {
            // Each target adds its text and can only clear `met`. For example, a ratio of 1.37
            // against a maximum of 1.5 reads "ratio 1.37<=1.5 ok".
            auto check = [&](const QString& name, double r, double max) {
                const bool ok = r <= max;
                met = met && ok;
                targets << QStringLiteral("%1 %2<=%3 %4")
                               .arg(name, QString::number(r, 'f', 2))
                               .arg(max, 0, 'f', 1)
                               .arg(ok ? QStringLiteral("ok") : QStringLiteral("MISSED"));
            };
            // `met` becomes true only when there was no error. A failed scenario is therefore
            // reported as not meeting its targets.
            met = true;
            if (s.maxRatio > 0) {
                check(QStringLiteral("ratio"), ratio, s.maxRatio);
            }
            if (s.hasSimplest) {
                check(QStringLiteral("simplest"), secondRatio, s.maxSimplestRatio);
            }
            if (s.peer) {
                check(s.peerName, secondRatio, s.maxPeerRatio);
            }
            // The half-second target for scenario 1 applies only to the single-register SQLite
            // book.
            if (s.number == 1 && target.isSqlite() && registers == 1) {
                const bool fast = ours.median() < 0.5;
                met = met && fast;
                targets << QStringLiteral("<0.5 s %1")
                               .arg(fast ? QStringLiteral("ok") : QStringLiteral("MISSED"));
            }
            if (s.number == 7) {
                // The peak is in kilobytes, so 100 * 1024 kB is the 100 MB limit.
                const bool small = ours.peakKb < 100 * 1024;
                met = met && small;
                targets << QStringLiteral("<100 MB %1")
                               .arg(small ? QStringLiteral("ok") : QStringLiteral("MISSED"));
            }
            // The larger peak over the smaller is compared with the allowed growth. For example,
            // 120000 kB beside 80000 kB gives 1.5. A peak of 0, from a failed or skipped side,
            // skips the check.
            if (s.sameDocumentAs != 0 && ourPeaks.value(s.sameDocumentAs) > 0 && ours.peakKb > 0) {
                const long other = ourPeaks.value(s.sameDocumentAs);
                check(QStringLiteral("memory beside #%1").arg(s.sameDocumentAs),
                      double(std::max(other, ours.peakKb)) / double(std::min(other, ours.peakKb)),
                      kMaxMemoryGrowth);
            }
            if (!s.unitName.isEmpty()) {
                // Units per second on the median run, or "-" without a time.
                auto rate = [](const SideResult& r) {
                    return r.median() > 0 ? QString::number(double(r.units) / r.median(), 'f', 0)
                                          : QStringLiteral("-");
                };
                targets << QStringLiteral("%1/s ours %2, %3 %4")
                               .arg(s.unitName, rate(ours), s.peerName, rate(second));
            }
            // A printout's digest adds its pages to the rows both sides read; the tool's rows
            // are compared by their files' sizes elsewhere.
            if (!s.ourSideIsTheTool && !ours.digest.startsWith(raw.digest)) {
                targets << QStringLiteral("results differ: ours %1 / raw %2").arg(ours.digest, raw.digest);
            }
            // The simplest statement has no daily-limit marks: the rows and balances must agree.
            if (s.hasSimplest && !s.ourSideIsTheTool && !ours.digest.startsWith(second.digest)) {
                targets << QStringLiteral("results differ: ours %1 / simplest %2")
                               .arg(ours.digest, second.digest);
            }
            // The peer's digest is checked against the raw one, not against ours.
            if (s.peer && !second.digest.startsWith(raw.digest)) {
                targets << QStringLiteral("results differ: %1 %2 / raw %3")
                               .arg(s.peerName, second.digest, raw.digest);
            }
        }
        // Recorded even when the scenario failed; a zero peak is then left out by the check above.
        ourPeaks.insert(s.number, ours.peakKb);
        // One table row per scenario. Its fields are padded to the same widths as the header, with
        // negative widths aligning left.
        print(
            QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 | %12")
                .arg(s.number, -2)
                .arg(s.name, -42)
                .arg(ours.median(), 8, 'f', 3)
                .arg(raw.median(), 8, 'f', 3)
                .arg(ratioText(ours.median(), raw.median()), 6)
                .arg(hasSecond ? QString::number(second.median(), 'f', 3) : QStringLiteral("-"), 8)
                .arg(hasSecond ? ratioText(ours.median(), second.median()) : QStringLiteral("-"), 6)
                .arg(QStringLiteral("%1/%2/%3")
                         .arg(median(ours.cpu), 0, 'f', 2)
                         .arg(median(raw.cpu), 0, 'f', 2)
                         .arg(hasSecond ? QString::number(median(second.cpu), 'f', 2) : QStringLiteral("-")),
                     16)
                .arg(double(ours.peakKb) / 1024.0, 8, 'f', 1)
                .arg(double(raw.peakKb) / 1024.0, 7, 'f', 1)
                .arg(hasSecond ? QString::number(double(second.peakKb) / 1024.0, 'f', 1)
                               : QStringLiteral("-"),
                     7)
                .arg(targets.join(QStringLiteral(", "))));
        // The second side's results appear under "simplest" or "peer", whichever the scenario has,
        // with a matching ratio key.
        QJsonObject result{{QStringLiteral("number"), s.number},
                           {QStringLiteral("name"), s.name},
                           {QStringLiteral("ours"), sideJson(ours)},
                           {QStringLiteral("raw"), sideJson(raw)},
                           {QStringLiteral("ratio"), ratio},
                           {QStringLiteral("targetsMet"), met},
                           {QStringLiteral("targets"), targets.join(QStringLiteral(", "))}};
        if (s.hasSimplest) {
            result.insert(QStringLiteral("simplest"), sideJson(second));
            result.insert(QStringLiteral("ratioToSimplest"), secondRatio);
        }
        if (s.peer) {
            result.insert(QStringLiteral("peer"), sideJson(second));
            result.insert(QStringLiteral("peerName"), s.peerName);
            result.insert(QStringLiteral("ratioToPeer"), secondRatio);
        }
        results.append(result);
    }
    // The shared csv output is removed once all scenarios have run.
    QFile::remove(csv);
    const QString json = o.value(QStringLiteral("json"));
    if (!json.isEmpty()) {
        QFile f(json);
        // If the file cannot be opened, nothing is written and nothing is said.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(QJsonDocument(QJsonObject{{QStringLiteral("engine"), target.engineName()},
                                              {QStringLiteral("company"), company},
                                              {QStringLiteral("registers"), registers},
                                              {QStringLiteral("vouchers"), reg.vouchers},
                                              {QStringLiteral("repeat"), repeat},
                                              {QStringLiteral("scenarios"), results}})
                        .toJson());
            print(QStringLiteral("written: ") + json);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The printout scenarios draw with fonts: a GUI application without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Set only when unset, so a platform chosen in the environment is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QStringList positional;
    // The program's own path is dropped before parsing, so positional word 0 is the command.
    const QMap<QString, QString> o = options(app.arguments().mid(1), &positional);
    try {
        const QString command = positional.value(0);
        // An unknown or missing command falls through to the usage text with exit code 2. Errors
        // thrown by a command give exit code 1.
        if (command == QLatin1String("generate")) {
            return generate(o);
        }
        if (command == QLatin1String("run")) {
            return run(o);
        }
        if (command == QLatin1String("scenario")) {
            return scenario(positional, o);
        }
    } catch (const DbError& e) {
        // Database errors also print the driver's own text on a second line.
        std::fprintf(stderr, "%s\n%s\n", e.what(), e.driverText().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fputs("usage: kasszel-bench generate|run (--engine sqlite --data DIR | --engine postgres) [...]\n",
               stderr);
    return 2;
}
