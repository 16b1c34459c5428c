/*
 * Warns when the screen is below 1024 x 600 or when its scaling leaves less than that, each
 * warning shown only while its own option is on.
 */
#include "displaychecks.h"

#include "settings/settingkeys.h"

#include <cmath>

namespace kasszel {

void RunDisplayChecks(const DisplayFacts& facts, SettingsStore& settings, MessageInterface& messages)
{
    const int width = facts.screenPixels.width();
    const int height = facts.screenPixels.height();
    if ((width < 1024 || height < 600) && settings.readFlag(settingkeys::checkResolution)) {
        messages.showWarning(displaytexts::lowResolution);
    }
    const double scale = facts.pixelsPerInch / 96.0;
    // Example: 120 ppi gives a scale of 1.25, so 1280 x 750 is needed, and a 1280-wide screen
    // already warns because the test uses >=.
    if (facts.pixelsPerInch > 96 &&
        (std::lround(scale * 1024) >= width || std::lround(scale * 600) >= height) &&
        settings.readFlag(settingkeys::checkDpi)) {
        messages.showWarning(displaytexts::largeScaling);
    }
}

} // namespace kasszel
