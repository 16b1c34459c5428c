/*
 * Tests the automatic backup made when a company is left: rotation of the daily files, the modes
 * chosen in the settings, the day claim in the system database that lets only one workstation back
 * up each company per day, and the reminder shown when the last backup is too old. BackupFixture
 * supplies a context, settings, messages and companies, on SQLite or, for rows from addEngineRows,
 * on each engine. Workstation builds a second context on the same system database, with its own
 * computer name and folder. File names and claims use the fixed kToday, while the last-backup
 * stamp is compared with the real current date.
 */
#include "backup/automaticbackup.h"
#include "backup/backupclaim.h"
#include "backup/backupnames.h"
#include "backup/backupsettings.h"
#include "backupfixture.h"
#include "common/hungarianformat.h"
#include "scratchdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;
using namespace kasszel::test;

namespace {
const QDate kToday(2026, 3, 8);
const QString kCompany = QStringLiteral("Példa Kft.");

// A failed open fails the calling test. The QFile closes on return and leaves an empty file
// behind.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Another workstation on the same data: its own computer name, settings and backup folder, and
// its own connection to the system database.
struct Workstation {
    // Opens the system database again from the first context's file or Postgres login, so the two
    // workstations hold separate connections.
    Workstation(BackupFixture& fx, const QString& computer) : settings(dir.path())
    {
        const RuntimeContext& first = fx.ctx();
        ctx.settings = &settings;
        ctx.messages = &messages;
        ctx.computerName = computer;
        ctx.dataSource = first.dataSource;
        ctx.systemDb = first.dataSource.isEmbedded()
                           ? Database::openSqlite(first.systemDb->filePath(), false)
                           : Database::openPostgres(first.dataSource.login, first.systemDb->name());
        ctx.currentUserId = first.currentUserId;
        ctx.currentFullName = first.currentFullName;
        // The settings key is built from the context, so this workstation stores a folder of its
        // own.
        settings.write(settingkeys::automaticBackupFolder(ctx), folder());
    }
    QString folder() const { return dir.filePath(QStringLiteral("mentes")); }

    // Must stay declared before settings, because the constructor's initializer list calls
    // dir.path() and members are built in declaration order.
    QTemporaryDir dir;
    SettingsStore settings;
    ScriptedMessages messages;
    RuntimeContext ctx;
};

// "GEP KESZ" of the company's day in the system database; empty when there is none.
QString dayRecord(BackupFixture& fx, int company, const QDate& day)
{
    QSqlQuery q = fx.ctx().systemDb->exec(
        QStringLiteral("select gep, kesz from automentesek where cegid = ? and nap = ?"), {company, day});
    // If there is no row, the result is an empty string. Otherwise the machine and the done flag
    // are joined by a space, for example "PENZTAR-2 T".
    return q.next() ? q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() : QString();
}

// Reads the id from the info file beside a backup. A different id after a later run proves the
// file was written again; modes() requires the first id to be non-empty.
QString backupIdOf(const QString& file)
{
    BackupInfo info;
    ReadBackupInfo(InfoFilePath(file), &info);
    return info.backupId;
}
} // namespace

