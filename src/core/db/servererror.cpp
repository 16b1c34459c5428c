#include "servererror.h"

#include "connectionkeys.h"
#include "datasourceresolver.h"
#include "settings/settingkeys.h"

namespace kasszel {

QString ServerErrorText(const QString& dataSource, bool localServer, bool workedBefore,
                        const QString& website)
{
    const QString closing =
        QStringLiteral("További információk a Súgóban, illetve a %1 oldalon olvashatók!").arg(website);
    QStringList lines{QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (%1)!").arg(dataSource),
                      QString(), QStringLiteral("Lehetséges okok:")};
    if (!localServer) {
        lines
            << QStringLiteral(
                   "- a kiszolgáló tűzfala blokkolja a számítógép hálózaton keresztül történő kapcsolódását")
            << QStringLiteral("- a kiszolgáló gép neve nem megfelelően lett megadva a telepítés során")
            << QStringLiteral("- a kiszolgáló gép nincs bekapcsolva")
            << QStringLiteral("- a kiszolgáló gépen az adatok tárolásához szükséges PostgreSQL szerver nincs "
                              "elindítva vagy nincs feltelepítve")
            << QString() << closing;
    } else if (workedBefore) {
        lines
            << QStringLiteral("- az Ön gépe éppen Windows frissítést telepít és újraindítást igényel")
            << QString() << QStringLiteral("Lehetséges megoldások:")
            << QStringLiteral("- Kattintson a program ikonjára jobb egér gombbal, majd válassza a Futtatás "
                              "rendszergazdaként üzemmódot és nyomja meg az Igen gombot!")
            << QStringLiteral(
                   "- Indítsa többször újra a számítógépet, illetve telepítse az összes Windows frissítést!")
            << QString()
            << QStringLiteral(
                   "Amennyiben ezek után sem tudja elindítani a programot, akkor az adatok tárolásához "
                   "szükséges PostgreSQL szerver alkalmazás megsérült, hívja ügyfélszolgálatunkat a "
                   "díjmentes helyreállításhoz!");
    } else {
        lines << QStringLiteral(
                     "- az adatok tárolásához szükséges PostgreSQL szerver nincs elindítva vagy nincs "
                     "feltelepítve")
              << QStringLiteral("- a Windows (vagy egyéb) tűzfal blokkolja a program indítását") << QString()
              << closing;
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool IsLoginRefusal(const QString& driverText)
{
    // libpq's words for a refused password or an unknown role (SQLSTATE 28P01 / 28000, which
    // the driver does not hand over for a failed connection).
    const auto has = [&](const char* words) {
        return driverText.contains(QLatin1String(words), Qt::CaseInsensitive);
    };
    return has("password authentication failed") || has("no password supplied") ||
           has("authentication failed for user") || (has("role \"") && has("does not exist"));
}

QString LoginRefusedText(const QString& dataSource, const QString& user)
{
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

void ShowServerError(const DataSource& source, const QString& computerName, const SettingsStore& settings,
                     MessageInterface& messages)
{
    messages.showWarning(ServerErrorText(DataSourceDisplayName(source), IsLocalServer(source, computerName),
                                         !settings.read(connectionkeys::oldSqlPassword).trimmed().isEmpty(),
                                         settings.read(settingkeys::vendorWebsite)));
}

} // namespace kasszel
