/*
 * Exercises the file-backed settings store in throwaway folders: defaults for missing values,
 * section naming, separate machine and user scopes, exact round trips of awkward text, and silent
 * failure when the machine file cannot be written.
 */
#include "settings/settingkeys.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestSettingsStore : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void missingStoreGivesDefaultAndCreatesNothing()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("never"));
        SettingsStore store(folder);
        // Reads fall back to defaults while the folder does not exist, and the last check shows
        // that reading does not create it.
        QCOMPARE(store.read(settingkeys::navigation), QStringLiteral("Enter"));
        QCOMPARE(
            store.ReadSetting(SettingScope::Machine, {}, QStringLiteral("SQLUSER"), QStringLiteral("sa")),
            QStringLiteral("sa"));
        QVERIFY(!QDir(folder).exists());
    }

    void trailingBackslashNamesTheSameSection()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        // A section written with a trailing backslash reads back under the plain name, both
        // directly and through the option.
        store.WriteSetting(SettingScope::User, QStringLiteral("Színek\\"), QStringLiteral("Aktuális sor"),
                           QStringLiteral("255"));
        QCOMPARE(
            store.ReadSetting(SettingScope::User, QStringLiteral("Színek"), QStringLiteral("Aktuális sor")),
            QStringLiteral("255"));
        QCOMPARE(store.read(settingkeys::colourCurrentRow), QStringLiteral("255"));
    }

    void scopesAreSeparateAndValuesAreExact()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        // The same key keeps two values in machine and user scope, and the data source option
        // reads the machine one.
        store.WriteSetting(SettingScope::Machine, {}, QStringLiteral("Adatforrás"),
                           QStringLiteral("srv:5433"));
        store.WriteSetting(SettingScope::User, {}, QStringLiteral("Adatforrás"), QStringLiteral("other"));
        // Quotes, a semicolon, a percent sign, an equals sign and a non-ASCII letter must survive
        // the round trip, as must a key with spaces and an equals sign.
        const QString tricky = QStringLiteral("O'Brien; 50% \"x\" = ő");
        store.WriteSetting(SettingScope::User, QStringLiteral("Beállítások"), QStringLiteral("Kulcs = egy"),
                           tricky);
        QCOMPARE(store.read(settingkeys::dataSource), QStringLiteral("srv:5433"));
        QCOMPARE(store.ReadSetting(SettingScope::User, {}, QStringLiteral("Adatforrás")),
                 QStringLiteral("other"));
        QCOMPARE(store.ReadSetting(SettingScope::User, QStringLiteral("Beállítások"),
                                   QStringLiteral("Kulcs = egy")),
                 tricky);
        // An existing empty value is a value, not the default.
        store.WriteSetting(SettingScope::Machine, {}, QStringLiteral("SQLPASS"), QString());
        QCOMPARE(store.ReadSetting(SettingScope::Machine, {}, QStringLiteral("SQLPASS"), QStringLiteral("x")),
                 QString());
    }

    void unwritableStoreIsSilent()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("machine.ini"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The machine file is made read-only before the store is created over the folder.
        QFile::setPermissions(file, QFile::ReadOwner);
        // Where the process's rights ignore file permissions the write would succeed, so the test
        // is skipped.
        if (QFileInfo(file).isWritable()) {
            QSKIP("running with rights that ignore file permissions");
        }
        SettingsStore store(dir.path());
        // The failed write raises nothing and leaves the default in place.
        store.WriteSetting(SettingScope::Machine, {}, QStringLiteral("SQLUSER"), QStringLiteral("x"));
        QCOMPARE(store.read(settingkeys::sqlUser), QStringLiteral("sa"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
