/*
 * Tests DataSourceChange, which edits the stored database location: who may edit it, how typed
 * text is normalized before saving, and which settings scope receives it. Each test gets a fresh
 * SettingsStore in its own numbered subfolder and a context logged in as user 1 with the
 * administrator's full name, on a PostgreSQL source at szerver01. Saved values are read back
 * through ResolveDataSource and StoredDataSource to check what the next start would see. Messages
 * are captured by ScriptedMessages and compared by their text.
 */
#include "db/datasourceresolver.h"
#include "mainscreen/datasourcechange.h"
#include "settings/settingkeys.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestDataSourceChange : public QObject {
    Q_OBJECT
  private:
    // Parent folder for the per-test stores; it lives as long as the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    ScriptedMessages m_messages;
    RuntimeContext m_ctx;
    // Counts init calls so that each test's store uses a folder no earlier test has written to.
    int m_run = 0;

  private Q_SLOTS:
    void init()
    {
        m_settings = std::make_unique<SettingsStore>(m_dir.filePath(QString::number(++m_run)));
        // The context is reset to defaults each time, so fields one test changes, such as the data
        // source, do not leak into the next.
        m_ctx = {};
        m_ctx.settings = m_settings.get();
        m_ctx.currentUserId = 1;
        m_ctx.currentFullName = QStringLiteral("Rendszergazda");
        m_ctx.dataSource.engine = DbEngine::Postgres;
        m_ctx.dataSource.login.host = QStringLiteral("szerver01");
        m_messages.clear();
    }

    void onlyTheAdministratorAndNotUnderSwitches()
    {
        // User id 5 with a different name is not the administrator, so editing is refused with the
        // adminOnly message.
        m_ctx.currentUserId = 5;
        m_ctx.currentFullName = QStringLiteral("Kiss Kata");
        QVERIFY(!DataSourceChange(m_ctx, m_messages, {}).beginEdit());
        QCOMPARE(m_messages.texts(), QStringList{datasourcetexts::adminOnly});

        m_ctx.currentFullName = QStringLiteral("Rendszergazda");
        m_messages.clear();
        // A data source given on the command line with -s takes precedence, so editing is refused
        // even for the administrator.
        QVERIFY(!DataSourceChange(m_ctx, m_messages, {QStringLiteral("-sSZERVER02")}).beginEdit());
        QCOMPARE(m_messages.texts(), QStringList{datasourcetexts::givenOnCommandLine});

        m_messages.clear();
        // With -RESET a confirmation is asked first; the queued No declines it, and the warning's
        // caption is checked.
        m_messages.queueAnswer(MessageInterface::Answer::No);
        QVERIFY(!DataSourceChange(m_ctx, m_messages, {QStringLiteral("-RESET")}).beginEdit());
        QCOMPARE(m_messages.messages().last().caption, QStringLiteral("Figyelem"));
        m_messages.queueAnswer(MessageInterface::Answer::Yes);
        // Without any switch the administrator may begin editing.
        QVERIFY(DataSourceChange(m_ctx, m_messages, {}).beginEdit());
    }

    void savedForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // A bare host gets the default instance appended after one backslash, an explicit instance
        // is kept, a trailing pair of backslashes is replaced by the default instance, and
        // surrounding spaces are trimmed while a port stays.
        QTest::addRow("bare host gets the instance") << "SERVER"
                                                     << "SERVER\\KALVERIONT";
        QTest::addRow("instance kept") << "SERVER\\SQL2"
                                       << "SERVER\\SQL2";
        QTest::addRow("double backslash dropped once") << "SERVER\\\\"
                                                       << "SERVER\\KALVERIONT";
        QTest::addRow("port kept") << " srv:5433 "
                                   << "srv:5433\\KALVERIONT";
    }
    void savedForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Every accepted save reports one Info message that names the machine-wide settings file
        // and asks for a restart.
        QCOMPARE(DataSourceChange(m_ctx, m_messages, {}).save(typed), DataSourceChange::Outcome::Saved);
        QCOMPARE(m_settings->read(settingkeys::dataSource), stored);
        QCOMPARE(m_messages.messages().size(), 1);
        QCOMPARE(m_messages.messages().last().kind, MessageInterface::Kind::Info);
        QVERIFY(m_messages.lastText().contains(
            QStringLiteral("a számítógép minden felhasználója számára (") +
            QDir::toNativeSeparators(m_settings->location(SettingScope::Machine))));
        QVERIFY(m_messages.lastText().contains(QStringLiteral("indítsa újra a programot")));
    }

    void unchangedAndUnreadable()
    {
        DataSourceChange change(m_ctx, m_messages, {});
        // The editor shows the current host in upper case, and typing it again in lower case
        // counts as unchanged.
        QCOMPARE(change.editableText(), QStringLiteral("SZERVER01"));
        QCOMPARE(change.save(QStringLiteral("szerver01")), DataSourceChange::Outcome::Unchanged);
        // A port that is not a number is refused, the message quotes the typed text, and nothing
        // is written to the machine scope.
        QCOMPARE(change.save(QStringLiteral("host:notaport")), DataSourceChange::Outcome::Refused);
        QVERIFY(m_messages.lastText().contains(QStringLiteral("host:notaport")));
        QVERIFY(!m_settings->HasSetting(SettingScope::Machine, {}, settingkeys::dataSource.key));
    }

    // An empty text is the way back to the embedded database, wherever the setting is written.
    void emptyTextMeansTheEmbeddedDatabase()
    {
        m_settings->write(settingkeys::dataSource, QStringLiteral("szerver01\\KALVERIONT"));
        // Text that is blank after trimming means the embedded database; it is still written to
        // the machine scope, and resolving afterwards yields an embedded source.
        QCOMPARE(DataSourceChange(m_ctx, m_messages, {}).save(QStringLiteral("   ")),
                 DataSourceChange::Outcome::Saved);
        QVERIFY(m_messages.lastText().startsWith(
            QStringLiteral("A program ezentúl a beépített adatbázist használja")));
        QVERIFY(m_settings->HasSetting(SettingScope::Machine, {}, settingkeys::dataSource.key));
        QVERIFY(ResolveDataSource(*m_settings).isEmbedded());
    }

    void tlsShownForTheServerOnly()
    {
        // With no TLS mode set, prefer is shown as the default; with a mode and a root certificate
        // both are listed; a default-constructed source shows no TLS text.
        QCOMPARE(DataSourceChange(m_ctx, m_messages, {}).tlsText(),
                 QStringLiteral("prefer (alapértelmezés)"));
        m_ctx.dataSource.login.sslMode = QStringLiteral("verify-full");
        m_ctx.dataSource.login.sslRootCert = QStringLiteral("/etc/kasszel/ca.crt");
        QCOMPARE(DataSourceChange(m_ctx, m_messages, {}).tlsText(),
                 QStringLiteral("verify-full, tanúsítványkiadó: /etc/kasszel/ca.crt"));
        m_ctx.dataSource = {};
        QCOMPARE(DataSourceChange(m_ctx, m_messages, {}).tlsText(), QString());
    }

    void embeddedEngineOffersAnEmptyEditor()
    {
        // A default source with only a data folder is the embedded engine: the current text is the
        // folder, the editor starts empty, and saving empty or blank text changes nothing and
        // shows no message.
        m_ctx.dataSource = {};
        m_ctx.dataSource.dataFolder = QStringLiteral("/home/kata/.local/share/Kasszel");
        DataSourceChange change(m_ctx, m_messages, {});
        QCOMPARE(change.currentText(), QStringLiteral("/home/kata/.local/share/Kasszel"));
        QVERIFY(change.editableText().isEmpty());
        QCOMPARE(change.save(QString()), DataSourceChange::Outcome::Unchanged);
        QCOMPARE(change.save(QStringLiteral("  ")), DataSourceChange::Outcome::Unchanged);
        QVERIFY(m_messages.messages().isEmpty());
    }

    // An ordinary account cannot write the machine's file: its own settings carry the choice,
    // the message says so, and the next start reads it before the machine's.
    void userSettingsWhenTheMachineFileIsReadOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("embedded");
        QTest::addRow("a server") << "szerver02:5433"
                                  << "szerver02:5433\\KALVERIONT" << false;
        QTest::addRow("back to the embedded database") << ""
                                                       << "" << true;
    }
    void userSettingsWhenTheMachineFileIsReadOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, embedded);
        // A folder where the machine-wide file should be: no one can write it, not even root.
        QTemporaryDir dir;
        // A directory named like the machine-wide settings file makes writing that file fail
        // regardless of permissions.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("machine.ini")));
        SettingsStore store(dir.path());
        m_ctx.settings = &store;
        // The save still succeeds by falling back to the user scope, and its single message names
        // both files.
        QCOMPARE(DataSourceChange(m_ctx, m_messages, {}).save(typed), DataSourceChange::Outcome::Saved);
        QCOMPARE(m_messages.messages().size(), 1);
        const QString text = m_messages.lastText();
        QVERIFY2(text.contains(QStringLiteral("csak az Ön saját beállításai közé (") +
                               QDir::toNativeSeparators(store.location(SettingScope::User))),
                 qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(store.location(SettingScope::Machine))));
        QVERIFY(store.HasSetting(SettingScope::User, {}, settingkeys::dataSource.key));
        // StoredDataSource now returns the user-scope value: the host with the instance suffix for
        // a server row, and empty for the embedded row.
        QCOMPARE(StoredDataSource(store), stored);
        const DataSource source = ResolveDataSource(store);
        QCOMPARE(source.isEmbedded(), embedded);
        if (!embedded) {
            QCOMPARE(source.login.host, QStringLiteral("szerver02"));
            QCOMPARE(source.login.port, 5433);
        }
    }

    // The user's own value wins over the machine's; a later machine-wide save removes it again.
    void userValueOverridesTheMachineUntilTheMachineIsWritten()
    {
        m_settings->write(settingkeys::dataSource, QStringLiteral("szerver01\\KALVERIONT"));
        // An empty user-scope value overrides the machine's server entry, so the resolved source
        // is embedded.
        m_settings->WriteSetting(SettingScope::User, {}, settingkeys::dataSource.key, QString());
        QVERIFY(ResolveDataSource(*m_settings).isEmbedded());
        QCOMPARE(DataSourceChange(m_ctx, m_messages, {}).save(QStringLiteral("szerver03")),
                 DataSourceChange::Outcome::Saved);
        // A successful machine-wide save removes the user's override, so the new machine value is
        // the one resolved.
        QVERIFY(!m_settings->HasSetting(SettingScope::User, {}, settingkeys::dataSource.key));
        QCOMPARE(ResolveDataSource(*m_settings).login.host, QStringLiteral("szerver03"));
    }

    void unwritableStoreIsReported()
    {
        QTemporaryDir dir;
        // Both settings files are blocked by directories, so neither scope can be written and the
        // save is refused with writeFailed naming both locations.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("machine.ini")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("user.ini")));
        SettingsStore readOnly(dir.path());
        m_ctx.settings = &readOnly;
        QCOMPARE(DataSourceChange(m_ctx, m_messages, {}).save(QStringLiteral("SERVER")),
                 DataSourceChange::Outcome::Refused);
        QCOMPARE(m_messages.texts(),
                 QStringList{datasourcetexts::writeFailed(readOnly.location(SettingScope::Machine),
                                                          readOnly.location(SettingScope::User))});
        QVERIFY(m_messages.lastText().contains(QStringLiteral("nem írhatók")));
    }
};

QTEST_GUILESS_MAIN(TestDataSourceChange)
#include "tst_datasourcechange.moc"
