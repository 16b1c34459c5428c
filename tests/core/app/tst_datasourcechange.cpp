/*
 * Tests DataSourceChange, which decides whether the data source may be edited, what text the
 * editor shows, and how a typed server name is stored. init gives each test function and data row
 * a new settings store in its own numbered subfolder and a context for user 1, the administrator,
 * on a Postgres host. It also clears the message log, so no test sees another test's saved value
 * or messages. ScriptedMessages records every message shown and answers questions from a queue.
 */
#include "app/datasourcechange.h"
#include "settings/settingkeys.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestDataSourceChange : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    ScriptedMessages m_messages;
    RuntimeContext m_ctx;
    int m_run = 0;

private Q_SLOTS:
    void init()
    {
        // ++m_run gives a new folder on every call, because m_dir lives as long as the whole test
        // object.
        m_settings = std::make_unique<SettingsStore>(m_dir.filePath(QString::number(++m_run)));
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
        // Another user id and full name: beginEdit is refused with only the admin-only text.
        m_ctx.currentUserId = 5;
        m_ctx.currentFullName = QStringLiteral("Kiss Kata");
        QVERIFY(!DataSourceChange(m_ctx, m_messages, {}).beginEdit());
        QCOMPARE(m_messages.texts(), QStringList{datasourcetexts::adminOnly});

        m_ctx.currentFullName = QStringLiteral("Rendszergazda");
        m_messages.clear();
        // An -s switch on the command line blocks editing even for the administrator.
        QVERIFY(!DataSourceChange(m_ctx, m_messages, {QStringLiteral("-sSZERVER02")}).beginEdit());
        QCOMPARE(m_messages.texts(), QStringList{datasourcetexts::givenOnCommandLine});

        m_messages.clear();
        // -RESET leads to a question captioned "Figyelem"; the queued No makes beginEdit refuse.
        m_messages.queueAnswer(MessageInterface::Answer::No);
        QVERIFY(!DataSourceChange(m_ctx, m_messages, {QStringLiteral("-RESET")}).beginEdit());
        QCOMPARE(m_messages.messages().last().caption, QStringLiteral("Figyelem"));
        m_messages.queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY(DataSourceChange(m_ctx, m_messages, {}).beginEdit());
    }

    void savedForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // A bare host gets the default instance name appended after a backslash.
        QTest::addRow("bare host gets the instance") << "SERVER" << "SERVER\\KALVERIONT";
        QTest::addRow("instance kept") << "SERVER\\SQL2" << "SERVER\\SQL2";
        // A trailing double backslash counts as no instance, so the default instance is appended.
        QTest::addRow("double backslash dropped once") << "SERVER\\\\" << "SERVER\\KALVERIONT";
        // Surrounding spaces are trimmed, and host:port is kept with the instance added after it.
        QTest::addRow("port kept") << " srv:5433 " << "srv:5433\\KALVERIONT";
    }
    void savedForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Each successful save shows exactly one info message, the restart text.
        QCOMPARE(DataSourceChange(m_ctx, m_messages, {}).save(typed), DataSourceChange::Outcome::Saved);
        QCOMPARE(m_settings->read(settingkeys::dataSource), stored);
        QCOMPARE(m_messages.texts(), QStringList{datasourcetexts::restart});
        QCOMPARE(m_messages.messages().last().kind, MessageInterface::Kind::Info);
    }

    void unchangedEmptyAndUnreadable()
    {
        DataSourceChange change(m_ctx, m_messages, {});
        // The stored host is offered in upper case. Saving it back in lower case counts as
        // unchanged, so the comparison ignores case.
        QCOMPARE(change.editableText(), QStringLiteral("SZERVER01"));
        QCOMPARE(change.save(QStringLiteral("szerver01")), DataSourceChange::Outcome::Unchanged);
        // Blank text is refused with the empty message, and a non-numeric port is refused with a
        // message that quotes the text. Neither of them writes the setting.
        QCOMPARE(change.save(QStringLiteral("   ")), DataSourceChange::Outcome::Refused);
        QCOMPARE(m_messages.lastText(), datasourcetexts::empty);
        QCOMPARE(change.save(QStringLiteral("host:notaport")), DataSourceChange::Outcome::Refused);
        QVERIFY(m_messages.lastText().contains(QStringLiteral("host:notaport")));
        QVERIFY(m_settings->read(settingkeys::dataSource).isEmpty());
    }

    void embeddedEngineOffersAnEmptyEditor()
    {
        // Embedded engine: the current text is the data folder, the editor starts empty, and
        // saving an empty string changes nothing.
        m_ctx.dataSource = {};
        m_ctx.dataSource.dataFolder = QStringLiteral("/home/kata/.local/share/Kasszel");
        DataSourceChange change(m_ctx, m_messages, {});
        QCOMPARE(change.currentText(), QStringLiteral("/home/kata/.local/share/Kasszel"));
        QVERIFY(change.editableText().isEmpty());
        QCOMPARE(change.save(QString()), DataSourceChange::Outcome::Unchanged);
    }

    void unwritableStoreIsReported()
    {
        // A folder where the machine-wide file should be: no one can write it, not even root.
        QTemporaryDir dir;
        // A folder named machine.ini makes that file impossible to write. The save must be refused
        // with the write-failed message only.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("machine.ini")));
        SettingsStore readOnly(dir.path());
        m_ctx.settings = &readOnly;
        QCOMPARE(DataSourceChange(m_ctx, m_messages, {}).save(QStringLiteral("SERVER")),
                 DataSourceChange::Outcome::Refused);
        QCOMPARE(m_messages.texts(), QStringList{datasourcetexts::writeFailed});
    }
};

QTEST_GUILESS_MAIN(TestDataSourceChange)
#include "tst_datasourcechange.moc"
