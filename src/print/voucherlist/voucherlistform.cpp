/*
 * Lays out the voucher list report. Columns computes every column position once from the printable
 * width. VoucherListBands serves as the report's band source: one band per journal row, then a
 * final totals band, plus the title band. JournalVoucherListRows adapts a Journal to the row
 * interface. BuildVoucherList wires it together: the page, column captions matching the layout,
 * the title and the band source. Each row band is built twice, once in the constructor to measure
 * it and again when it is drawn.
 */
#include "voucherlistform.h"

#include "cashbook/journal.h"
#include "common/hungarianformat.h"
#include "print/report/reportpainter.h"
#include "print/report/reporttext.h"

#include <vector>

namespace kasszel {

namespace {
// kLine is the minimum height of one text line and kPad the space above and below each row.
// kAmount is the narrowest amount column and kFont the point size of the row texts.
constexpr double kLine = 4.2;
constexpr double kPad = 0.6;
constexpr double kAmount = 23;
constexpr double kFont = 8;

// Columns of both layouts across the printable width, amounts at the right as wide as the
// largest amount needs in the list's font.
struct Columns {
    Columns(double width, bool detailed, bool rounding, const QString& family, int decimals)
    {
        // The 15 units reserved on the right hold the 14-wide rounding column and a gap of 1. This
        // happens only when the list is detailed and the register is in base currency.
        const double right = rounding && detailed ? width - 15 : width;
        // If AmountColumnWidth reports 20, the columns stay 23 wide. If it reports 27, all three
        // amount columns widen to 27 and the text columns shrink.
        const double amount = std::max(kAmount, AmountColumnWidth(family, decimals, 9, true));
        // Amount columns are chained right to left with a gap of 1. Example: width 270, no
        // rounding, amount 23. Balance spans 247–270, payment 223–246, receipt 199–222 and
        // attachments 188–198.
        balance = {QStringLiteral("Egyenleg"), right - amount, amount, kAlignRight};
        payment = {QStringLiteral("Kiadás"), balance.left - amount - 1, amount, kAlignRight};
        receipt = {QStringLiteral("Bevétel"), payment.left - amount - 1, amount, kAlignRight};
        rounding_ = {QStringLiteral("Ker."), width - 14, 14, kAlignRight};
        attachments = {QStringLiteral("Mell."), receipt.left - 11, 10, kAlignRight};
        date = {QStringLiteral("Dátum"), 0, 18};
        number = {QStringLiteral("Sorszám"), 19, 27};
        if (detailed) {
            // The partner column runs up to one unit before the attachments column. In the example
            // above it spans 47 to 187.
            partner = {QStringLiteral("Partner neve"), 47, attachments.left - 48};
            // The item lines' columns under the first line's.
            title = {QStringLiteral("Jogcím"), 47, 40};
            document = {QStringLiteral("Bizonylatszám"), 88, 34};
            text = {QStringLiteral("Szöveg"), 123, attachments.left - 124};
        } else {
            partner = {QStringLiteral("Partner neve"), 47, 44};
            title = {QStringLiteral("Jogcím"), 92, 32};
            document = {QStringLiteral("Bizonylatszám"), 125, 28};
            // The text column takes what is left before the attachments; with attachments at 188
            // it is 33 wide.
            text = {QStringLiteral("Szöveg"), 154, attachments.left - 155};
        }
    }
    ListColumn date, number, partner, title, document, text, attachments, receipt, payment, balance,
        rounding_;
};

// Index 0 to count()-1 are the rows in order, and index count() is the totals band. Row heights
// are cached as floats, and the totals band is built once.
class VoucherListBands : public ReportBandSource {
  public:
    VoucherListBands(const VoucherListData& data, std::shared_ptr<const VoucherListRows> rows,
                     const VoucherListOptions& options, double width, const QString& font)
        : m_data(data), m_rows(std::move(rows)), m_options(options), m_width(width), m_font(font),
          m_columns(width, options.detailed, data.baseCurrency, font, data.decimals),
          m_parts(kJournalListLayout, width, options.style), m_summary(summaryBand())
    {
        // Pages are planned from the heights, so each row's is known before any is drawn.
        m_heights.reserve(std::size_t(m_rows->count()));
        for (int i = 0; i < m_rows->count(); ++i) {
            // Each band built here is measured and discarded, and band() builds it again. rowBand
            // must therefore give the same height on both calls.
            m_heights.push_back(float(rowBand(m_rows->row(i)).height));
        }
    }

