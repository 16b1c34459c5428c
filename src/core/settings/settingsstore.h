#pragma once

#include <QString>

namespace kasszel {

// Where an option lives: this user's or this machine's store, or the company's BEALLITASOK
// table (read and written by ReadCompanySetting and WriteCompanySetting, not by this store).
enum class SettingScope { User, Machine, Company };

// A named option with its place and default, so each key is spelled once in the program.
struct SettingKey {
    SettingScope scope;
    QString section; // empty: the root of the store; always empty for a company option
    QString key;
    QString defaultValue;
};

// The per-user and machine-wide option store (QSettings, organisation "KALVERIONT",
// application "Kasszel"). Every value is a string; "1"/"0" for yes/no. Nothing is cached:
// each read goes to the store, each write takes effect at once. Reads never create
// anything; write failures are silent, as a machine-wide write without rights must be.
class SettingsStore {
  public:
    // The platform's own locations (user scope and system scope).
    SettingsStore();
    // Two INI files in a folder of its own: for tests and for a portable data folder.
    explicit SettingsStore(const QString& folder);

    QString ReadSetting(SettingScope scope, const QString& section, const QString& key,
                        const QString& defaultValue = QString()) const;
    void WriteSetting(SettingScope scope, const QString& section, const QString& key, const QString& value);
    // Whether the scope holds the key at all (an empty value counts).
    bool HasSetting(SettingScope scope, const QString& section, const QString& key) const;
    // Removes a key; used by the reset switch and by tests.
    void RemoveSetting(SettingScope scope, const QString& section, const QString& key);

    // A company option never comes from here: its value is in the company database.
    QString read(const SettingKey& k) const
    {
        Q_ASSERT(k.scope != SettingScope::Company);
        return ReadSetting(k.scope, k.section, k.key, k.defaultValue);
    }
    bool readFlag(const SettingKey& k) const { return read(k) == QLatin1String("1"); }
    void write(const SettingKey& k, const QString& value)
    {
        Q_ASSERT(k.scope != SettingScope::Company);
        WriteSetting(k.scope, k.section, k.key, value);
    }
    void writeFlag(const SettingKey& k, bool on) { write(k, on ? QStringLiteral("1") : QStringLiteral("0")); }

    // Where the values of a scope live (a file path on this platform), for messages and tests.
    QString location(SettingScope scope) const;

  private:
    QString m_folder; // empty: platform locations
};

} // namespace kasszel
