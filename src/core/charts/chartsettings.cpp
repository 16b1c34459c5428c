/*
 * Reads and writes, through the settings store, the chart window's remembered choices, series
 * look, picture folder and print options. Choice options are stored as the choice's value and read
 * back as an index cast to the enums, which follow the choices' order. Numbers are clamped to the
 * option's bounds on both read and write. Colours are stored as blue-green-red decimal numbers and
 * converted back on read. Unparsable colours and numbers fall back to the struct's defaults.
 */
#include "chartsettings.h"

#include "settings/settingkeys.h"

#include <QDir>

namespace kasszel {

namespace {
using namespace settingkeys;

// Colours are stored as the decimal numbers of the blue-green-red order earlier versions wrote.
QString colourNumber(unsigned rgb)
{
    // Swaps the red and blue bytes and writes the result in decimal: 0xFFFFB3 becomes 0xB3FFFF,
    // stored as "11796479".
    const unsigned bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    return QString::number(bgr);
}

unsigned colourFromNumber(const QString& text, unsigned fallback)
{
    bool ok = false;
    const unsigned bgr = text.toUInt(&ok);
    // Non-numbers and values above 0xFFFFFF give the fallback; the byte swap is its own inverse,
    // so it restores 0xRRGGBB.
    if (!ok || bgr > 0xFFFFFF) {
        return fallback;
    }
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// The choice a stored value selects, as the option reads unknown values; the enums follow
// the options' choices in order.
int choiceOf(const SettingsStore& s, const Option& option)
{
    return option.choiceIndex(s.read(option));
}

void writeChoice(SettingsStore& s, const Option& option, int index)
{
    s.write(option, option.choices.at(index).value);
}

int boundedNumber(const SettingsStore& s, const Option& option, int fallback)
{
    bool ok = false;
    const int n = s.read(option).trimmed().toInt(&ok);
    // A number outside the option's bounds is clamped, not rejected; only text that does not parse
    // as an integer gives the fallback.
    return ok ? std::clamp(n, option.minimum, option.maximum) : fallback;
}

void writeNumber(SettingsStore& s, const Option& option, int value)
{
    s.write(option, QString::number(std::clamp(value, option.minimum, option.maximum)));
}
} // namespace

ChartChoices ReadChartChoices(const SettingsStore& s)
{
    ChartChoices c;
    // The cast relies on ChartKind following the chart kind option's choices in order.
    c.kind = ChartKind(choiceOf(s, chartKind));
    const QList<ChartBreakdown> offered = ChartBreakdownsFor(c.kind);
    const std::optional<ChartBreakdown> b = ChartBreakdownFromCaption(s.read(chartBreakdown));
    // A stored breakdown not offered for the kind (such as weekday for balances) is replaced by
    // the list's third entry: Month for the other kinds, Year for balances.
    c.breakdown = b && offered.contains(*b) ? *b : offered.at(2);
    c.quickFilter = QuickFilterType(choiceOf(s, chartQuickFilter));
    c.comparedYears = choiceOf(s, chartComparedYears);
    return c;
}

void WriteChartChoices(SettingsStore& s, const ChartChoices& c)
{
    s.write(chartKind, ChartKindCaption(c.kind));
    s.write(chartBreakdown, ChartBreakdownCaption(c.breakdown));
    writeChoice(s, chartQuickFilter, int(c.quickFilter));
    writeChoice(s, chartComparedYears, c.comparedYears);
}

ChartPresentation ReadChartPresentation(const SettingsStore& s)
{
    ChartPresentation p;
    const ChartPresentation defaults;
    p.threeD = s.readFlag(chartThreeD);
    p.markType = ChartMarkType(choiceOf(s, chartMarkType));
    for (size_t i = 0; i < 4; ++i) {
        // Each series colour falls back to its own default palette entry when its stored number is
        // unusable.
        p.colours[i] = colourFromNumber(s.read(*chartSeriesColours[i]), defaults.colours[i]);
        p.marksVisible[i] = s.readFlag(*chartSeriesMarks[i]);
    }
    p.style = ChartStyle(choiceOf(s, chartStyle));
    p.colourEachPoint = s.readFlag(chartColourEachPoint);
    return p;
}

void WriteChartPresentation(SettingsStore& s, const ChartPresentation& p)
{
    s.writeFlag(chartThreeD, p.threeD);
    writeChoice(s, chartMarkType, int(p.markType));
    for (size_t i = 0; i < 4; ++i) {
        s.write(*chartSeriesColours[i], colourNumber(p.colours[i]));
        s.writeFlag(*chartSeriesMarks[i], p.marksVisible[i]);
    }
    writeChoice(s, chartStyle, int(p.style));
    s.writeFlag(chartColourEachPoint, p.colourEachPoint);
}

QString ReadChartPictureFolder(const SettingsStore& s)
{
    const QString folder = s.read(chartPictureFolder);
    // An empty stored folder means the user's home directory.
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void WriteChartPictureFolder(SettingsStore& s, const QString& folder)
{
    s.write(chartPictureFolder, folder);
}

QString ChartStyleCaption(ChartStyle style)
{
    // Gives the choice's label, whereas writeChoice stores the choice's value.
    return chartStyle.choices.at(int(style)).label;
}

ChartPrintOptions ReadChartPrintOptions(const SettingsStore& s)
{
    ChartPrintOptions o;
    o.whiteBackground = s.readFlag(chartPrintWhite);
    // Each fallback is the struct's default, so an unparsable entry reads as 1 copy or a 15 mm
    // margin.
    o.copies = boundedNumber(s, chartPrintCopies, o.copies);
    o.marginLeft = boundedNumber(s, chartPrintMarginLeft, o.marginLeft);
    o.marginRight = boundedNumber(s, chartPrintMarginRight, o.marginRight);
    o.marginTop = boundedNumber(s, chartPrintMarginTop, o.marginTop);
    o.marginBottom = boundedNumber(s, chartPrintMarginBottom, o.marginBottom);
    o.landscape = s.readFlag(chartPrintLandscape);
    o.centred = s.readFlag(chartPrintCentred);
    return o;
}

void WriteChartPrintOptions(SettingsStore& s, const ChartPrintOptions& o)
{
    s.writeFlag(chartPrintWhite, o.whiteBackground);
    writeNumber(s, chartPrintCopies, o.copies);
    writeNumber(s, chartPrintMarginLeft, o.marginLeft);
    writeNumber(s, chartPrintMarginRight, o.marginRight);
    writeNumber(s, chartPrintMarginTop, o.marginTop);
    writeNumber(s, chartPrintMarginBottom, o.marginBottom);
    s.writeFlag(chartPrintLandscape, o.landscape);
    s.writeFlag(chartPrintCentred, o.centred);
}

} // namespace kasszel
