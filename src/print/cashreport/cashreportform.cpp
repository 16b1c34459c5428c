/*
 * Builds the printed cash report. BuildCashReport first makes a list report to learn the printable
 * width, then creates one text painter that CashReportBands uses for measuring and the report uses
 * for drawing. CashReportBands serves the body as a sequence of bands: one per row from the rows
 * source, then a fixed tail of summary, optional denomination table and signatures. Row heights
 * are worked out once in the constructor so pages can be planned, and each row band is built again
 * when it is drawn. Columns fixes the geometry that the rows, the summary and the page header
 * share.
 */
#include "cashreportform.h"

#include "common/hungarianformat.h"
#include "print/report/reporttext.h"

#include <memory>
#include <vector>

namespace kasszel {

namespace {
// Height of a row whose texts all fit on one line; rowBand adds the extra height of any wrapped
// lines.
constexpr double kRowHeight = 8.4;
constexpr double kLine = 4.4;
// Vertical step between the summary's lines, and before and after the seal.
constexpr double kSummaryLine = 5.2;
constexpr double kRowTop = 0.6;

// The columns across the printable width: the amounts as wide as the largest amount needs in
// the report's font, the name and text column everything the others leave.
struct Columns {
    Columns(double width, const QString& family, int decimals)
    {
        // The amount columns are never narrower than 24, whatever AmountColumnWidth returns. They
        // are laid out from the right edge with a gap of 1, and the text column takes what is left
        // after the number column ends at 48. For example, with width 180 and amount 24, balance
        // starts at 156, payment at 131 and receipt at 106, leaving a text column of 106 - 1 - 49
        // = 56.
        const double amount = std::max(24.0, AmountColumnWidth(family, decimals, 9));
        date = {QStringLiteral("Dátum"), 0, 19};
        number = {QStringLiteral("Sorszám"), 20, 28};
        balance = {QStringLiteral("Egyenleg"), width - amount, amount, kAlignRight};
        payment = {QStringLiteral("Kiadás"), balance.left - 1 - amount, amount, kAlignRight};
        receipt = {QStringLiteral("Bevétel"), payment.left - 1 - amount, amount, kAlignRight};
        // The text column's caption is left empty here; BuildCashReport sets it on its own copy
        // for the page header.
        text = {QString(), 49, receipt.left - 1 - 49};
    }
    ListColumn date, number, text, receipt, payment, balance;
};

// Band index order: 0..count-1 are the rows in the source's order, then the tail bands. Every
// index method splits on m_rows->count() in the same way.
class CashReportBands : public ReportBandSource {
  public:
    CashReportBands(const CashReportData& data, std::shared_ptr<const CashReportRows> rows,
                    const DenominationCount& denominations, const CashReportOptions& options, double width,
                    std::shared_ptr<ReportTextPainter> text)
        : m_data(data), m_rows(std::move(rows)), m_options(options), m_width(width),
          m_columns(width, data.header.fontFamily, data.decimals),
          m_parts(kJournalListLayout, width, options.style), m_text(std::move(text))
    {
        // The tail is built once, from the denominations and options as they stand now, so later
        // edits to the count do not reach this report. It holds 3 bands, or 2 when printing
        // without denominations.
        m_tail.append(summaryBand());
        if (!options.withoutDenominations) {
            m_tail.append(denominationBand(denominations));
        }
        m_tail.append(signatureBand());
        // Pages are planned from the heights, so each row's is known before any is drawn.
        m_heights.reserve(std::size_t(m_rows->count()));
        // Building each band calls m_rows->row(i) in ascending order, so a stored source reads
        // through all its rows once here.
        for (int i = 0; i < m_rows->count(); ++i) {
            m_heights.push_back(float(rowBand(m_rows->row(i)).height));
        }
    }

