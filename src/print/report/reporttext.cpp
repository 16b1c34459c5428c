#include "reporttext.h"

#include "print/report/pagedrawing.h"
#include "print/report/printfont.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kasszel {

namespace {
constexpr double kMmPerPoint = 25.4 / 72.0;
// A text may be a hundredth of a millimetre wider than its box (rounding).
constexpr double kSlack = 1;

int pixelSize(double pointSize)
{
    return std::max(1, int(std::lround(pointSize * kMmPerPoint * kReportUnitsPerMm)));
}

QFont fontOfSize(const QString& family, int pixels, bool bold)
{
    QFont f;
    f.setFamilies(PrintFontFamilies(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setKerning(true);
    return f;
}

int textFlags(const ReportText& t)
{
    return int(t.alignment) | (t.wrap ? Qt::TextWordWrap : 0);
}

// The text's box in painter units; a box of height 0 is one line (`lineHeight`) high.
QRectF textRect(const ReportText& t, double lineHeight, const QPointF& origin)
{
    QRectF r(origin + t.box.topLeft() * kReportUnitsPerMm, t.box.size() * kReportUnitsPerMm);
    if (t.box.height() <= 0) {
        r.setHeight(lineHeight);
    }
    return r;
}

QRectF textRect(const ReportText& t, const QFont& font, const QPointF& origin)
{
    return textRect(t, t.box.height() <= 0 ? QFontMetricsF(font).height() : 0.0, origin);
}

// The font at the text's own size or, when it shrinks to fit, half a point smaller at a time
// down to the smallest legible size until `fits` says it does.
template <typename FontOfSize, typename Fits>
QFont fittedFont(const ReportText& text, FontOfSize fontOf, Fits fits)
{
    QFont font = fontOf(text.pointSize);
    if (!text.shrinkToFit) {
        return font;
    }
    const double smallest = MinimumTextSize(text.pointSize);
    for (double size = text.pointSize - 0.5; !fits(font) && size >= smallest - 0.01; size -= 0.5) {
        font = fontOf(size);
    }
    return font;
}

// Lays out a wrapped text line by line as the painter's word wrap does (the font's leading
// between the lines), except that a word longer than the width is broken inside
// itself instead of running out of its box. Returns the height of the lines.
double layOutWrapped(QTextLayout& layout, const QString& text, const QFont& font, double width,
                     const ReportText& style, double* naturalWidth = nullptr)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(font);
    QTextOption option(style.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(style.breakAnywhere ? QTextOption::WrapAnywhere
                                           : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Lines set closer than the font's own distance leave out its leading too.
    const double leading = style.lineSpacing < 1 ? 0.0 : QFontMetricsF(font).leading();
    double height = 0;
    double widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.lineNumber() > 0) {
            height += leading;
        }
        line.setPosition(QPointF(0, height));
        height += line.height() * style.lineSpacing;
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    if (naturalWidth) {
        *naturalWidth = widest;
    }
    return height;
}

// Letters a line may be placed from its characters' glyphs: no controls, joining or combining
// marks, surrogates or right-to-left script.
bool plainCharacter(QChar c)
{
    if (c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Control ||
        c.category() == QChar::Other_Format) {
        return false;
    }
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDF:
    case QChar::DirPDI:
    case QChar::DirB:
    case QChar::DirS:
    case QChar::DirNSM:
    case QChar::DirBN:
        return false;
    default:
        return true;
    }
}

// One line of a text laid out by the full text layout, as the painter's drawText lays it out.
struct Shaped {
    QList<QGlyphRun> runs;
    double width = 0;
    double ascent = 0;
};

Shaped shape(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    layout.endLayout();
    return {layout.glyphRuns(), line.naturalTextWidth(), line.ascent()};
}

QGlyphRun glyphRun(const QRawFont& raw, const QList<quint32>& glyphs, const QList<QPointF>& positions)
{
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}
} // namespace

bool TakesGlyphs(const QPaintEngine* engine)
{
    return !engine || engine->type() < QPaintEngine::User;
}

double MinimumTextSize(double pointSize)
{
    return pointSize <= kSmallestTextSize ? pointSize : std::max(kSmallestTextSize, pointSize - 1);
}

QFont ReportFont(const QString& family, const ReportText& text)
{
    return fittedFont(
        text, [&](double size) { return fontOfSize(family, pixelSize(size), text.bold); },
        [&](const QFont& font) { return TextFitsBox(text, font); });
}

bool TextFitsBox(const ReportText& t, const QFont& font)
{
    const QRectF box = textRect(t, font, QPointF());
    if (t.wrap) {
        QTextLayout layout;
        double widest = 0;
        const double height = layOutWrapped(layout, t.text, font, box.width(), t, &widest);
        const bool tooHigh = t.box.height() > 0 && height > box.height() + kSlack;
        return !tooHigh && widest <= box.width() + kSlack;
    }
    const QRectF needed = QFontMetricsF(font).boundingRect(box, textFlags(t), t.text);
    const bool tooWide = needed.width() > box.width() + kSlack;
    const bool tooHigh = t.wrap && t.box.height() > 0 && needed.height() > box.height() + kSlack;
    return !tooWide && !tooHigh;
}

double TextHeight(const QString& family, const ReportText& text)
{
    const QFont font = ReportFont(family, text);
    double height = QFontMetricsF(font).height();
    if (text.wrap) {
        QTextLayout layout;
        height = std::max(height,
                          layOutWrapped(layout, text.text, font, text.box.width() * kReportUnitsPerMm, text));
    }
    return height / kReportUnitsPerMm;
}

double OneLineHeight(const QString& family, const ReportText& text)
{
    return QFontMetricsF(fontOfSize(family, pixelSize(text.pointSize), text.bold)).height() /
           kReportUnitsPerMm;
}

double NaturalTextWidth(const QString& family, const ReportText& text)
{
    const QFont font = fontOfSize(family, pixelSize(text.pointSize), text.bold);
    return QFontMetricsF(font).horizontalAdvance(text.text) / kReportUnitsPerMm;
}

double FitTextToWidth(const QString& family, ReportText& text)
{
    text.wrap = false;
    text.shrinkToFit = true;
    text.box.setHeight(0);
    const QFont font = ReportFont(family, text);
    if (TextFitsBox(text, font)) {
        return QFontMetricsF(font).height() / kReportUnitsPerMm;
    }
    text.shrinkToFit = false;
    text.wrap = true;
    const double height = TextHeight(family, text);
    text.box.setHeight(height);
    return height;
}

// One font of the report with what was learnt of its glyphs.
struct ReportTextPainter::Face {
    explicit Face(QFont f)
        : font(std::move(f)), height(QFontMetricsF(font).height()), primary(QRawFont::fromFont(font))
    {
    }