    // One extra band follows the last row: the totals.
    int count() const override { return m_rows->count() + 1; }
    double height(int index) const override
    {
        return index < m_rows->count() ? double(m_heights[std::size_t(index)]) : m_summary.height;
    }
    ReportBand band(int index) const override
    {
        if (index >= m_rows->count()) {
            return m_summary;
        }
        return rowBand(m_rows->row(index));
    }
    const Columns& columns() const { return m_columns; }

    ReportBand titleBand() const
    {
        ReportBand b;
        b.name = QStringLiteral("cím");
        // The title band stacks the list header, the optional printing time, the currency at the
        // top right, the centred title, register and item count, and then the filter lines.
        const double headerBottom = m_parts.addHeaderLines(b, m_data.header);
        if (m_options.printDate) {
            m_parts.addPrintedAt(b, m_data.printedAt);
        }
        // The caption box ends 14 before the right edge at y 8. The currency sits in the last 12
        // units on the same line, leaving a gap of 2.
        const QRectF right(m_width - 70, 0, 70, 0);
        b.addText(QStringLiteral("caption"), QStringLiteral("Kimutatás pénzneme:"), right.translated(-14, 8),
                  9, kAlignRight);
        AsData(b.addText(QStringLiteral("currency"), m_data.currency, QRectF(m_width - 12, 8, 12, 0), 9,
                         kAlignRight))
            .bold = true;
        ReportText title;
        title.role = QStringLiteral("title");
        title.text = QStringLiteral("Bizonylatok listája");
        title.pointSize = 16;
        title.bold = true;
        ReportText reg;
        reg.role = QStringLiteral("register");
        reg.text = m_data.registerName;
        reg.pointSize = 11;
        reg.label = false;
        reg.box.moveTop(8);
        ReportText count = reg;
        count.role = QStringLiteral("count");
        count.text = QStringLiteral("( ") + QString::number(m_rows->count()) + QStringLiteral(" tétel )");
        count.pointSize = 10;
        count.box.moveTop(13);
        // The item count shows the number of rows, for example "( 42 tétel )".
        const double bottom = m_parts.addCentredLines(b, {title, reg, count}, m_font, headerBottom, 86, 13);
        // The filter starts no higher than 19, even when the centred lines end above it, and 2 is
        // added below it.
        b.height = m_parts.addFilter(b, m_data.filter, std::max(19.0, bottom), m_font) + 2;
        return b;
    }

  private:
    QString amount(Money m) const { return ListAmount(m_data.decimals, m); }

    ReportBand rowBand(const VoucherListRow& r) const
    {
        return m_options.detailed ? detailedRow(r) : simpleRow(r);
    }

    static bool amountLineShown(const VoucherListRow& r, int line, bool baseCurrency)
    {
        if (line > 0) {
            return !r.amount[line].isZero();
        }
        return !r.amount[1].isZero() || (baseCurrency && !r.rounding.isZero());
    }

    // Places a data text in its column with its whole length, wrapped when it does not fit;
    // returns where it ends.
    double fitted(ReportBand& b, const QString& role, const QString& text, const QRectF& box,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, bool bold = false) const
    {
        ReportText& t = AsData(b.addText(role, text, box, kFont, alignment));
        t.bold = bold;
        // The result is the box top plus the wrapped height. An empty text adds nothing, so the
        // caller's kLine minimum keeps the row's height.
        return box.top() + (text.isEmpty() ? 0 : FitTextToWidth(m_font, t));
    }

    double addAmounts(ReportBand& b, const VoucherListRow& r, double y) const
    {
        const Columns& c = m_columns;
        // Starts from y, so a row with three empty amounts ends no lower than where it began.
        double bottom = y;
        bottom = std::max(
            bottom, fitted(b, QStringLiteral("receipt"), amount(r.receipt), c.receipt.box(y), kAlignRight));
        bottom = std::max(
            bottom, fitted(b, QStringLiteral("payment"), amount(r.payment), c.payment.box(y), kAlignRight));
        bottom = std::max(
            bottom, fitted(b, QStringLiteral("balance"), amount(r.balance), c.balance.box(y), kAlignRight));
        return bottom;
    }

