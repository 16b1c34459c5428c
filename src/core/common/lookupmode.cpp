/*
 * Maps the stored setting text to LookupMode case-sensitively; anything unrecognised, empty
 * included, gives Auto.
 */
#include "lookupmode.h"

namespace kasszel {

LookupMode LookupModeFromSetting(const QString& value)
{
    if (value == QLatin1String("OFF")) {
        return LookupMode::Off;
    }
    if (value == QLatin1String("AUTO+POPUP")) {
        return LookupMode::AutoPopup;
    }
    return LookupMode::Auto;
}

} // namespace kasszel
