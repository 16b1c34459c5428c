/*
 * Defines the benchmark's scenarios, each pairing the application's own code path with a
 * hand-written SQL statement for the same figures. Both sides return a ScenarioOutcome of timed
 * seconds and a digest string built in the same format. Scenarios() holds the static table of
 * them; some entries also name a simplest-SQL side or an external peer with ratio limits.
 * Scenarios that change the database, such as saves, closings, seals and history rows, either undo
 * the change afterwards or make it once per database, outside the timed part. ToolJournalArguments
 * and SimplestJournalCommand build the command lines for the command-line tool and for sqlite3 or
 * psql.
 */
#include "scenarios.h"

#include "backupscenarios.h"
#include "documentscenarios.h"
#include "simplestjournal.h"
#include "spreadsheetscenarios.h"
#include "stopwatch.h"

#include "cashbook/journal.h"
#include "cashbook/journalcsv.h"
#include "cashbook/journalquery.h"
#include "cashbook/numbering.h"
#include "cashbook/periodclosing.h"
#include "cashbook/periodseal.h"
#include "cashbook/voucherhistory.h"
#include "cashbook/voucherstore.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "db/databasenames.h"
#include "db/rowcursor.h"
#include "registers/balances.h"
#include "registers/registerlock.h"
#include "registers/registersettings.h"
#include "summaries/balanceoverview.h"
#include "summaries/historytable.h"
#include "summaries/monthlyaverage.h"
#include "summaries/turnoversummary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <stdexcept>

