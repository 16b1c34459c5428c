#pragma once

#include "common/messages.h"
#include "database.h"
#include "settings/settingsstore.h"

namespace kasszel {

// Checks that accented letters survive a round trip through the database ("ő"); a PostgreSQL
// database in an encoding without them fails. On failure asks whether to go on anyway: Yes
// switches the check off for good ("Ékezet vizsgálat induláskor" := "0") and returns true, No
// returns false. With the option off, returns true at once. A failing query counts as passed.
bool CheckAccents(Database& db, SettingsStore& settings, MessageInterface& messages);
// The question of a failed check, naming the database's encoding when it is known.
QString AccentWarningText(const QString& encoding);

} // namespace kasszel
