#include "common/messages.h"
#include "db/databasenames.h"
#include "db/systemqueries.h"
#include "db/systemschema.h"
#include "scratchdatabase.h"

#include <QRegularExpression>
#include <QTest>

using namespace kasszel;

class TestDatabaseNames : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void companyDatabaseNames_data() { test::addEngineRows(); }
    void companyDatabaseNames()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QVERIFY(EnsureSystemSchema(db, messages));
        auto add = [&](const QString& company) {
            const QString name = MakeCompanyDatabaseName(db, company);
            db.exec(QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?)"), {company, name});
            return name;
        };
        QCOMPARE(add(QStringLiteral("Kovács és Társa Kft.")), QStringLiteral("kv_kasszel_KovcssTrsaKft"));
        QCOMPARE(add(QStringLiteral("Kovács-és-Társa Kft")), QStringLiteral("kv_kasszel_KovcssTrsaKft2"));
        QCOMPARE(add(QStringLiteral("KOVCSS-TRSA KFT")), QStringLiteral("kv_kasszel_KOVCSSTRSAKFT3"));
        QCOMPARE(MakeCompanyDatabaseName(db, QStringLiteral("Első Magyar Üzemanyag-kereskedő 2024 Zrt.")),
                 QStringLiteral("kv_kasszel_ElsMagyarzemany"));
        QCOMPARE(MakeCompanyDatabaseName(db, QStringLiteral("123 Bt.")), QStringLiteral("kv_kasszel_123Bt"));
        const QRegularExpression random(QStringLiteral("^kv_kasszel_DB\\d{1,5}$"));
        for (const char* onlyAccents : {"Őő Üű Éá", "", " – & ! "}) {
            const QString name = MakeCompanyDatabaseName(db, QString::fromUtf8(onlyAccents));
            QVERIFY2(random.match(name).hasMatch(), qPrintable(name));
        }
    }

    void namesAndKinds()
    {
        QCOMPARE(DatabaseKindWord(kSystemDatabaseName), QStringLiteral("Rendszeradatbázis"));
        QCOMPARE(DatabaseKindWord(QStringLiteral("kv_kasszel_KovcssTrsaKft")),
                 QStringLiteral("Céges adatbázis"));
        QVERIFY(IsValidDatabaseName(QStringLiteral("kv_kasszel_KovcssTrsaKft2")));
        QVERIFY(!IsValidDatabaseName(QStringLiteral("kv_kasszel_Kovács")));
        QVERIFY(!IsValidDatabaseName(QStringLiteral("x\"; drop database y; --")));
        QVERIFY(!IsValidDatabaseName(QStringLiteral("../kv_kasszel_x")));
        QVERIFY(!IsValidDatabaseName(QString(64, QLatin1Char('a'))));
        QCOMPARE(DatabaseFilePath(QStringLiteral("/adat"), QStringLiteral("kv_kasszel_rendszer")),
                 QStringLiteral("/adat/kv_kasszel_rendszer.sqlite"));
    }

    void companyAndUserNames_data() { test::addEngineRows(); }
    void companyAndUserNames()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::ScratchDatabase s(e);
        Database& db = s.db();
        ScriptedMessages messages;
        QVERIFY(EnsureSystemSchema(db, messages));
        const qint64 id =
            db.insertReturningId(QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?)"),
                                 {QStringLiteral("Pék Ödön Bt."), QStringLiteral("kv_kasszel_PkdnBt")});
        QCOMPARE(ReadCompanyName(db, id), QStringLiteral("Pék Ödön Bt."));
        QCOMPARE(ReadCompanyName(db, id + 1), QString());
        db.exec(QStringLiteral("insert into FELHASZNALOK (LOGINNAME, PASSWORD, FULLNAME) values (?, '', ?)"),
                {QStringLiteral("o'neill"), QStringLiteral("O'Neill Ágnes")});
        QCOMPARE(FullNameOfLogin(db, QStringLiteral("O'NEILL")), QStringLiteral("O'Neill Ágnes"));
        QCOMPARE(FullNameOfLogin(db, QStringLiteral("rendszergazda")), QStringLiteral("Rendszergazda"));
        QCOMPARE(FullNameOfLogin(db, QStringLiteral("senki")), QStringLiteral("senki"));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseNames)
#include "tst_databasenames.moc"
