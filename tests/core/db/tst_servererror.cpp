#include "db/connectionkeys.h"
#include "db/servererror.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestServerError : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("workedBefore");
        QTest::addColumn<QString>("expected");
        const QString head =
            QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (SRV)!\r\n\r\nLehetséges okok:\r\n");
        const QString closing =
            QStringLiteral("További információk a Súgóban, illetve a www.example.hu oldalon olvashatók!");
        QTest::addRow("remote")
            << false << true
            << head +
                   QStringLiteral("- a kiszolgáló tűzfala blokkolja a számítógép hálózaton keresztül történő "
                                  "kapcsolódását\r\n"
                                  "- a kiszolgáló gép neve nem megfelelően lett megadva a telepítés során\r\n"
                                  "- a kiszolgáló gép nincs bekapcsolva\r\n"
                                  "- a kiszolgáló gépen az adatok tárolásához szükséges PostgreSQL szerver "
                                  "nincs elindítva vagy nincs feltelepítve\r\n\r\n") +
                   closing;
        QTest::addRow("local, worked before")
            << true << true
            << head + QStringLiteral(
                          "- az Ön gépe éppen Windows frissítést telepít és újraindítást igényel\r\n\r\n"
                          "Lehetséges megoldások:\r\n"
                          "- Kattintson a program ikonjára jobb egér gombbal, majd válassza a Futtatás "
                          "rendszergazdaként üzemmódot és nyomja meg az Igen gombot!\r\n"
                          "- Indítsa többször újra a számítógépet, illetve telepítse az összes Windows "
                          "frissítést!\r\n\r\n"
                          "Amennyiben ezek után sem tudja elindítani a programot, akkor az adatok "
                          "tárolásához szükséges PostgreSQL szerver alkalmazás megsérült, hívja "
                          "ügyfélszolgálatunkat a díjmentes helyreállításhoz!");
        QTest::addRow("local, never reached")
            << true << false
            << head +
                   QStringLiteral("- az adatok tárolásához szükséges PostgreSQL szerver nincs elindítva vagy "
                                  "nincs feltelepítve\r\n"
                                  "- a Windows (vagy egyéb) tűzfal blokkolja a program indítását\r\n\r\n") +
                   closing;
    }
    void texts()
    {
        QFETCH(bool, local);
        QFETCH(bool, workedBefore);
        QFETCH(QString, expected);
        QCOMPARE(
            ServerErrorText(QStringLiteral("SRV"), local, workedBefore, QStringLiteral("www.example.hu")),
            expected);
    }

    void shownForTheDataSourceWithoutThePassword()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.path());
        settings.write(connectionkeys::oldSqlPassword, QStringLiteral("0"));
        DataSource s;
        s.engine = DbEngine::Postgres;
        s.login = ServerLogin{QStringLiteral("localhost"), 5499, QStringLiteral("kasszel"),
                              QStringLiteral("S3cret-pw")};
        ScriptedMessages messages;
        ShowServerError(s, QStringLiteral("GEP"), settings, messages);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages().first().caption, captions::warning);
        const QString text = messages.lastText();
        QVERIFY(
            text.startsWith(QStringLiteral("Nem sikerült a kapcsolódás a kiszolgálóhoz (LOCALHOST:5499)!")));
        QVERIFY(text.contains(QStringLiteral("Windows frissítést"))); // local, and it worked before
        QVERIFY(text.endsWith(QStringLiteral("helyreállításhoz!")));
        QVERIFY(!text.contains(QStringLiteral("S3cret-pw")));
    }
};

QTEST_GUILESS_MAIN(TestServerError)
#include "tst_servererror.moc"
