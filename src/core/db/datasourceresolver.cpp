/*
 * Turns the command line and the stored settings into the data source of a run, and gives the
 * texts and checks around it. ParseStartupSwitches collects the switches; ResolveDataSource takes
 * the data source text from -S or StoredDataSource, then either picks the embedded engine with
 * DataFolder or parses the server address, fills the login from switches or settings and finishes
 * it with ApplyServerTls. A switch that is present always wins over its setting, even when its
 * value is empty.
 */
#include "datasourceresolver.h"

#include "connectionkeys.h"
#include "settings/settingkeys.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kasszel {

StartupSwitches ParseStartupSwitches(const QStringList& arguments)
{
    StartupSwitches s;
    // A later switch of the same letter overwrites an earlier one.
    for (const QString& a : arguments) {
        const QString upper = a.toUpper();
        if (upper.startsWith(QLatin1String("-RESET"))) {
            s.resetRequested = true;
        } else if (upper.startsWith(QLatin1String("-U"))) {
            // The value keeps its case and spaces; "-U" alone sets an empty user, which still
            // overrides the stored one because the optional is filled.
            s.sqlUser = a.mid(2);
        } else if (upper.startsWith(QLatin1String("-P"))) {
            s.sqlPassword = a.mid(2);
        } else if (upper.startsWith(QLatin1String("-S"))) {
            s.dataSource = a.mid(2).trimmed();
        }
    }
    return s;
}

std::optional<ServerAddress> ParseServerAddress(const QString& text)
{
    QString t = text.trimmed();
    // Everything from the first backslash on is dropped: "srv\inst" becomes "srv".
    const qsizetype backslash = t.indexOf(QLatin1Char('\\'));
    if (backslash >= 0) {
        t = t.left(backslash).trimmed();
    }
    if (t.isEmpty()) {
        return std::nullopt;
    }
    ServerAddress a;
    QString portText;
    // Bracketed form: "[::1]:5433" gives host "::1" and port 5433; text after "]" that does not
    // start with ":" gives nothing.
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 0) {
            return std::nullopt;
        }
        a.host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':'))) {
                return std::nullopt;
            }
            portText = rest.mid(1);
        }
    } else if (t.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = t.indexOf(QLatin1Char(':'));
        a.host = t.left(colon);
        portText = t.mid(colon + 1);
    } else {
        a.host = t; // a host name, or a bare IPv6 address
    }
    if (a.host.isEmpty()) {
        return std::nullopt;
    }
    // A port is checked only when one was split off; it must be a whole number from 1 to 65535, so
    // "srv:0" or "srv:abc" gives nothing.
    if (!portText.isNull()) {
        bool ok = false;
        const int port = portText.toInt(&ok);
        if (!ok || port < 1 || port > 65535) {
            return std::nullopt;
        }
        a.port = port;
    }
    return a;
}

QString StoredSqlPassword(const SettingsStore& settings)
{
    // OLDSQLPASS equal to "1" picks the legacy built-in password as the fallback, any other value
    // the current built-in one; a machine-scope SQLPASS overrides either.
    const bool legacy = settings.read(connectionkeys::oldSqlPassword) == QLatin1String("1");
    const QString fallback =
        settings.read(legacy ? connectionkeys::legacyPassword : connectionkeys::builtInPassword);
    return settings.ReadSetting(SettingScope::Machine, {}, connectionkeys::kSqlPasswordKey, fallback);
}

bool SqlPasswordEstablished(const SettingsStore& settings)
{
    // Only OLDSQLPASS is trimmed, so an SQLPASS of spaces still counts as set.
    return !settings.ReadSetting(SettingScope::Machine, {}, connectionkeys::kSqlPasswordKey, QString())
                .isEmpty() ||
           !settings.read(connectionkeys::oldSqlPassword).trimmed().isEmpty();
}

