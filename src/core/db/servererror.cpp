/*
 * Builds the Hungarian warning texts shown when a PostgreSQL connection fails, and sorts the
 * driver's error text into kinds. ServerErrorText picks one of four explanations from two facts:
 * whether the server is on this computer, and then whether it is down or has worked before.
 * IsLoginRefusal and IsTlsRefusal match words in libpq's message, so a caller can show
 * LoginRefusedText or TlsRefusedText instead. ShowServerError gathers the inputs from the data
 * source and the settings. Every text is a list of lines joined with CRLF, where an empty entry
 * gives a blank line.
 */
#include "servererror.h"

#include "connectionkeys.h"
#include "datasourceresolver.h"
#include "settings/settingkeys.h"

namespace kasszel {

QString ServerErrorText(const QString& dataSource, bool localServer, bool workedBefore,
                        const QString& website, bool serverDown)
{
    // This pointer to the help and to the website ends three of the four explanations; the one for
    // a server that worked before ends with a call to customer support instead.
    const QString closing =
        QStringLiteral("További információk a Súgóban, illetve a %1 oldalon olvashatók!").arg(website);
    // Each text starts with the data source in the headline, followed by a blank line.
    QStringList lines{QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1)!").arg(dataSource),
                      QString()};
    // The service start command is quoted in the three local explanations.
    const QString start = QStringLiteral("sudo systemctl start postgresql");
    // A remote server gets the remote list whatever serverDown and workedBefore say: firewall and
    // port 5432, a wrong host name, a machine that is off, a missing service, listen_addresses and
    // pg_hba.conf.
    if (!localServer) {
        lines << QStringLiteral("Lehetséges okok:")
              << QStringLiteral(
                     "- a kiszolgáló vagy a hálózat tűzfala nem engedi a kapcsolódást a PostgreSQL "
                     "portjára (alapértelmezés szerint 5432)")
              << QStringLiteral("- a kiszolgáló gép neve vagy címe nem megfelelően lett megadva")
              << QStringLiteral("- a kiszolgáló gép nincs bekapcsolva")
              << QStringLiteral("- a kiszolgáló gépen a PostgreSQL szolgáltatás nincs elindítva vagy nincs "
                                "feltelepítve")
              << QStringLiteral("- a PostgreSQL csak helyi kapcsolatokat fogad: a postgresql.conf "
                                "listen_addresses beállítása nem tartalmazza a kiszolgáló hálózati címét")
              << QStringLiteral("- a kiszolgáló pg_hba.conf fájlja nem engedi a kapcsolódást erről a "
                                "számítógépről")
              << QString() << closing;
    } else if (serverDown) {
        // Local and not answering on the port: start the service, read its journal, or give
        // another port after the data source, as in "localhost:5433".
        lines << QStringLiteral("A PostgreSQL kiszolgáló ezen a számítógépen nem fut: a megadott porton "
                                "semmi sem válaszol.")
              << QString() << QStringLiteral("Lehetséges megoldások:")
              << QStringLiteral("- Indítsa el a PostgreSQL szolgáltatást (%1), az állapotát a systemctl "
                                "status postgresql parancs mutatja!")
                     .arg(start)
              << QStringLiteral("- Ha a szolgáltatás nem indul el, az okát a naplója mutatja (journalctl -u "
                                "postgresql)!")
              << QStringLiteral(
                     "- Ha a kiszolgáló másik porton fut, azt az adatforrás után kettősponttal adja "
                     "meg (például localhost:5433)!")
              << QString() << closing;
    } else if (workedBefore) {
        // Local and answering, with an earlier working login: a stopped or restarting service or
        // changed configuration; it suggests checking the service and restarting the computer.
        lines << QStringLiteral("Lehetséges okok:")
              << QStringLiteral("- a PostgreSQL szolgáltatás leállt vagy éppen újraindul (például egy "
                                "rendszerfrissítés után)")
              << QStringLiteral("- a PostgreSQL beállításai megváltoztak: a postgresql.conf listen_addresses "
                                "vagy port beállítása, illetve a pg_hba.conf nem engedi ezt a kapcsolódást")
              << QString() << QStringLiteral("Lehetséges megoldások:")
              << QStringLiteral("- Ellenőrizze a szolgáltatás állapotát (systemctl status postgresql), és "
                                "szükség esetén indítsa el (%1)!")
                     .arg(start)
              << QStringLiteral(
                     "- Indítsa újra a számítógépet, hogy a félbemaradt frissítések befejeződjenek!")
              << QString()
              << QStringLiteral("Amennyiben ezek után sem tudja elindítani a programot, akkor az adatok "
                                "tárolásához szükséges PostgreSQL kiszolgáló megsérült, hívja "
                                "ügyfélszolgálatunkat a díjmentes helyreállításhoz!");
    } else {
        // Local and answering, never connected before: the server is not installed or not started,
        // the address or port is wrong, pg_hba.conf refuses, or a firewall blocks.
        lines << QStringLiteral("Lehetséges okok:")
              << QStringLiteral("- a PostgreSQL kiszolgáló nincs feltelepítve vagy nincs elindítva (indítás: "
                                "%1)")
                     .arg(start)
              << QStringLiteral("- a PostgreSQL nem ezen a címen vagy porton fogad kapcsolatot (a "
                                "postgresql.conf listen_addresses és port beállítása)")
              << QStringLiteral("- a pg_hba.conf nem engedi a kapcsolódást erről a címről")
              << QStringLiteral("- tűzfal blokkolja a kapcsolódást a PostgreSQL portjára") << QString()
              << closing;
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool IsLoginRefusal(const QString& driverText)
{
    // libpq's words for a refused password or an unknown role (SQLSTATE 28P01 / 28000, which
    // the driver does not hand over for a failed connection).
    const auto has = [&](const char* words) {
        // Matching is a case-insensitive substring search anywhere in the text.
        return driverText.contains(QLatin1String(words), Qt::CaseInsensitive);
    };
    // The unknown-role case needs both parts, as in: role "x" does not exist.
    return has("password authentication failed") || has("no password supplied") ||
           has("authentication failed for user") || (has("role \"") && has("does not exist"));
}

QString LoginRefusedText(const QString& dataSource, const QString& user)
{
    // The user name appears in quotes; the advice names the program's -U and -P switches, the
    // tool's --sql-user switch and the KASSZEL_SQL_PASSWORD environment variable.
    return QStringList{
        QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1)!").arg(dataSource), QString(),
        QStringLiteral("A kiszolgáló elutasította a bejelentkezést: a(z) \"%1\" felhasználó jelszava "
                       "hibás, vagy nincs ilyen felhasználó.")
            .arg(user),
        QString(),
        QStringLiteral("Adja meg a helyes felhasználónevet és jelszót (a program -U és -P "
                       "kapcsolójával, a parancssori eszköznél a --sql-user kapcsolóval és a "
                       "KASSZEL_SQL_PASSWORD környezeti változóban), vagy kérje el a kiszolgáló "
                       "rendszergazdájától!")}
        .join(QStringLiteral("\r\n"));
}

bool IsTlsRefusal(const QString& driverText)
{
    // A pg_hba.conf refusal names the encryption too, but it is no TLS failure.
    if (driverText.contains(QLatin1String("pg_hba.conf"))) {
        return false;
    }
    // "SSL" must match in capitals, while "certificate" matches in any case.
    return driverText.contains(QLatin1String("SSL")) ||
           driverText.contains(QLatin1String("certificate"), Qt::CaseInsensitive);
}

QString TlsRefusedText(const QString& dataSource, const QString& sslMode, const QString& driverText)
{
    // The text shows the mode through SslModeDisplay and quotes the driver's trimmed message. It
    // asks the user to check that SSLROOTCERT points to the issuing authority's file and that the
    // data source uses the host name on the certificate.
    return QStringList{
        QStringLiteral("Nem sikerült a titkosított kapcsolat a kiszolgálóhoz (%1)!").arg(dataSource),
        QString(),
        QStringLiteral("A kiszolgáló tanúsítványa nem fogadható el, vagy a kiszolgáló nem fogad titkosított "
                       "kapcsolatot (titkosítás módja: %1).")
            .arg(SslModeDisplay(sslMode)),
        QStringLiteral("A PostgreSQL ügyfélkönyvtár válasza: %1").arg(driverText.trimmed()),
        QString(),
        QStringLiteral("Ellenőrizze, hogy az \"SSLROOTCERT\" beállítás a kiszolgáló tanúsítványát kiadó "
                       "tanúsítványkiadó fájljára mutat, és hogy az adatforrásban a kiszolgáló azon a néven "
                       "szerepel, amelyre a tanúsítványa szól!")}
        .join(QStringLiteral("\r\n"));
}

void ShowServerError(const DataSource& source, const QString& computerName, const SettingsStore& settings,
                     MessageInterface& messages, bool serverDown)
{
    // An earlier working connection is taken to mean a non-blank stored value under
    // connectionkeys::oldSqlPassword; the website comes from the vendorWebsite setting.
    messages.showWarning(ServerErrorText(DataSourceDisplayName(source), IsLocalServer(source, computerName),
                                         !settings.read(connectionkeys::oldSqlPassword).trimmed().isEmpty(),
                                         settings.read(settingkeys::vendorWebsite), serverDown));
}

} // namespace kasszel
