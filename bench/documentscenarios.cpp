#include "documentscenarios.h"

#include "pipedprogram.h"
#include "stopwatch.h"

#include "cashbook/cashreportactions.h"
#include "cashbook/journalcriteria.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "db/rowcursor.h"
#include "print/cashreport/cashreport.h"
#include "print/output/pdfexport.h"
#include "print/report/reportpainter.h"
#include "settings/settingsstore.h"
#include "users/permissions.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace kasszel::bench {

namespace {
// Keeps the reads of every value from being optimised away.
volatile qint64 g_sink = 0;

QString reportDigest(qint64 validRows, qint64 closingUnits)
{
    return QStringLiteral("%1 valid rows, closing %2")
        .arg(validRows)
        .arg(Money::fromUnits(closingUnits).toPlainString(0));
}

// The period's rows with their running balance in one statement.
enum ReportColumn {
    Date,
    Number,
    Type,
    Partner,
    Text1,
    Text2,
    Text3,
    Doc1,
    Doc2,
    Doc3,
    In,
    Out,
    Voided,
    Balance
};

std::unique_ptr<RowCursor> reportRows(ScenarioContext& c, const QDate& from, const QDate& to, qint64 opening)
{
    return std::make_unique<RowCursor>(
        c.db,
        QStringLiteral("select hp.datum,hp.sorszam,hp.tipus,hp.ugyfelnev,hp.szoveg1,hp.szoveg2,hp.szoveg3,"
                       "hp.bizonylatszam1,hp.bizonylatszam2,hp.bizonylatszam3,hp.bevetel,hp.kiadas,"
                       "hp.rontott,cast(sum(case when hp.rontott is null then hp.bevetel-hp.kiadas else 0 "
                       "end) over (order by hp.datum,hp.sorszam rows between unbounded preceding and "
                       "current row) as bigint)+? from penzmozgasok hp where hp.penztarid=? and "
                       "hp.datum>=? and hp.datum<=? order by hp.datum,hp.sorszam"),
        QVariantList{opening, c.reg.registerId, from, to});
}

// Whole forints with a space between thousands, as the report shows them.
void appendAmount(QByteArray& out, qint64 units)
{
    qint64 whole = units / Money::kScale;
    if (whole < 0) {
        out += '-';
        whole = -whole;
    }
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    for (int i = n - 1; i >= 0; --i) {
        out += digits[i];
        if (i > 0 && i % 3 == 0) {
            out += ' ';
        }
    }
}

// A text as a table entry: troff's escape character doubled, tbl's column separator drawn as
// a glyph.
void appendEntry(QByteArray& out, QByteArrayView utf8)
{
    for (const char ch : utf8) {
        if (ch == '\\') {
            out += "\\e";
        } else if (ch == '|') {
            out += "\\[ba]";
        } else {
            out += ch;
        }
    }
}

// The page tree's count; no outlines are written, so the largest count is the root's.
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QString pdf = QString::fromLatin1(f.readAll());
    static const QRegularExpression count(QStringLiteral("/Count\\s+(\\d+)"));
    int pages = 0;
    for (auto it = count.globalMatch(pdf); it.hasNext();) {
        pages = std::max(pages, it.next().captured(1).toInt());
    }
    return pages;
}
} // namespace

// As "kasszel-cli print cash-report --pdf" makes it: the check's read for the balances and
// totals, then the rows read again while the pages are drawn.
ScenarioOutcome CashReportOurs(ScenarioContext& c, const QDate& from, const QDate& to)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings")));
    ScriptedMessages messages;
    RuntimeContext ctx;
    ctx.settings = &settings;
    ctx.messages = &messages;
    ctx.companyDb = c.openCompany();
    ctx.currentUserId = kExemptUserId; // the administrator: no rights to read
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    JournalCriteria criteria;
    criteria.from = from;
    criteria.to = to;
    Stopwatch watch;
    CashReportPeriod period;
    if (const ActionAnswer answer = CheckCashReport(ctx, c.reg.registerId, criteria, false, &period);
        !answer) {
        throw std::runtime_error(answer.message.toStdString());
    }
    CashReport prepared = CashReportOfPeriod(ctx, period);
    prepared.setWithoutDenominations(true);
    const ReportDocument report = prepared.document();
    if (!WritePdf(report, pdf)) {
        throw std::runtime_error("the PDF was not written");
    }
    const double seconds = watch.seconds();
    const int pages = ReportPainter(report).pageCount();
    const CashReportData& d = prepared.data();
    const qint64 rows = d.totals.receiptCount + d.totals.paymentCount;
    return {seconds, reportDigest(rows, d.closing.units()) + QStringLiteral(", %1 pages").arg(pages), pages};
}

