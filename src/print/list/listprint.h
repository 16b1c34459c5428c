#pragma once

#include "common/money.h"
#include "print/report/report.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QString>

namespace kasszel {

class Database;
class MessageInterface;
class SettingsStore;

// What the printed lists (cash report, voucher list) share: the company's two header lines,
// the list font, the shading colour, the page-number footer, the column captions and the
// lines of a row.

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
    bool rowLines = false; // "Sor segéd rácsozás": a line above every row
    bool shading = true;   // "Sor segéd satírozás": every second row shaded
};

// One column of a list, in mm from the left of the printable area.
struct ListColumn {
    QString caption;
    double left = 0;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    double right() const { return left + width; }
    QRectF box(double top, double height = 0) const { return QRectF(left, top, width, height); }
};

inline const Qt::Alignment kAlignRight = Qt::AlignRight | Qt::AlignTop;

// Amounts of a list: "#,###0" with the register's decimals, the Hungarian way.
QString ListAmount(int decimals, Money amount);
// A count: "12 db".
QString ListCount(qint64 count);

// The header lines at the top left of a title band.
void AddListHeaderLines(ReportBand& band, const ListPrintHeader& header, double width);
// The caption row of the columns on every page, underlined unless the rows have their own lines.
ReportBand ListColumnHeader(const QList<QList<ListColumn>>& captionLines, double width,
                            const ListRowStyle& style);
// "2/5 oldal" at the right of every page.
ReportBand ListPageFooter(double width);
// A list row: marked for shading, with its line above (when chosen) and, for a voided voucher,
// a line through it.
void MarkListRow(ReportBand& band, double width, const ListRowStyle& style, bool struck, double strikeY);

// The report every list starts from: paper, margins, font, shading, document name.
ReportDocument NewListReport(const QString& documentName, QPageLayout::Orientation orientation,
                             const QMarginsF& margins, const ListPrintHeader& header,
                             const ListRowStyle& style);

} // namespace kasszel
