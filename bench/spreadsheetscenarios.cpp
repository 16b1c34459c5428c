/*
 * Times spreadsheet work on a cash register, each scenario beside a baseline. The import pair
 * fills a register of its own with 100000 generated invoices. One side goes through the voucher
 * import, which reads a cached workbook, and the other through one prepared insert. Both report a
 * digest read back from the table, so their results can be compared. The journal trio writes the
 * same register's journal as a workbook, as CSV, and by piping tab-separated rows into a Python
 * script, each reading its Stopwatch once so that only the measured part counts.
 */
#include "spreadsheetscenarios.h"

#include "pipedprogram.h"
#include "stopwatch.h"

#include "cashbook/journalcsv.h"
#include "cashbook/journalstream.h"
#include "cashbook/journalworkbook.h"
#include "cashbook/voucherimport.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "db/rowcursor.h"
#include "settings/settingsstore.h"
#include "spreadsheet/sheetcell.h"
#include "spreadsheet/workbookwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <stdexcept>

namespace kasszel::bench {

namespace {
// Invoice count of both import scenarios; it also names the workbook file and sets how the dates
// spread over the year.
constexpr int kImportRows = 100000;
// Found by this name, or created, by emptyImportRegister.
const QString kImportRegister = QStringLiteral("Importált számlák");
const QDate kFirstImportDay(2025, 1, 1);

struct Invoice {
    QDate date;
    QString partner;
    QString document;
    qint64 amount; // whole forints
};

// The invoices of the workbook, in date order as both sides store them.
Invoice invoice(int i)
{
    // Each invoice depends only on its index, so the workbook and the raw insert hold identical
    // data. Dates spread over 365 days from the first day (i=99999 gives 99999*365/100000 = 364,
    // the last day). Partners come from i%500, giving 500 names, and document numbers are padded
    // to six digits from 000001. Amounts run from 1000 to 250999 Ft (i=1 gives 1000+7919 = 8919).
    return Invoice{kFirstImportDay.addDays((qint64(i) * 365) / kImportRows),
                   QStringLiteral("Import partner %1").arg(i % 500),
                   QStringLiteral("SZ-2025/%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                   1000 + (qint64(i) * 7919) % 250000};
}

QString workbookPath()
{
    // The row count in the name keeps a workbook of another size from being reused.
    return QDir::temp().filePath(QStringLiteral("kasszel-bench-invoices-%1.xlsx").arg(kImportRows));
}

// Written once and kept: a header row, then date, partner, document number, amount.
void ensureWorkbook()
{
    // An existing file is reused without being read, so the slow write happens only when the file
    // is absent.
    if (QFileInfo::exists(workbookPath())) {
        return;
    }
    WorkbookWriter out(workbookPath());
    if (!out.start()) {
        throw std::runtime_error("cannot write the import workbook");
    }
    out.text(0, 0, QStringLiteral("Kelte"));
    out.text(0, 1, QStringLiteral("Partner"));
    out.text(0, 2, QStringLiteral("Számlaszám"));
    out.text(0, 3, QStringLiteral("Bruttó"));
    CellFormat date;
    date.numberFormat = QStringLiteral("yyyy.mm.dd.");
    // Data rows start at index 1 under the header row; dates go in as serial numbers with a date
    // format, amounts as plain numbers.
    for (int i = 0; i < kImportRows; ++i) {
        const Invoice v = invoice(i);
        out.number(i + 1, 0, SerialFromDate(v.date), date);
        out.text(i + 1, 1, v.partner);
        out.text(i + 1, 2, v.document);
        out.number(i + 1, 3, double(v.amount));
    }
    if (!out.finish()) {
        throw std::runtime_error("cannot write the import workbook");
    }
}

// The import register, empty, and the names a former run added taken away again.
int emptyImportRegister(Database& db)
{
    // A result of 0 is taken to mean the register does not exist yet.
    int id =
        db.scalar(QStringLiteral("select id from penztarak where megnevezes=?"), {kImportRegister}).toInt();
    if (id == 0) {
        // Created with Ft as currency, zero decimals and zero balances, to suit the whole-forint
        // amounts.
        id = int(
            db.insertReturningId(QStringLiteral("insert into penztarak (megnevezes,penznem,tizedesekszama,"
                                                "bkkulonsorszam,indsorszambev,indsorszamkia,szigorumod,"
                                                "nyitoegyenleg,nyitoegyenlegbase,maxnapizaro) "
                                                "values (?,'Ft',0,0,1,1,0,0,0,0)"),
                                 {kImportRegister}));
    }
    // Both sides start from an empty register, so the numbering and the digest depend only on the
    // run itself.
    db.exec(QStringLiteral("delete from penzmozgasok where penztarid=?"), {id});
    // No LIKE: the server's case-insensitive collation does not support it.
    db.exec(QStringLiteral("delete from ugyfel where substr(megnevezes,1,15)=?"),
            {QStringLiteral("Import partner ")});
    return id;
}

// What both sides stored: the count and the sums of the register's vouchers.
QString storedDigest(Database& db, int reg)
{
    // An aggregate query returns one row even over an empty register, so next() is not tested.
    QSqlQuery q =
        db.exec(QStringLiteral("select count(*),sum(bevetel),sum(osszeg1),max(sorszam) from penzmozgasok "
                               "where penztarid=?"),
                {reg});
    q.next();
    // Amounts are stored in ten-thousandths of a forint: 8919 Ft is 89190000 units and prints as
    // 8919.
    return QStringLiteral("%1 vouchers, %2 Ft in, numbers to %3")
        .arg(q.value(0).toLongLong())
        .arg(q.value(1).toLongLong() / 10000)
        .arg(q.value(3).toLongLong());
}

const JournalLayout kLayout{false, JournalLayout::Extra::Rounding};

// Only the date bounds are set; everything else keeps JournalCriteria's defaults.
JournalCriteria criteriaOf(const QDate& from, const QDate& to)
{
    JournalCriteria criteria;
    criteria.from = from;
    criteria.to = to;
    return criteria;
}

// The columns of kLayout, the running balance and the voided mark, in the order the peer's
// script reads them.
QString peerJournalSql(const QString& dateRange)
{
    // Placeholder order: the opening added to the running sum, then the register id, then the two
    // dates of dateRange when given. The column after the balance is the gross amount less the
    // three item amounts.
    return QStringLiteral(
               "select hp.datum,hp.tipus,hp.sorszam,hp.ugyfelnev,hp.jogcim1,hp.bizonylatszam1,hp.szoveg1,"
               "hp.bevetel,hp.kiadas,cast(sum(case when hp.rontott is null then hp.bevetel-hp.kiadas else 0 "
               "end) "
               "over (order by hp.datum,hp.sorszam rows unbounded preceding) as bigint)+?,"
               "abs(hp.bevetel-hp.kiadas)-(hp.osszeg1+hp.osszeg2+hp.osszeg3),hp.melleklet,hp.rontott "
               "from penzmozgasok hp where hp.penztarid=?") +
           dateRange + QStringLiteral(" order by hp.datum,hp.sorszam");
}
} // namespace

ScenarioOutcome ImportVouchersFromXlsx(ScenarioContext& c)
{
    // Creating the workbook and emptying the register both happen before the stopwatch starts.
    ensureWorkbook();
    const int reg = emptyImportRegister(c.db);
    // Settings live in a temporary directory removed on return, so the run neither reads nor
    // changes the user's own settings.
    QTemporaryDir settingsDir;
    SettingsStore settings(settingsDir.path());
    ScriptedMessages messages;
    RuntimeContext ctx;
    // The import works through its own company connection from openCompany, while the digest reads
    // through c.db.
    ctx.companyDb = c.openCompany();
    ctx.settings = &settings;
    ctx.messages = &messages;
    ctx.currentUserId = 1; // the administrator: no rights to look up
    ctx.currentFullName = QStringLiteral("Rendszergazda");
    ctx.currentCompanyId = 1;
    // open() must succeed before read() and storeConfirmed(); if it fails, the run ends.
    VoucherImport import(ctx, reg, VoucherImportKind::Receipts);
    if (!import.open(messages)) {
        throw std::runtime_error("import register missing");
    }
    VoucherImportOptions o;
    o.file = workbookPath();
    // Rows 2 to 100001 are the invoice rows under the header.
    o.firstRow = 2;
    o.lastRow = kImportRows + 1;
    for (const auto& [column, letters] : {std::pair{ImportColumn::Date, QStringLiteral("A")},
                                          std::pair{ImportColumn::Partner, QStringLiteral("B")},
                                          std::pair{ImportColumn::Document, QStringLiteral("C")},
                                          std::pair{ImportColumn::Amount, QStringLiteral("D")}}) {
        o.columns[column] = letters;
    }
    Stopwatch watch;
    QString error;
    // Timing covers reading the workbook and storing; today's date goes to read(), and a failure
    // in either step becomes an exception.
    if (!import.read(o, QDate::currentDate(), {}, &error)) {
        throw std::runtime_error(error.toStdString());
    }
    const ImportStoreResult result = import.storeConfirmed({});
    const double seconds = watch.seconds();
    if (!result.stored) {
        throw std::runtime_error(result.warning.toStdString());
    }
    return {seconds, storedDigest(c.db, reg)};
}

ScenarioOutcome InsertVouchersRaw(ScenarioContext& c)
{
    const int reg = emptyImportRegister(c.db);
    // All invoices are built before the stopwatch starts, so only the inserts and the commit are
    // timed.
    QList<Invoice> rows;
    rows.reserve(kImportRows);
    for (int i = 0; i < kImportRows; ++i) {
        rows << invoice(i);
    }
    Stopwatch watch;
    {
        Transaction tx(c.db, Database::TxMode::Immediate);
        QSqlQuery q(c.db.handle());
        // Nine placeholders bound per row in this order: number, date, receipt, partner, title,
        // document, text, first item amount, register; the other columns are constants.
        q.prepare(
            QStringLiteral("insert into penzmozgasok (sorszam,datum,bevetel,kiadas,ugyfelnev,jogcim1,"
                           "bizonylatszam1,szoveg1,osszeg1,osszeg2,osszeg3,melleklet,buildno,arfolyam,tipus,"
                           "penztarid) values (?,?,?,0,?,?,?,?,?,0,0,1,0,1,'B',?)"));
        int number = 0;
        for (const Invoice& v : rows) {
            // Whole forints to ten-thousandths: 8919 Ft gives 89190000.
            const qint64 units = v.amount * 10000;
            // Numbers run from 1 to 100000 in invoice order, which is also date order.
            q.addBindValue(++number);
            q.addBindValue(v.date);
            // The receipt takes CashRound's result, while the item amount keeps the exact units.
            q.addBindValue(qint64(CashRound(Money::fromUnits(units)).units()));
            q.addBindValue(v.partner);
            q.addBindValue(QStringLiteral("Kimenő számla kiegy."));
            q.addBindValue(v.document);
            q.addBindValue(QStringLiteral("kimenő számla kiegyenlítése"));
            q.addBindValue(units);
            q.addBindValue(reg);
            // A failed row throws before commit() is reached.
            if (!q.exec()) {
                throw std::runtime_error(q.lastError().text().toStdString());
            }
        }
        tx.commit();
    }
    const double seconds = watch.seconds();
    return {seconds, storedDigest(c.db, reg)};
}

ScenarioOutcome JournalToXlsx(ScenarioContext& c, const QDate& from, const QDate& to)
{
    // A fixed file in the temp directory, removed after timing.
    const QString file = QDir::temp().filePath(QStringLiteral("kasszel-bench-journal.xlsx"));
    QTemporaryDir settingsDir;
    SettingsStore settings(settingsDir.path());
    JournalStream stream(c.db, c.reg.registerId);
    QString failure;
    JournalSummary summary;
    Stopwatch watch;
    // Sorted by date ascending with kLayout's default fields; only this call is timed.
    const bool saved = SaveJournalWorkbook(stream, criteriaOf(from, to), JournalField::Date, false, kLayout,
                                           JournalDefaultFields(kLayout), settings, file, &failure, &summary);
    const double seconds = watch.seconds();
    if (!saved) {
        throw std::runtime_error(failure.toStdString());
    }
    QFile::remove(file);
    // The row count also goes out as the outcome's third value.
    return {seconds, QStringLiteral("%1 rows").arg(summary.rows), summary.rows};
}

ScenarioOutcome JournalToCsv(ScenarioContext& c, const QDate& from, const QDate& to)
{
    const QString file = QDir::temp().filePath(QStringLiteral("kasszel-bench-journal.csv"));
    ScriptedMessages messages;
    JournalStream stream(c.db, c.reg.registerId);
    // The file is opened before the stopwatch starts, and closed inside the timed part so that the
    // final flush counts.
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot write the CSV file");
    }
    Stopwatch watch;
    const JournalSummary summary =
        WriteJournalCsv(stream, criteriaOf(from, to), JournalField::Date, false, messages, out);
    out.close();
    const double seconds = watch.seconds();
    QFile::remove(file);
    return {seconds, QStringLiteral("%1 rows").arg(summary.rows)};
}

ScenarioOutcome JournalWithXlsxWriter(ScenarioContext& c, const QDate& from, const QDate& to)
{
    const QString file = QDir::temp().filePath(QStringLiteral("kasszel-bench-journal-peer.xlsx"));
    Stopwatch watch;
    // The peer process is started inside the timed part, so its startup counts.
    PipedProgram python(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(KASSZEL_BENCH_PEERS "/journal_xlsx.py"), file},
                        QStringLiteral("/dev/null"));
    // Parameters follow the statement's placeholders: the opening, the register id, then the two
    // dates when a range is given.
    QVariantList params{RawOpening(c.db, c.reg.registerId, from), c.reg.registerId};
    QString range;
    if (from.isValid()) {
        // Only a valid from adds the range; to is then used as given.
        range = QStringLiteral(" and hp.datum>=? and hp.datum<=?");
        params << from << to;
    }
    RowCursor q(c.db, peerJournalSql(range), params);
    QByteArray line;
    qint64 rows = 0;
    char digits[24];
    // Each row becomes one tab-separated line: the date, then the type letter and number joined by
    // a hyphen (B-17), then four texts, five numbers and the voided mark.
    while (q.next()) {
        line.clear();
        line += q.utf8(0);
        line += '\t';
        line += q.letter(1);
        line += '-';
        line += q.decimal(2, digits);
        for (int column = 3; column <= 6; ++column) {
            line += '\t';
            line += q.utf8(column);
        }
        for (int column = 7; column <= 11; ++column) {
            line += '\t';
            line += q.decimal(column, digits);
        }
        line += '\t';
        line += q.utf8(12);
        line += '\n';
        python.write(line);
        ++rows;
    }
    // The stopwatch is read after finish(); getrusage counts a child's CPU time only once that
    // child has been waited for.
    python.finish();
    const double seconds = watch.seconds();
    QFile::remove(file);
    return {seconds, QStringLiteral("%1 rows").arg(rows), rows};
}

} // namespace kasszel::bench
