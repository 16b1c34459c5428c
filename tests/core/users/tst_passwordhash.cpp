#include "users/passwordhash.h"

#include <QTest>

using namespace kasszel;

class TestPasswordHash : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void hashVerifiesOnlyTheExactPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("wrong");
        QTest::addRow("plain") << QStringLiteral("titok")
                               << QStringList{QStringLiteral("Titok"), QStringLiteral("titok "),
                                              QStringLiteral("tito"), QString()};
        QTest::addRow("empty") << QString() << QStringList{QStringLiteral(" "), QStringLiteral("a")};
        QTest::addRow("accents") << QStringLiteral("őrző-védő Ű")
                                 << QStringList{QStringLiteral("orzo-vedo U"), QStringLiteral("ŐRZŐ-VÉDŐ Ű")};
        QTest::addRow("quote") << QStringLiteral("a'b\"c") << QStringList{QStringLiteral("a''b\"c")};
    }
    void hashVerifiesOnlyTheExactPassword()
    {
        QFETCH(QString, password);
        QFETCH(QStringList, wrong);
        const QString hash = HashPassword(password);
        QVERIFY(IsPasswordHash(hash));
        QVERIFY(!hash.contains(password) || password.isEmpty());
        QVERIFY2(hash.size() <= 128, "the PASSWORD column holds 128 characters");
        QVERIFY(VerifyPassword(hash, password));
        for (const QString& w : wrong) {
            QVERIFY2(!VerifyPassword(hash, w), qPrintable(w));
        }
        QVERIFY(!PasswordNeedsRehash(hash));
    }

    void sameInputGivesDifferentSalts()
    {
        const QString a = HashPassword(QStringLiteral("titok"));
        const QString b = HashPassword(QStringLiteral("titok"));
        QVERIFY(a != b);
        QVERIFY(VerifyPassword(a, QStringLiteral("titok")) && VerifyPassword(b, QStringLiteral("titok")));
    }

    void plainValuesOfOlderVersionsCompareExactly()
    {
        QVERIFY(!IsPasswordHash(QStringLiteral("titok")));
        QVERIFY(!IsPasswordHash(QString()));
        QVERIFY(VerifyPassword(QString(), QString()));
        QVERIFY(VerifyPassword(QStringLiteral("titok"), QStringLiteral("titok")));
        QVERIFY(!VerifyPassword(QStringLiteral("titok"), QStringLiteral("TITOK")));
        QVERIFY(!VerifyPassword(QStringLiteral("titok"), QStringLiteral("titok ")));
        QVERIFY(PasswordNeedsRehash(QStringLiteral("titok")));
        QVERIFY(PasswordNeedsRehash(QString()));
    }

    void damagedHashNeverMatches()
    {
        QString hash = HashPassword(QStringLiteral("titok"));
        hash.chop(3);
        QVERIFY(!VerifyPassword(hash, QStringLiteral("titok")));
        QVERIFY(!VerifyPassword(hash, hash));
    }
};

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
