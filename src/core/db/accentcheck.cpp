#include "accentcheck.h"

#include "settings/settingkeys.h"

namespace kasszel {

namespace {
bool accentsSurvive(Database& db)
{
    try {
        return db.scalar(QStringLiteral("select 'ő' as test")).toString() == QStringLiteral("ő");
    } catch (const DbError& e) {
        // A PostgreSQL database whose encoding has no "ő" refuses the text itself; any other
        // error says nothing about accents.
        return e.nativeCode() != QLatin1String("22P05");
    }
}
} // namespace

bool CheckAccents(Database& db, SettingsStore& settings, MessageInterface& messages)
{
    if (settings.read(settingkeys::checkAccents) != QLatin1String("1")) {
        return true;
    }
    if (accentsSurvive(db)) {
        return true;
    }
    const bool goOn = messages.askYes(
        QStringLiteral(
            "A Windows \"non-Unicode\" területi beállítása nem magyar nyelvre van állítva, emiatt bizonyos "
            "ékezetek (pl. ő betű) nem lesznek megfelelők!\rJavasoljuk, hogy a program futtatása előtt "
            "feltétlen állítsa át a Windows \"non-Unicode\" területi beállítását (is) magyar nyelvre!\r\r"
            "Biztosan futtatni kivánja a programot a nem megfelelő ékezet beállításokkal?"),
        captions::attention, MessageInterface::Answer::No);
    if (goOn) {
        settings.write(settingkeys::checkAccents, QStringLiteral("0"));
    }
    return goOn;
}

} // namespace kasszel