namespace kasszel::bench {

double g_timedCpuSeconds = 0;

// First day of lastDate's calendar year.
QDate LastYearStart(const GeneratedRegister& r)
{
    return QDate(r.lastDate.year(), 1, 1);
}

// Last day of lastDate's calendar year; with LastYearStart it bounds the "last year" of every
// scenario.
QDate LastYearEnd(const GeneratedRegister& r)
{
    return QDate(r.lastDate.year(), 12, 31);
}

// The register's nyitoegyenleg plus, when from is valid, the bevetel-kiadas sum of rows with
// rontott null dated strictly before from. An invalid from gives the bare nyitoegyenleg. When no
// earlier row exists, the sum is null and toLongLong reads it as 0, so the opening is unchanged.
qint64 RawOpening(Database& db, int reg, const QDate& from)
{
    qint64 opening =
        db.scalar(QStringLiteral("select nyitoegyenleg from penztarak where id=?"), {reg}).toLongLong();
    if (from.isValid()) {
        opening += db.scalar(QStringLiteral("select cast(sum(bevetel-kiadas) as bigint) from penzmozgasok "
                                            "where rontott is null and penztarid=? and datum<?"),
                             {reg, from})
                       .toLongLong();
    }
    return opening;
}

namespace {

// Keeps the reads of every value from being optimised away.
volatile qint64 g_sink = 0;

// First day of lastDate's December, the start of the one-month report scenarios.
QDate lastMonthStart(const GeneratedRegister& r)
{
    return QDate(r.lastDate.year(), 12, 1);
}

// Halfway between firstDate and lastDate, rounded down: 10 days apart gives firstDate + 5, and 11
// days apart also gives + 5.
QDate middleDate(const GeneratedRegister& r)
{
    return r.firstDate.addDays(r.firstDate.daysTo(r.lastDate) / 2);
}

// SQLite's strftime yields text and extract yields a number; both serve only as a partition key,
// so the type does not matter.
QString yearOf(const Database& db, const QString& column)
{
    return db.isSqlite() ? QStringLiteral("strftime('%Y',%1)").arg(column)
                         : QStringLiteral("extract(year from %1)").arg(column);
}

QString digestOf(qint64 rows, qint64 balanceSum, qint64 marks)
{
    return QStringLiteral("%1 rows, balance sum %2, %3 marks").arg(rows).arg(balanceSum).arg(marks);
}

// The journal in one statement: every listed column, the running balance, the next row's date
// for the daily-limit mark, and the expected number of each row in its year.
std::unique_ptr<RowCursor> rawJournal(Database& db, int reg, const QDate& from, const QDate& to, qint64 limit)
{
    // Computed by its own query and bound to the '?' added to the running sum, so each row's
    // egyenleg is an absolute balance, not a change.
    const qint64 opening = RawOpening(db, reg, from);
    // The three windows and the outer sort all use this one order, so running balance, next date
    // and expected number agree row by row.
    const QString order = QStringLiteral("hp.datum,hp.sorszam");
    // Rows with rontott set stay in the result but add 0 to the running sum; lead gives the next
    // row's datum so the outer query can find the last row of a day, and row_number restarts in
    // each year.
    QString inner =
        QStringLiteral("select ") + JournalColumnList() +
        QStringLiteral(",cast(sum(case when hp.rontott is null then hp.bevetel-hp.kiadas else 0 end) "
                       "over (order by %1 rows between unbounded preceding and current row) as bigint)+? "
                       "as egyenleg,lead(hp.datum) over (order by %1) as nextdatum,"
                       "row_number() over (partition by %2 order by %1) as expected "
                       "from penzmozgasok hp where hp.penztarid=?")
            .arg(order, yearOf(db, QStringLiteral("hp.datum")));
    // The order of the placeholders as they appear in inner: opening, reg, then from and to when a
    // range is set.
    QVariantList params{opening, reg};
    if (from.isValid()) {
        inner += QStringLiteral(" and hp.datum>=? and hp.datum<=?");
        params << from << to;
    }
    params << limit;
    // The outer statement's only placeholder, the limit in w.egyenleg>?, comes first in the text,
    // so the limit, stored last, is moved to the front: [opening, reg, from, to, limit] becomes
    // [limit, opening, reg, from, to]. A row is marked 'M' when its balance exceeds the limit and
    // it is the last row of its day.
    return std::make_unique<RowCursor>(
        db,
        QStringLiteral("select w.*,case when w.egyenleg>? and (w.nextdatum is null or "
                       "w.nextdatum<>w.datum) then 'M' else '0' end as calcmezo from (") +
            inner + QStringLiteral(") w order by w.datum,w.sorszam"),
        QVariantList{params.last()} + params.mid(0, params.size() - 1));
}

// Columns of rawJournal after the journal's own 24.
constexpr int kRawBalance = 24;
// After the 24 journal columns come egyenleg (24), nextdatum (25), expected (26) and calcmezo
// (27); no scenario reads 25.
constexpr int kRawExpected = 26;
constexpr int kRawMark = 27;

// Reads every value of a raw journal row with its type, as the journal reads its rows.
qint64 touchRawRow(const RowCursor& q)
{
    // The listed indices are read as text, 1 and 20 as letters, 3 as a date, 23 as a real and the
    // rest as integers. Folding every value into one total, which callers store in g_sink, keeps
    // each read from being skipped.
    static const QList<int> texts{6, 7, 8, 9, 11, 12, 13, 15, 16, 17, 21};
    qint64 touched =
        q.int64(0) + q.letter(1) + q.int64(2) + q.date(3).toJulianDay() + q.int64(4) + q.int64(5);
    for (int c : texts) {
        touched += q.text(c).size();
    }
    for (int c : {10, 14, 18, 19, 22}) {
        touched += q.int64(c);
    }
    touched += q.letter(20) + qint64(q.real(23));
    return touched;
}

ScenarioOutcome readRawJournal(ScenarioContext& c, const QDate& from, const QDate& to)
{
    // Started before the settings read, so the limit lookup and statement preparation count as
    // well.
    Stopwatch watch;
    const qint64 limit = OpenRegisterSettings(c.db, c.reg.registerId).maxDailyClosing.units();
    const std::unique_ptr<RowCursor> q = rawJournal(c.db, c.reg.registerId, from, to, limit);
    qint64 rows = 0;
    qint64 sum = 0;
    qint64 marks = 0;
    qint64 touched = 0;
    while (q->next()) {
        ++rows;
        // expected is read but not compared with sorszam; it only adds to the touched total.
        touched += touchRawRow(*q) + q->int64(kRawExpected);
        // Integer division by Money::kScale truncates each balance to whole units before summing,
        // which is how buildJournal sums its balances too.
        sum += q->int64(kRawBalance) / Money::kScale;
        marks += q->letter(kRawMark) == 'M' ? 1 : 0;
    }
    g_sink = touched;
    return {watch.seconds(), digestOf(rows, sum, marks)};
}

// The simplest statement gets '?' for both the opening and the register id, so params starts with
// them in that order. Its digest has no mark count, since this side counts none.
ScenarioOutcome readSimplestJournal(ScenarioContext& c, const QDate& from, const QDate& to)
{
    Stopwatch watch;
    QVariantList params{RawOpening(c.db, c.reg.registerId, from), c.reg.registerId};
    QString range;
    if (from.isValid()) {
        range = QStringLiteral(" and hp.datum>=? and hp.datum<=?");
        params << from << to;
    }
    RowCursor q(c.db, SimplestJournalSql(QStringLiteral("?"), QStringLiteral("?"), range), params);
    qint64 rows = 0;
    qint64 sum = 0;
    qint64 touched = 0;
    while (q.next()) {
        ++rows;
        touched += touchRawRow(q);
        sum += q.int64(kRawBalance) / Money::kScale;
    }
    g_sink = touched;
    return {watch.seconds(), QStringLiteral("%1 rows, balance sum %2").arg(rows).arg(sum)};
}

// Runs the application's Journal::rebuild for the range and walks its rows, building the same
// digest as readRawJournal from the rows' balances and overDailyLimit flags. Scenario 2 passes
// invalid dates for the whole history.
ScenarioOutcome buildJournal(ScenarioContext& c, const QDate& from, const QDate& to)
{
    Stopwatch watch;
    Journal journal(c.db, c.reg.registerId);
    JournalCriteria criteria;
    criteria.from = from;
    criteria.to = to;
    ConsoleMessages messages;
    journal.rebuild(criteria, messages);
    qint64 sum = 0;
    qint64 marks = 0;
    qint64 touched = 0;
    for (int p = 0; p < journal.rowCount(); ++p) {
        const JournalRow& r = journal.rowAt(p);
        sum += r.balance.units() / Money::kScale;
        marks += r.overDailyLimit ? 1 : 0;
        // Reading the partner, the first document text and the number touches each row's fields,
        // as touchRawRow does on the raw side.
        touched += journal.text(r.partner).size() + journal.text(r.document[0]).size() + r.number;
    }
    g_sink = touched;
    return {watch.seconds(), digestOf(journal.rowCount(), sum, marks)};
}

// Scenario 4: a receipt on 2 January of the last year, before every later voucher of it.
VoucherSaveRequest earlyReceipt(Database& db, const GeneratedRegister& reg)
{
    const RegisterSettings s = OpenRegisterSettings(db, reg.registerId);
    VoucherSaveRequest r;
    r.voucher.type = VoucherType::Receipt;
    r.voucher.registerId = reg.registerId;
    // The day after LastYearStart, so every later voucher of that year has to move up a number.
    r.voucher.date = LastYearStart(reg).addDays(1);
    r.voucher.partner = QStringLiteral("Kovács Éva");
    r.voucher.lines[0] = {QStringLiteral("Egyéb kp. bevét"), QStringLiteral("KSZ-BENCH/1"),
                          QStringLiteral("Napi bolti bevétel"), Money::fromWhole(1000)};
    // The receipt equals the single line's amount, 1000 whole units.
    r.voucher.receipt = Money::fromWhole(1000);
    r.voucher.rate = 1.0;
    r.registerBuildNo = s.buildNo;
    r.today = QDate::currentDate();
    return r;
}

// Highest sorszam in the last year. Both save scenarios report it straight after their insert, so
// the digests agree only when both renumbered the year alike.
QString numbersDigest(Database& db, const GeneratedRegister& reg)
{
    const QVariant max =
        db.scalar(QStringLiteral("select max(sorszam) from penzmozgasok where penztarid=? and "
                                 "datum>=? and datum<=?"),
                  {reg.registerId, LastYearStart(reg), LastYearEnd(reg)});
    return QStringLiteral("last number of the year %1").arg(max.toInt());
}

ScenarioOutcome saveOurs(ScenarioContext& c)
{
    // The request, including its settings read, is built before the stopwatch, so only SaveVoucher
    // is timed.
    const VoucherSaveRequest request = earlyReceipt(c.db, c.reg);
    Stopwatch watch;
    const VoucherSaveResult saved = SaveVoucher(c.db, request);
    const double seconds = watch.seconds();
    if (!saved.saved) {
        throw std::runtime_error("save refused: " + saved.message.toStdString());
    }
    const QString digest = numbersDigest(c.db, c.reg);
    DeleteVoucherRow(c.db, saved.id, 0); // puts the numbers back (a new voucher is at version 0), not timed
    return {seconds, digest};
}

ScenarioOutcome saveRaw(ScenarioContext& c)
{
    const VoucherSaveRequest request = earlyReceipt(c.db, c.reg);
    const Voucher& v = request.voucher;
    const int reg = c.reg.registerId;
    const QDate yearStart = LastYearStart(c.reg);
    const QDate yearEnd = LastYearEnd(c.reg);
    Stopwatch watch;
    // On engines other than SQLite, the register row is also locked with select for update, so
    // other saves to the same register wait for this one.
    Transaction tx(c.db, Database::TxMode::Immediate);
    if (!c.db.isSqlite()) {
        c.db.exec(QStringLiteral("select id from penztarak where id=? for update"), {reg});
    }
    // The highest sorszam of the year up to and including the voucher's date, plus 1, or 1 when
    // there is none. If the year's first day holds numbers 1 to 3, the receipt on the second day
    // gets 4.
    const int number = c.db.scalar(QStringLiteral("select coalesce(max(sorszam),0)+1 from penzmozgasok where "
                                                  "penztarid=? and datum>=? and datum<=?"),
                                   {reg, yearStart, v.date})
                           .toInt();
    const qint64 id = c.db.insertReturningId(
        QStringLiteral(
            "insert into penzmozgasok (tipus,sorszam,bevetel,kiadas,datum,ugyfelnev,bizonylatszam1,jogcim1,"
            "szoveg1,osszeg1,osszeg2,osszeg3,melleklet,buildno,penztarid,arfolyam) "
            "values ('B',?,?,0,?,?,?,?,?,?,0,0,0,0,?,1)"),
        {number, qint64(v.receipt.units()), v.date, v.partner, v.lines[0].documentNumber, v.lines[0].title,
         v.lines[0].text, qint64(v.lines[0].amount.units()), reg});
    // Every other voucher of the year from the new number on moves up by one and gets a higher
    // buildno; id<>? keeps the new row at its number. With 4 taken, the old 4, 5 and 6 become 5, 6
    // and 7.
    c.db.exec(
        QStringLiteral("update penzmozgasok set sorszam=sorszam+1,buildno=buildno+1 where penztarid=? and "
                       "datum>=? and datum<=? and sorszam>=? and id<>?"),
        {reg, yearStart, yearEnd, number, id});
    tx.commit();
    // Timing stops after the commit; the digest and the undo are not timed.
    const double seconds = watch.seconds();
    const QString digest = numbersDigest(c.db, c.reg);
    // The undo deletes the row and moves every number above it back down by one, restoring the
    // year's numbers; buildno rises again and is not put back.
    Transaction undo(c.db, Database::TxMode::Immediate);
    c.db.exec(QStringLiteral("delete from penzmozgasok where id=?"), {id});
    c.db.exec(
        QStringLiteral("update penzmozgasok set sorszam=sorszam-1,buildno=buildno+1 where penztarid=? and "
                       "datum>=? and datum<=? and sorszam>?"),
        {reg, yearStart, yearEnd, number});
    undo.commit();
    return {seconds, digest};
}

// Scenario 6: the register closed up to the end of the year before the last one; closing
// the last year walks it and checks its numbers.
void setClosedUntil(ScenarioContext& c, const QDate& date)
{
    // An invalid date writes a null typed as QDate, which clears lezartidoszak.
    c.db.exec(QStringLiteral("update penztarak set lezartidoszak=? where id=?"),
              {date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>()), c.reg.registerId});
}

// The seals of the register made by a scenario go again afterwards, so every run starts alike.
void dropSeals(ScenarioContext& c)
{
    // The penztarpecsetnapok rows go first: the subquery finds them through penztarpecsetek, which
    // would match nothing once deleted.
    c.db.exec(QStringLiteral("delete from penztarpecsetnapok where pecsetid in "
                             "(select id from penztarpecsetek where penztarid=?)"),
              {c.reg.registerId});
    c.db.exec(QStringLiteral("delete from penztarpecsetek where penztarid=?"), {c.reg.registerId});
}

// A register closed year by year: the years before `until` carry their seal already.
void sealUpTo(ScenarioContext& c, const QDate& until)
{
    // Old seals go first, so each run seals from scratch; SealPeriod commits in its own
    // transaction before the callers start timing.
    dropSeals(c);
    Transaction tx(c.db);
    SealPeriod(c.db, OpenRegisterSettings(c.db, c.reg.registerId), until, QStringLiteral("bench"),
               QDateTime::currentDateTime());
    tx.commit();
}

ScenarioOutcome closeOurs(ScenarioContext& c)
{
    // Not timed: the register is sealed and closed up to the last day of the year before the last
    // one.
    sealUpTo(c, LastYearStart(c.reg).addDays(-1));
    setClosedUntil(c, LastYearStart(c.reg).addDays(-1));
    Stopwatch watch;
    // Configured for the end of the last year with no printed report, then written in one call; a
    // refusal becomes the digest instead of an exception.
    PeriodClosing closing(c.db, c.reg.registerId, QDate::currentDate());
    closing.setClosingDate(LastYearEnd(c.reg));
    closing.setPrintReport(false);
    const ActionAnswer answer =
        WritePeriodClosing(c.db, c.reg.registerId, closing.request(), QStringLiteral("bench"));
    const double seconds = watch.seconds();
    // Reopens the register and drops every seal of the register, including any the closing added.
    setClosedUntil(c, QDate());
    dropSeals(c);
    return {seconds,
            answer.isDone() ? QStringLiteral("closed") : QStringLiteral("refused: ") + answer.message};
}

// Scenario 8's other side: the closing's own steps (the walk, the renumbering, the new date)
// from the same functions, without the seal.
ScenarioOutcome closeWithoutSeal(ScenarioContext& c)
{
    const QDate previous = LastYearStart(c.reg).addDays(-1);
    setClosedUntil(c, previous);
    Stopwatch watch;
    bool closed = false;
    {
        // Holds the register for the check; when the check is not Ok, the block ends without a
        // commit.
        RegisterWriteTransaction tx(c.db, c.reg.registerId);
        const ClosingCheck check = CheckClosingPeriod(c.db, c.reg.registerId, previous, LastYearEnd(c.reg));
        if (check.result == ClosingCheck::Result::Ok) {
            // Renumbering, the higher buildno and the new lezartidoszak are all committed
            // together.
            RenumberRegisterLocked(c.db, tx.settings());
            c.db.exec(QStringLiteral("update penztarak set buildno=buildno+1, lezartidoszak=? where id=?"),
                      {LastYearEnd(c.reg), c.reg.registerId});
            tx.commit();
            closed = true;
        }
    }
    const double seconds = watch.seconds();
    setClosedUntil(c, QDate());
    return {seconds, closed ? QStringLiteral("closed") : QStringLiteral("refused")};
}

// Scenario 9: every seal of the whole history checked again, beside the read of the same
// rows and columns in the same order.
ScenarioOutcome verifyOurs(ScenarioContext& c)
{
    // Sealed and closed as a closing leaves it: a seal beyond the closing date is a finding.
    sealUpTo(c, LastYearEnd(c.reg));
    setClosedUntil(c, LastYearEnd(c.reg));
    Stopwatch watch;
    // Only VerifySeals is timed; setup and cleanup are outside the stopwatch.
    const SealFinding finding = VerifySeals(c.db, c.reg.registerId);
    const double seconds = watch.seconds();
    setClosedUntil(c, QDate());
    dropSeals(c);
    return {seconds, finding.message()};
}

ScenarioOutcome verifyRaw(ScenarioContext& c)
{
    Stopwatch watch;
    // Reads the same columns of every row up to the end of the last year, in date and number
    // order, each taken as text. It checks nothing, so its digest is the fixed success text
    // whenever any row exists.
    RowCursor q(
        c.db,
        QStringLiteral("select sorszam,tipus,datum,bevetel,kiadas,ugyfelnev,bizonylatszam1,jogcim1,szoveg1,"
                       "osszeg1,bizonylatszam2,jogcim2,szoveg2,osszeg2,bizonylatszam3,jogcim3,szoveg3,"
                       "osszeg3,melleklet,rontott,arfolyam,felhasznalonev from penzmozgasok "
                       "where penztarid=? and datum<=? order by datum,sorszam"),
        {c.reg.registerId, LastYearEnd(c.reg)});
    qint64 rows = 0;
    qint64 sum = 0;
    while (q.next()) {
        for (int col = 0; col < q.columnCount(); ++col) {
            sum += q.text(col).size();
        }
        ++rows;
    }
    g_sink = sum;
    return {watch.seconds(), rows > 0 ? QStringLiteral("rendben") : QStringLiteral("no rows")};
}

ScenarioOutcome closeRaw(ScenarioContext& c)
{
    const QDate previous = LastYearStart(c.reg).addDays(-1);
    setClosedUntil(c, previous);
    const int reg = c.reg.registerId;
    Stopwatch watch;
    Transaction tx(c.db, Database::TxMode::Immediate);
    if (!c.db.isSqlite()) {
        c.db.exec(QStringLiteral("select id from penztarak where id=? for update"), {reg});
    }
    // maxnapizaro is read directly; a value of 0 or less turns off the end-of-day check below.
    const qint64 limit =
        c.db.scalar(QStringLiteral("select maxnapizaro from penztarak where id=?"), {reg}).toLongLong();
    // The balance at the start of the period: RawOpening counts rows before its date, so previous
    // + 1 takes in every valid row up to and including previous.
    const qint64 start = RawOpening(c.db, reg, previous.addDays(1));
    // The lowest balance and the highest end-of-day balance of the period.
    QSqlQuery walk = c.db.exec(
        QStringLiteral(
            "select cast(min(w.b) as bigint),cast(max(case when w.n is null or w.n<>w.datum then w.b end) "
            "as bigint) from (select datum,sum(case when rontott is null then bevetel-kiadas else 0 end) "
            "over (order by datum,sorszam rows between unbounded preceding and current row)+? as b,"
            "lead(datum) over (order by datum,sorszam) as n from penzmozgasok "
            "where penztarid=? and datum>? and datum<=?) w"),
        {start, reg, previous, LastYearEnd(c.reg)});
    // One row of two aggregates; with no rows in the period both are null, read as 0, and the
    // check passes.
    walk.next();
    // ok needs the lowest balance, after the division shown, to be at least 0, and the highest
    // end-of-day balance to be no more than limit unless limit is not positive.
    const bool ok =
        walk.value(0).toLongLong() / 100 >= 0 && (limit <= 0 || walk.value(1).toLongLong() <= limit);
    // The numbers after the closed period that are not where they should be.
    const int wrong =
        c.db.scalar(QStringLiteral("select count(*) from (select sorszam,row_number() over "
                                   "(partition by %1 order by datum,sorszam) as rn from penzmozgasok "
                                   "where penztarid=? and datum>?) w where w.sorszam<>w.rn")
                        .arg(yearOf(c.db, QStringLiteral("datum"))),
                    {reg, previous})
            .toInt();
    // When a check fails the transaction still commits but has changed nothing, and the digest
    // says refused.
    if (ok && wrong == 0) {
        c.db.exec(QStringLiteral("update penztarak set buildno=buildno+1,lezartidoszak=? where id=?"),
                  {LastYearEnd(c.reg), reg});
    }
    tx.commit();
    const double seconds = watch.seconds();
    // Reopened afterwards, outside the timing.
    setClosedUntil(c, QDate());
    return {seconds, ok && wrong == 0 ? QStringLiteral("closed") : QStringLiteral("refused")};
}

// The tool's scenarios' raw side: the journal statement written out as CSV.
ScenarioOutcome csvRaw(ScenarioContext& c, const QDate& from, const QDate& to)
{
    Stopwatch watch;
    // Opening the file is timed as well.
    QFile file(c.csvFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot write " + c.csvFile.toStdString());
    }
    QTextStream out(&file);
    const qint64 limit = OpenRegisterSettings(c.db, c.reg.registerId).maxDailyClosing.units();
    const std::unique_ptr<RowCursor> q = rawJournal(c.db, c.reg.registerId, from, to, limit);
    // Every column of rawJournal is written, including egyenleg, nextdatum, expected and calcmezo,
    // each passed through CsvField; no header row is written.
    const int columns = q->columnCount();
    qint64 rows = 0;
    while (q->next()) {
        for (int i = 0; i < columns; ++i) {
            if (i > 0) {
                out << ',';
            }
            out << CsvField(q->text(i));
        }
        out << '\n';
        ++rows;
    }
    out.flush();
    return {watch.seconds(), QStringLiteral("%1 rows").arg(rows)};
}

// Scenarios 14-16: the summaries over every register of the book, each beside the statement a
// database engineer would write for the same figures.

ScenarioOutcome balancesOurs(ScenarioContext& c)
{
    Stopwatch watch;
    // The benchmark register's middle date is the cut-off for every register; the digest puts the
    // sum of the row balances beside the overview's baseTotal.
    const BalanceOverview o = ComputeBalanceOverview(c.db, middleDate(c.reg), BalanceFilter{});
    Money own;
    for (const BalanceRow& r : o.rows) {
        own += r.balance;
    }
    return {watch.seconds(), QStringLiteral("%1 registers, %2 / %3 Ft")
                                 .arg(o.rows.size())
                                 .arg(own.toPlainString(0), o.baseTotal.toPlainString(0))};
}

ScenarioOutcome balancesRaw(ScenarioContext& c)
{
    Stopwatch watch;
    RowCursor q(
        c.db,
        QStringLiteral("select p.id,p.nyitoegyenleg+coalesce(sum(pm.bevetel-pm.kiadas),0) from penztarak p "
                       "left join penzmozgasok pm on pm.penztarid=p.id and pm.rontott is null and "
                       "pm.datum<=? group by p.id,p.nyitoegyenleg"),
        {middleDate(c.reg)});
    qint64 rows = 0;
    qint64 sum = 0;
    while (q.next()) {
        ++rows;
        sum += q.int64(1);
    }
    // Every register of the book is in forints: the forint value is the balance.
    const QString total = Money::fromUnits(sum).toPlainString(0);
    // The total is given twice to fill the two figures of balancesOurs' digest.
    return {watch.seconds(), QStringLiteral("%1 registers, %2 / %3 Ft").arg(rows).arg(total, total)};
}

// Receipts and payments are summed in units and shown as whole amounts, the format both turnover
// sides share.
QString turnoverDigest(qint64 rows, qint64 receipts, qint64 payments)
{
    return QStringLiteral("%1 registers, %2 in, %3 out")
        .arg(rows)
        .arg(Money::fromUnits(receipts).toPlainString(0), Money::fromUnits(payments).toPlainString(0));
}

ScenarioOutcome turnoverOurs(ScenarioContext& c)
{
    Stopwatch watch;
    TurnoverCriteria criteria;
    criteria.from = LastYearStart(c.reg);
    criteria.to = LastYearEnd(c.reg);
    // The criteria cover the last year; every other criteria field keeps its default.
    const TurnoverSummary s = ComputeTurnoverSummary(c.db, criteria);
    qint64 in = 0;
    qint64 out = 0;
    for (const TurnoverRow& r : s.rows) {
        in += r.receipts.units();
        out += r.payments.units();
    }
    return {watch.seconds(), turnoverDigest(s.rows.size(), in, out)};
}

ScenarioOutcome turnoverRaw(ScenarioContext& c)
{
    Stopwatch watch;
    RowCursor q(
        c.db,
        QStringLiteral("select penztarid,sum(bevetel),sum(kiadas) from penzmozgasok where rontott is null "
                       "and datum between ? and ? group by penztarid"),
        {LastYearStart(c.reg), LastYearEnd(c.reg)});
    qint64 rows = 0;
    qint64 in = 0;
    qint64 out = 0;
    while (q.next()) {
        ++rows;
        in += q.int64(1);
        out += q.int64(2);
    }
    return {watch.seconds(), turnoverDigest(rows, in, out)};
}

QString averagesDigest(double sumOfAverages)
{
    // std::llround rounds halves away from zero: 12.5 gives 13.
    return QStringLiteral("sum of the 12 averages %1 Ft").arg(qint64(std::llround(sumOfAverages)));
}

ScenarioOutcome averagesOurs(ScenarioContext& c)
{
    Stopwatch watch;
    const MonthlyAverage m = ComputeMonthlyAverage(c.db, c.reg.lastDate.year());
    double sum = 0;
    for (const MonthlyAverageRow& r : m.months) {
        sum += r.average.toDouble();
    }
    // A non-empty warning replaces the digest, so the two sides differ whenever the summary warns.
    return {watch.seconds(), m.warning.isEmpty() ? averagesDigest(sum) : m.warning};
}

// Every day of the year with the company's forint balance at its end (the opening forint values,
// then each valid voucher at its own rate rounded to whole forints), averaged per month.
ScenarioOutcome averagesRaw(ScenarioContext& c)
{
    const QDate start = LastYearStart(c.reg);
    const QDate end = LastYearEnd(c.reg);
    const bool sqlite = c.db.isSqlite();
    // Each row's bevetel-kiadas times arfolyam over 10000.0, rounded; on engines other than SQLite
    // the value is cast to numeric before round.
    const QString forints = sqlite ? QStringLiteral("round((bevetel-kiadas)*arfolyam/10000.0)")
                                   : QStringLiteral("round(((bevetel-kiadas)*arfolyam/10000.0)::numeric)");
    // SQLite builds the days with a recursive CTE that adds a day while d is before end, so end is
    // included; generate_series is inclusive at both ends. Both list every day of the year.
    const QString days = sqlite ? QStringLiteral("with recursive days(d) as (select date(?) union all select "
                                                 "date(d,'+1 day') from days where d<?)")
                                : QStringLiteral("with days(d) as (select generate_series(?::date,?::date,"
                                                 "interval '1 day')::date)");
    const QString month =
        sqlite ? QStringLiteral("strftime('%m',d)") : QStringLiteral("extract(month from d)");
    // Started after the text fragments are chosen, so only the statement's building and running
    // are timed.
    Stopwatch watch;
    // Each day's b is the sum of penztarak's nyitoegyenlegbase over 10000.0, plus the forint
    // values of every valid row before start, plus the running sum of the daily values; a day
    // without vouchers adds 0 through the left join and coalesce.
    const QString sql =
        days + QStringLiteral(",daily as (select datum,sum(") + forints +
        QStringLiteral(
            ") v from penzmozgasok where rontott is null and datum between ? and ? group by datum),"
            "walk as (select d,(select sum(nyitoegyenlegbase)/10000.0 from penztarak)+(select "
            "coalesce(sum(") +
        forints +
        QStringLiteral("),0) from penzmozgasok where rontott is null and datum<?)+sum(coalesce(v,0)) over "
                       "(order by d rows between unbounded preceding and current row) b from days left join "
                       "daily on datum=d) select ") +
        month + QStringLiteral(",avg(b) from walk group by ") + month;
    // Five placeholders in text order: the day range's start and end, daily's between start and
    // end, and the datum<start cutoff.
    RowCursor q(c.db, sql, {start, end, start, end, start});
    double sum = 0;
    while (q.next()) {
        // One row per month; the digest sums the twelve monthly averages, as averagesOurs does.
        sum += q.real(1);
    }
    return {watch.seconds(), averagesDigest(sum)};
}

} // namespace

