/*
 * Checks whether an accented letter survives a query round trip and, when it does not, asks
 * whether to go on anyway. The warning names the PostgreSQL encoding when it can be read; a Yes
 * answer turns the check off in the settings.
 */
#include "accentcheck.h"

#include "settings/settingkeys.h"

namespace kasszel {

namespace {
bool accentsSurvive(Database& db)
{
    try {
        // Any other returned text, such as a question mark in place of the letter, counts as
        // failure.
        return db.scalar(QStringLiteral("select 'ő' as test")).toString() == QStringLiteral("ő");
    } catch (const DbError& e) {
        // A PostgreSQL database whose encoding has no "ő" refuses the text itself; any other
        // error says nothing about accents.
        return e.nativeCode() != QLatin1String("22P05");
    }
}

// The database's character set as the server names it; empty when it cannot be read.
QString serverEncoding(Database& db)
{
    // Nothing is queried for SQLite, so its warning names no encoding.
    if (db.isSqlite()) {
        return QString();
    }
    try {
        return db
            .scalar(QStringLiteral("select pg_encoding_to_char(encoding) from pg_database "
                                   "where datname = current_database()"))
            .toString();
    } catch (const DbError&) {
        return QString();
    }
}
} // namespace

QString AccentWarningText(const QString& encoding)
{
    // With "SQL_ASCII" the text reads "karakterkészlete (SQL_ASCII) nem tudja"; an empty encoding
    // adds nothing there.
    const QString which = encoding.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(encoding);
    return QStringLiteral("Az adatbázis karakterkészlete%1 nem tudja tárolni a magyar ékezetes betűket, "
                          "emiatt bizonyos ékezetek (pl. ő betű) nem lesznek megfelelők!\r"
                          "Javasoljuk, hogy a program futtatása előtt a kiszolgáló rendszergazdája hozza "
                          "létre újra az adatbázist UTF8 kódolással (a program által létrehozott "
                          "adatbázisok ilyenek), vagy állítsa vissza egy mentésből egy UTF8 kódolású "
                          "adatbázisba!\r\r"
                          "Biztosan futtatni kívánja a programot a nem megfelelő ékezet beállításokkal?")
        .arg(which);
}

bool CheckAccents(Database& db, SettingsStore& settings, MessageInterface& messages)
{
    // Only a stored "1" runs the check; any other value, the empty one included, skips it.
    if (settings.read(settingkeys::checkAccents) != QLatin1String("1")) {
        return true;
    }
    if (accentsSurvive(db)) {
        return true;
    }
    const bool goOn = messages.askYes(AccentWarningText(serverEncoding(db)), captions::attention,
                                      MessageInterface::Answer::No);
    if (goOn) {
        // Stored "0" makes every later start skip the check at its first step.
        settings.write(settingkeys::checkAccents, QStringLiteral("0"));
    }
    return goOn;
}

} // namespace kasszel
