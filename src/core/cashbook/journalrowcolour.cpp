/*
 * Decides which colour class a journal row takes and reads the row colours from the settings. The
 * checks in JournalRowColourOf run in a fixed order, and the first one that holds wins.
 */
#include "journalrowcolour.h"

#include "settings/settingkeys.h"

namespace kasszel {

JournalRowColour JournalRowColourOf(const JournalRow& row, bool isCurrentRow, bool highlightCurrentRow,
                                    const QDate& closedUntil)
{
    // The current-row highlight beats every other state, so a highlighted row that is voided and
    // in the closed period still shows as Current.
    if (isCurrentRow && highlightCurrentRow) {
        return JournalRowColour::Current;
    }
    // An invalid closedUntil means there is no closed period. A row dated exactly on closedUntil
    // counts as closed.
    if (closedUntil.isValid() && row.date() <= closedUntil) {
        return JournalRowColour::Closed;
    }
    if (row.voided) {
        return JournalRowColour::Voided;
    }
    if (row.balance.isNegative() || row.overDailyLimit) {
        return JournalRowColour::Warning;
    }
    return JournalRowColour::Plain;
}

JournalColourSettings ReadJournalColours(const SettingsStore& settings)
{
    const auto number = [&settings](const SettingKey& key) {
        bool ok = false;
        const int value = settings.read(key).toInt(&ok);
        // A stored value that is not an integer falls back to the key's default.
        return ok ? value : key.defaultValue.toInt();
    };
    JournalColourSettings c;
    c.currentRow = number(settingkeys::colourCurrentRow);
    c.closed = number(settingkeys::colourClosed);
    c.voided = number(settingkeys::colourVoided);
    c.warning = number(settingkeys::colourAttention);
    return c;
}

} // namespace kasszel
