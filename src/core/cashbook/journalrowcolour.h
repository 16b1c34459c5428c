#pragma once

#include "cashbook/journalrow.h"
#include "settings/settingsstore.h"

#include <QDate>

namespace kasszel {

// Which "Színek" colour a journal row takes, in this order of precedence.
enum class JournalRowColour {
    Plain,
    Current, // "Aktuális sor", black text; only when that colour is not white
    Closed,  // "Kasszel zárás": dated on or before the closed period
    Voided,  // "Kasszel rontott"
    Warning, // "Kasszel figyelmeztetés": negative balance, or the day ended above the limit
};

JournalRowColour JournalRowColourOf(const JournalRow& row, bool isCurrentRow, bool highlightCurrentRow,
                                    const QDate& closedUntil);

// The colours of the journal rows as the settings hold them (Windows 0x00BBGGRR numbers).
struct JournalColourSettings {
    int currentRow = 0;
    int closed = 0;
    int voided = 0;
    int warning = 0;
    // The current row is coloured only when its colour is not white.
    bool highlightCurrentRow() const { return currentRow != 0xFFFFFF; }
};
JournalColourSettings ReadJournalColours(const SettingsStore& settings);

} // namespace kasszel