// Scenario 19: the history window of one voucher changed a hundred times. The changes are made
// once per database (not timed): the voucher keeps them between runs.
qint64 voucherWithHundredChanges(ScenarioContext& c)
{
    // A voucher of this register with at least 100 'M' rows in penzmozgasnaplo was changed on an
    // earlier run and is used again.
    const QVariant marked = c.db.scalar(QStringLiteral("select penzmozgasid from penzmozgasnaplo where "
                                                       "penztarid=? and muvelet='M' group by penzmozgasid "
                                                       "having count(*)>=100 limit 1"),
                                        {c.reg.registerId});
    if (marked.isValid()) {
        return marked.toLongLong();
    }
    // Otherwise the newest id among the register's vouchers on lastDate is the one changed.
    const qint64 id =
        c.db.scalar(QStringLiteral("select max(id) from penzmozgasok where penztarid=? and datum=?"),
                    {c.reg.registerId, c.reg.lastDate})
            .toLongLong();
    for (int i = 0; i < 100; ++i) {
        // Reloaded on every pass, so oldDate, oldNumber and loadedBuildNo follow what the previous
        // save left; the register's buildNo is read again each time as well.
        const Voucher v = *LoadVoucher(c.db, id);
        VoucherSaveRequest r;
        r.voucher = v;
        r.voucher.partner = QStringLiteral("Partner %1").arg(i);
        r.voucher.lines[0].text = QStringLiteral("Szöveg %1").arg(i);
        r.registerBuildNo = OpenRegisterSettings(c.db, v.registerId).buildNo;
        r.oldDate = v.date;
        r.oldNumber = v.number;
        r.loadedBuildNo = v.buildNo;
        r.today = QDate::currentDate();
        const VoucherSaveResult saved = SaveVoucher(c.db, r);
        if (!saved.saved) {
            throw std::runtime_error("change refused: " + saved.message.toStdString());
        }
    }
    return id;
}

