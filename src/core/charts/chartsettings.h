#pragma once

#include "charts/chartkinds.h"

#include <QString>
#include <array>

namespace kasszel {

class SettingsStore;

enum class ChartStyle { Bar, Line, Area, Pie };
enum class ChartMarkType { Value, Percent };
// What the quick filter picks from: partner names, booking titles or texts.
enum class QuickFilterType { Partner, Title, Text };

// The 16 colours of the chart palette, as 0xRRGGBB.
inline constexpr std::array<unsigned, 16> kChartPalette{
    0xF9E97B, 0xFFFFB3, 0xD9FDAC, 0x93F7B0, 0x82C898, 0x7394F7, 0x67ADED, 0x9F74F1,
    0xD8B3F7, 0xF395FB, 0xF271C8, 0xF1363A, 0xF76757, 0xF87549, 0xFBA075, 0xFDC92D};

// How the four series look (index 0: three years back … 3: the selected year).
struct ChartPresentation {
    ChartStyle style = ChartStyle::Bar;
    bool threeD = true;
    ChartMarkType markType = ChartMarkType::Value;
    std::array<unsigned, 4> colours{kChartPalette[1], kChartPalette[2], kChartPalette[6], kChartPalette[12]};
    std::array<bool, 4> marksVisible{true, true, true, true};
    // The selected year alone gets one colour per point.
    bool colourEachPoint = true;

    friend bool operator==(const ChartPresentation&, const ChartPresentation&) = default;
};

// The chart window's own choices besides the presentation.
struct ChartChoices {
    ChartKind kind = ChartKind::Turnover;
    ChartBreakdown breakdown = ChartBreakdown::Month;
    QuickFilterType quickFilter = QuickFilterType::Title;
    int comparedYears = 0;

    friend bool operator==(const ChartChoices&, const ChartChoices&) = default;
};

// The user's "Grafikon" settings of the chart window; unknown values read as their defaults.
ChartChoices ReadChartChoices(const SettingsStore& settings);
void WriteChartChoices(SettingsStore& settings, const ChartChoices& choices);
ChartPresentation ReadChartPresentation(const SettingsStore& settings);
void WriteChartPresentation(SettingsStore& settings, const ChartPresentation& presentation);

// The folder of the last saved chart picture.
QString ReadChartPictureFolder(const SettingsStore& settings);
void WriteChartPictureFolder(SettingsStore& settings, const QString& folder);

QString ChartStyleCaption(ChartStyle style); // "Oszlop"

// What the print dialog remembers ("Nyomtatás" section).
struct ChartPrintOptions {
    bool whiteBackground = false;
    int copies = 1;
    int marginLeft = 15; // mm
    int marginRight = 15;
    int marginTop = 15;
    int marginBottom = 15;
    bool landscape = true;
    bool centred = true;

    friend bool operator==(const ChartPrintOptions&, const ChartPrintOptions&) = default;
};
// Copies are kept within 1 … 999 and margins within 0 … 99.
ChartPrintOptions ReadChartPrintOptions(const SettingsStore& settings);
void WriteChartPrintOptions(SettingsStore& settings, const ChartPrintOptions& options);

} // namespace kasszel