    struct Glyph {
        quint32 index = 0;
        double advance = 0;
        bool plain = false; // one glyph of the font's own, on the common baseline
        int slot = -1;      // its row and column in the table of steps
    };
    // A word shaped whole because its letters do not join pair by pair (a ligature): its
    // glyphs and their distances from its first one.
    struct Word {
        QList<quint32> glyphs;
        QList<double> positions;
    };

    // The letters of a report are few: the steps between them are kept in a table.
    static constexpr int kSlots = 128;
    static constexpr char16_t kCommon = 0x250; // Latin letters up to Latin Extended-B
    static constexpr qsizetype kWordsKept = 4096;

    QFont font;
    double height;
    QRawFont raw;      // the font the plain glyphs come from; set by the first one
    double ascent = 0; // of a line of plain glyphs
    // The font's own file, as any thread finds it again: glyphs placed from `raw` are drawn
    // elsewhere only when the two are the same.
    QRawFont primary;
    bool portable = false;
    std::vector<Glyph> common = std::vector<Glyph>(kCommon);
    QHash<char16_t, Glyph> others;
    int slotCount = 0;
    // The distance from the first glyph of a pair of plain characters to the second (the first
    // one's advance with their kerning); infinite when the pair is shaped into other glyphs
    // (a ligature), NaN while not known. Steps are whole 64ths of a pixel, exact in a float.
    std::vector<float> stepTable = std::vector<float>(kSlots * kSlots, std::nanf(""));
    QHash<quint32, double> otherSteps;
    QHash<QString, std::optional<Word>> words;

    Glyph learn(QChar c)
    {
        Glyph g;
        if (plainCharacter(c)) {
            const Shaped s = shape(QString(c), font);
            if (s.runs.size() == 1 && s.runs.first().glyphIndexes().size() == 1) {
                const QGlyphRun& run = s.runs.first();
                if (!raw.isValid()) {
                    raw = run.rawFont();
                    ascent = s.ascent;
                    portable = raw == primary;
                }
                g.index = run.glyphIndexes().first();
                g.advance = s.width;
                g.plain = g.index != 0 && run.rawFont() == raw && s.ascent == ascent;
            }
        }
        g.slot = slotCount++;
        return g;
    }

