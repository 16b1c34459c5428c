#pragma once

#include <QString>

namespace kasszel {

// How the lookup fields of the editors and filter dialogs help while typing a master-data
// name (the per-user option "Törzs keresés módja", vouchereditorkeys::lookupMode).
enum class LookupMode {
    Off,       // "OFF": no completion; the drop-down list only positions on what is typed
    Auto,      // "AUTO" and any other value: the rest of the first matching name is filled in
    AutoPopup, // "AUTO+POPUP": a key typed into an empty field opens the list of matches
};

LookupMode LookupModeFromSetting(const QString& value);

} // namespace kasszel
