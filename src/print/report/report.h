#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPicture>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

namespace kasszel {

// A printout as plain data: bands of texts and lines measured in millimetres, laid out on
// pages and only then drawn. Reports build this first, so tests compare texts and amounts
// without looking at pixels, and one drawing routine serves the preview, printers and PDF.

// One text of a band, its box measured from the band's top left corner.
struct ReportText {
    QString role; // what the text is ("amount", "words", "caption"): the plain form names it
    QString text;
    QRectF box;   // mm; a box of height 0 is one line of the font high
    double pointSize = 10;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    // A text too long for its box is drawn smaller, down to 60 % of its size, rather than
    // running into its neighbours (names and texts of any length up to their columns' size).
    bool shrinkToFit = false;
    QColor colour = Qt::black;
    // Captions and other fixed texts take the report's colour; data keep their own.
    bool label = true;
};

// A straight line of a band, in millimetres from the band's top left corner.
struct ReportLine {
    QString role;
    QPointF from;
    QPointF to;
    double width = 0.25; // mm
    QColor colour = Qt::black;
    bool dashed = false;
};

// A recorded drawing (a chart) placed in a band: drawn as vectors into its box, scaled with
// its aspect ratio kept, centred in the box or at its top left corner.
struct ReportPicture {
    QString role;
    QPicture picture;
    QSizeF size;  // the drawing's own extent, in the units it was recorded in
    QRectF box;   // mm from the band's top left corner
    bool centred = true;
};

struct ReportBand {
    QString name;
    double height = 0; // mm

    QList<ReportText> texts;
    QList<ReportLine> lines;
    QList<ReportPicture> pictures;

    ReportText& addText(const QString& role, const QString& text, const QRectF& box, double pointSize,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    ReportLine& addLine(const QString& role, const QPointF& from, const QPointF& to, double width = 0.25);
    // The four sides of a rectangle as lines.
    void addBox(const QString& role, const QRectF& box, double width = 0.25);
    // The first text of a role, or nullptr.
    const ReportText* text(const QString& role) const;
    ReportText* text(const QString& role);
};

struct ReportPageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins; // mm: left, top, right, bottom

    QSizeF paperSize() const; // mm, in the orientation
    // The area bands are placed in, in mm from the paper's top left corner.
    QRectF printableArea() const;
    QPageLayout pageLayout() const;
};

// "{page}" and "{pages}" in a text of the page header or footer are replaced on each page.
inline const QString kPagePlaceholder = QStringLiteral("{page}");
inline const QString kPagesPlaceholder = QStringLiteral("{pages}");
// The page number footer every list carries: "2/5 oldal".
inline const QString kPageOfPages = kPagePlaceholder + QLatin1Char('/') + kPagesPlaceholder + QStringLiteral(" oldal");

struct ReportDocument {
    QString documentName; // the print queue's name; also proposes the PDF file name
    QString fontFamily = QStringLiteral("Palatino Linotype");
    ReportPageSetup page;
    std::optional<ReportBand> pageHeader; // on top of every page
    std::optional<ReportBand> pageFooter; // at the bottom of every page
    QList<ReportBand> bands;
};

// One band placed on a page: its index in ReportDocument::bands and its top in mm from the
// top of the printable area (below the page header).
struct PlacedBand {
    int band = 0;
    double top = 0;
};

struct ReportPage {
    QList<PlacedBand> bands;
};

// Places the bands one below the other, starting a new page when the next band does not fit
// between the page header and the footer. A band taller than a page gets a page of its own.
QList<ReportPage> PaginateReport(const ReportDocument& report);

// A header or footer text with the page numbers filled in.
QString WithPageNumbers(const QString& text, int page, int pages);

} // namespace kasszel
