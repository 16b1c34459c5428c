#pragma once

#include "common/messages.h"
#include "datasource.h"
#include "settings/settingsstore.h"

namespace kasszel {

// The warning shown when the database server cannot be reached, with the likely causes:
// those of a server on another computer, of a local server that used to work (its password
// had been established), or of a local server never reached. Lines end with "\r\n".
QString ServerErrorText(const QString& dataSource, bool localServer, bool workedBefore,
                        const QString& website);

// Whether the server's words say that it refused the login (a wrong password or user), not
// that it could not be reached.
bool IsLoginRefusal(const QString& driverText);
// The warning for a refused login: which server and user, and where the password is given.
QString LoginRefusedText(const QString& dataSource, const QString& user);

// Builds the text for this data source and computer from the settings and shows it.
void ShowServerError(const DataSource& source, const QString& computerName, const SettingsStore& settings,
                     MessageInterface& messages);

} // namespace kasszel
