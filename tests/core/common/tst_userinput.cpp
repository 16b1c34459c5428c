/*
 * Checks NumberForServer, which validates a number typed in the user's locale and returns either
 * its value with the text for the database, or an error message. Plain numbers come back as qint64
 * when they are integral and as double otherwise. Money comes back as qint64 in units of one
 * ten-thousandth. Each row gives the locale, the typed text, the kind and the expected value,
 * where an invalid QVariant means that the input is refused with the given message.
 */
#include "common/userinput.h"

#include <QTest>

using namespace kasszel;

class TestUserInput : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void number_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value"); // invalid: refused
        QTest::addColumn<QString>("message");
        const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        const QLocale de(QLocale::German, QLocale::Germany);
        const int plain = int(NumberKind::Plain);
        const int money = int(NumberKind::Money);
        const QVariant none;
        auto i64 = [](qint64 v) { return QVariant::fromValue<qint64>(v); };

        QTest::addRow("integer") << hu << "500" << plain << i64(500) << "";
        QTest::addRow("surrounding blanks") << hu << "  42 " << plain << i64(42) << "";
        QTest::addRow("negative") << hu << "-7" << plain << i64(-7) << "";
        // A Hungarian user may type either a comma or a point as the decimal separator.
        QTest::addRow("hu comma") << hu << "1,5" << plain << QVariant(1.5) << "";
        QTest::addRow("hu point too") << hu << "1.5" << plain << QVariant(1.5) << "";
        // Spaces and no-break spaces between digit groups are dropped.
        QTest::addRow("hu grouped by spaces") << hu << "1 000 000" << plain << i64(1000000) << "";
        QTest::addRow("hu grouped by no-break space")
            << hu << QStringLiteral("12\u00A0345") << plain << i64(12345) << "";
        QTest::addRow("en point") << en << "2.25" << plain << QVariant(2.25) << "";
        // In the US English and German locales only the locale's own decimal separator is
        // accepted; the other mark is the group separator there and is refused.
        QTest::addRow("en comma refused") << en << "1,5" << plain << none << "\"1,5\" nem szám!";
        QTest::addRow("de comma") << de << "1,5" << plain << QVariant(1.5) << "";
        QTest::addRow("de point groups, refused") << de << "1.5" << plain << none << "\"1.5\" nem szám!";
        QTest::addRow("letters") << hu << "12a" << plain << none << "\"12a\" nem szám!";
        QTest::addRow("SQL text") << hu << "1; drop table x" << plain << none
                                  << "\"1; drop table x\" nem szám!";
        QTest::addRow("two separators") << hu << "1,2,3" << plain << none << "\"1,2,3\" nem szám!";
        QTest::addRow("sign only") << hu << "-" << plain << none << "\"-\" nem szám!";
        QTest::addRow("separator only") << hu << "," << plain << none << "\",\" nem szám!";
        // Exponent notation is refused.
        QTest::addRow("exponent") << hu << "1e5" << plain << none << "\"1e5\" nem szám!";
        // Twenty digits do not fit in qint64, and the input is refused as too large rather than
        // read as a double.
        QTest::addRow("too large") << hu << "99999999999999999999" << plain << none
                                   << "\"99999999999999999999\" túl nagy szám!";
        // 1000.5 in ten-thousandths is 10005000; likewise -0.0001 gives -1, and ",25" gives 2500.
        QTest::addRow("money units") << hu << "1 000,5" << money << i64(10005000) << "";
        QTest::addRow("money negative") << hu << "-0,0001" << money << i64(-1) << "";
        QTest::addRow("money leading separator") << hu << ",25" << money << i64(2500) << "";
        QTest::addRow("money five decimals")
            << hu << "1,23456" << money << none << "\"1,23456\" legfeljebb négy tizedesjegyet tartalmazhat!";
        // 922337203685478 * 10000 is above the qint64 maximum of 9223372036854775807, so the
        // amount is refused.
        QTest::addRow("money too large")
            << hu << "922337203685478" << money << none << "\"922337203685478\" túl nagy szám!";
    }
    void number()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        const NumberInput n = NumberForServer(typed, NumberKind(kind), locale);
        // Success shows both as an empty message and through ok(), and the type check tells an
        // integer result from a double one.
        QCOMPARE(n.error, message);
        QCOMPARE(n.ok(), value.isValid());
        if (value.isValid()) {
            QCOMPARE(n.value.typeId(), value.typeId());
            QCOMPARE(n.value, value);
        }
    }

    // The number as the database writes it, whatever separator the user's locale has.
    void serverText()
    {
        const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
        QCOMPARE(NumberForServer(QStringLiteral("1,5"), NumberKind::Plain, hu).serverText,
                 QStringLiteral("1.5"));
        // The server text uses a point and no grouping, and money keeps the typed decimals, here
        // two.
        QCOMPARE(NumberForServer(QStringLiteral("-1 234,50"), NumberKind::Money, hu).serverText,
                 QStringLiteral("-1234.50"));
    }
};

QTEST_GUILESS_MAIN(TestUserInput)
#include "tst_userinput.moc"
