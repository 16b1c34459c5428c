/*
 * Keeps the preview's zoom mode and percentage, and saves them in user settings. The keys carry an
 * orientation suffix, so landscape and portrait each have their own pair. stored() reads a saved
 * zoom, the setters and zoomIn/zoomOut change it, and store() writes it back. Every path that sets
 * the percentage, apart from the defaults, clamps it to kMinimum–kMaximum.
 */
#include "previewzoom.h"

#include "settings/settingkeys.h"

#include <algorithm>

namespace kasszel {

namespace {
QString suffix(QPageLayout::Orientation orientation)
{
    return orientation == QPageLayout::Landscape ? QStringLiteral("(FEKVO)") : QStringLiteral("(ALLO)");
}

SettingKey modeKey(QPageLayout::Orientation o)
{
    // With nothing stored, the mode reads as 100 % and the percentage as "100".
    return {SettingScope::User, settingkeys::kGeneral, QStringLiteral("PreviewForm Zoomsetting ") + suffix(o),
            QStringLiteral("zs100Percent")};
}

SettingKey percentKey(QPageLayout::Orientation o)
{
    return {SettingScope::User, settingkeys::kGeneral,
            QStringLiteral("PreviewForm ZoomPercentage ") + suffix(o), QStringLiteral("100")};
}
} // namespace

QString ZoomModeName(ZoomMode mode)
{
    switch (mode) {
    case ZoomMode::WholePage:
        return QStringLiteral("zsWholePage");
    case ZoomMode::PageWidth:
        return QStringLiteral("zsPageWidth");
    case ZoomMode::Percentage:
        return QStringLiteral("zsPercentage");
    case ZoomMode::Percent100:
        break;
    }
    return QStringLiteral("zs100Percent");
}

ZoomMode ZoomModeFromName(const QString& name)
{
    // Percent100 is left out of the search because it is also the result for any name that matches
    // none.
    for (ZoomMode m : {ZoomMode::WholePage, ZoomMode::PageWidth, ZoomMode::Percentage}) {
        if (ZoomModeName(m) == name) {
            return m;
        }
    }
    return ZoomMode::Percent100;
}

PreviewZoom PreviewZoom::stored(const SettingsStore& settings, QPageLayout::Orientation orientation)
{
    PreviewZoom zoom;
    zoom.m_mode = ZoomModeFromName(settings.read(modeKey(orientation)));
    if (zoom.m_mode == ZoomMode::Percentage) {
        bool ok = false;
        const int percent = settings.read(percentKey(orientation)).toInt(&ok);
        // An unreadable stored value gives 100; one out of range is clamped, e.g. "900" becomes
        // 500 and "3" becomes 10.
        zoom.m_percent = ok ? std::clamp(percent, kMinimum, kMaximum) : 100;
    }
    return zoom;
}

void PreviewZoom::store(SettingsStore& settings, QPageLayout::Orientation orientation) const
{
    settings.write(modeKey(orientation), ZoomModeName(m_mode));
    if (m_mode == ZoomMode::Percentage) {
        // Other modes leave the stored percentage as it was, so a later switch back to Percentage
        // mode does not read it from here.
        settings.write(percentKey(orientation), QString::number(m_percent));
    }
}

void PreviewZoom::setMode(ZoomMode mode)
{
    m_mode = mode;
    // Only 100 % resets the percentage; the fitting modes keep the old value until
    // setFittedPercent gives the one for the window.
    if (mode == ZoomMode::Percent100) {
        m_percent = 100;
    }
}

bool PreviewZoom::zoomIn()
{
    return step(kStep);
}

bool PreviewZoom::zoomOut()
{
    return step(-kStep);
}

bool PreviewZoom::step(int delta)
{
    // Example: at 495 zoomIn gives 500 and returns true; at 500 the clamped value equals the
    // current one, so it returns false and the mode stays as it was.
    const int next = std::clamp(m_percent + delta, kMinimum, kMaximum);
    if (next == m_percent) {
        return false;
    }
    m_percent = next;
    m_mode = ZoomMode::Percentage;
    return true;
}

} // namespace kasszel