// Every value of the rows read.
ScenarioOutcome CashReportRaw(ScenarioContext& c, const QDate& from, const QDate& to)
{
    Stopwatch watch;
    const qint64 opening = RawOpening(c.db, c.reg.registerId, from);
    const std::unique_ptr<RowCursor> q = reportRows(c, from, to, opening);
    qint64 rows = 0;
    qint64 closing = opening;
    qint64 chars = 0;
    while (q->next()) {
        for (int i = Partner; i <= Doc3; ++i) {
            chars += q->text(i).size();
        }
        rows += q->isNull(Voided) ? 1 : 0;
        closing = q->int64(Balance);
    }
    g_sink = chars;
    return {watch.seconds(), reportDigest(rows, closing)};
}

// The rows as one tbl table under the report's heading, laid out as the report lays them out
// (9 points, the partner's name above the text in one cell), its column captions repeated on
// every page (the ms macros' running table header), the period's totals after it; groff reads
// it while the rows are read.
ScenarioOutcome CashReportWithGroff(ScenarioContext& c, const QDate& from, const QDate& to)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    Stopwatch watch;
    PipedProgram groff(QStringLiteral("groff"),
                       {QStringLiteral("-k"), QStringLiteral("-t"), QStringLiteral("-ms"),
                        QStringLiteral("-Tpdf"), QStringLiteral("-dpaper=a4"), QStringLiteral("-P-pa4")},
                       pdf);
    const qint64 opening = RawOpening(c.db, c.reg.registerId, from);
    QByteArray out;
    out += ".nr PS 9\n.nr VS 11\n.nr PO 1.5c\n.nr LL 18c\n.TL\nPénztárjelentés\n.LP\n";
    out += (from.toString(Qt::ISODate) + QStringLiteral(" \\- ") + to.toString(Qt::ISODate)).toUtf8();
    out += "\n.TS H\nbox tab(|);\ncb cb cb cb cb cb\nl l lw(6.5c) rx rx rx.\n"
           "Dátum|Sorszám|Név, szöveg|Bevétel|Kiadás|Egyenleg\n_\n.TH\n";
    groff.write(out);
    const std::unique_ptr<RowCursor> q = reportRows(c, from, to, opening);
    qint64 rows = 0;
    qint64 closing = opening;
    qint64 receipts = 0;
    qint64 payments = 0;
    while (q->next()) {
        out.clear();
        out += q->utf8(Date);
        out += '|';
        out += q->letter(Type);
        out += ' ';
        out += q->utf8(Number);
        out += "|T{\n\\&";
        appendEntry(out, q->utf8(Partner));
        out += "\n.br\n\\&";
        appendEntry(out, q->utf8(Text1));
        out += "\nT}|";
        const qint64 in = q->int64(In);
        const qint64 paid = q->int64(Out);
        if (in != 0) {
            appendAmount(out, in);
        }
        out += '|';
        if (paid != 0) {
            appendAmount(out, paid);
        }
        out += '|';
        closing = q->int64(Balance);
        appendAmount(out, closing);
        out += '\n';
        if (q->isNull(Voided)) {
            ++rows;
            receipts += in;
            payments += paid;
        }
        groff.write(out);
    }
    out.clear();
    out += ".TE\n.LP\n.TS\ntab(|);\nl r.\nNyitó egyenleg:|";
    appendAmount(out, opening);
    out += "\nBevételek:|";
    appendAmount(out, receipts);
    out += "\nKiadások:|";
    appendAmount(out, payments);
    out += "\nZáró egyenleg:|";
    appendAmount(out, closing);
    out += "\n.TE\n";
    groff.write(out);
    groff.finish();
    const double seconds = watch.seconds();
    const int pages = pdfPages(pdf);
    return {seconds, reportDigest(rows, closing) + QStringLiteral(", %1 pages").arg(pages), pages};
}

} // namespace kasszel::bench
