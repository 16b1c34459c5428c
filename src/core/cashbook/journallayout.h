#pragma once

#include <QString>

namespace kasszel {

class Database;
class SettingsStore;
struct RegisterSettings;

// The journal's layout code ("FULL-KEREK", "SIMPLE-ARFOLYAM", ...) of a register, as the user's
// voucher entry layout and the company's recorded rates make it: the same for the window and
// the tool's export.
QString RegisterJournalLayoutCode(Database& db, const SettingsStore& settings, const RegisterSettings& reg);

} // namespace kasszel