    Glyph glyph(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < kCommon) {
            Glyph& g = common[u];
            if (g.slot < 0) {
                g = learn(c);
            }
            return g;
        }
        const auto found = others.constFind(u);
        return found != others.cend() ? *found : *others.insert(u, learn(c));
    }

    double learnStep(QChar a, const Glyph& ga, QChar b, const Glyph& gb)
    {
        const Shaped s = shape(QString(a) + b, font);
        if (s.runs.size() == 1) {
            const QGlyphRun& run = s.runs.first();
            const QList<quint32> indexes = run.glyphIndexes();
            if (indexes.size() == 2 && indexes.at(0) == ga.index && indexes.at(1) == gb.index) {
                return run.positions().at(1).x() - run.positions().at(0).x();
            }
        }
        return std::numeric_limits<double>::infinity();
    }

    bool knowsStep(QChar a, const Glyph& ga, QChar b, const Glyph& gb) const
    {
        if (ga.slot < kSlots && gb.slot < kSlots) {
            return !std::isnan(stepTable[std::size_t(ga.slot * kSlots + gb.slot)]);
        }
        return otherSteps.contains(quint32(a.unicode()) << 16 | b.unicode());
    }

    // The steps between all the letters of a line shaped once, when each letter is its own
    // plain glyph: cheaper than shaping its new pairs one by one.
    void learnSteps(const QString& text)
    {
        const Shaped s = shape(text, font);
        if (s.runs.size() != 1 || s.runs.first().rawFont() != raw) {
            return;
        }
        const QList<quint32> indexes = s.runs.first().glyphIndexes();
        const QList<QPointF> positions = s.runs.first().positions();
        if (indexes.size() != text.size()) {
            return;
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            const Glyph g = glyph(text.at(i));
            if (!g.plain || indexes.at(i) != g.index) {
                return;
            }
        }
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            const QChar a = text.at(i);
            const QChar b = text.at(i + 1);
            const Glyph ga = glyph(a);
            const Glyph gb = glyph(b);
            if (knowsStep(a, ga, b, gb)) {
                continue;
            }
            const double step = positions.at(i + 1).x() - positions.at(i).x();
            if (ga.slot < kSlots && gb.slot < kSlots) {
                stepTable[std::size_t(ga.slot * kSlots + gb.slot)] = float(step);
            } else {
                otherSteps.insert(quint32(a.unicode()) << 16 | b.unicode(), step);
            }
        }
    }

    // Between two plain glyphs; nothing when they make a ligature.
    std::optional<double> step(QChar a, const Glyph& ga, QChar b, const Glyph& gb)
    {
        double result;
        if (ga.slot < kSlots && gb.slot < kSlots) {
            float& kept = stepTable[std::size_t(ga.slot * kSlots + gb.slot)];
            if (std::isnan(kept)) {
                kept = float(learnStep(a, ga, b, gb));
            }
            result = kept;
        } else {
            const quint32 key = quint32(a.unicode()) << 16 | b.unicode();
            const auto found = otherSteps.constFind(key);
            result = found != otherSteps.cend() ? *found : *otherSteps.insert(key, learnStep(a, ga, b, gb));
        }
        return std::isinf(result) ? std::nullopt : std::optional<double>(result);
    }

    // The word shaped whole, when its first and last glyphs are its first and last letters'
    // own (so that it joins its neighbours pair by pair) and all are the plain font's.
    std::optional<Word> word(const QString& text)
    {
        const auto found = words.constFind(text);
        if (found != words.cend()) {
            return *found;
        }
        std::optional<Word> result;
        const Shaped s = shape(text, font);
        if (s.runs.size() == 1 && s.runs.first().rawFont() == raw && s.ascent == ascent) {
            const QGlyphRun& run = s.runs.first();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            if (!indexes.isEmpty() && !indexes.contains(0) && indexes.first() == glyph(text.front()).index &&
                indexes.last() == glyph(text.back()).index) {
                Word w;
                w.glyphs = indexes;
                for (const QPointF& p : positions) {
                    w.positions.append(p.x() - positions.first().x());
                }
                result = w;
            }
        }
        // A report of many unusual words does not keep them all.
        if (words.size() >= kWordsKept) {
            words.clear();
        }
        words.insert(text, result);
        return result;
    }
};

