#pragma once

#include <QPageLayout>
#include <QString>

namespace kasszel {

class SettingsStore;

// How the preview fits the page: the whole page, its width, 100 % or a chosen percentage.
enum class ZoomMode { WholePage, PageWidth, Percent100, Percentage };

// The stored names of the modes ("zsWholePage" ...); unknown names read as 100 %.
QString ZoomModeName(ZoomMode mode);
ZoomMode ZoomModeFromName(const QString& name);

// The preview's zoom, kept per orientation: landscape and portrait reports each open with the
// zoom they were last closed with.
class PreviewZoom {
  public:
    static constexpr int kMinimum = 10;
    static constexpr int kMaximum = 500;
    static constexpr int kStep = 10;

    // The stored zoom of the orientation; only "zsPercentage" keeps its percentage, the other
    // modes start from 100.
    static PreviewZoom stored(const SettingsStore& settings, QPageLayout::Orientation orientation);
    // Stores the mode and, for "zsPercentage", the percentage.
    void store(SettingsStore& settings, QPageLayout::Orientation orientation) const;

    ZoomMode mode() const { return m_mode; }
    int percent() const { return m_percent; }

    void setMode(ZoomMode mode);
    // The percentage a fitting mode came to for the window's size.
    void setFittedPercent(int percent) { m_percent = std::clamp(percent, kMinimum, kMaximum); }
    // Ten points more or less, within 10-500 %: the zoom becomes a percentage. False at a limit
    // (nothing changes then).
    bool zoomIn();
    bool zoomOut();

  private:
    bool step(int delta);

    ZoomMode m_mode = ZoomMode::Percent100;
    int m_percent = 100;
};

} // namespace kasszel
