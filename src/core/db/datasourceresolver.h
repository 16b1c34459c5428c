#pragma once

#include "datasource.h"
#include "settings/settingsstore.h"

#include <QStringList>
#include <optional>

namespace kasszel {

// The switches of the program's command line. Each parameter is examined on its own; the
// letters compare in any case and the value follows without a separator.
//   -RESET...  (first six characters) offer to drop a company database that cannot be opened
//   -Uname     login for this run       -Ppassword  password for this run
//   -Sserver   data source for this run (trimmed)
// Anything else is ignored. Nothing is written back to the settings.
struct StartupSwitches {
    bool resetRequested = false;
    std::optional<QString> sqlUser;
    std::optional<QString> sqlPassword;
    std::optional<QString> dataSource;
    // TLS towards the server for this run (the command-line tool's options).
    std::optional<QString> sslMode;
    std::optional<QString> sslRootCert;
};
StartupSwitches ParseStartupSwitches(const QStringList& arguments);

// A server named as "host", "host:port" or "[v6-address]:port"; a "\instance" part is
// ignored. Nothing for a text that names no server or carries a bad port.
struct ServerAddress {
    QString host;
    int port = 5432;
};
std::optional<ServerAddress> ParseServerAddress(const QString& text);

// The password the settings give: "SQLPASS", or while it is absent the built-in password
// that "OLDSQLPASS" points to.
QString StoredSqlPassword(const SettingsStore& settings);
// Whether this computer has settled on a password ("SQLPASS" set or "OLDSQLPASS" recorded).
bool SqlPasswordEstablished(const SettingsStore& settings);
// The embedded engine's folder: the "Adatmappa" setting or the user's application data folder.
QString DataFolder(const SettingsStore& settings);

// The stored data source: this user's own "Adatforrás" when there is one (written when the
// machine-wide settings could not be; empty means the embedded engine), else the machine's.
QString StoredDataSource(const SettingsStore& settings);

// Where the data are for this run: an empty data source (StoredDataSource(), or -S) means the
// embedded engine in DataFolder(); otherwise the PostgreSQL server it names, with the login
// "SQLUSER" (or -U) and StoredSqlPassword() (or -P). A data source that names no usable
// server throws DbError with a Hungarian message.
DataSource ResolveDataSource(const SettingsStore& settings, const StartupSwitches& switches = {});

// libpq's TLS modes, weakest first.
const QStringList& SslModes();
// The server TLS settings of this run ("SSLMODE", "SSLROOTCERT", or the switches) put into the
// login. A mode libpq does not know, or an authority file that is missing or has a ';' in its
// path (the driver cannot pass one) throws DbError with a Hungarian message.
void ApplyServerTls(ServerLogin* login, const SettingsStore& settings, const StartupSwitches& switches = {});
// How the TLS mode is shown: the mode, or libpq's default with a word saying so.
QString SslModeDisplay(const QString& sslMode);

// How the data source is shown to the user: the server ("HOST" or "HOST:PORT"), or the folder.
QString DataSourceDisplayName(const DataSource& source);
// Whether the server runs on this computer (always so for the embedded engine).
bool IsLocalServer(const DataSource& source, const QString& computerName);

} // namespace kasszel