ScenarioOutcome voucherHistoryOurs(ScenarioContext& c)
{
    const qint64 id = voucherWithHundredChanges(c);
    Stopwatch watch;
    // Only the history read and the table building are timed.
    const SummaryTable table = HistoryTable(ReadVoucherHistory(c.db, id));
    const double seconds = watch.seconds();
    return {seconds, QStringLiteral("%1 rows").arg(table.rows.size())};
}

// The history rows a statement selects, each counted as the rows the window shows for it (one
// per changed field); the timed part starts before the statement.
ScenarioOutcome readHistoryRows(ScenarioContext& c, const QString& sql, const QVariant& key)
{
    Stopwatch watch;
    QSqlQuery q = c.db.exec(sql, {key});
    qint64 rows = 0;
    qint64 touched = 0;
    while (q.next()) {
        // A valtozasok text with k newlines counts as k + 1 rows: three changed fields on separate
        // lines count 3.
        rows +=
            qMax<qsizetype>(1, q.value(QStringLiteral("valtozasok")).toString().count(QLatin1Char('\n')) + 1);
        // The idopont lengths go to g_sink, so that column is read as well.
        touched += q.value(QStringLiteral("idopont")).toString().size();
    }
    const double seconds = watch.seconds();
    g_sink = touched;
    return {seconds, QStringLiteral("%1 rows").arg(rows)};
}