    int count() const override { return m_rows->count() + int(m_tail.size()); }
    double height(int index) const override
    {
        // Rows answer from the cached heights; tail bands answer from their stored band.
        return index < m_rows->count() ? double(m_heights[std::size_t(index)])
                                       : m_tail.at(index - m_rows->count()).height;
    }
    ReportBand band(int index) const override
    {
        // Row bands are not kept: each one is rebuilt from its row whenever it is requested.
        return index < m_rows->count() ? rowBand(m_rows->row(index)) : m_tail.at(index - m_rows->count());
    }
    bool standsAlone(int index) const override
    {
        // Rows never stand alone. In the tail, only the denomination and signature bands set the
        // flag.
        return index >= m_rows->count() && m_tail.at(index - m_rows->count()).standsAlone;
    }
    const Columns& columns() const { return m_columns; }

    // Built once, by BuildCashReport. The header lines get the width left of the two boxes, less a
    // gap of 4.
    ReportBand titleBand() const
    {
        ReportBand b;
        b.name = QStringLiteral("cím");
        // Two boxes at the top right: the report's ID and its currency.
        const double idWidth = 34;
        const double currencyWidth = 18;
        const double boxes = idWidth + 2 + currencyWidth;
        // The two boxes are right-aligned with a gap of 2 between them. For width 180, the
        // currency box starts at 162 and the ID box at 126, so `boxes` is 54.
        const QRectF idBox(m_width - currencyWidth - 2 - idWidth, 0, idWidth, 8);
        const QRectF currencyBox(m_width - currencyWidth, 0, currencyWidth, 8);
        const double headerBottom = m_parts.addHeaderLines(b, m_data.header, m_width - boxes - 4);
        const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
        const QString& family = m_data.header.fontFamily;
        QList<ReportText> lines;
        ReportText title;
        title.role = QStringLiteral("title");
        title.text = CashReportTitle(m_data.daily);
        title.pointSize = 16;
        title.bold = true;
        // Each centred line copies the one before it, so it inherits the earlier settings. Only
        // the role, text, size, weight, label flag and top (8, then 14) are changed.
        ReportText reg = title;
        reg.role = QStringLiteral("register");
        reg.text = m_data.registerName;
        reg.pointSize = 12;
        reg.bold = false;
        reg.label = false;
        reg.box.moveTop(8);
        ReportText period = reg;
        period.role = QStringLiteral("period");
        period.text = CashReportPeriodText(m_data.from, m_data.to, m_data.daily);
        period.pointSize = 10;
        period.label = true;
        period.box.moveTop(14);
        lines << title << reg << period;
        b.addBox(QStringLiteral("box"), idBox, 0.3);
        b.addBox(QStringLiteral("box"), currencyBox, 0.3);
        AsData(b.addText(QStringLiteral("id"), CashReportId(m_data.from, m_data.to),
                         idBox.adjusted(1, 1.5, -1, 0), 12, centred));
        AsData(b.addText(QStringLiteral("currency"), m_data.currency, currencyBox.adjusted(1, 1.5, -1, 0), 12,
                         centred));
        b.addText(QStringLiteral("caption"), QStringLiteral("jelentés azonosító"),
                  QRectF(idBox.left(), idBox.bottom() + 0.5, idWidth, 0), 7, centred);
        b.addText(QStringLiteral("caption"), QStringLiteral("pénznem"),
                  QRectF(currencyBox.left(), currencyBox.bottom() + 0.5, currencyWidth, 0), 7, centred);
        const double bottom =
            m_parts.addCentredLines(b, lines, family, headerBottom, boxes, idBox.bottom() + 4);
        // The title is at least 30 high; a taller header or title block sets its height to the
        // lowest line plus 4.
        b.height = std::max(30.0, bottom + 4);
        return b;
    }