QString DataFolder(const SettingsStore& settings)
{
    const QString folder = settings.read(connectionkeys::dataFolder).trimmed();
    if (!folder.isEmpty()) {
        return QDir::cleanPath(folder);
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString StoredDataSource(const SettingsStore& settings)
{
    const SettingKey& key = settingkeys::dataSource;
    // Presence decides, not content: an empty user-scope value still wins and selects the embedded
    // engine.
    if (settings.HasSetting(SettingScope::User, key.section, key.key)) {
        return settings.ReadSetting(SettingScope::User, key.section, key.key);
    }
    return settings.read(key);
}

DataSource ResolveDataSource(const SettingsStore& settings, const StartupSwitches& switches)
{
    DataSource source;
    // An empty -S forces the embedded engine even when a server is stored.
    const QString text = switches.dataSource.value_or(StoredDataSource(settings)).trimmed();
    if (text.isEmpty()) {
        source.engine = DbEngine::Sqlite;
        source.dataFolder = DataFolder(settings);
        return source;
    }
    const auto address = ParseServerAddress(text);
    if (!address) {
        throw DbError(
            QStringLiteral("Érvénytelen adatforrás: %1\r\nAdja meg a kiszolgáló gép nevét vagy IP címét, "
                           "igény szerint kettősponttal a port számát (pl. szerver:5432)!")
                .arg(text));
    }
    source.engine = DbEngine::Postgres;
    source.login.host = address->host;
    source.login.port = address->port;
    source.login.user = switches.sqlUser.value_or(settings.read(settingkeys::sqlUser));
    source.login.password = switches.sqlPassword.value_or(StoredSqlPassword(settings));
    // The TLS checks run last and may throw after the address and login are filled; the source is
    // then not returned.
    ApplyServerTls(&source.login, settings, switches);
    return source;
}

const QStringList& SslModes()
{
    static const QStringList modes{QStringLiteral("disable"),   QStringLiteral("allow"),
                                   QStringLiteral("prefer"),    QStringLiteral("require"),
                                   QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

void ApplyServerTls(ServerLogin* login, const SettingsStore& settings, const StartupSwitches& switches)
{
    // The mode is lower-cased before the check, so "REQUIRE" is accepted; an empty mode stays
    // empty and leaves the choice to libpq.
    const QString mode = switches.sslMode.value_or(settings.read(settingkeys::sslMode)).trimmed().toLower();
    const QString authority =
        switches.sslRootCert.value_or(settings.read(settingkeys::sslRootCert)).trimmed();
    if (!mode.isEmpty() && !SslModes().contains(mode)) {
        throw DbError(QStringLiteral("Ismeretlen titkosítási mód (SSLMODE): %1\r\nLehetséges értékek: %2, "
                                     "vagy üresen hagyva a PostgreSQL ügyfélkönyvtár alapértelmezése.")
                          .arg(mode, SslModes().join(QStringLiteral(", "))));
    }
    if (!authority.isEmpty()) {
        if (authority.contains(QLatin1Char(';'))) {
            throw DbError(
                QStringLiteral("A tanúsítványkiadó fájljának útvonala (SSLROOTCERT) nem tartalmazhat "
                               "pontosvesszőt: %1")
                    .arg(QDir::toNativeSeparators(authority)));
        }
        // A relative path is checked against the current directory and stored absolute below.
        if (!QFileInfo(authority).isFile()) {
            throw DbError(QStringLiteral("A tanúsítványkiadó fájlja (SSLROOTCERT) nem található: %1")
                              .arg(QDir::toNativeSeparators(authority)));
        }
    }
    login->sslMode = mode;
    // No authority gives a null string rather than a path.
    login->sslRootCert = authority.isEmpty() ? QString() : QFileInfo(authority).absoluteFilePath();
}

QString SslModeDisplay(const QString& sslMode)
{
    return sslMode.isEmpty() ? QStringLiteral("prefer (alapértelmezés)") : sslMode;
}

QString DataSourceDisplayName(const DataSource& source)
{
    if (source.isEmbedded()) {
        return QDir::toNativeSeparators(source.dataFolder);
    }
    // A host with ":" is an IPv6 address and is bracketed without changing case; others are
    // upper-cased. Port 5432 is left out, so "db1" on 5433 shows "DB1:5433".
    const QString host = source.login.host.contains(QLatin1Char(':'))
                             ? QStringLiteral("[%1]").arg(source.login.host)
                             : source.login.host.toUpper();
    return source.login.port == 5432 ? host : QStringLiteral("%1:%2").arg(host).arg(source.login.port);
}

bool IsLocalServer(const DataSource& source, const QString& computerName)
{
    if (source.isEmbedded()) {
        return true;
    }
    const QString host = source.login.host.trimmed();
    // An empty host or one starting with "/" (a socket directory for libpq) counts as local, as do
    // localhost, ::1, any 127.x address and the computer's own name.
    return host.isEmpty() || host.startsWith(QLatin1Char('/')) ||
           host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host == QLatin1String("::1") || host.startsWith(QLatin1String("127.")) ||
           (!computerName.isEmpty() && host.compare(computerName, Qt::CaseInsensitive) == 0);
}

} // namespace kasszel
