#pragma once

#include "common/money.h"
#include "print/report/report.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>

namespace kasszel {

class Database;
class MessageInterface;
class SettingsStore;

// What every printed list shares (the cash report, the voucher list, the summaries' tables):
// the company's two header lines, the list font and shading colour, the print date, the filter
// description, the column captions, the lines and shading of the rows and the page numbers.

struct ListPrintHeader {
    QString line1; // company setting "Lista 1.sor", e.g. the company's name
    QString line2; // "Lista 2.sor", e.g. its address
    QString fontFamily = QStringLiteral("Palatino Linotype");
    QColor shading = QColor(220, 220, 220); // "Lista nyomtatás brush"
};

// Reads the header lines, the shading colour and the list font (a font that is not installed
// is reported and replaced).
ListPrintHeader ReadListPrintHeader(Database& companyDb, const SettingsStore& settings,
                                    MessageInterface& messages);

// How the rows of a list are drawn.
struct ListRowStyle {
    bool rowLines = false; // "Sor segéd rácsozás": a line between the rows
    bool shading = true;   // "Sor segéd satírozás": every second row of a page shaded
};

// Where a family of lists sets the shared parts and what it calls their texts. The journal's
// lists are set tighter than the summaries' tables; each keeps the look it was designed with.
struct ListLayout {
    double pitch;       // mm from one header line, or one caption line, to the next
    double headerShare; // of the width, for the company lines at the top left
    QString headerRoles[2];
    QString printedRole;
    // "Szűrőfeltételek:" with the description beside it, a text a line, or under it as one memo.
    bool filterBeside;
    QString filterCaptionRole;
    QString filterRole;
    double filterPointSize;
    double filterPitch;
    // The column captions: the first line's top, the underline's gap below the last line and
    // the band's end below the underline.
    double captionTop;
    double underlineGap;
    double captionBottom;
    // Row lines under every row, or above it, where the first one replaces the captions'
    // underline.
    bool rowLineBelow;
    double rowLineWidth;
    // "2/5 oldal" at the bottom right.
    QString pageRole;
    double footerHeight;
    double pageTop;
    double pagePointSize;
};

// The cash report and the voucher list.
extern const ListLayout kJournalListLayout;
// The summaries' tables.
extern const ListLayout kSummaryListLayout;

// One column of a list, in mm from the left of the printable area. Its caption goes by its
// role, or by "caption" when it has none.
struct ListColumn {
    ListColumn(QString caption = {}, double left = 0, double width = 0,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, QString role = {})
        : caption(std::move(caption)), left(left), width(width), alignment(alignment), role(std::move(role))
    {
    }

    QString caption;
    double left;
    double width;
    Qt::Alignment alignment;
    QString role;
    double right() const { return left + width; }
    QRectF box(double top, double height = 0) const { return QRectF(left, top, width, height); }
};

inline const Qt::Alignment kAlignRight = Qt::AlignRight | Qt::AlignTop;

// Amounts of a list: "#,###0" with the register's decimals, the Hungarian way.
QString ListAmount(int decimals, Money amount);
// A count: "12 db".
QString ListCount(qint64 count);
// The print date and time: "2026.03.05. 14:30".
QString ListPrintedAt(const QDateTime& at);
// The width in mm an amount column needs for the largest amount a list prints (twelve digits
// with a sign and the register's decimals) in the list's font, with a millimetre to spare.
double AmountColumnWidth(const QString& family, int decimals, double pointSize, bool bold = false);

// The shared parts of one list, in its family's layout across the printable width.
class ListParts {
  public:
    ListParts(const ListLayout& layout, double width, const ListRowStyle& style)
        : m_layout(layout), m_width(width), m_style(style)
    {
    }

    // The company's header lines at the top left of a title band, each wrapped within `width`
    // (by default the family's share of the page) when it does not fit; returns where they end.
    double addHeaderLines(ReportBand& band, const ListPrintHeader& header, double width = 0) const;
    // The centred lines of a title (the title, the register, the period) on top of the band when
    // they clear the header lines at the left and `rightWidth` mm of boxes at the right (which
    // end at `rightBottom`), otherwise under both; a line too long for the width wraps. Returns
    // where they end.
    double addCentredLines(ReportBand& band, QList<ReportText> lines, const QString& family,
                           double headerBottom, double rightWidth, double rightBottom) const;
    // The print date and time at the top right of a title band.
    void addPrintedAt(ReportBand& band, const QDateTime& at) const;
    // "Szűrőfeltételek:" and the filter's description from `top`; returns where it ends.
    double addFilter(ReportBand& band, const QStringList& lines, double top, const QString& family) const;
    // The caption lines of the columns on top of every page, underlined unless the rows'
    // own lines stand above them. A caption too long for its column wraps and the band grows.
    ReportBand columnHeader(const QList<QList<ListColumn>>& captionLines, const QString& family) const;
    // The page numbers at the bottom right, under a line when asked.
    ReportBand pageFooter(bool line = false) const;
    // A list row: counted for the shading, with its line (when chosen) and, for a voided
    // voucher, a line through it at `strikeY`.
    void markRow(ReportBand& band, bool struck = false, double strikeY = 0) const;

    const ListLayout& layout() const { return m_layout; }
    double width() const { return m_width; }

  private:
    ListLayout m_layout;
    double m_width;
    ListRowStyle m_style;
};

// The report every list starts from: paper, margins, font, shading, document name and the
// page numbers at the bottom.
ReportDocument NewListReport(const QString& documentName, QPageLayout::Orientation orientation,
                             const QMarginsF& margins, const ListPrintHeader& header,
                             const ListRowStyle& style, const ListLayout& layout);

} // namespace kasszel