ScenarioOutcome voucherHistoryRaw(ScenarioContext& c)
{
    const qint64 id = voucherWithHundredChanges(c);
    // Every log row of the voucher, in id order.
    return readHistoryRows(
        c, QStringLiteral("select * from penzmozgasnaplo where penzmozgasid=? order by id"), id);
}

// Scenario 20: the history of the register's last year, as the register's history window
// lists it. The year's vouchers get a row each once per database, as an import leaves them.
void yearOfHistory(ScenarioContext& c)
{
    // Any 'I' row of the register means the history was recorded on an earlier run.
    if (c.db.scalar(QStringLiteral("select count(*) from penzmozgasnaplo where penztarid=? and muvelet='I'"),
                    {c.reg.registerId})
            .toLongLong() > 0) {
        return;
    }
    Transaction tx(c.db);
    // One less than the smallest id dated in the last year, passed to RecordImportedVouchers
    // inside a single transaction.
    const qint64 before =
        c.db.scalar(QStringLiteral("select min(id)-1 from penzmozgasok where penztarid=? and "
                                   "datum>=?"),
                    {c.reg.registerId, LastYearStart(c.reg)})
            .toLongLong();
    RecordImportedVouchers(c.db, c.reg.registerId, before);
    tx.commit();
}

ScenarioOutcome registerHistoryOurs(ScenarioContext& c)
{
    yearOfHistory(c);
    HistoryCriteria criteria;
    criteria.registerId = c.reg.registerId;
    // Started after the criteria are set, so only the read and the table are timed.
    Stopwatch watch;
    const SummaryTable table = HistoryTable(ReadHistory(c.db, criteria));
    const double seconds = watch.seconds();
    return {seconds, QStringLiteral("%1 rows").arg(table.rows.size())};
}

