/*
 * Keeps per-user and machine-wide options as strings in INI stores, either at the platform's own
 * locations or as two files in a folder given at construction. Every public method opens a fresh
 * QSettings through open() for the scope it is given and drops it on return, so no state other
 * than the folder is held between calls. Section and key are joined into one slash-separated key
 * by fullKey(). Writes and removals do nothing on a store that is not writable, and a write also
 * skips a value already stored as given.
 */
#include "settingsstore.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace kasszel {

namespace {
const QString kOrganisation = QStringLiteral("KALVERIONT");
const QString kApplication = QStringLiteral("Kasszel");

// "Beállítások\" and "Beállítások" name the same section; a backslash path nests groups.
QString groupPath(const QString& section)
{
    QString s = section;
    // Every trailing separator is stripped before backslashes become slashes: "A\B\" becomes "A\B"
    // and then "A/B", so fullKey never produces an empty group segment.
    while (s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/'))) {
        s.chop(1);
    }
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

std::unique_ptr<QSettings> open(const QString& folder, SettingScope scope)
{
    // An empty folder selects the platform locations: Machine maps to the system scope, and User
    // or Company map to the user scope.
    if (folder.isEmpty()) {
        return std::make_unique<QSettings>(QSettings::IniFormat,
                                           scope == SettingScope::Machine ? QSettings::SystemScope
                                                                          : QSettings::UserScope,
                                           kOrganisation, kApplication);
    }
    const QString file = QDir(folder).filePath(scope == SettingScope::Machine ? QStringLiteral("machine.ini")
                                                                              : QStringLiteral("user.ini"));
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QString fullKey(const QString& section, const QString& key)
{
    const QString g = groupPath(section);
    // An empty section puts the key at the root: ("", "x") gives "x", while ("A\", "x") gives
    // "A/x".
    return g.isEmpty() ? key : g + QLatin1Char('/') + key;
}
} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const QString& folder) : m_folder(folder) {}

QString SettingsStore::ReadSetting(SettingScope scope, const QString& section, const QString& key,
                                   const QString& defaultValue) const
{
    const auto s = open(m_folder, scope);
    const QVariant v = s->value(fullKey(section, key));
    // A missing key yields an invalid QVariant, so the default is returned; a stored empty string
    // is valid and comes back empty.
    return v.isValid() ? v.toString() : defaultValue;
}

bool SettingsStore::HasSetting(SettingScope scope, const QString& section, const QString& key) const
{
    return open(m_folder, scope)->contains(fullKey(section, key));
}

void SettingsStore::WriteSetting(SettingScope scope, const QString& section, const QString& key,
                                 const QString& value)
{
    if (!m_folder.isEmpty()) {
        // The folder is made before the store is opened, so the INI file has somewhere to be
        // created.
        QDir().mkpath(m_folder);
    }
    const auto s = open(m_folder, scope);
    if (!s->isWritable()) {
        return;
    }
    const QString name = fullKey(section, key);
    // Rewriting the same value would still rewrite the file, on every start.
    if (s->contains(name) && s->value(name).toString() == value) {
        return;
    }
    s->setValue(name, value);
    // sync pushes the change to the file before the call returns.
    s->sync();
}

void SettingsStore::RemoveSetting(SettingScope scope, const QString& section, const QString& key)
{
    const auto s = open(m_folder, scope);
    if (!s->isWritable()) {
        return;
    }
    s->remove(fullKey(section, key));
    s->sync();
}

QString SettingsStore::location(SettingScope scope) const
{
    return open(m_folder, scope)->fileName();
}

} // namespace kasszel