struct ReportTextPainter::Line {
    QList<quint32> glyphs;
    QList<QPointF> positions; // from the start of the baseline
    double width = 0;
    QPointF baseline; // where it starts in the painter's units, once placed
    QRawFont raw;
    int pixels = 0;
    bool bold = false;
    bool portable = false;
    QRectF box;
    bool clipped = false;
};

namespace {
constexpr qsizetype kWrappedKept = 256;
} // namespace

struct ReportTextPainter::WrappedKey {
    QString text;
    int pixels = 0;
    bool bold = false;
    double width = 0;
    int alignment = 0;
    double lineSpacing = 1;
    bool breakAnywhere = false;

    bool operator==(const WrappedKey&) const = default;
};

size_t qHash(const ReportTextPainter::WrappedKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.text, key.pixels, key.width, key.alignment);
}

struct ReportTextPainter::Wrapped {
    QTextLayout layout;
    double height = 0; // of its lines
    double widest = 0;

    // Where its first line starts in `box`, as the text's vertical alignment places the lines.
    double top(const ReportText& text, const QRectF& box) const
    {
        if (text.alignment & Qt::AlignVCenter) {
            return box.top() + (box.height() - height) / 2;
        }
        if (text.alignment & Qt::AlignBottom) {
            return box.top() + box.height() - height;
        }
        return box.top();
    }
    // What runs out of its box is cut off there, as the painter's own layout does.
    bool runsOut(const QRectF& box) const
    {
        return height > box.height() + kSlack || widest > box.width() + kSlack;
    }
    // Its glyphs from the layout's origin, once asked for; nothing when some are not of the
    // font's own file.
    std::optional<std::optional<Line>> lines;
};

ReportTextPainter::ReportTextPainter(QString family) : m_family(std::move(family)) {}

ReportTextPainter::~ReportTextPainter() = default;

ReportTextPainter::Face& ReportTextPainter::face(int pixels, bool bold)
{
    const quint64 key = quint64(pixels) << 1 | (bold ? 1 : 0);
    std::shared_ptr<Face>& f = m_faces[key];
    if (!f) {
        f = std::make_shared<Face>(fontOfSize(m_family, pixels, bold));
    }
    return *f;
}

std::optional<ReportTextPainter::Line> ReportTextPainter::simpleLine(Face& face, const QString& text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    Line line;
    line.glyphs.reserve(text.size());
    line.positions.reserve(text.size());
    // The position and letter of the last glyph placed.
    double x = 0;
    QChar last;
    Face::Glyph lastGlyph;
    bool lineShaped = false;
    const auto join = [&](QChar c, const Face::Glyph& g) {
        if (!line.glyphs.isEmpty()) {
            if (!lineShaped && !face.knowsStep(last, lastGlyph, c, g)) {
                face.learnSteps(text);
                lineShaped = true;
            }
            const std::optional<double> step = face.step(last, lastGlyph, c, g);
            if (!step) {
                return false;
            }
            x += *step;
        }
        last = c;
        lastGlyph = g;
        return true;
    };
    // Word by word (a space is a word of its own): letter by letter, or the word whole
    // when two of its letters make a ligature.
    const QChar space = QLatin1Char(' ');
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start + 1;
        if (text.at(start) != space) {
            while (end < text.size() && text.at(end) != space) {
                ++end;
            }
        }
        const qsizetype placed = line.glyphs.size();
        const double xBefore = x;
        const QChar lastBefore = last;
        const Face::Glyph lastGlyphBefore = lastGlyph;
        bool letters = true;
        for (qsizetype i = start; i < end && letters; ++i) {
            const Face::Glyph g = face.glyph(text.at(i));
            letters = g.plain && join(text.at(i), g);
            if (letters) {
                line.glyphs.append(g.index);
                line.positions.append(QPointF(x, 0));
            }
        }
        if (!letters) {
            line.glyphs.resize(placed);
            line.positions.resize(placed);
            x = xBefore;
            last = lastBefore;
            lastGlyph = lastGlyphBefore;
            const QString piece = text.mid(start, end - start);
            const std::optional<Face::Word> word = face.word(piece);
            if (!word || !join(piece.front(), face.glyph(piece.front()))) {
                return std::nullopt;
            }
            const double first = x;
            for (qsizetype k = 0; k < word->glyphs.size(); ++k) {
                line.glyphs.append(word->glyphs.at(k));
                line.positions.append(QPointF(first + word->positions.at(k), 0));
            }
            x = first + word->positions.last();
            last = piece.back();
            lastGlyph = face.glyph(last);
        }
        start = end;
    }
    line.width = x + lastGlyph.advance;
    return line;
}