ScenarioOutcome registerHistoryRaw(ScenarioContext& c)
{
    yearOfHistory(c);
    return readHistoryRows(
        c, QStringLiteral("select * from penzmozgasnaplo where penztarid=? or penztarid=0 order by id"),
        c.reg.registerId);
}

const QList<Scenario>& Scenarios()
{
    // Built once on the first call and kept for the rest of the process. The entries mix
    // positional and designated initializers; designated fields must follow the struct's
    // declaration order. Entries without ours have ourSideIsTheTool set.
    static const QList<Scenario> list{
        {1, QStringLiteral("journal of one year (cold)"),
         [](ScenarioContext& c) { return buildJournal(c, LastYearStart(c.reg), LastYearEnd(c.reg)); },
         [](ScenarioContext& c) { return readRawJournal(c, LastYearStart(c.reg), LastYearEnd(c.reg)); },
         false, 1.5,
         [](ScenarioContext& c) { return readSimplestJournal(c, LastYearStart(c.reg), LastYearEnd(c.reg)); },
         true},
        {2, QStringLiteral("journal of the whole history"),
         [](ScenarioContext& c) { return buildJournal(c, QDate(), QDate()); },
         [](ScenarioContext& c) { return readRawJournal(c, QDate(), QDate()); }, false, 1.5,
         [](ScenarioContext& c) { return readSimplestJournal(c, QDate(), QDate()); }, true},
        {3, QStringLiteral("RegisterBalance in the middle"),
         [](ScenarioContext& c) {
             Stopwatch watch;
             // RegisterBalance at the middle date is compared with RawOpening at the day after,
             // since RawOpening counts only rows before its date; both then include the middle
             // day's rows.
             const Money b = RegisterBalance(c.db, c.reg.registerId, middleDate(c.reg));
             return ScenarioOutcome{watch.seconds(), b.toPlainString(0)};
         },
         [](ScenarioContext& c) {
             Stopwatch watch;
             const qint64 b = RawOpening(c.db, c.reg.registerId, middleDate(c.reg).addDays(1));
             return ScenarioOutcome{watch.seconds(), Money::fromUnits(b).toPlainString(0)};
         }},
        {4, QStringLiteral("save on 2 January, the year renumbered"), saveOurs, saveRaw},
        {5, QStringLiteral("BalanceWouldGoNegative, whole history"),
         [](ScenarioContext& c) {
             Stopwatch watch;
             const bool negative = BalanceWouldGoNegative(c.db, c.reg.registerId, 0, Money(), QDate());
             return ScenarioOutcome{watch.seconds(),
                                    negative ? QStringLiteral("negative") : QStringLiteral("never negative")};
         },
         [](ScenarioContext& c) {
             Stopwatch watch;
             const qint64 opening = RawOpening(c.db, c.reg.registerId, QDate());
             // The lowest running sum of valid rows in date and number order. Opening 100 with
             // rows +50 and -200 gives sums 50 and -150, and 100 - 150 = -50 is negative. With no
             // rows the null minimum reads as 0.
             const qint64 lowest =
                 c.db.scalar(QStringLiteral(
                                 "select cast(min(r) as bigint) from (select sum(bevetel-kiadas) over (order "
                                 "by datum,sorszam rows between unbounded preceding and current row) as r "
                                 "from penzmozgasok where penztarid=? and rontott is null) w"),
                             {c.reg.registerId})
                     .toLongLong();
             return ScenarioOutcome{watch.seconds(), opening + lowest < 0 ? QStringLiteral("negative")
                                                                          : QStringLiteral("never negative")};
         }},
        {6, QStringLiteral("closing one year"), closeOurs, closeRaw},
        {.number = 7,
         .name = QStringLiteral("kasszel-cli journal, whole history to CSV"),
         .raw = [](ScenarioContext& c) { return csvRaw(c, QDate(), QDate()); },
         .ourSideIsTheTool = true,
         .hasSimplest = true,
         .maxSimplestRatio = 1.2},
        {8, QStringLiteral("closing one year, with its seal / without"), closeOurs, closeWithoutSeal},
        {9, QStringLiteral("verify the seals of the whole history"), verifyOurs, verifyRaw, false, 2.0},
        {10, QStringLiteral("backup of the company / the engine's copy"), backupOurs, backupRaw, false, 2.0},
        {.number = 11,
         .name = QStringLiteral("restore into a new database / the engine's copy"),
         .ours = restoreOurs,
         .raw = restoreRaw,
         .maxRatio = 0,
         .peer = RestoreBySqlRebuild,
         .peerName = QStringLiteral("SQL rebuild"),
         .maxPeerRatio = 1.3},
        {.number = 12,
         .name = QStringLiteral("cash report of one year to PDF"),
         .ours =
             [](ScenarioContext& c) { return CashReportOurs(c, LastYearStart(c.reg), LastYearEnd(c.reg)); },
         .raw = [](ScenarioContext& c) { return CashReportRaw(c, LastYearStart(c.reg), LastYearEnd(c.reg)); },
         .maxRatio = 0,
         .peer =
             [](ScenarioContext& c) {
                 return CashReportWithGroff(c, LastYearStart(c.reg), LastYearEnd(c.reg));
             },
         .peerName = QStringLiteral("groff"),
         .unitName = QStringLiteral("pages")},
        // Beside 12: the same report of one month, so that the memory of the two can be compared.
        {.number = 13,
         .name = QStringLiteral("cash report of one month to PDF"),
         .ours =
             [](ScenarioContext& c) { return CashReportOurs(c, lastMonthStart(c.reg), LastYearEnd(c.reg)); },
         .raw =
             [](ScenarioContext& c) { return CashReportRaw(c, lastMonthStart(c.reg), LastYearEnd(c.reg)); },
         .maxRatio = 0,
         .peer =
             [](ScenarioContext& c) {
                 return CashReportWithGroff(c, lastMonthStart(c.reg), LastYearEnd(c.reg));
             },
         .peerName = QStringLiteral("groff"),
         .unitName = QStringLiteral("pages"),
         .sameDocumentAs = 12},
        {14, QStringLiteral("balance overview at a cut-off date"), balancesOurs, balancesRaw},
        {15, QStringLiteral("turnover summary of one year"), turnoverOurs, turnoverRaw},
        {16, QStringLiteral("monthly average of one year"), averagesOurs, averagesRaw},
        {17, QStringLiteral("import of 100,000 voucher rows from .xlsx / raw insert"), ImportVouchersFromXlsx,
         InsertVouchersRaw, false, 3.0},
        {.number = 18,
         .name = QStringLiteral("journal, whole history to .xlsx / to CSV"),
         .ours = [](ScenarioContext& c) { return JournalToXlsx(c); },
         .raw = [](ScenarioContext& c) { return JournalToCsv(c); },
         .maxRatio = 0,
         .peer = [](ScenarioContext& c) { return JournalWithXlsxWriter(c); },
         .peerName = QStringLiteral("xlsxwriter"),
         .unitName = QStringLiteral("rows")},
        {19, QStringLiteral("history of a voucher changed 100 times / its rows read"), voucherHistoryOurs,
         voucherHistoryRaw},
        {20, QStringLiteral("history of the register's last year / its rows read"), registerHistoryOurs,
         registerHistoryRaw},
        {.number = 21,
         .name = QStringLiteral("kasszel-cli journal, one year to CSV"),
         .raw = [](ScenarioContext& c) { return csvRaw(c, LastYearStart(c.reg), LastYearEnd(c.reg)); },
         .ourSideIsTheTool = true,
         .hasSimplest = true,
         .maxSimplestRatio = 1.2,
         .lastYearOnly = true},
        // Beside 18: the journal of one year, so that the memory of the two can be compared.
        {.number = 22,
         .name = QStringLiteral("journal, one year to .xlsx / to CSV"),
         .ours =
             [](ScenarioContext& c) { return JournalToXlsx(c, LastYearStart(c.reg), LastYearEnd(c.reg)); },
         .raw = [](ScenarioContext& c) { return JournalToCsv(c, LastYearStart(c.reg), LastYearEnd(c.reg)); },
         .maxRatio = 0,
         .peer =
             [](ScenarioContext& c) {
                 return JournalWithXlsxWriter(c, LastYearStart(c.reg), LastYearEnd(c.reg));
             },
         .peerName = QStringLiteral("xlsxwriter"),
         .unitName = QStringLiteral("rows"),
         .sameDocumentAs = 18},
    };
    return list;
}

