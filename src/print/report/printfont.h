#pragma once

#include "settings/settingkeys.h"

#include <QString>

namespace kasszel {

class Database;
class MessageInterface;
class SettingsStore;

// The font the printouts are designed in. Machines without it draw its metric twin (URW P052
// on Debian), so lines break where they would in the original font.
using settingkeys::kDesignFont;

// True when a font family of that name (letter case ignored) is installed.
bool PrintFontInstalled(const QString& family);

// The print font a user named, checked: a font other than the design font that is not
// installed is reported once ("... betűtípus nincs telepítve ezen a gépen! ...") and the
// design font is used instead.
QString CheckedPrintFont(const QString& wanted, MessageInterface& messages);

// The font of vouchers (company setting "Bizonylat font name") and of every other printout
// (user setting "Lista font name"), both checked as above.
QString VoucherPrintFont(Database& companyDb, MessageInterface& messages);
QString ListPrintFont(const SettingsStore& settings, MessageInterface& messages);

// The families a report font is looked up in: the font itself, then for the design font its
// metric twins.
QStringList PrintFontFamilies(const QString& family);

} // namespace kasszel
