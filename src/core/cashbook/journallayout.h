#pragma once

#include "cashbook/journalfields.h"

namespace kasszel {

class Database;
class SettingsStore;
struct RegisterSettings;

// The journal's layout of a register, as the user's voucher entry layout and the company's
// recorded rates make it: the same for the window and the export.
JournalLayout RegisterJournalLayout(Database& db, const SettingsStore& settings, const RegisterSettings& reg);

} // namespace kasszel