    ReportBand simpleRow(const VoucherListRow& r) const
    {
        const Columns& c = m_columns;
        ReportBand b;
        b.name = QStringLiteral("tétel ") + r.number;
        // A row is at least kPad + kLine + kPad = 5.4 high; a longer wrapped text makes it taller.
        double bottom = kPad + kLine;
        const auto place = [&](const QString& role, const QString& text, const ListColumn& column,
                               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
            bottom = std::max(bottom, fitted(b, role, text, column.box(kPad), alignment));
        };
        place(QStringLiteral("date"), FormatDate(r.date), c.date);
        place(QStringLiteral("number"), r.number, c.number);
        place(QStringLiteral("name"), r.partner, c.partner);
        // The simple layout shows only the first item's title, document and text.
        place(QStringLiteral("title"), r.title[0], c.title);
        place(QStringLiteral("document"), r.document[0], c.document);
        place(QStringLiteral("text"), r.text[0], c.text);
        place(QStringLiteral("attachments"), QString::number(r.attachments), c.attachments, kAlignRight);
        bottom = std::max(bottom, addAmounts(b, r, kPad));
        b.height = bottom + kPad;
        m_parts.markRow(b, r.voided, kPad + 2);
        return b;
    }

    ReportBand detailedRow(const VoucherListRow& r) const
    {
        const Columns& c = m_columns;
        ReportBand b;
        b.name = QStringLiteral("tétel ") + r.number;
        double y = kPad;
        // The voucher's line, then its item lines each under the tallest text of the one above.
        double bottom = y + kLine;
        const auto place = [&](const QString& role, const QString& text, const QRectF& box,
                               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, bool bold = false) {
            bottom = std::max(bottom, fitted(b, role, text, box, alignment, bold));
        };
        place(QStringLiteral("date"), FormatDate(r.date), c.date.box(y), Qt::AlignLeft | Qt::AlignTop, true);
        place(QStringLiteral("number"), r.number, c.number.box(y), Qt::AlignLeft | Qt::AlignTop, true);
        place(QStringLiteral("name"), r.partner, c.partner.box(y), Qt::AlignLeft | Qt::AlignTop, true);
        place(QStringLiteral("attachments"), QString::number(r.attachments), c.attachments.box(y),
              kAlignRight);
        bottom = std::max(bottom, addAmounts(b, r, y));
        // The rounding column is filled only for base-currency registers, the same case in which
        // Columns reserves space and BuildVoucherList adds its caption.
        if (m_data.baseCurrency) {
            place(QStringLiteral("rounding"), amount(r.rounding), c.rounding_.box(y), kAlignRight);
        }
        for (int line = 0; line < 3; ++line) {
            if (line > 0 && r.amount[line].isZero()) {
                continue;
            }
            y = bottom;
            bottom = y + kLine;
            const QString n = QString::number(line + 1);
            // For a foreign-currency register with a positive rate, the rate goes on the first
            // item line with four decimals. Its box runs from 4 to 46, under the date and number.
            if (line == 0 && !m_data.baseCurrency && r.rate > 0) {
                place(QStringLiteral("rate"),
                      QStringLiteral("Árfolyam: ") + ListAmount(4, Money::fromDoubleRounded(r.rate)),
                      QRectF(c.date.left + 4, y, c.partner.left - c.date.left - 5, 0));
            }
            place(QStringLiteral("title") + n, r.title[line], c.title.box(y));
            place(QStringLiteral("document") + n, r.document[line], c.document.box(y));
            place(QStringLiteral("text") + n, r.text[line], c.text.box(y));
            if (amountLineShown(r, line, m_data.baseCurrency)) {
                // receiptType is false only for VoucherType::Payment, so payment items go in the
                // payment column and every other type in the receipt column.
                const ListColumn& column = r.receiptType ? c.receipt : c.payment;
                place(QStringLiteral("amount") + n, amount(r.amount[line]), column.box(y), kAlignRight);
            }
        }
        b.height = bottom + kPad;
        m_parts.markRow(b, r.voided, kPad + 2);
        return b;
    }

