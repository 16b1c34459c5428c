#pragma once

#include "report.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QPaintEngine;

namespace kasszel {

struct PageDrawing;

// The painter draws reports in hundredths of a millimetre, so fonts get whole pixel sizes that
// are still exact to a fraction of a percent.
inline constexpr double kReportUnitsPerMm = 100.0;

// No text of a printout is set smaller than this, in points.
inline constexpr double kSmallestTextSize = 7.0;

// The smallest size a text set at `pointSize` may shrink to and stay legible: a point less,
// never below 7 pt (a text set smaller than that keeps its size).
double MinimumTextSize(double pointSize);

// The font a text of the report is drawn with (sized for the painter's millimetre units), at
// its own size or, when it shrinks to fit, at the size that fits its box.
QFont ReportFont(const QString& family, const ReportText& text);

// The height in mm a text takes in its box's width (one line at least), wrapped when it wraps.
double TextHeight(const QString& family, const ReportText& text);

// Fits a text to its box's width: at its own size, or a little smaller when it then fits on
// one line; otherwise wrapped at its own size, a word longer than the box broken inside itself.
// The box's height becomes the text's; returns it in mm.
double FitTextToWidth(const QString& family, ReportText& text);

// The height in mm of one line of a text's font at its own size: what a text fitted by
// FitTextToWidth takes beyond it are its further lines.
double OneLineHeight(const QString& family, const ReportText& text);

// The width in mm of a text set on one line at its own size.
double NaturalTextWidth(const QString& family, const ReportText& text);

// True when the text fits its box in that font: a one-line text its width, a wrapped text
// also its height.
bool TextFitsBox(const ReportText& text, const QFont& font);

// Glyph runs reach an engine that is not one of Qt's own (one that reads what is drawn)
// without their characters: such a device gets whole texts.
bool TakesGlyphs(const QPaintEngine* engine);

// Draws the texts of one report. A report draws the same few fonts thousands of times, and
// most of its texts are one line of plain letters and digits: fonts are resolved once per size
// and weight, and such a line is placed from glyphs shaped once per character and once per
// pair of characters (kerning), which is what a full text layout computes for it, without
// laying out every text again; a word with a ligature is shaped whole once. Anything else
// (wrapped or vertically placed text, a ligature at a word's edge, letters the font lacks,
// right-to-left script) takes the full layout.
class ReportTextPainter {
  public:
    explicit ReportTextPainter(QString family);
    ~ReportTextPainter();
    ReportTextPainter(const ReportTextPainter&) = delete;
    ReportTextPainter& operator=(const ReportTextPainter&) = delete;

    const QString& family() const { return m_family; }
    // As ReportFont, from the fonts kept here.
    QFont font(const ReportText& text);
    // As FitTextToWidth and OneLineHeight, measured from the glyphs kept here: a report that
    // measures every row to plan its pages does not lay each text out again.
    double fitToWidth(ReportText& text);
    double oneLineHeight(const ReportText& text);
    // Draws `shown` (the text with its page numbers filled in) in the text's box placed at
    // `origin` (painter units), in the text's colour. Texts placed directly are drawn by the
    // next flush(), those of one font and colour together: each text drawn costs a PDF file
    // its own block of state, as long as a short text itself.
    void draw(QPainter& painter, const ReportText& text, const QPointF& origin, const QString& shown);
    void flush(QPainter& painter);
    // As draw() and flush(), into a page's drawing: a text placed directly becomes glyphs of a
    // font any thread can take again (`glyphs` false: never, for a device that reads whole
    // texts), any other is left to the player to lay out.
    void place(PageDrawing& page, const ReportText& text, const QPointF& origin, const QString& shown,
               bool glyphs);
    void flush(PageDrawing& page);
    // This thread's font file of the report's font at a pixel size and weight: what the glyphs
    // placed in that font are drawn from.
    QRawFont rawFont(int pixels, bool bold);
    // True when the text is drawn from the glyphs kept here, without the full layout.
    bool placesDirectly(const ReportText& text, const QString& shown);

  private:
    struct Face;
    struct Line;
    Face& face(int pixels, bool bold);
    // True when a one-line text fits its box's width in `font` (one of the faces kept here).
    bool fitsWidth(const ReportText& text, const QFont& font);
    // The glyphs of a one-line text, or nothing when it needs the full layout.
    std::optional<Line> simpleLine(Face& face, const QString& text);
    // The text's line in `font` (its font()) placed in its box, or nothing when the full layout
    // draws it.
    std::optional<Line> directLine(const ReportText& text, const QFont& font, const QPointF& origin,
                                   const QString& shown);
    // A wrapped text's lines as the full layout sets them in its box placed at `origin`, when
    // they are all of the font's own file and fit the box; nothing otherwise.
    std::optional<Line> wrappedLines(const ReportText& text, const QFont& font, const QPointF& origin,
                                     const QString& shown);

    // Kept for the next flush, the lines of one font and colour together.
    void queue(const Line& line, const QColor& colour);

    struct PendingRun {
        QColor colour;
        int pixels = 0;
        bool bold = false;
        QRawFont raw;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };

    QString m_family;
    QHash<quint64, std::shared_ptr<Face>> m_faces;
    QList<PendingRun> m_pending;
    // Wrapped texts laid out: a row's long text is measured for its band and then drawn, and
    // the column titles come again on every page.
    struct WrappedKey;
    struct Wrapped;
    QHash<WrappedKey, std::shared_ptr<Wrapped>> m_wrapped;
    friend size_t qHash(const WrappedKey& key, size_t seed) noexcept;
    // The text laid out in `font` (one of the faces kept here) at `width` painter units, as
    // draw() lays it out.
    Wrapped& wrapped(const ReportText& style, const QString& text, const QFont& font, double width);
};

} // namespace kasszel
