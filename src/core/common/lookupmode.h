#pragma once

#include "settings/settingsstore.h"

#include <QString>

namespace kasszel {

// How the lookup fields of the editors and filter dialogs help while typing a master-data
// name (the per-user option "Törzs keresés módja").
enum class LookupMode {
    Off,       // "OFF": no completion; the drop-down list only positions on what is typed
    Auto,      // "AUTO" and any other value: the rest of the first matching name is filled in
    AutoPopup, // "AUTO+POPUP": a key typed into an empty field opens the list of matches
};

inline const SettingKey kLookupModeKey{SettingScope::User, QStringLiteral("Beállítások"),
                                       QStringLiteral("Törzs keresés módja"), QStringLiteral("AUTO+POPUP")};

LookupMode LookupModeFromSetting(const QString& value);

} // namespace kasszel