  private:
    // Date, number and the three amounts share the top line of the row. The partner name sits in
    // the text column, and the row text follows below it, pushed down by however many extra lines
    // the name wraps to.
    ReportBand rowBand(const CashReportRow& r) const
    {
        const Columns& c = m_columns;
        const int d = m_data.decimals;
        ReportBand b;
        b.name = QStringLiteral("tétel ") + r.number;
        const double y = kRowTop;
        // Every text keeps its whole length: a long one wraps and the row grows by its further
        // lines, the texts under it moving down with it.
        double extra = 0;
        const auto fitted = [&](const QString& role, const QString& text, const ListColumn& column,
                                double top, double size,
                                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
            ReportText& t = AsData(b.addText(role, text, column.box(top), size, alignment));
            // Returns only the height added by wrapping: the fitted height minus one line's
            // height, never below 0. Empty texts are not measured.
            const double more = text.isEmpty() ? 0 : m_text->fitToWidth(t) - m_text->oneLineHeight(t);
            return std::max(0.0, more);
        };
        for (const double more :
             {fitted(QStringLiteral("date"), FormatDate(r.date), c.date, y, 9),
              fitted(QStringLiteral("number"), r.number, c.number, y, 9),
              fitted(QStringLiteral("receipt"), ListAmount(d, r.receipt), c.receipt, y, 9, kAlignRight),
              fitted(QStringLiteral("payment"), ListAmount(d, r.payment), c.payment, y, 9, kAlignRight),
              fitted(QStringLiteral("balance"), ListAmount(d, r.balance), c.balance, y, 9, kAlignRight)}) {
            extra = std::max(extra, more);
        }
        const double name = fitted(QStringLiteral("name"), r.partner, c.text, y, 9);
        const double text = fitted(QStringLiteral("text"), r.text, c.text, y + kLine - 0.4 + name, 8);
        // The row grows by the larger of two values: the tallest single-column overflow, or the
        // name's and text's overflow added together. If the name overflows by 4 and the text by
        // 3.6, the row is 8.4 + 7.6 = 16.0 high.
        extra = std::max(extra, name + text);
        b.height = kRowHeight + extra;
        m_parts.markRow(b, r.voided, y + 2.2);
        return b;
    }

    // Three lines, each with a count on the left and an amount on the right, followed by the seal
    // when there is one. Without a seal, y ends at 2.5 + 3 × 5.2 = 18.1 and the height is 20.1.
    // With a seal, the height is 25.3.
    ReportBand summaryBand() const
    {
        const Columns& c = m_columns;
        const int d = m_data.decimals;
        const CashReportTotals& t = m_data.totals;
        ReportBand b;
        b.name = QStringLiteral("összesítő");
        b.addLine(QStringLiteral("rule"), QPointF(0, 1), QPointF(m_width, 1), 0.3);
        double y = 2.5;
        // Both lambdas capture y by reference, so each call writes at the current line; the
        // increments between calls move them down.
        const auto count = [&](const QString& caption, qint64 n, const QString& role) {
            b.addText(QStringLiteral("caption"), caption, QRectF(0, y, 48, 0), 9);
            AsData(b.addText(role, ListCount(n), QRectF(48, y, 20, 0), 9, kAlignRight));
        };
        const auto amounts = [&](const QString& caption, const QString& role, const Money* receipt,
                                 const Money* payment, Money balance) {
            // The caption spans from 70 to just before the receipt column, right-aligned and
            // shrunk to fit.
            ReportText& t = b.addText(QStringLiteral("caption"), caption,
                                      QRectF(70, y, c.receipt.left - 71, 0), 9, kAlignRight);
            t.bold = true;
            t.shrinkToFit = true;
            if (receipt) {
                AsData(b.addText(role + QStringLiteral("Receipts"), ListAmount(d, *receipt), c.receipt.box(y),
                                 9, kAlignRight));
            }
            if (payment) {
                AsData(b.addText(role + QStringLiteral("Payments"), ListAmount(d, *payment), c.payment.box(y),
                                 9, kAlignRight));
            }
            AsData(b.addText(role, ListAmount(d, balance), c.balance.box(y), 9, kAlignRight)).bold = true;
        };
        count(QStringLiteral("Bevételi pénztárbizonylat:"), t.receiptCount, QStringLiteral("receiptCount"));
        // A null receipt or payment pointer skips that column, so the opening and closing lines
        // show only the balance.
        amounts(QStringLiteral("Nyitó egyenleg:"), QStringLiteral("opening"), nullptr, nullptr,
                m_data.opening);
        y += kSummaryLine;
        count(QStringLiteral("Kiadási pénztárbizonylat:"), t.paymentCount, QStringLiteral("paymentCount"));
        // Turnover is receipts minus payments, taken from the totals in the data rather than
        // summed from the rows.
        amounts(m_data.daily ? QStringLiteral("Napi forgalom:") : QStringLiteral("Időszaki forgalom:"),
                QStringLiteral("turnover"), &t.receipts, &t.payments, t.receipts - t.payments);
        y += kSummaryLine;
        count(QStringLiteral("Összesen:"), t.receiptCount + t.paymentCount, QStringLiteral("count"));
        amounts(QStringLiteral("Záró egyenleg:"), QStringLiteral("closing"), nullptr, nullptr,
                m_data.closing);
        y += kSummaryLine;
        if (!m_data.seal.isEmpty()) {
            AsData(b.addText(QStringLiteral("seal"), m_data.seal, QRectF(0, y + 1, m_width, 0), 8));
            y += kSummaryLine;
        }
        b.height = y + 2;
        return b;
    }