class TestAutomaticBackup : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Days back from today that have a file before and after the rotation.
    void rotationKeepsTheNewest_data()
    {
        QTest::addColumn<int>("keep");
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QList<int>>("remaining");
        // keep counts days that have a file, not calendar days: with keep 3, the files 0, 2 and 5
        // days back stay. Files older than a year are outside the rotation, so with keep 1 the
        // 3-day file goes and the 400-day file stays.
        QTest::newRow("5 kept, 7 daily files: the two oldest go")
            << 5 << QList<int>{0, 1, 2, 3, 4, 5, 6} << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("0 keeps all") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6}
                                     << QList<int>{0, 1, 2, 3, 4, 5, 6};
        QTest::newRow("days with no file do not count")
            << 3 << QList<int>{0, 2, 5, 9, 20} << QList<int>{0, 2, 5};
        QTest::newRow("older than a year untouched") << 1 << QList<int>{0, 3, 400} << QList<int>{0, 400};
    }
    void rotationKeepsTheNewest()
    {
        QFETCH(int, keep);
        QFETCH(QList<int>, present);
        QFETCH(QList<int>, remaining);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        for (int back : present) {
            const QString file = folder.filePath(AutomaticBackupFileName(kCompany, kToday.addDays(-back)));
            touch(file);
            // Every backup gets an info file beside it, and the check below requires both files to
            // go or stay together.
            touch(InfoFilePath(file));
        }
        // Another company's files are never touched.
        touch(folder.filePath(AutomaticBackupFileName(QStringLiteral("Másik Bt."), kToday.addDays(-30))));

        RotateAutomaticBackups(dir.path(), kCompany, kToday, keep);

        QList<int> left;
        for (int back : present) {
            const QString file = folder.filePath(AutomaticBackupFileName(kCompany, kToday.addDays(-back)));
            QCOMPARE(QFile::exists(InfoFilePath(file)), QFile::exists(file));
            if (QFile::exists(file)) {
                left << back;
            }
        }
        QCOMPARE(left, remaining);
        QVERIFY(QFile::exists(
            folder.filePath(AutomaticBackupFileName(QStringLiteral("Másik Bt."), kToday.addDays(-30)))));
    }

    void modes()
    {
        BackupFixture fx(DbEngine::Sqlite);
        RuntimeContext& ctx = fx.ctx();
        const int company = fx.addCompany(kCompany);
        const QString folder = fx.file(QStringLiteral("Automatikus mentés"));
        ctx.settings->write(settingkeys::automaticBackupFolder(ctx), folder);
        const QString file = QDir(folder).filePath(AutomaticBackupFileName(kCompany, kToday));

        ctx.settings->write(settingkeys::automaticBackupMode, QStringLiteral("0"));
        // Mode 0 writes nothing and returns false.
        QVERIFY(!RunAutomaticBackup(ctx, company, kToday));
        QVERIFY(!QFile::exists(file));

        // "Napi egyszer": one file a day, a second exit writes nothing.
        ctx.settings->write(settingkeys::automaticBackupMode, QStringLiteral("1"));
        // Mode 1: the first run writes the file and returns true. A second run on the same day
        // returns false and leaves the backup id unchanged.
        QVERIFY(RunAutomaticBackup(ctx, company, kToday));
        const QString first = backupIdOf(file);
        QVERIFY(!first.isEmpty());
        QVERIFY(!RunAutomaticBackup(ctx, company, kToday));
        QCOMPARE(backupIdOf(file), first);

        // "Minden kilépéskor": the day's file is written again.
        ctx.settings->write(settingkeys::automaticBackupMode, QStringLiteral("2"));
        // Mode 2 writes again on the same day, so the file gets a new backup id.
        QVERIFY(RunAutomaticBackup(ctx, company, kToday));
        QVERIFY(backupIdOf(file) != first);

        // The backup counts as the company's last one: no reminder follows it.
        QCOMPARE(
            ctx.systemDb->scalar(QStringLiteral("select utolsomentes from cegek where id = ?"), {company})
                .toDateTime()
                .date(),
            QDate::currentDate());
        ctx.currentCompanyId = company;
        // The stamp was just written with the current date, so RemindOfBackup finds nothing to
        // remind of and no message is shown.
        QVERIFY(!AskReminder(RemindOfBackup(ctx), fx.messages()));
        QVERIFY(fx.messages().messages().isEmpty());
    }

    void rotatesAfterABackup()
    {
        BackupFixture fx(DbEngine::Sqlite);
        RuntimeContext& ctx = fx.ctx();
        const int company = fx.addCompany(kCompany);
        const QString folder = fx.file(QStringLiteral("auto"));
        QVERIFY(QDir().mkpath(folder));
        ctx.settings->write(settingkeys::automaticBackupFolder(ctx), folder);
        // Keep two files. The two old files plus today's make three, so the file from two days
        // back is deleted right after the backup.
        ctx.settings->write(settingkeys::automaticBackupFiles, QStringLiteral("2"));
        for (int back : {1, 2}) {
            touch(QDir(folder).filePath(AutomaticBackupFileName(kCompany, kToday.addDays(-back))));
        }
        QVERIFY(RunAutomaticBackup(ctx, company, kToday));
        QVERIFY(QFile::exists(QDir(folder).filePath(AutomaticBackupFileName(kCompany, kToday.addDays(-1)))));
        QVERIFY(!QFile::exists(QDir(folder).filePath(AutomaticBackupFileName(kCompany, kToday.addDays(-2)))));
    }

    // Any workstation writes the backup, the data on a server elsewhere included: the first one
    // to leave the company takes the day in the system database, the others see it taken.
    void firstWorkstationOfTheDayWritesIt_data() { addEngineRows(); }
    void firstWorkstationOfTheDayWritesIt()
    {
        KASSZEL_FETCH_ENGINE(e);
        BackupFixture fx(e);
        RuntimeContext& a = fx.ctx();
        const int company = fx.addCompany(kCompany);
        a.computerName = QStringLiteral("PENZTAR-1");
        // The data are on a server that is none of these computers.
        QVERIFY(a.dataSource.isEmbedded() || !a.dataSource.login.host.contains(QStringLiteral("PENZTAR")));
        a.settings->write(settingkeys::automaticBackupFolder(a), fx.file(QStringLiteral("a")));
        Workstation b(fx, QStringLiteral("PENZTAR-2"));
        const QString fileA =
            QDir(fx.file(QStringLiteral("a"))).filePath(AutomaticBackupFileName(kCompany, kToday));
        const QString fileB = QDir(b.folder()).filePath(AutomaticBackupFileName(kCompany, kToday));

        // B leaves first: it writes its file and records PENZTAR-2 with done flag T. A then finds
        // the day taken and writes nothing, and B's second run also returns false.
        QVERIFY(RunAutomaticBackup(b.ctx, company, kToday));
        QVERIFY(QFile::exists(fileB));
        QCOMPARE(dayRecord(fx, company, kToday), QStringLiteral("PENZTAR-2 T"));
        QVERIFY(!RunAutomaticBackup(a, company, kToday)); // taken: the day is done
        QVERIFY(!QFile::exists(fileA));
        QVERIFY(!RunAutomaticBackup(b.ctx, company, kToday));
        // The next day the other workstation leaves first.
        QVERIFY(RunAutomaticBackup(a, company, kToday.addDays(1)));
        QVERIFY(!RunAutomaticBackup(b.ctx, company, kToday.addDays(1)));
        QCOMPARE(dayRecord(fx, company, kToday.addDays(1)), QStringLiteral("PENZTAR-1 T"));
        // Another company's day is its own.
        const int other = fx.addCompany(QStringLiteral("Másik Bt."));
        // Claims are per company and day, so B's claim for the first company does not block the
        // other company.
        QVERIFY(RunAutomaticBackup(b.ctx, other, kToday));
        // The backup counts for the reminder of every workstation.
        QCOMPARE(a.systemDb->scalar(QStringLiteral("select utolsomentes from cegek where id = ?"), {other})
                     .toDateTime()
                     .date(),
                 QDate::currentDate());
    }

    // A claim whose workstation stopped while writing is taken over after a few hours; a failed
    // backup gives the day back at once.
    void abandonedAndFailedClaims_data() { addEngineRows(); }
    void abandonedAndFailedClaims()
    {
        KASSZEL_FETCH_ENGINE(e);
        BackupFixture fx(e);
        RuntimeContext& a = fx.ctx();
        const int company = fx.addCompany(kCompany);
        a.computerName = QStringLiteral("PENZTAR-1");
        a.settings->write(settingkeys::automaticBackupFolder(a), fx.file(QStringLiteral("a")));
        const QDateTime now = QDateTime::currentDateTime();
        // Replaces every claim with one unfinished claim (done flag F) by the given machine at the
        // given time.
        auto claimBy = [&](const QString& computer, const QDateTime& when) {
            a.systemDb->exec(QStringLiteral("delete from automentesek"));
            a.systemDb->exec(QStringLiteral("insert into automentesek (cegid, nap, gep, idopont, kesz) "
                                            "values (?, ?, ?, ?, 'F')"),
                             {company, kToday, computer, when});
        };
        claimBy(QStringLiteral("PENZTAR-2"), now.addSecs(-600)); // still writing
        QVERIFY(!RunAutomaticBackup(a, company, kToday));
        // Older than kAutomaticBackupClaimHours by one hour, the claim counts as abandoned. A
        // takes it over and records itself as done.
        claimBy(QStringLiteral("PENZTAR-2"), now.addSecs(-3600 * (kAutomaticBackupClaimHours + 1)));
        QVERIFY(RunAutomaticBackup(a, company, kToday));
        QCOMPARE(dayRecord(fx, company, kToday), QStringLiteral("PENZTAR-1 T"));

        // The company's book is gone: nothing is written, and the day is free for the next one.
        const int broken =
            fx.addCompanyRow(QStringLiteral("Hiányzó Kft."), fx.uniqueName(QStringLiteral("gone")));
        QVERIFY(!RunAutomaticBackup(a, broken, kToday));
        // The failed backup removes its claim, so no record of the day remains.
        QCOMPARE(dayRecord(fx, broken, kToday), QString());
        // Two claims of the same day: only one workstation gets it.
        QVERIFY(ClaimAutomaticBackup(*a.systemDb, broken, kToday, QStringLiteral("X")));
        QVERIFY(!ClaimAutomaticBackup(*a.systemDb, broken, kToday, QStringLiteral("Y")));
    }

    void reminder_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("lastBackupDaysAgo"); // -1: never backed up
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QString>("expected"); // empty: no reminder
        const QString ask = QStringLiteral("Kívánja megnyitni a mentés elkészítésére szolgáló ablakot?");
        const QString tell = QStringLiteral("Értesítse a Rendszergazdát, hogy készítsen biztonsági mentést");
        // 7 days with the last backup on the 1st: no reminder on the 7th, one on the 8th.
        QTest::newRow("7 days, backed up 6 days ago") << 7 << 6 << true << QString();
        QTest::newRow("7 days, backed up 7 days ago") << 7 << 7 << true << ask;
        QTest::newRow("never backed up, administrator") << 7 << -1 << true << ask;
        QTest::newRow("never backed up, other user") << 7 << -1 << false << tell;
        QTest::newRow("1 day, backed up today") << 1 << 0 << false << QString();
        QTest::newRow("1 day, backed up yesterday") << 1 << 1 << false << tell;
        // 0 days switches the reminder off, even for a company never backed up.
        QTest::newRow("switched off") << 0 << -1 << true << QString();
    }
    void reminder()
    {
        QFETCH(int, days);
        QFETCH(int, lastBackupDaysAgo);
        QFETCH(bool, administrator);
        QFETCH(QString, expected);
        BackupFixture fx(DbEngine::Sqlite);
        RuntimeContext& ctx = fx.ctx();
        ctx.currentCompanyId = fx.addCompanyRow(kCompany, QStringLiteral("kv_kasszel_PldaKft"));
        ctx.settings->write(settingkeys::backupReminderDays, QString::number(days));
        // The backup time is 10:30 on the day lastBackupDaysAgo days back. Rows with -1 leave the
        // stamp unset.
        const QDateTime last(kToday.addDays(-lastBackupDaysAgo), QTime(10, 30));
        if (lastBackupDaysAgo >= 0) {
            ctx.systemDb->exec(QStringLiteral("update cegek set utolsomentes = ?"), {last});
        }
        if (!administrator) {
            // Rows for a non-administrator log in as a newly added user.
            fx.loginAs(fx.addUser(QStringLiteral("kati"), QStringLiteral("Kovács Kati")));
        }
        // Yes is queued, so the administrator's question returns true. A warning asks nothing, so
        // AskReminder returns false for other users.
        fx.messages().queueAnswer(MessageInterface::Answer::Yes);
        const BackupReminder reminder = RemindOfBackup(ctx, kToday);
        QVERIFY(fx.messages().messages().isEmpty()); // the reminder only answers; the caller says it
        const bool stays = AskReminder(reminder, fx.messages());

        if (expected.isEmpty()) {
            QVERIFY(fx.messages().messages().isEmpty());
            QVERIFY(!stays);
            return;
        }
        QCOMPARE(fx.messages().messages().size(), 1);
        const ScriptedMessages::Message& m = fx.messages().messages().first();
        QVERIFY2(m.text.contains(expected), qPrintable(m.text));
        // Only the administrator gets a question; every other user gets a warning.
        QCOMPARE(m.kind, administrator ? MessageInterface::Kind::Question : MessageInterface::Kind::Warning);
        QCOMPARE(stays, administrator);
        // The date and time of the last backup appear in the text only when a stamp was recorded.
        QCOMPARE(m.text.contains(QStringLiteral("Az utolsó mentés dátuma: ") + FormatDate(last.date()) +
                                 QStringLiteral(" 10:30:00")),
                 lastBackupDaysAgo >= 0);
    }
};

QTEST_GUILESS_MAIN(TestAutomaticBackup)
#include "tst_automaticbackup.moc"
