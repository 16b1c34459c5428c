#include "listprint.h"

#include "common/amountformat.h"
#include "common/hungarianformat.h"
#include "db/companysettings.h"
#include "print/output/printfont.h"
#include "print/voucher/voucherprintsettings.h"
#include "settings/settingkeys.h"

namespace kasszel {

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

void ListParts::addHeaderLines(ReportBand& band, const ListPrintHeader& header) const
{
    const double w = m_width * m_layout.headerShare;
    const QString* lines[2] = {&header.line1, &header.line2};
    for (int i = 0; i < 2; ++i) {
        band.addText(m_layout.headerRoles[i], *lines[i], QRectF(0, i * m_layout.pitch, w, 0), kTextSize)
            .shrinkToFit = true;
    }
}

void ListParts::addPrintedAt(ReportBand& band, const QDateTime& at) const
{
    AsData(band.addText(m_layout.printedRole, ListPrintedAt(at), QRectF(m_width * 0.6, 0, m_width * 0.4, 0),
                        kTextSize, kAlignRight));
}

double ListParts::addFilter(ReportBand& band, const QStringList& lines, double top) const
{
    if (lines.isEmpty()) {
        return top;
    }
    const double size = m_layout.filterPointSize;
    const QString caption = QStringLiteral("Szűrőfeltételek:");
    double y = top;
    if (m_layout.filterBeside) {
        band.addText(m_layout.filterCaptionRole, caption, QRectF(0, y, 40, 0), size).bold = true;
        for (const QString& line : lines) {
            AsData(band.addText(m_layout.filterRole, line, QRectF(28, y, m_width - 28, 0), size));
            y += m_layout.filterPitch;
        }
        return y;
    }
    band.addText(m_layout.filterCaptionRole, caption, QRectF(0, y, m_width, 0), size).bold = true;
    y += m_layout.filterPitch;
    const double height = m_layout.filterPitch * lines.size();
    ReportText& memo =
        band.addText(m_layout.filterRole, lines.join(QLatin1Char('\n')), QRectF(0, y, m_width, height), size);
    memo.wrap = true;
    memo.label = false;
    return y + height;
}

ReportBand ListParts::columnHeader(const QList<QList<ListColumn>>& captionLines) const
{
    ReportBand band;
    band.name = QStringLiteral("oszlopfejléc");
    double y = m_layout.captionTop;
    for (const QList<ListColumn>& line : captionLines) {
        for (const ListColumn& c : line) {
            ReportText& t = band.addText(c.role.isEmpty() ? QStringLiteral("caption") : c.role, c.caption,
                                         c.box(y), kTextSize, c.alignment);
            t.bold = true;
            t.shrinkToFit = true;
        }
        y += m_layout.pitch;
    }
    const double underline = y + m_layout.underlineGap;
    band.height = underline + m_layout.captionBottom;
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
    report.pageFooter = ListParts(layout, report.page.printableArea().width(), style).pageFooter();
    return report;
}

} // namespace kasszel