// SQLite targets point the tool at the data folder, and server targets give host:port and the SQL
// user. The range is passed only when from is valid, and to goes with it.
QStringList ToolJournalArguments(const BenchTarget& target, const GeneratedRegister& reg,
                                 const QString& company, const QDate& from, const QDate& to)
{
    // The company's only account, the administrator with an empty password, logs in by itself.
    QStringList args;
    if (target.isSqlite()) {
        args << QStringLiteral("--data") << target.source.dataFolder;
    } else {
        args << QStringLiteral("--server")
             << QStringLiteral("%1:%2").arg(target.source.login.host).arg(target.source.login.port)
             << QStringLiteral("--sql-user") << target.source.login.user;
    }
    args << QStringLiteral("journal") << QString::number(reg.registerId) << QStringLiteral("--company")
         << company;
    if (from.isValid()) {
        args << QStringLiteral("--from") << from.toString(Qt::ISODate) << QStringLiteral("--to")
             << to.toString(Qt::ISODate);
    }
    return args;
}

// Builds the same statement as readSimplestJournal, but with the opening, the register id and the
// dates written into the text, since the shell tools take it as one argument. The opening subquery
// adds up what RawOpening adds up, using coalesce for the case with no earlier rows.
QStringList SimplestJournalCommand(const BenchTarget& target, const GeneratedRegister& reg,
                                   const QString& companyDatabase, const QString& collationLibrary,
                                   const QDate& from, const QDate& to)
{
    const QString id = QString::number(reg.registerId);
    QString opening = QStringLiteral("(select nyitoegyenleg from penztarak where id=%1)").arg(id);
    QString range;
    if (from.isValid()) {
        opening += QStringLiteral("+(select coalesce(sum(bevetel-kiadas),0) from penzmozgasok where rontott "
                                  "is null and penztarid=%1 and datum<'%2')")
                       .arg(id, from.toString(Qt::ISODate));
        range = QStringLiteral(" and hp.datum>='%1' and hp.datum<='%2'")
                    .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate));
    }
    const QString sql = SimplestJournalSql(opening, id, range);
    if (target.isSqlite()) {
        // sqlite3 runs the .load of the given library before the statement and prints CSV with a
        // header.
        return {QStringLiteral("sqlite3"),
                QStringLiteral("-cmd"),
                QStringLiteral(".load %1").arg(collationLibrary),
                QStringLiteral("-csv"),
                QStringLiteral("-header"),
                DatabaseFilePath(target.source.dataFolder, companyDatabase),
                sql};
    }
    // -X skips the psqlrc startup file and -q suppresses informational messages, so only the CSV
    // output remains.
    return {QStringLiteral("psql"), QStringLiteral("-X"),
            QStringLiteral("-q"),   QStringLiteral("--csv"),
            QStringLiteral("-h"),   target.source.login.host,
            QStringLiteral("-p"),   QString::number(target.source.login.port),
            QStringLiteral("-U"),   target.source.login.user,
            QStringLiteral("-d"),   companyDatabase,
            QStringLiteral("-c"),   sql};
}

} // namespace kasszel::bench
