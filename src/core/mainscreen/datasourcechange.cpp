/*
 * Implements DataSourceChange and its message texts. It shows the current data source and controls
 * who may edit it. On save it tidies the typed server name and writes the setting, machine-wide
 * first and in the user's own settings as a fallback. Each write is checked by reading it back.
 * The Outcome tells the caller whether to close the editor, keep it open or end the program.
 */
#include "datasourcechange.h"

#include "db/datasourceresolver.h"
#include "settings/settingkeys.h"

#include <QDir>

namespace kasszel {

namespace datasourcetexts {
QString writeFailed(const QString& machineFile, const QString& userFile)
{
    // The paths are shown with the platform's own separators.
    return QStringLiteral("A kiszolgáló gép nevének elmentése nem sikerült!\rSem a számítógép közös "
                          "beállításai (%1), sem az Ön saját beállításai (%2) nem írhatók. Ellenőrizze a "
                          "fájlok és mappáik jogosultságait!")
        .arg(QDir::toNativeSeparators(machineFile), QDir::toNativeSeparators(userFile));
}

QString saved(const QString& dataSource, const QString& file, bool userOnly, const QString& machineFile)
{
    // An empty data source means the embedded database.
    const QString what = dataSource.isEmpty()
                             ? QStringLiteral("A program ezentúl a beépített adatbázist használja")
                             : QStringLiteral("A kiszolgáló gép (%1) elmentve").arg(dataSource);
    const QString where =
        userOnly
            ? QStringLiteral("%1, de csak az Ön saját beállításai közé (%2), mert a számítógép közös "
                             "beállításai (%3) nem írhatók: a gép többi felhasználója a korábbi adatforrást "
                             "használja.")
                  .arg(what, QDir::toNativeSeparators(file), QDir::toNativeSeparators(machineFile))
            : QStringLiteral("%1 a számítógép minden felhasználója számára (%2).")
                  .arg(what, QDir::toNativeSeparators(file));
    return where + QStringLiteral("\r\nA beállítások életbelépéséhez indítsa újra a programot!\r\nAmennyiben "
                                  "helytelenül adta meg a kiszolgáló gép nevét és a program ezt követően nem "
                                  "indul el, javítsa ki az \"Adatforrás\" értékét a fenti fájlban (üresen "
                                  "hagyva a beépített adatbázist használja)!");
}
} // namespace datasourcetexts

namespace {
// Whether the scope now holds exactly `value` (an empty value must be there, not just absent).
bool holds(const SettingsStore& settings, SettingScope scope, const QString& value)
{
    const SettingKey& key = settingkeys::dataSource;
    // HasSetting is asked first, so an absent key never passes for a stored empty value.
    return settings.HasSetting(scope, key.section, key.key) &&
           settings.ReadSetting(scope, key.section, key.key) == value;
}
} // namespace

QString DataSourceChange::currentText() const
{
    return DataSourceDisplayName(m_ctx.dataSource);
}

QString DataSourceChange::editableText() const
{
    // For the embedded engine the editor starts empty, so leaving it empty changes nothing.
    return m_ctx.dataSource.isEmbedded() ? QString() : DataSourceDisplayName(m_ctx.dataSource);
}

QString DataSourceChange::tlsText() const
{
    if (m_ctx.dataSource.isEmbedded()) {
        return QString();
    }
    const ServerLogin& login = m_ctx.dataSource.login;
    return SslModeDisplay(login.sslMode) +
           (login.sslRootCert.isEmpty()
                ? QString()
                : QStringLiteral(", tanúsítványkiadó: %1").arg(QDir::toNativeSeparators(login.sslRootCert)));
}

bool DataSourceChange::beginEdit()
{
    if (!m_ctx.isAdministrator()) {
        m_messages.showWarning(datasourcetexts::adminOnly);
        return false;
    }
    // Any argument beginning with -S, in either letter case, means the command line chose the data
    // source.
    for (const QString& a : m_commandLine) {
        if (a.toUpper().startsWith(QLatin1String("-S"))) {
            m_messages.showWarning(datasourcetexts::givenOnCommandLine);
            return false;
        }
    }
    return m_messages.askYes(datasourcetexts::confirm, captions::attention);
}

DataSourceChange::Outcome DataSourceChange::save(const QString& typed)
{
    // The comparison ignores case: retyping "szerver" for "SZERVER" is no change.
    if (typed.toUpper() == editableText().toUpper()) {
        return Outcome::Unchanged;
    }
    QString text = typed;
    // Only the first pair of backslashes is removed: "\\SZERVER\KALVERIONT" becomes
    // "SZERVER\KALVERIONT".
    const qsizetype pair = text.indexOf(QLatin1String("\\\\"));
    if (pair >= 0) {
        text.remove(pair, 2);
    }
    text = text.trimmed();
    if (text.isEmpty() && m_ctx.dataSource.isEmbedded()) {
        return Outcome::Unchanged;
    }
    // An empty text goes back to the embedded database.
    // A name the start-up could not read would keep the program from starting at all.
    if (!text.isEmpty() && !ParseServerAddress(text)) {
        m_messages.showWarning(
            QStringLiteral("A megadott kiszolgáló (%1) nem értelmezhető! Adja meg a gép nevét vagy IP címét, "
                           "szükség esetén kettősponttal utána a portot (például SZERVER:5432)!")
                .arg(text));
        return Outcome::Refused;
    }
    // A bare server gets the default suffix: "SZERVER:5432" becomes "SZERVER:5432\KALVERIONT".
    if (!text.isEmpty() && !text.contains(QLatin1Char('\\'))) {
        text += QStringLiteral("\\KALVERIONT");
    }
    SettingsStore& settings = *m_ctx.settings;
    const SettingKey& key = settingkeys::dataSource;
    const QString machineFile = settings.location(SettingScope::Machine);
    const QString userFile = settings.location(SettingScope::User);
    // The machine-wide setting serves every user of the computer; an ordinary account usually
    // cannot write it, and then its own settings carry the choice (they win at the next start).
    settings.WriteSetting(SettingScope::Machine, key.section, key.key, text);
    if (holds(settings, SettingScope::Machine, text)) {
        // The user's own value would win at the next start, so it is removed. If it is still there
        // afterwards, the code goes on to write the user scope too.
        settings.RemoveSetting(SettingScope::User, key.section, key.key);
        if (!settings.HasSetting(SettingScope::User, key.section, key.key)) {
            m_messages.showInfo(datasourcetexts::saved(text, machineFile, false, machineFile));
            return Outcome::Saved;
        }
    }
    // With the machine file unwritable, the user's own settings carry the value to the next start.
    settings.WriteSetting(SettingScope::User, key.section, key.key, text);
    if (!holds(settings, SettingScope::User, text)) {
        m_messages.showWarning(datasourcetexts::writeFailed(machineFile, userFile));
        return Outcome::Refused;
    }
    m_messages.showInfo(datasourcetexts::saved(text, userFile, true, machineFile));
    return Outcome::Saved;
}

} // namespace kasszel