    ReportBand summaryBand() const
    {
        const Columns& c = m_columns;
        const JournalTotals& t = m_data.totals;
        ReportBand b;
        b.name = QStringLiteral("összesítő");
        // A rule at y 1, the totals at y 2, and a band height of 2 + 4.2 + 2 = 8.2.
        b.addLine(QStringLiteral("rule"), QPointF(0, 1), QPointF(m_width, 1), 0.3);
        const double y = 2;
        // The caption ends 2 units before the receipt column.
        b.addText(QStringLiteral("caption"), QStringLiteral("Összesen:"),
                  QRectF(c.receipt.left - 30, y, 28, 0), 9, kAlignRight)
            .bold = true;
        AsData(b.addText(QStringLiteral("receipts"), amount(t.receipts), c.receipt.box(y), 9, kAlignRight))
            .bold = true;
        AsData(b.addText(QStringLiteral("payments"), amount(t.payments), c.payment.box(y), 9, kAlignRight))
            .bold = true;
        AsData(b.addText(QStringLiteral("net"), amount(t.net()), c.balance.box(y), 9, kAlignRight)).bold =
            true;
        // Uses the same condition that reserved the rounding column in Columns.
        if (m_options.detailed && m_data.baseCurrency) {
            AsData(
                b.addText(QStringLiteral("rounding"), amount(t.rounding), c.rounding_.box(y), 9, kAlignRight))
                .bold = true;
        }
        b.height = y + kLine + 2;
        return b;
    }

    // Declaration order matters here. m_summary is built in the initializer list from m_data,
    // m_options, m_width and m_columns, which are all declared before it.
    VoucherListData m_data;
    std::shared_ptr<const VoucherListRows> m_rows;
    VoucherListOptions m_options;
    double m_width;
    QString m_font;
    Columns m_columns;
    ListParts m_parts;
    ReportBand m_summary;
    std::vector<float> m_heights;
};
} // namespace

int JournalVoucherListRows::count() const
{
    return m_journal->rowCount();
}

VoucherListRow JournalVoucherListRows::row(int index) const
{
    const Journal& j = *m_journal;
    // index follows the journal's shown order, so the list prints in the order the journal
    // displays.
    const JournalRow& r = j.rowAt(index);
    VoucherListRow v;
    v.date = r.date();
    v.number = j.voucherNumber(r);
    v.partner = j.text(r.partner);
    for (int i = 0; i < 3; ++i) {
        v.title[i] = j.text(r.title[i]);
        v.document[i] = j.text(r.document[i]);
        v.text[i] = j.text(r.text[i]);
        v.amount[i] = r.amount[i];
    }
    v.attachments = r.attachments;
    v.receipt = r.receipt;
    v.payment = r.payment;
    // Only the balance is rounded to the register's decimals; the other amounts are passed through
    // as stored.
    v.balance = RoundTo(j.registerSettings().decimals, r.balance);
    v.rounding = r.rounding();
    v.rate = r.rate;
    // Every type other than Payment counts as a receipt.
    v.receiptType = r.type != VoucherType::Payment;
    v.voided = r.voided;
    return v;
}

QString VoucherListDocumentName(const QString& registerName)
{
    return QStringLiteral("Bizonylatok listája (") + registerName + QLatin1Char(')');
}

ReportDocument BuildVoucherList(const VoucherListData& data, std::shared_ptr<const VoucherListRows> rows,
                                const VoucherListOptions& options, const QMarginsF& margins)
{
    ReportDocument report = NewListReport(VoucherListDocumentName(data.registerName), QPageLayout::Landscape,
                                          margins, data.header, options.style, kJournalListLayout);
    // The columns are computed from this printable width. The same width goes to ListParts for the
    // page header, so the captions line up with the bands.
    const double width = report.page.printableArea().width();
    auto bands = std::make_shared<VoucherListBands>(data, std::move(rows), options, width, report.fontFamily);
    const Columns& c = bands->columns();
    QList<QList<ListColumn>> captions;
    // The detailed list has two caption lines, the second naming the item columns; the simple list
    // has one line.
    if (options.detailed) {
        QList<ListColumn> first{c.date, c.number, c.partner, c.attachments, c.receipt, c.payment, c.balance};
        if (data.baseCurrency) {
            first.append(c.rounding_);
        }
        captions = {first, {c.title, c.document, c.text}};
    } else {
        captions = {{c.date, c.number, c.partner, c.title, c.document, c.text, c.attachments, c.receipt,
                     c.payment, c.balance}};
    }
    report.pageHeader =
        ListParts(kJournalListLayout, width, options.style).columnHeader(captions, report.fontFamily);
    report.title = bands->titleBand();
    // The report holds the band source through a shared pointer, and through it the rows and the
    // journal.
    report.bandSource = bands;
    return report;
}

} // namespace kasszel
