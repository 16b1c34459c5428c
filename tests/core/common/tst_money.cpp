/*
 * Checks Money, a fixed-point amount counted in units of 0.0001, together with its parsing,
 * rounding, cash rounding to five, overflow errors, conversion by a rate and plain text output.
 * Rounding goes half away from zero throughout. The data-driven slots pass decimal strings through
 * the helper m, so expected values read as amounts rather than unit counts.
 */
#include "common/money.h"

#include <QTest>
#include <functional>
#include <limits>

using kasszel::AmountOverflow;
using kasszel::ForintValue;
using kasszel::Money;

namespace {
// Parses with a point as the separator argument and dereferences the result unchecked, so it must
// only be given text that parses.
Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text), QLatin1Char('.'));
}
} // namespace

class TestMoney : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        // 1234 is 12 340 000 units, since one unit is a ten-thousandth; -0.0001 is exactly one
        // unit below zero.
        QTest::addRow("integer") << "1234" << true << qint64(12340000);
        QTest::addRow("comma decimals") << "12,5" << true << qint64(125000);
        QTest::addRow("point decimals") << "-0.0001" << true << qint64(-1);
        QTest::addRow("hungarian groups") << "1 234 567,89" << true << qint64(12345678900);
        QTest::addRow("no-break space group") << "1\u00a0000" << true << qint64(10000000);
        // More than four decimals cannot be held, and a second separator, a bare sign or blank
        // text is not an amount.
        QTest::addRow("five decimals refused") << "1.23456" << false << qint64(0);
        QTest::addRow("letters refused") << "12a" << false << qint64(0);
        QTest::addRow("empty refused") << "  " << false << qint64(0);
        QTest::addRow("two separators refused") << "1,2,3" << false << qint64(0);
        QTest::addRow("sign only refused") << "-" << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const auto v = Money::parse(text, QLatin1Char(','));
        QCOMPARE(v.has_value(), ok);
        if (ok) {
            QCOMPARE(v->units(), units);
        }
    }

    void roundHalfAway_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("expected");
        QTest::addRow("2.5 up") << "2.5"
                                << "3";
        QTest::addRow("-2.5 away") << "-2.5"
                                   << "-3";
        QTest::addRow("2.49 down") << "2.49"
                                   << "2";
        QTest::addRow("-2.49 toward zero") << "-2.49"
                                           << "-2";
        QTest::addRow("0.5") << "0.5"
                             << "1";
        QTest::addRow("-0.4999") << "-0.4999"
                                 << "0";
    }
    void roundHalfAway()
    {
        QFETCH(QString, x);
        QFETCH(QString, expected);
        QCOMPARE(kasszel::RoundHalfAway(m(qPrintable(x))), m(qPrintable(expected)));
    }

    void roundTo_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("expected");
        // 1.005 is held exactly as 10050 units, so it is a true tie and goes away from zero to
        // 1.01. At three decimals, -0.0004 rounds to zero.
        QTest::addRow("2 dec half up") << 2 << "1.005"
                                       << "1.01";
        QTest::addRow("2 dec negative half") << 2 << "-1.005"
                                             << "-1.01";
        QTest::addRow("2 dec below half") << 2 << "1.0049"
                                          << "1";
        QTest::addRow("3 dec tiny negative to zero") << 3 << "-0.0004"
                                                     << "0";
        QTest::addRow("0 dec") << 0 << "1232.6"
                               << "1233";
        QTest::addRow("4 dec unchanged") << 4 << "1.2345"
                                         << "1.2345";
    }
    void roundTo()
    {
        QFETCH(int, decimals);
        QFETCH(QString, x);
        QFETCH(QString, expected);
        QCOMPARE(kasszel::RoundTo(decimals, m(qPrintable(x))), m(qPrintable(expected)));
    }

    void roundToDouble()
    {
        // 2.675 as a double lies just below the tie, yet must give 2.68, so the double overload
        // nudges before rounding. The large values check that the nudge never shifts them by a
        // last-decimal unit: 999999.0 stays put and 5000.000046 drops to 5000.0.
        QCOMPARE(kasszel::RoundTo(4, 312.45675), 312.4568);
        QCOMPARE(kasszel::RoundTo(4, -312.45675), -312.4568);
        QCOMPARE(kasszel::RoundTo(2, 2.675), 2.68);
        // Large values: the nudge must not move them by a unit of the last decimal.
        QCOMPARE(kasszel::RoundTo(4, 999999.0), 999999.0);
        QCOMPARE(kasszel::RoundTo(4, 5000.000046), 5000.0);
        QCOMPARE(kasszel::RoundTo(4, 123456.78905), 123456.7891);
        QCOMPARE(kasszel::RoundTo(4, -999999.0), -999999.0);
        QCOMPARE(kasszel::RoundHalfAway(-2.5), -3.0);
        QCOMPARE(kasszel::RoundHalfAway(2.49), 2.0);
    }

    void cashRound_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("expected");
        // Cash rounding goes to the nearest 5. Last digits 1 and 2 go down to 0, 3 and 4 go up to
        // 5, 6 and 7 go down to 5, and 8 and 9 go up to 10. Negatives mirror positives, so -8
        // gives -10.
        QTest::addRow("1231") << "1231"
                              << "1230";
        QTest::addRow("1233") << "1233"
                              << "1235";
        QTest::addRow("1236") << "1236"
                              << "1235";
        QTest::addRow("1238") << "1238"
                              << "1240";
        // 1232.6 is 2.4 from 1235 and 2.6 from 1230, so it goes up.
        QTest::addRow("1232.6") << "1232.6"
                                << "1235";
        QTest::addRow("0.4") << "0.4"
                             << "0";
        QTest::addRow("2") << "2"
                           << "0";
        QTest::addRow("3") << "3"
                           << "5";
        QTest::addRow("-8") << "-8"
                            << "-10";
        QTest::addRow("-1233") << "-1233"
                               << "-1235";
        QTest::addRow("1235 unchanged") << "1235"
                                        << "1235";
        QTest::addRow("1240 unchanged") << "1240"
                                        << "1240";
        QTest::addRow("1 231 + 2") << "1233"
                                   << "1235";
    }
    void cashRound()
    {
        QFETCH(QString, x);
        QFETCH(QString, expected);
        QCOMPARE(kasszel::CashRound(m(qPrintable(x))), m(qPrintable(expected)));
    }

    void arithmeticBothOrders()
    {
        const Money a = m("10.5");
        const Money b = m("0.25");
        QCOMPARE(a + b, b + a);
        // 10.5 - 0.25 = 10.25, which is 102 500 units; swapping the operands only flips the sign.
        QCOMPARE((a - b).units(), qint64(102500));
        QCOMPARE((b - a).units(), qint64(-102500));
        QCOMPARE(a * 3, 3 * a);
        QVERIFY(b < a);
        QVERIFY(a > b);
        QCOMPARE(-a, Money::fromUnits(-105000));
        // wholePart truncates toward zero: -12.5 gives -12, not -13.
        QCOMPARE(m("-12.5").wholePart(), qint64(-12));
    }

    // A sum, difference or product beyond 64 bits is an error, in either operand order, never
    // a wrapped value.
    void overflowIsAnErrorNotAWrap_data()
    {
        using Op = std::function<Money()>;
        QTest::addColumn<Op>("op");
        // The extremes of a 64-bit unit count. Going one unit past either, or negating the minimum
        // (which has no positive counterpart), must throw AmountOverflow.
        const Money top = Money::fromUnits(std::numeric_limits<std::int64_t>::max());
        const Money bottom = Money::fromUnits(std::numeric_limits<std::int64_t>::min());
        const Money one = Money::fromUnits(1);
        QTest::addRow("top + 1") << Op([=] { return top + one; });
        QTest::addRow("1 + top") << Op([=] { return one + top; });
        QTest::addRow("bottom - 1") << Op([=] { return bottom - one; });
        QTest::addRow("-bottom") << Op([=] { return -bottom; });
        QTest::addRow("top * 2") << Op([=] { return top * 2; });
        QTest::addRow("2 * top") << Op([=] { return 2 * top; });
        QTest::addRow("+= past the top") << Op([=] {
            Money sum = top;
            sum += one;
            return sum;
        });
        // 922 337 203 685 478 whole forints times 10 000 units per forint exceeds the 64-bit
        // maximum of about 9.22e18. 900 trillion times a rate of 400 overflows the same way.
        QTest::addRow("whole forints past the range")
            << Op([] { return Money::fromWhole(922'337'203'685'478); });
        QTest::addRow("forint value past the range")
            << Op([=] { return ForintValue(Money::fromWhole(900'000'000'000'000), 400.0); });
    }
    void overflowIsAnErrorNotAWrap()
    {
        QFETCH(std::function<Money()>, op);
        // Fails the row if op returns normally or throws a different type.
        QVERIFY_THROWS_EXCEPTION(AmountOverflow, op());
    }

    // Forint values: the exact product rounded once, half away from zero.
    void forintValue_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // 0.01 × 50 = 0.5, a tie that goes to 1, and to -1 for the negative. 12.35 × 392 = 4841.2,
        // which gives 4841 at zero decimals and 4841.2 at two. A rate of 0 gives 0.
        QTest::addRow("half a forint up") << "0.01" << 50.0 << 0 << "1";
        QTest::addRow("half a forint down, negative") << "-0.01" << 50.0 << 0 << "-1";
        QTest::addRow("below half") << "12.35" << 392.0 << 0 << "4841";
        QTest::addRow("to the register's decimals") << "12.35" << 392.0 << 2 << "4841.2";
        QTest::addRow("no rate") << "100" << 0.0 << 0 << "0";
        QTest::addRow("forint register") << "1234.5" << 1.0 << 0 << "1235";
    }
    void forintValue()
    {
        QFETCH(QString, amount);
        QFETCH(double, rate);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(ForintValue(m(qPrintable(amount)), rate, decimals), m(qPrintable(expected)));
    }

    void plainString()
    {
        // toPlainString uses a point, no grouping and exactly the asked decimals, rounding half
        // away from zero: -0.005 becomes -0.01, and a default Money prints as zero.
        QCOMPARE(m("1234.5").toPlainString(2), QStringLiteral("1234.50"));
        QCOMPARE(m("-0.005").toPlainString(2), QStringLiteral("-0.01"));
        QCOMPARE(m("1234.5").toPlainString(0), QStringLiteral("1235"));
        QCOMPARE(Money().toPlainString(3), QStringLiteral("0.000"));
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
