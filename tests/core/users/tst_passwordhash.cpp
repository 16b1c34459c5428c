/*
 * Checks the password hash helpers. HashPassword makes salted strings that IsPasswordHash
 * recognises. VerifyPassword compares a typed password against either such a hash or a plain
 * stored value, and PasswordNeedsRehash marks plain values for replacement. DummyPasswordHash
 * supplies a hash with current parameters that matches none of the tried inputs.
 */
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
        // Each row pairs a password with near misses: a case change, a trailing space, a missing
        // letter, or an empty password.
        QTest::addRow("plain") << QStringLiteral("titok")
                               << QStringList{QStringLiteral("Titok"), QStringLiteral("titok "),
                                              QStringLiteral("tito"), QString()};
        QTest::addRow("empty") << QString() << QStringList{QStringLiteral(" "), QStringLiteral("a")};
        QTest::addRow("accents") << QStringLiteral("őrző-védő Ű")
                                 << QStringList{QStringLiteral("orzo-vedo U"), QStringLiteral("ŐRZŐ-VÉDŐ Ű")};
        // Doubling the quote must not give an equivalent password.
        QTest::addRow("quote") << QStringLiteral("a'b\"c") << QStringList{QStringLiteral("a''b\"c")};
    }
    void hashVerifiesOnlyTheExactPassword()
    {
        QFETCH(QString, password);
        QFETCH(QStringList, wrong);
        const QString hash = HashPassword(password);
        QVERIFY(IsPasswordHash(hash));
        // The plain password must not appear in the hash. An empty password is contained in every
        // string, hence the exception.
        QVERIFY(!hash.contains(password) || password.isEmpty());
        QVERIFY2(hash.size() <= 128, "the PASSWORD column holds 128 characters");
        QVERIFY(VerifyPassword(hash, password));
        for (const QString& w : wrong) {
            QVERIFY2(!VerifyPassword(hash, w), qPrintable(w));
        }
        // A freshly made hash never asks to be rehashed.
        QVERIFY(!PasswordNeedsRehash(hash));
    }

    void sameInputGivesDifferentSalts()
    {
        const QString a = HashPassword(QStringLiteral("titok"));
        const QString b = HashPassword(QStringLiteral("titok"));
        // Equal inputs give unequal strings, yet each of them verifies.
        QVERIFY(a != b);
        QVERIFY(VerifyPassword(a, QStringLiteral("titok")) && VerifyPassword(b, QStringLiteral("titok")));
    }

    void plainValuesOfOlderVersionsCompareExactly()
    {
        QVERIFY(!IsPasswordHash(QStringLiteral("titok")));
        QVERIFY(!IsPasswordHash(QString()));
        // A stored value that is not a hash is compared character for character, including the
        // empty one.
        QVERIFY(VerifyPassword(QString(), QString()));
        QVERIFY(VerifyPassword(QStringLiteral("titok"), QStringLiteral("titok")));
        QVERIFY(!VerifyPassword(QStringLiteral("titok"), QStringLiteral("TITOK")));
        QVERIFY(!VerifyPassword(QStringLiteral("titok"), QStringLiteral("titok ")));
        QVERIFY(PasswordNeedsRehash(QStringLiteral("titok")));
        // Every plain value, even the empty one, is due for hashing.
        QVERIFY(PasswordNeedsRehash(QString()));
    }

    // An unknown login name is verified against a stored hash, not one made on first use (which
    // doubled that login's time); it must cost what a real verification does.
    void dummyHashHasTheCurrentCost()
    {
        const QString dummy = DummyPasswordHash();
        QVERIFY(IsPasswordHash(dummy));
        QVERIFY(!PasswordNeedsRehash(dummy));
        // Fields 1 through 3 between the '$' separators are compared with those of a fresh hash,
        // so the dummy costs the same to verify.
        const auto parameters = [](const QString& hash) { return hash.section(QLatin1Char('$'), 1, 3); };
        QCOMPARE(parameters(dummy), parameters(HashPassword(QStringLiteral("titok"))));
        for (const QString& typed :
             {QString(), QStringLiteral("titok"), QStringLiteral("nincs-ilyen-felhasználó")}) {
            QVERIFY(!VerifyPassword(dummy, typed));
        }
    }

    void damagedHashNeverMatches()
    {
        QString hash = HashPassword(QStringLiteral("titok"));
        hash.chop(3);
        QVERIFY(!VerifyPassword(hash, QStringLiteral("titok")));
        // A truncated hash fails both for the right password and for its own text.
        QVERIFY(!VerifyPassword(hash, hash));
    }
};

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