    // Fixed columns between 0 and 100, one line per denomination row, then a rule and the total.
    // With 3 rows, y goes 6.5 → 10.9 → 11.5 → 24.7 → 25.5, and the height is 25.5 + 4.4 + 2 =
    // 31.9.
    ReportBand denominationBand(const DenominationCount& denominations) const
    {
        const int d = m_data.decimals;
        ReportBand b;
        b.name = QStringLiteral("címletek");
        b.standsAlone = true;
        b.addText(QStringLiteral("caption"), QStringLiteral("Záró egyenleg címletenként"),
                  QRectF(0, 1, 80, 0), 10)
            .bold = true;
        const ListColumn count{QStringLiteral("Darab"), 0, 24, kAlignRight};
        const ListColumn value{QStringLiteral("Címlet"), 28, 32, kAlignRight};
        const ListColumn amount{QStringLiteral("Összeg"), 64, 36, kAlignRight};
        double y = 6.5;
        for (const ListColumn& col : {count, value, amount}) {
            b.addText(QStringLiteral("caption"), col.caption, col.box(y), 9, col.alignment).bold = true;
        }
        y += kLine;
        b.addLine(QStringLiteral("rule"), QPointF(0, y), QPointF(amount.right(), y), 0.2);
        y += 0.6;
        for (const DenominationRow& r : denominations.rows()) {
            AsData(b.addText(QStringLiteral("pieces"), ListCount(r.count), count.box(y), 9, kAlignRight));
            AsData(b.addText(QStringLiteral("denomination"),
                             ListAmount(d, r.value) + QLatin1Char(' ') + m_data.currency, value.box(y), 9,
                             kAlignRight));
            AsData(b.addText(QStringLiteral("amount"),
                             ListAmount(d, r.amount()) + QLatin1Char(' ') + m_data.currency, amount.box(y), 9,
                             kAlignRight));
            y += kLine;
        }
        b.addLine(QStringLiteral("rule"), QPointF(0, y + 0.2), QPointF(amount.right(), y + 0.2), 0.2);
        y += 0.8;
        b.addText(QStringLiteral("caption"), QStringLiteral("Összesen:"), value.box(y), 9, kAlignRight).bold =
            true;
        AsData(b.addText(QStringLiteral("denominationTotal"),
                         ListAmount(d, denominations.total()) + QLatin1Char(' ') + m_data.currency,
                         amount.box(y), 9, kAlignRight))
            .bold = true;
        b.height = y + kLine + 2;
        return b;
    }

