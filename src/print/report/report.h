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
#include <memory>
#include <optional>

namespace kasszel {

class ReportTextPainter;

// A printout as plain data: bands of texts and lines measured in millimetres, laid out on
// pages and only then drawn. Reports build this first, so tests compare texts and amounts
// without looking at pixels, and one drawing routine serves the preview, printers and PDF.

// One text of a band, its box measured from the band's top left corner.
struct ReportText {
    QString role; // what the text is ("amount", "words", "caption"): the plain form names it
    QString text;
    QRectF box; // mm; a box of height 0 is one line of the font high
    double pointSize = 10;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    // The distance of a wrapped text's lines, of the font's own: a fixed cell of a form may set
    // them closer.
    double lineSpacing = 1.0;
    // A wrapped text in a cell too small for whole words breaks anywhere, filling its lines.
    bool breakAnywhere = false;
    // A text too long for its box is drawn a little smaller (never below MinimumTextSize) rather
    // than running into its neighbours; what still does not fit has to wrap (FitTextToWidth).
    bool shrinkToFit = false;
    // Drawn before everything else of its band, as a watermark under the data.
    bool behind = false;
    QColor colour = Qt::black;
    // Captions and other fixed texts take the report's colour; data keep their own.
    bool label = true;
};

// Marks a text as filled in from the data: it keeps its own colour and shrinks a little rather
// than run into its neighbours.
inline ReportText& AsData(ReportText& t)
{
    t.label = false;
    t.shrinkToFit = true;
    return t;
}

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
    QSizeF size; // the drawing's own extent, in the units it was recorded in
    QRectF box;  // mm from the band's top left corner
    bool centred = true;
};

struct ReportBand {
    QString name;
    double height = 0; // mm
    // A row of a list: every second one on a page (the 2nd, 4th, ... counted from the page
    // header) is shaded when the report has a shading colour.
    bool listRow = false;
    // Printed without the column titles: a page that holds nothing else leaves them out (the
    // denominations and signatures under a list).
    bool standsAlone = false;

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
inline const QString kPageOfPages =
    kPagePlaceholder + QLatin1Char('/') + kPagesPlaceholder + QStringLiteral(" oldal");

// Bands made only when they are laid out or drawn, for lists of many thousand rows: pages are
// planned from the heights alone, and a page's bands are built while that page is drawn, so a
// long report never holds all its bands. Pages are drawn in order when printing; a source may
// be slower, but must stay right, when asked for an earlier band again.
class ReportBandSource {
  public:
    virtual ~ReportBandSource() = default;
    virtual int count() const = 0;
    virtual double height(int index) const = 0; // mm, without building the band
    virtual ReportBand band(int index) const = 0;
    // As the band's standsAlone, without building it.
    virtual bool standsAlone(int index) const
    {
        Q_UNUSED(index);
        return false;
    }
};

struct ReportDocument {
    QString documentName; // the print queue's name; also proposes the PDF file name
    QString fontFamily = QStringLiteral("Palatino Linotype");
    ReportPageSetup page;
    std::optional<ReportBand> title;      // on top of the first page, above its page header
    std::optional<ReportBand> pageHeader; // on top of every page
    std::optional<ReportBand> pageFooter; // at the bottom of every page
    QList<ReportBand> bands;
    // The shading of every second list row; none when invalid.
    QColor rowShading;
    // When set, the bands come from here and `bands` is not used.
    std::shared_ptr<const ReportBandSource> bandSource;
    // The glyphs a band source learnt measuring its bands in the report's font, drawn from
    // again rather than learnt a second time; none: the painter learns its own.
    std::shared_ptr<ReportTextPainter> textPainter;

    // What stands above the bands of a page (from 0): the title on the first, the page header
    // unless the page leaves it out.
    double headerHeight(int page, bool withPageHeader = true) const
    {
        return (page == 0 && title ? title->height : 0) +
               (pageHeader && withPageHeader ? pageHeader->height : 0);
    }
    int bandCount() const { return bandSource ? bandSource->count() : int(bands.size()); }
    double bandHeight(int index) const
    {
        return bandSource ? bandSource->height(index) : bands.at(index).height;
    }
    ReportBand bandAt(int index) const { return bandSource ? bandSource->band(index) : bands.at(index); }
    bool bandStandsAlone(int index) const
    {
        return bandSource ? bandSource->standsAlone(index) : bands.at(index).standsAlone;
    }
};

// One band placed on a page: its index among the report's bands and its top in mm from the
// top of the printable area (below the page header).
struct PlacedBand {
    int band = 0;
    double top = 0;
};

struct ReportPage {
    QList<PlacedBand> bands;
    // The page header (the column titles) above the bands; left out of a later page that holds
    // only bands standing alone.
    bool pageHeader = true;
};

// Places the bands one below the other, starting a new page when the next band does not fit
// between the page header and the footer, so a band is never split. A band taller than a page
// gets a page of its own.
QList<ReportPage> PaginateReport(const ReportDocument& report);

// Tells for each band placed on a page, in order, whether it is shaded.
class RowShading {
  public:
    explicit RowShading(const ReportDocument& report) : m_on(report.rowShading.isValid()) {}
    bool next(const ReportBand& band)
    {
        if (!m_on || !band.listRow) {
            return false;
        }
        return ++m_rows % 2 == 0;
    }

  private:
    bool m_on;
    int m_rows = 0;
};

// A header or footer text with the page numbers filled in.
QString WithPageNumbers(const QString& text, int page, int pages);

} // namespace kasszel
