/*
 * Builds the parts that every printed list shares and places them in report bands. A ListParts
 * holds one ListLayout, the printable width and the row style. Most of its methods add texts or
 * lines to a band and return the y where they end, so a caller can stack one part under another by
 * passing that y on. NewListReport sets up the page, the shading and the footer that a list starts
 * from.
 */
#include "listprint.h"

#include "common/amountformat.h"
#include "common/hungarianformat.h"
#include "db/companysettings.h"
#include "print/report/printfont.h"
#include "print/report/reporttext.h"
#include "print/voucher/voucherprintsettings.h"
#include "settings/settingkeys.h"

namespace kasszel {

// Uses tighter spacing. The filter description stands beside its caption, and row lines are drawn
// at the top of each row, so when row lines are on the captions get no underline.
const ListLayout kJournalListLayout{
    .pitch = 4.2,
    .headerShare = 0.34,
    .headerRoles = {QStringLiteral("header1"), QStringLiteral("header2")},
    .printedRole = QStringLiteral("printed"),
    .filterBeside = true,
    .filterCaptionRole = QStringLiteral("caption"),
    .filterRole = QStringLiteral("filter"),
    .filterPointSize = 8,
    .filterPitch = 3.8,
    .captionTop = 1.0,
    .underlineGap = 0.8,
    .captionBottom = 0.4,
    .rowLineBelow = false,
    .rowLineWidth = 0.15,
    .pageRole = QStringLiteral("page"),
    .footerHeight = 6,
    .pageTop = 2,
    .pagePointSize = 8,
};

// Uses wider spacing and Hungarian role names. The filter goes under its caption as one memo, and
// row lines sit at the bottom of each row, so the caption underline is always drawn.
const ListLayout kSummaryListLayout{
    .pitch = 5,
    .headerShare = 0.6,
    .headerRoles = {QStringLiteral("fejléc 1"), QStringLiteral("fejléc 2")},
    .printedRole = QStringLiteral("nyomtatás ideje"),
    .filterBeside = false,
    .filterCaptionRole = QStringLiteral("szűrés"),
    .filterRole = QStringLiteral("szűrőfeltételek"),
    .filterPointSize = 9,
    .filterPitch = 5,
    .captionTop = 0,
    .underlineGap = 0.5,
    .captionBottom = 1.0,
    .rowLineBelow = true,
    .rowLineWidth = 0.1,
    .pageRole = QStringLiteral("oldal"),
    .footerHeight = 7,
    .pageTop = 1.5,
    .pagePointSize = 9,
};

namespace {
constexpr double kTextSize = 9;

// From a text to the next one under it: the pitch for one line, the text's lines and the air
// the pitch leaves for a wrapped one.
double stepAfter(const QString& family, const ReportText& t, double height, double pitch)
{
    // Measures the height of one line by using an unwrapped, one-letter copy of the text in the
    // same font and size, so the result does not depend on the text's own content.
    ReportText one = t;
    one.wrap = false;
    one.shrinkToFit = false;
    one.text = QStringLiteral("Á");
    const double line = TextHeight(family, one);
    // A single line advances by the pitch. A taller, wrapped text advances by its height plus the
    // air the pitch leaves over one line, at least 0.3 mm. With a pitch of 4.2 and a 3.5 mm line,
    // two lines of 7.0 step 7.0 + 0.7 = 7.7.
    return height <= line + 0.01 ? pitch : height + std::max(0.3, pitch - line);
}
} // namespace

ListPrintHeader ReadListPrintHeader(Database& companyDb, const SettingsStore& settings,
                                    MessageInterface& messages)
{
    ListPrintHeader h;
    h.line1 = ReadCompanySetting(companyDb, settingkeys::listLine1);
    h.line2 = ReadCompanySetting(companyDb, settingkeys::listLine2);
    h.fontFamily = ListPrintFont(settings, messages);
    h.shading = StoredColour(settings.read(settingkeys::colourListBrush));
    return h;
}

QString ListAmount(int decimals, Money amount)
{
    return FormatAmount(decimals, amount);
}

QString ListCount(qint64 count)
{
    return FormatAmount(0, Money::fromWhole(count)) + QStringLiteral(" db");
}

QString ListPrintedAt(const QDateTime& at)
{
    return FormatDate(at.date()) + QLatin1Char(' ') + at.time().toString(QStringLiteral("HH:mm"));
}

double AmountColumnWidth(const QString& family, int decimals, double pointSize, bool bold)
{
    ReportText widest;
    // Formats the widest amount that is printed: twelve nines, negative, with the register's
    // decimals, in the given size and weight. A millimetre is added to its natural width.
    widest.text = ListAmount(decimals, -Money::fromWhole(999'999'999'999));
    widest.pointSize = pointSize;
    widest.bold = bold;
    return NaturalTextWidth(family, widest) + 1;
}

double ListParts::addHeaderLines(ReportBand& band, const ListPrintHeader& header, double width) const
{
    // A width of 0 or less falls back to the layout's share of the page. For example, 0.34 of a
    // 190 mm width gives 64.6 mm for the journal lists.
    const double w = width > 0 ? width : m_width * m_layout.headerShare;
    const QString* lines[2] = {&header.line1, &header.line2};
    double y = 0;
    for (int i = 0; i < 2; ++i) {
        ReportText& t = band.addText(m_layout.headerRoles[i], *lines[i], QRectF(0, y, w, 0), kTextSize);
        // An empty line takes no height, but stepAfter still advances a full pitch, so the second
        // line keeps its place under an empty first one.
        const double height = lines[i]->isEmpty() ? 0 : FitTextToWidth(header.fontFamily, t);
        y += stepAfter(header.fontFamily, t, height, m_layout.pitch);
    }
    return y;
}

double ListParts::addCentredLines(ReportBand& band, QList<ReportText> lines, const QString& family,
                                  double headerBottom, double rightWidth, double rightBottom) const
{
    // How far the header lines reach into the band, and how wide the centred block is.
    double headerRight = 0;
    for (const ReportText& t : std::as_const(band.texts)) {
        if ((t.role == m_layout.headerRoles[0] || t.role == m_layout.headerRoles[1]) && !t.text.isEmpty()) {
            headerRight = std::max(headerRight, std::min(t.box.width(), NaturalTextWidth(family, t)));
        }
    }
    double block = 0;
    for (const ReportText& t : std::as_const(lines)) {
        block = std::max(block, NaturalTextWidth(family, t));
    }
    // The block is centred on the full width. On 190 mm, an 80 mm block starts at 55, which clears
    // a 50 mm header by the 2 mm gap. It ends at 135, within 190 less 40 mm of right boxes less
    // the gap (148), so it goes beside them.
    const double left = (m_width - block) / 2;
    constexpr double kGap = 2;
    const bool beside = block <= m_width && (headerRight == 0 || left >= headerRight + kGap) &&
                        left + block <= m_width - rightWidth - kGap;
    const double first = lines.isEmpty() ? 0 : lines.first().box.top();
    // When beside, the lines keep their own tops. Otherwise the block starts 2 mm below the lower
    // of the header lines and the right boxes.
    const double base = beside ? first : std::max(headerBottom, rightBottom) + kGap;
    double y = base;
    for (ReportText t : lines) {
        // Each line keeps its offset from the first line's given top, but is pushed down when the
        // line before it wrapped past that point.
        const double top = std::max(y, base + t.box.top() - first);
        t.box = QRectF(0, top, m_width, 0);
        t.alignment = Qt::AlignHCenter | Qt::AlignTop;
        y = top + FitTextToWidth(family, t) + 0.6;
        band.texts.append(t);
    }
    return y;
}

void ListParts::addPrintedAt(ReportBand& band, const QDateTime& at) const
{
    AsData(band.addText(m_layout.printedRole, ListPrintedAt(at), QRectF(m_width * 0.6, 0, m_width * 0.4, 0),
                        kTextSize, kAlignRight));
}

double ListParts::addFilter(ReportBand& band, const QStringList& lines, double top,
                            const QString& family) const
{
    if (lines.isEmpty()) {
        return top;
    }
    const double size = m_layout.filterPointSize;
    const QString caption = QStringLiteral("Szűrőfeltételek:");
    double y = top;
    if (m_layout.filterBeside) {
        // The caption sits in a 27 mm column and each description line starts at 28 mm. Each line
        // steps by stepAfter, so a wrapped line pushes the next one down.
        band.addText(m_layout.filterCaptionRole, caption, QRectF(0, y, 27, 0), size).bold = true;
        for (const QString& line : lines) {
            ReportText& t =
                AsData(band.addText(m_layout.filterRole, line, QRectF(28, y, m_width - 28, 0), size));
            y += stepAfter(family, t, FitTextToWidth(family, t), m_layout.filterPitch);
        }
        return y;
    }
    band.addText(m_layout.filterCaptionRole, caption, QRectF(0, y, m_width, 0), size).bold = true;
    y += m_layout.filterPitch;
    ReportText& memo =
        band.addText(m_layout.filterRole, lines.join(QLatin1Char('\n')), QRectF(0, y, m_width, 0), size);
    memo.wrap = true;
    memo.label = false;
    // Gives at least one filter pitch per line, even when the font measures the lines shorter.
    const double height = std::max(m_layout.filterPitch * lines.size(), TextHeight(family, memo));
    memo.box.setHeight(height);
    return y + height;
}

ReportBand ListParts::columnHeader(const QList<QList<ListColumn>>& captionLines, const QString& family) const
{
    ReportBand band;
    band.name = QStringLiteral("oszlopfejléc");
    double y = m_layout.captionTop;
    for (const QList<ListColumn>& line : captionLines) {
        // A caption line is at least one pitch tall and grows to the tallest step among its
        // wrapped captions.
        double lineHeight = m_layout.pitch;
        for (const ListColumn& c : line) {
            ReportText& t = band.addText(c.role.isEmpty() ? QStringLiteral("caption") : c.role, c.caption,
                                         c.box(y), kTextSize, c.alignment);
            t.bold = true;
            // Every title of a line stays at the same size on the same baseline; a long one
            // takes a second line under it.
            t.wrap = true;
            t.box.setHeight(TextHeight(family, t));
            lineHeight = std::max(lineHeight, stepAfter(family, t, t.box.height(), m_layout.pitch));
        }
        y += lineHeight;
    }
    const double underline = y + m_layout.underlineGap;
    band.height = underline + m_layout.captionBottom;
    // When row lines are drawn above each row, the first row's line takes the place of this
    // underline.
    if (!m_style.rowLines || m_layout.rowLineBelow) {
        band.addLine(QStringLiteral("underline"), QPointF(0, underline), QPointF(m_width, underline), 0.3);
    }
    return band;
}

ReportBand ListParts::pageFooter(bool line) const
{
    ReportBand band;
    band.name = QStringLiteral("oldalszám");
    band.height = m_layout.footerHeight;
    if (line) {
        band.addLine(QStringLiteral("rule"), QPointF(0, 0.5), QPointF(m_width, 0.5), 0.3);
    }
    band.addText(m_layout.pageRole, kPageOfPages, QRectF(0, m_layout.pageTop, m_width, 0),
                 m_layout.pagePointSize, kAlignRight);
    return band;
}

void ListParts::markRow(ReportBand& band, bool struck, double strikeY) const
{
    // Flags the band as a list row. When row lines are on, the line goes at the band's bottom or
    // top, as the layout says.
    band.listRow = true;
    if (m_style.rowLines) {
        const double y = m_layout.rowLineBelow ? band.height : 0;
        band.addLine(QStringLiteral("rowline"), QPointF(0, y), QPointF(m_width, y), m_layout.rowLineWidth);
    }
    if (struck) {
        band.addLine(QStringLiteral("strike"), QPointF(0, strikeY), QPointF(m_width, strikeY), 0.25);
    }
}

ReportDocument NewListReport(const QString& documentName, QPageLayout::Orientation orientation,
                             const QMarginsF& margins, const ListPrintHeader& header,
                             const ListRowStyle& style, const ListLayout& layout)
{
    ReportDocument report;
    report.documentName = documentName;
    report.fontFamily = header.fontFamily;
    report.page.paper = QPageSize::A4;
    report.page.orientation = orientation;
    report.page.margins = margins;
    if (style.shading) {
        report.rowShading = header.shading;
    }
    // The default footer has no rule; a list that wants one replaces it with pageFooter(true).
    report.pageFooter = ListParts(layout, report.page.printableArea().width(), style).pageFooter();
    return report;
}

} // namespace kasszel