    ReportBand signatureBand() const
    {
        ReportBand b;
        b.name = QStringLiteral("aláírások");
        b.standsAlone = true;
        b.addText(
            QStringLiteral("caption"),
            QStringLiteral("Egyéb feljegyzések (pl. eltérés esetén többlet vagy hiány feltüntetése, stb.):"),
            QRectF(0, 2, m_width, 0), 9);
        for (double y : {14.0, 21.0}) {
            b.addLine(QStringLiteral("rule"), QPointF(0, y), QPointF(m_width, y), 0.15).dashed = true;
        }
        const double lineY = 40;
        const double w = 60;
        for (const auto& [x, caption] : {std::pair{10.0, QStringLiteral("Pénztáros")},
                                         std::pair{m_width - 10 - w, QStringLiteral("Ellenőr")}}) {
            b.addLine(QStringLiteral("signature"), QPointF(x, lineY), QPointF(x + w, lineY), 0.2);
            b.addText(QStringLiteral("caption"), caption, QRectF(x, lineY + 1, w, 0), 9,
                      Qt::AlignHCenter | Qt::AlignTop);
        }
        b.height = lineY + 7;
        return b;
    }

    CashReportData m_data;
    std::shared_ptr<const CashReportRows> m_rows;
    CashReportOptions m_options;
    double m_width;
    Columns m_columns;
    ListParts m_parts;
    // Every row is measured twice, for the page plan and when drawn: from the glyphs the
    // report keeps, which its painter draws with too.
    std::shared_ptr<ReportTextPainter> m_text;
    // m_tail is filled only in the constructor. m_heights has exactly one entry per row, indexed
    // the same way as the rows.
    QList<ReportBand> m_tail;
    std::vector<float> m_heights;
};
} // namespace

QString CashReportTitle(bool daily)
{
    return daily ? QStringLiteral("Napi pénztárjelentés") : QStringLiteral("Időszaki pénztárjelentés");
}

QString CashReportPeriodText(const QDate& from, const QDate& to, bool daily)
{
    return daily ? QStringLiteral("( ") + FormatDate(to) + QStringLiteral(" )")
                 : QStringLiteral("( ") + FormatDate(from) + QStringLiteral(" - ") + FormatDate(to) +
                       QStringLiteral(" )");
}

QString CashReportId(const QDate& from, const QDate& to)
{
    // QString::arg prints the year, month and day without padding. When from equals to, daysTo
    // gives 0 and the ID ends in N1.
    return QStringLiteral("%1-%2-%3-N%4")
        .arg(to.year())
        .arg(to.month())
        .arg(to.day())
        .arg(from.daysTo(to) + 1);
}

QString CashReportDocumentName(const CashReportData& data)
{
    // Passed to NewListReport as the report's name.
    return CashReportTitle(data.daily) + QStringLiteral(" - ") + data.registerName + QLatin1Char(' ') +
           CashReportPeriodText(data.from, data.to, data.daily);
}

ReportDocument BuildCashReport(const CashReportData& data, std::shared_ptr<const CashReportRows> rows,
                               const DenominationCount& denominations, const CashReportOptions& options,
                               const QMarginsF& margins)
{
    // The report is created first because the band layout depends on the printable width left
    // inside the margins.
    ReportDocument report = NewListReport(CashReportDocumentName(data), QPageLayout::Portrait, margins,
                                          data.header, options.style, kJournalListLayout);
    const double width = report.page.printableArea().width();
    // Sharing this painter with the bands means rows are measured with the same glyphs that are
    // drawn.
    report.textPainter = std::make_shared<ReportTextPainter>(data.header.fontFamily);
    auto bands = std::make_shared<CashReportBands>(data, std::move(rows), denominations, options, width,
                                                   report.textPainter);
    // A copy of the columns, so setting the text caption for the page header leaves the bands'
    // columns untouched.
    Columns c = bands->columns();
    c.text.caption = options.withDocuments ? QStringLiteral("Név / Szöveg / Bizonylatszám")
                                           : QStringLiteral("Név / Szöveg");
    report.pageHeader =
        ListParts(kJournalListLayout, width, options.style)
            .columnHeader({{c.date, c.number, c.text, c.receipt, c.payment, c.balance}}, report.fontFamily);
    report.title = bands->titleBand();
    report.bandSource = bands;
    return report;
}

} // namespace kasszel
