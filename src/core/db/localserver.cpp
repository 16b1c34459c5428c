/*
 * Checks, before connecting, that a PostgreSQL server on this computer is up. PingServer asks
 * libpq's PQpingParams about the server's postgres database and maps the result to a ServerAnswer;
 * CheckLocalServer pings a local server, pings again once a second while it answers that it is
 * starting, and reports each stage through the status callback. The probe lets a caller replace
 * the ping and the sleep.
 */
#include "localserver.h"

#include "datasourceresolver.h"

#include <QByteArray>
#include <QThread>
#include <libpq-fe.h>

namespace kasszel {

ServerAnswer PingServer(const ServerLogin& login, int timeoutSeconds)
{
    const QByteArray host = login.host.toUtf8();
    const QByteArray port = QByteArray::number(login.port);
    const QByteArray timeout = QByteArray::number(timeoutSeconds);
    // No user or password is passed, since a ping does not log in; expand_dbname 0 keeps each
    // value literal.
    const char* keys[] = {"host", "port", "dbname", "connect_timeout", nullptr};
    const char* values[] = {host.constData(), port.constData(), "postgres", timeout.constData(), nullptr};
    switch (PQpingParams(keys, values, 0)) {
    case PQPING_OK:
        return ServerAnswer::Accepting;
    case PQPING_REJECT:
        // REJECT means the server answered but refuses connections, as it does while starting up.
        return ServerAnswer::Starting;
    case PQPING_NO_RESPONSE:
        return ServerAnswer::NoResponse;
    // NO_ATTEMPT (unusable parameters) falls through to Unknown.
    case PQPING_NO_ATTEMPT:
        break;
    }
    return ServerAnswer::Unknown;
}

bool CheckLocalServer(const DataSource& source, const QString& computerName, const StatusCallback& status,
                      int waitSeconds, const ServerProbe& probe)
{
    // Embedded and remote sources are not checked and count as reachable.
    if (source.isEmbedded() || !IsLocalServer(source, computerName)) {
        return true;
    }
    const auto ping = probe.ping ? probe.ping : [](const ServerLogin& l) { return PingServer(l); };
    const auto sleep = probe.sleep ? probe.sleep : [](int ms) { QThread::msleep(ms); };
    reportStatus(status, localservertexts::checking);
    ServerAnswer answer = ping(source.login);
    // A server that is starting answers "not yet": wait for it as a service start is waited for.
    for (int waited = 0; answer == ServerAnswer::Starting && waited < waitSeconds; ++waited) {
        reportStatus(status, localservertexts::starting);
        sleep(1000);
        answer = ping(source.login);
    }
    if (answer == ServerAnswer::NoResponse) {
        reportStatus(status, localservertexts::notRunning);
        return false;
    }
    // Only NoResponse fails; Unknown, or Starting when the wait runs out, returns true.
    return true;
}

} // namespace kasszel
