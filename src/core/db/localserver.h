#pragma once

#include "common/statuscallback.h"
#include "datasource.h"

#include <QString>
#include <functional>

namespace kasszel {

// What a PostgreSQL server answers to a knock that does not log in.
enum class ServerAnswer {
    Accepting,  // it runs and takes connections (a login may still be refused)
    Starting,   // it runs but refuses connections for now (starting up, shutting down, recovering)
    NoResponse, // nothing answers at its address: it does not run there
    Unknown,    // the address could not even be tried
};

namespace localservertexts {
inline const QString checking = QStringLiteral("PostgreSQL kiszolgáló futásának ellenőrzése");
inline const QString starting = QStringLiteral("A PostgreSQL kiszolgáló most indul, kis türelmét kérem...");
inline const QString notRunning =
    QStringLiteral("A PostgreSQL kiszolgáló nem fut ezen a számítógépen! Indítása: sudo systemctl start "
                   "postgresql");
} // namespace localservertexts

// libpq's ping of the login's host and port; never sends the password.
ServerAnswer PingServer(const ServerLogin& login, int timeoutSeconds = 3);

// The start-up check of a server on this computer (nothing to do for the embedded engine or a
// server elsewhere): the splash says it is being checked, waits (at most `waitSeconds`) while
// the server is still starting, and says when it is not running and how to start it; starting
// it belongs to the operating system's service manager. False only when it does not run.
// `ping` and `sleep` are the real ones unless a test gives its own.
struct ServerProbe {
    std::function<ServerAnswer(const ServerLogin&)> ping;
    std::function<void(int milliseconds)> sleep;
};
bool CheckLocalServer(const DataSource& source, const QString& computerName, const StatusCallback& status,
                      int waitSeconds = 30, const ServerProbe& probe = {});

} // namespace kasszel
