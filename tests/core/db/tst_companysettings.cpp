/*
 * Exercises ReadCompanySetting and WriteCompanySetting against each engine row that
 * test::addEngineRows supplies. Each test builds a scratch database and runs EnsureCompanySchema
 * first, so the BEALLITASOK table exists. The tests then check reads, overwrites, keys that ignore
 * case, stored empty values and a refused write. ScriptedMessages collects whatever the calls
 * report, so a test can demand either silence or one exact warning.
 */
#include "common/messages.h"
#include "db/companyschema.h"
#include "db/companysettings.h"
#include "db/inspection.h"
#include "scratchdatabase.h"

#include <QTest>

using namespace kasszel;

class TestCompanySettings : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs readAndWrite once for each engine row that test::addEngineRows adds.
    void readAndWrite_data() { test::addEngineRows(); }
    void readAndWrite()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QVERIFY(EnsureCompanySchema(db, messages, {}, false));

        // On a fresh schema this key already reads "1" without any write.
        QCOMPARE(ReadCompanySetting(db, settingkeys::firstUseNotice), QStringLiteral("1"));
        // An absent key with no default argument reads as an empty string.
        QCOMPARE(ReadCompanySetting(db, QStringLiteral("Nincs ilyen")), QString());

        // The key carries a quote and accented letters, so a key that broke SQL quoting or text
        // encoding would fail here.
        const QString key = QStringLiteral("Cég neve ' nyomtatáshoz");
        QVERIFY(WriteCompanySetting(db, messages, key, QStringLiteral("Kovács és Társa")));
        // A second write to an existing key must update it, not add a row; the count below proves
        // one row.
        QVERIFY(WriteCompanySetting(db, messages, key, QStringLiteral("O'Brien Kft.")));
        // The "x" default is ignored because the key now exists.
        QCOMPARE(ReadCompanySetting(db, key, QStringLiteral("x")), QStringLiteral("O'Brien Kft."));
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("BEALLITASOK"), QStringLiteral("CIM = ?"),
                           {key}),
                 1);
        // Keys ignore letter case: a second spelling edits the same row.
        QVERIFY(WriteCompanySetting(db, messages, key.toUpper(), QStringLiteral("Új")));
        QCOMPARE(ReadCompanySetting(db, key), QStringLiteral("Új"));
        // Only two rows exist, so the upper-case write reused the mixed-case row instead of adding
        // a third.
        QCOMPARE(CountRows(db, QStringLiteral("*"), QStringLiteral("BEALLITASOK")), 2); // with 'Build'

        // An empty (NULL) value is a stored value, not the default.
        QVERIFY(WriteCompanySetting(db, messages, settingkeys::firstUseNotice, QString()));
        QCOMPARE(ReadCompanySetting(db, settingkeys::firstUseNotice), QString());
        // None of the successful writes may raise a message.
        QVERIFY(messages.messages().isEmpty());
    }

    void failedWriteWarns_data() { test::addEngineRows(); }
    void failedWriteWarns()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QVERIFY(EnsureCompanySchema(db, messages, {}, false));
        // A 51-character key is expected to be refused by the database, making the write fail.
        const QString tooLong(51, QLatin1Char('k'));
        QVERIFY(!WriteCompanySetting(db, messages, tooLong, QStringLiteral("1")));
        // A failed write returns false instead of throwing, and reports exactly one warning that
        // names the key.
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("A beállítást (%1) nem sikerült elmenteni!").arg(tooLong)});
        QCOMPARE(messages.messages().first().caption, captions::warning);
        // Nothing was stored, so the read falls back to the given default.
        QCOMPARE(ReadCompanySetting(db, tooLong, QStringLiteral("d")), QStringLiteral("d"));
    }
};

QTEST_GUILESS_MAIN(TestCompanySettings)
#include "tst_companysettings.moc"