bool ReportTextPainter::fitsWidth(const ReportText& text, const QFont& font)
{
    if (!text.wrap) {
        Face& f = face(font.pixelSize(), text.bold);
        if (const std::optional<Line> line = simpleLine(f, text.text)) {
            return line->width <= text.box.width() * kReportUnitsPerMm + kSlack;
        }
    }
    return TextFitsBox(text, font);
}

QFont ReportTextPainter::font(const ReportText& text)
{
    return fittedFont(
        text, [&](double size) { return face(pixelSize(size), text.bold).font; },
        [&](const QFont& font) { return fitsWidth(text, font); });
}

double ReportTextPainter::fitToWidth(ReportText& text)
{
    text.wrap = false;
    text.shrinkToFit = true;
    text.box.setHeight(0);
    // The font is kept while it fits: a shrunk one that still does not fit is given up for
    // the text's own size, wrapped.
    bool fits = false;
    const QFont font = fittedFont(
        text, [&](double size) { return face(pixelSize(size), text.bold).font; },
        [&](const QFont& f) { return fits = fitsWidth(text, f); });
    if (fits) {
        return face(font.pixelSize(), text.bold).height / kReportUnitsPerMm;
    }
    text.shrinkToFit = false;
    text.wrap = true;
    // As TextHeight measures it, laid out once for the drawing too.
    Face& f = face(pixelSize(text.pointSize), text.bold);
    const double width = text.box.width() * kReportUnitsPerMm;
    const double height =
        std::max(f.height, wrapped(text, text.text, f.font, width).height) / kReportUnitsPerMm;
    text.box.setHeight(height);
    return height;
}

double ReportTextPainter::oneLineHeight(const ReportText& text)
{
    return face(pixelSize(text.pointSize), text.bold).height / kReportUnitsPerMm;
}

std::optional<ReportTextPainter::Line> ReportTextPainter::directLine(const ReportText& text,
                                                                     const QFont& font, const QPointF& origin,
                                                                     const QString& shown)
{
    const Qt::Alignment vertical = text.alignment & Qt::AlignVertical_Mask;
    const Qt::Alignment horizontal = text.alignment & Qt::AlignHorizontal_Mask;
    const bool placeable = horizontal == 0 || horizontal == Qt::AlignLeft || horizontal == Qt::AlignRight ||
                           horizontal == Qt::AlignHCenter;
    if (text.wrap || (vertical != 0 && vertical != Qt::AlignTop) || !placeable) {
        return std::nullopt;
    }
    Face& f = face(font.pixelSize(), text.bold);
    const QRectF box = textRect(text, f.height, origin);
    std::optional<Line> line = simpleLine(f, shown);
    if (!line) {
        return std::nullopt;
    }
    // A text that runs out of its box is clipped to it, as the full layout does.
    line->clipped = line->width > box.width() || f.height > box.height();
    line->box = box;
    double x = box.left();
    if (horizontal == Qt::AlignRight) {
        x = box.right() - line->width;
    } else if (horizontal == Qt::AlignHCenter) {
        x = box.left() + (box.width() - line->width) / 2;
    }
    line->baseline = QPointF(x, box.top() + f.ascent);
    line->raw = f.raw;
    line->pixels = font.pixelSize();
    line->bold = text.bold;
    line->portable = f.portable;
    return line;
}

bool ReportTextPainter::placesDirectly(const ReportText& text, const QString& shown)
{
    return directLine(text, font(text), QPointF(), shown).has_value();
}

void ReportTextPainter::draw(QPainter& painter, const ReportText& text, const QPointF& origin,
                             const QString& shown)
{
    const QFont font = this->font(text);
    const bool glyphs = TakesGlyphs(painter.paintEngine());
    std::optional<Line> line = glyphs ? directLine(text, font, origin, shown) : std::nullopt;
    if (line && !line->clipped) {
        queue(*line, text.colour);
        return;
    }
    painter.setPen(text.colour);
    if (line) {
        painter.save();
        painter.setClipRect(line->box, Qt::IntersectClip);
        painter.drawGlyphRun(line->baseline, glyphRun(line->raw, line->glyphs, line->positions));
        painter.restore();
        return;
    }
    painter.setFont(font);
    const QRectF box = textRect(text, font, origin);
    if (!text.wrap) {
        painter.drawText(box, textFlags(text), shown);
        return;
    }
    const Wrapped& w = wrapped(text, shown, font, box.width());
    painter.save();
    if (w.runsOut(box)) {
        painter.setClipRect(box, Qt::IntersectClip);
    }
    w.layout.draw(&painter, QPointF(box.left(), w.top(text, box)));
    painter.restore();
}

