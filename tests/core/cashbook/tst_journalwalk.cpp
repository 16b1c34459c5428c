/*
 * Tests the in-memory journal helpers, which need no database. BalanceWalk is fed vouchers in date
 * order and keeps a running balance, rounded to a set number of decimals after each step. It
 * reports a day that ended above the cash limit only once a later day starts, or, for the last
 * day, through endsAboveLimit. IsNegativeForClosing decides which small negative balances count as
 * negative. NumberingCheck is fed rows one by one and flags each number that breaks its series.
 */
#include "cashbook/journalwalk.h"

#include <QTest>

using namespace kasszel;

namespace {
Money whole(qint64 v)
{
    return Money::fromWhole(v);
}
// Money holds 10000 units per whole, as the row comments below show: units(50) is 0.005 and
// units(5000) is 0.5.
Money units(qint64 v)
{
    return Money::fromUnits(v);
}
} // namespace

class TestJournalWalk : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Limit 100 000: the day ending at 120 000 is reported when the next day starts, and at
    // the end when it is the last day; a voided voucher changes nothing.
    void limitFiresOnTheDayAfter()
    {
        // The arguments are opening balance, decimals and limit; add takes a date, a receipt, a
        // payment and a voided flag. 50 000 + 30 000 + 40 000 gives 120 000 on the 1st, and the
        // voided 5 000 payment is left out.
        BalanceWalk w(whole(50000), 0, whole(100000));
        QVERIFY(!w.add(QDate(2024, 3, 1), whole(30000), {}, false));
        QVERIFY(!w.add(QDate(2024, 3, 1), whole(40000), {}, false)); // 120 000, same day
        QVERIFY(!w.add(QDate(2024, 3, 1), {}, whole(5000), true));   // voided payment, same day
        QCOMPARE(w.balance(), whole(120000));
        // The 1st is reported by the first add of the 2nd, and the balance then becomes 120 000 -
        // 30 000 = 90 000.
        QVERIFY(w.add(QDate(2024, 3, 2), {}, whole(30000), false)); // the 1st ended above
        QCOMPARE(w.balance(), whole(90000));
        // The 3rd ends at exactly 100 000, which is not above the limit, so neither this add nor
        // endsAboveLimit fires; the 4th ends at 110 001, which is above it.
        QVERIFY(!w.add(QDate(2024, 3, 3), whole(10000), {}, false));
        QVERIFY(!w.endsAboveLimit());
        QVERIFY(!w.add(QDate(2024, 3, 4), whole(10001), {}, false));
        QVERIFY(w.endsAboveLimit());
    }

    void noLimitNeverFires()
    {
        // A default Money as the limit turns the check off, however large the balance.
        BalanceWalk w(whole(900000000), 0, Money());
        QVERIFY(!w.add(QDate(2024, 1, 1), whole(1), {}, false));
        QVERIFY(!w.add(QDate(2024, 1, 2), whole(1), {}, false));
        QVERIFY(!w.endsAboveLimit());
    }

    void balanceRoundsToTheRegisterDecimalsEveryStep()
    {
        // Two decimals, with rounding after every add: 0.005 becomes 0.01, then 0.01 + 0.005 =
        // 0.015 becomes 0.02, while rounding only the unrounded sum of 0.01 would give 0.01. With
        // no decimals, -0.5 rounds away from zero to -1.
        BalanceWalk w(Money(), 2, Money());
        w.add(QDate(2024, 1, 1), units(50), {}, false); // 0.005 -> 0.01
        w.add(QDate(2024, 1, 1), units(50), {}, false); // 0.015 -> 0.02
        QCOMPARE(w.balance(), units(200));
        BalanceWalk whole0(Money(), 0, Money());
        whole0.add(QDate(2024, 1, 1), {}, units(5000), false); // -0.5 -> -1
        QCOMPARE(whole0.balance(), whole(-1));
    }

    // Only balances of -0.01 (units -100) or lower count as negative; -0.0099, -0.004, zero and
    // positive balances do not.
    void negativeForClosing_data()
    {
        QTest::addColumn<qint64>("balanceUnits");
        QTest::addColumn<bool>("negative");
        QTest::addRow("-0.004") << qint64(-40) << false;
        QTest::addRow("-0.0099") << qint64(-99) << false;
        QTest::addRow("-0.01") << qint64(-100) << true;
        QTest::addRow("-5") << qint64(-50000) << true;
        QTest::addRow("zero") << qint64(0) << false;
        QTest::addRow("positive") << qint64(100) << false;
    }
    void negativeForClosing()
    {
        QFETCH(qint64, balanceUnits);
        QFETCH(bool, negative);
        QCOMPARE(IsNegativeForClosing(units(balanceUnits)), negative);
    }

    // Each row is a voucher in input order; B rows are receipts and K rows are payments. The
    // starting number applies only in the first year seen, and every later year restarts at 1.
    // Separate numbering keeps one counter per type. Without a start, each series takes its first
    // row's number and must follow on from it.
    void numbering_data()
    {
        QTest::addColumn<bool>("separate");
        QTest::addColumn<int>("firstReceipt"); // 0: take the first row's own number
        QTest::addColumn<int>("firstPayment");
        QTest::addColumn<QString>("rows");    // "yyyy-MM-dd type number" separated by ';'
        QTest::addColumn<int>("firstBadRow"); // -1: consistent
        QTest::addRow("joint 1 2 3") << false << 1 << 1 << "2024-01-02 B 1;2024-01-02 K 2;2024-02-01 B 3"
                                     << -1;
        QTest::addRow("joint gap 1 2 4")
            << false << 1 << 1 << "2024-01-02 B 1;2024-01-03 K 2;2024-01-04 B 4" << 2;
        QTest::addRow("joint repeat") << false << 1 << 1 << "2024-01-02 B 1;2024-01-03 K 1" << 1;
        QTest::addRow("start number 101") << false << 101 << 1 << "2024-03-02 B 101;2024-03-05 K 102" << -1;
        QTest::addRow("start number missed") << false << 101 << 1 << "2024-03-02 B 1" << 0;
        QTest::addRow("new year restarts at 1")
            << false << 101 << 1 << "2023-12-30 B 101;2024-01-02 B 1;2024-01-02 K 2" << -1;
        QTest::addRow("new year must restart") << false << 1 << 1 << "2023-12-30 B 1;2024-01-02 B 2" << 1;
        QTest::addRow("separate series")
            << true << 1 << 5 << "2024-01-02 B 1;2024-01-02 K 5;2024-01-03 B 2;2024-01-03 K 6" << -1;
        QTest::addRow("separate payment gap")
            << true << 1 << 1 << "2024-01-02 B 1;2024-01-02 K 1;2024-01-03 K 3" << 2;
        QTest::addRow("first payment next year is 1")
            << true << 1 << 7 << "2023-05-01 B 1;2024-02-01 K 1" << -1;
        QTest::addRow("mid-history takes own numbers")
            << true << 0 << 0 << "2024-06-01 B 40;2024-06-01 K 17;2024-06-02 B 41" << -1;
        QTest::addRow("mid-history then gap") << false << 0 << 0 << "2024-06-01 B 40;2024-06-02 K 42" << 1;
    }
    void numbering()
    {
        QFETCH(bool, separate);
        QFETCH(int, firstReceipt);
        QFETCH(int, firstPayment);
        QFETCH(QString, rows);
        QFETCH(int, firstBadRow);
        // A payment start is passed only together with a receipt start, so a zero receipt start
        // leaves both unset.
        NumberingCheck check(separate, firstReceipt ? std::optional<int>(firstReceipt) : std::nullopt,
                             firstPayment && firstReceipt ? std::optional<int>(firstPayment) : std::nullopt);
        // Every row is still checked after a failure, so the check's state follows the whole
        // series; only the index of the first failing row is kept.
        int bad = -1;
        const QStringList list = rows.split(QLatin1Char(';'));
        for (int i = 0; i < list.size(); ++i) {
            const QStringList f = list[i].split(QLatin1Char(' '));
            if (!check.check(QDate::fromString(f[0], Qt::ISODate), *VoucherTypeFromLetter(f[1]),
                             f[2].toInt()) &&
                bad < 0) {
                bad = i;
            }
        }
        QCOMPARE(bad, firstBadRow);
        // consistent() must be false exactly when some row failed.
        QCOMPARE(check.consistent(), firstBadRow < 0);
    }
};

QTEST_GUILESS_MAIN(TestJournalWalk)
#include "tst_journalwalk.moc"
