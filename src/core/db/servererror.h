#pragma once

#include "common/messages.h"
#include "datasource.h"
#include "settings/settingsstore.h"

namespace kasszel {

// The warning shown when the database server cannot be reached, with the likely causes and
// cures: those of a server on another computer, of a local server that the probe found not
// running (`serverDown`), of a local server that used to work (its password had been
// established), or of a local server never reached. Lines end with "\r\n".
QString ServerErrorText(const QString& dataSource, bool localServer, bool workedBefore,
                        const QString& website, bool serverDown = false);

// Whether the server's words say that it refused the login (a wrong password or user), not
// that it could not be reached.
bool IsLoginRefusal(const QString& driverText);
// The warning for a refused login: which server and user, and where the password is given.
QString LoginRefusedText(const QString& dataSource, const QString& user);

// Whether libpq's words say that the encrypted connection failed or the server's certificate
// was not accepted (not a refused login, not an unreachable server).
bool IsTlsRefusal(const QString& driverText);
// The warning for it: which server, the TLS mode, libpq's own reason and where to look.
QString TlsRefusedText(const QString& dataSource, const QString& sslMode, const QString& driverText);

// Builds the text for this data source and computer from the settings and shows it.
void ShowServerError(const DataSource& source, const QString& computerName, const SettingsStore& settings,
                     MessageInterface& messages, bool serverDown = false);

} // namespace kasszel