void ReportTextPainter::queue(const Line& line, const QColor& colour)
{
    // Each text drawn costs a PDF file its own block of state, as long as a short text itself.
    auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                [&](const PendingRun& r) { return r.colour == colour && r.raw == line.raw; });
    if (pending == m_pending.end()) {
        pending =
            m_pending.insert(m_pending.end(), PendingRun{colour, line.pixels, line.bold, line.raw, {}, {}});
    }
    pending->glyphs.append(line.glyphs);
    // A page's texts gather here: the list grows by half again, never by one text's glyphs.
    const qsizetype first = pending->positions.size();
    pending->positions.resize(first + line.positions.size());
    QPointF* to = pending->positions.data() + first;
    for (const QPointF& p : line.positions) {
        *to++ = p + line.baseline;
    }
}

ReportTextPainter::Wrapped& ReportTextPainter::wrapped(const ReportText& style, const QString& text,
                                                       const QFont& font, double width)
{
    const WrappedKey key{text,
                         font.pixelSize(),
                         style.bold,
                         width,
                         int(style.alignment),
                         style.lineSpacing,
                         style.breakAnywhere};
    std::shared_ptr<Wrapped>& kept = m_wrapped[key];
    if (!kept) {
        kept = std::make_shared<Wrapped>();
        kept->height = layOutWrapped(kept->layout, text, font, width, style, &kept->widest);
    }
    const std::shared_ptr<Wrapped> result = kept;
    // A report of many wrapped texts does not keep them all; the one asked for lives on here.
    if (m_wrapped.size() > kWrappedKept) {
        m_wrapped.clear();
        m_wrapped.insert(key, result);
    }
    return *result;
}

std::optional<ReportTextPainter::Line> ReportTextPainter::wrappedLines(const ReportText& text,
                                                                       const QFont& font,
                                                                       const QPointF& origin,
                                                                       const QString& shown)
{
    Face& f = face(font.pixelSize(), text.bold);
    const QRectF box = textRect(text, f.height, origin);
    Wrapped& w = wrapped(text, shown, font, box.width());
    if (w.runsOut(box)) {
        return std::nullopt; // clipped: drawn whole with its clip
    }
    if (!w.lines) {
        std::optional<Line> lines = Line();
        lines->raw = f.primary;
        lines->pixels = font.pixelSize();
        lines->bold = text.bold;
        lines->portable = true;
        for (const QGlyphRun& run : w.layout.glyphRuns()) {
            if (run.rawFont() != f.primary) {
                lines.reset();
                break;
            }
            lines->glyphs.append(run.glyphIndexes());
            lines->positions.append(run.positions());
        }
        w.lines = lines;
    }
    std::optional<Line> lines = *w.lines;
    if (lines) {
        lines->baseline = QPointF(box.left(), w.top(text, box));
    }
    return lines;
}

void ReportTextPainter::place(PageDrawing& page, const ReportText& text, const QPointF& origin,
                              const QString& shown, bool glyphs)
{
    if (glyphs) {
        const QFont font = this->font(text);
        if (text.wrap) {
            if (const std::optional<Line> lines = wrappedLines(text, font, origin, shown)) {
                queue(*lines, text.colour);
                return;
            }
            page.steps.push_back(PageDrawing::Text{text, origin, shown});
            return;
        }
        const std::optional<Line> line = directLine(text, font, origin, shown);
        if (line && !line->clipped && line->portable) {
            queue(*line, text.colour);
            return;
        }
    }
    page.steps.push_back(PageDrawing::Text{text, origin, shown});
}

void ReportTextPainter::flush(PageDrawing& page)
{
    for (PendingRun& pending : m_pending) {
        page.steps.push_back(PageDrawing::Glyphs{pending.pixels, pending.bold, pending.colour,
                                                 std::move(pending.glyphs), std::move(pending.positions)});
    }
    m_pending.clear();
}

QRawFont ReportTextPainter::rawFont(int pixels, bool bold)
{
    return face(pixels, bold).primary;
}

void ReportTextPainter::flush(QPainter& painter)
{
    for (const PendingRun& pending : std::as_const(m_pending)) {
        painter.setPen(pending.colour);
        painter.drawGlyphRun(QPointF(), glyphRun(pending.raw, pending.glyphs, pending.positions));
    }
    m_pending.clear();
}

} // namespace kasszel
