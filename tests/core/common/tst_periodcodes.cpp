/*
 * Checks PeriodInterval, which turns a period code and a reference date into a from/to interval,
 * and ApplyPeriodCode, which writes such an interval into a pair of dates. The table covers the
 * year, halves, quarters, months, weeks and the day, setting-style prefixes and unknown codes. A
 * null expected "from" means that the code must give no interval at all. The last two tests fix
 * where the reference date comes from and show that an unknown code leaves both dates untouched.
 */
#include "common/periodcodes.h"

#include <QTest>

using namespace kasszel;

class TestPeriodCodes : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void interval_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDate>("reference");
        QTest::addColumn<QDate>("from"); // null: no interval
        QTest::addColumn<QDate>("to");
        // 16 August 2023 lies in the second half and the third quarter, so each row shows that a
        // code picks its own part of the year, whatever the reference.
        const QDate ref(2023, 8, 16); // a Wednesday
        QTest::addRow("year") << "EV" << ref << QDate(2023, 1, 1) << QDate(2023, 12, 31);
        QTest::addRow("first half") << "F1" << ref << QDate(2023, 1, 1) << QDate(2023, 6, 30);
        QTest::addRow("second half") << "F2" << ref << QDate(2023, 7, 1) << QDate(2023, 12, 31);
        QTest::addRow("Q1") << "N1" << ref << QDate(2023, 1, 1) << QDate(2023, 3, 31);
        QTest::addRow("Q2") << "N2" << ref << QDate(2023, 4, 1) << QDate(2023, 6, 30);
        QTest::addRow("Q3") << "N3" << ref << QDate(2023, 7, 1) << QDate(2023, 9, 30);
        QTest::addRow("Q4") << "N4" << ref << QDate(2023, 10, 1) << QDate(2023, 12, 31);
        // There are only four quarters, and N5 gives no interval at all.
        QTest::addRow("no Q5") << "N5" << ref << QDate() << QDate();
        QTest::addRow("January") << "HO01" << ref << QDate(2023, 1, 1) << QDate(2023, 1, 31);
        QTest::addRow("April has 30") << "HO04" << ref << QDate(2023, 4, 1) << QDate(2023, 4, 30);
        QTest::addRow("December") << "HO12" << ref << QDate(2023, 12, 1) << QDate(2023, 12, 31);
        QTest::addRow("Feb 2023") << "HO02" << ref << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        QTest::addRow("Feb 2024 leap")
            << "HO02" << QDate(2024, 11, 3) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        // 1900 is divisible by 100 but not by 400, so its February has 28 days, while 2000,
        // divisible by 400, gets 29.
        QTest::addRow("Feb 1900 not leap")
            << "HO02" << QDate(1900, 5, 5) << QDate(1900, 2, 1) << QDate(1900, 2, 28);
        QTest::addRow("Feb 2000 leap")
            << "HO02" << QDate(2000, 5, 5) << QDate(2000, 2, 1) << QDate(2000, 2, 29);
        // A two-character suffix after HO is read as a month number, and anything outside 01..12
        // or not a number gives no interval.
        QTest::addRow("HO13 is no month") << "HO13" << ref << QDate() << QDate();
        QTest::addRow("HO00 is no month") << "HO00" << ref << QDate() << QDate();
        QTest::addRow("HOxy is no month") << "HOxy" << ref << QDate() << QDate();
        // HO on its own, or followed by a suffix that is not two characters long, takes the month
        // of the reference date.
        QTest::addRow("reference month")
            << "HO" << QDate(2024, 2, 10) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::addRow("HO + 1 char") << "HOX" << ref << QDate(2023, 8, 1) << QDate(2023, 8, 31);
        QTest::addRow("HO + 3 chars") << "HO123" << ref << QDate(2023, 8, 1) << QDate(2023, 8, 31);
        // Weeks run from Monday to Sunday: the reference Wednesday, 16 August, belongs to 14..20
        // August.
        QTest::addRow("week of Wednesday") << "HET" << ref << QDate(2023, 8, 14) << QDate(2023, 8, 20);
        QTest::addRow("week of Monday")
            << "HET" << QDate(2023, 8, 14) << QDate(2023, 8, 14) << QDate(2023, 8, 20);
        QTest::addRow("Sunday ends its week")
            << "HET" << QDate(2023, 8, 20) << QDate(2023, 8, 14) << QDate(2023, 8, 20);
        // A week is not cut at the year's end: 2 January 2025 falls in 30 December 2024 to 5
        // January 2025.
        QTest::addRow("week across new year")
            << "HET" << QDate(2025, 1, 2) << QDate(2024, 12, 30) << QDate(2025, 1, 5);
        QTest::addRow("day") << "NAP" << ref << ref << ref;
        // Everything up to the first underscore is dropped, so "DatumPopup_HO03" reads as HO03,
        // and "a_b_EV" as the unknown "b_EV".
        QTest::addRow("menu item prefix")
            << "DatumPopup_HO03" << ref << QDate(2023, 3, 1) << QDate(2023, 3, 31);
        QTest::addRow("prefix of the setting") << "x_EV" << ref << QDate(2023, 1, 1) << QDate(2023, 12, 31);
        QTest::addRow("only the first underscore") << "a_b_EV" << ref << QDate() << QDate();
        QTest::addRow("dash") << "-" << ref << QDate() << QDate();
        QTest::addRow("empty") << "" << ref << QDate() << QDate();
        // Codes are matched with case, so "ev" is not EV.
        QTest::addRow("lower case is unknown") << "ev" << ref << QDate() << QDate();
    }
    void interval()
    {
        QFETCH(QString, code);
        QFETCH(QDate, reference);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const std::optional<DateInterval> got = PeriodInterval(code, reference);
        // A null expected "from" stands for no interval; otherwise both ends must match.
        if (from.isNull()) {
            QVERIFY(!got.has_value());
        } else {
            QVERIFY(got.has_value());
            QCOMPARE(got->from, from);
            QCOMPARE(got->to, to);
        }
    }

    // The year and month come from the "from" date when it is set, otherwise from today;
    // the "to" date never counts.
    void applyTakesReferenceFromFromDate()
    {
        const QDate today(2025, 6, 11);
        QDate from(2021, 3, 9);
        QDate to(2030, 1, 1);
        // The from date, 9 March 2021, is the reference and gives all of March 2021; the 2030 "to"
        // date and the 2025 today play no part.
        QVERIFY(ApplyPeriodCode(QStringLiteral("HO"), from, to, today));
        QCOMPARE(from, QDate(2021, 3, 1));
        QCOMPARE(to, QDate(2021, 3, 31));

        from = QDate();
        to = QDate(2030, 1, 1);
        // With a null from date, the supplied today picks the year, 2025.
        QVERIFY(ApplyPeriodCode(QStringLiteral("EV"), from, to, today));
        QCOMPARE(from, QDate(2025, 1, 1));
        QCOMPARE(to, QDate(2025, 12, 31));

        from = QDate();
        to = QDate();
        // Without a fourth argument the current date is the reference, so NAP sets both ends to
        // today.
        QVERIFY(ApplyPeriodCode(QStringLiteral("NAP"), from, to));
        QCOMPARE(from, QDate::currentDate());
        QCOMPARE(to, QDate::currentDate());
    }

    void applyUnknownCodeLeavesDates()
    {
        QDate from(2021, 3, 9);
        QDate to(2021, 4, 2);
        // An unknown code returns false and writes neither date, whether the dates were set or
        // null.
        QVERIFY(!ApplyPeriodCode(QStringLiteral("-"), from, to, QDate(2025, 6, 11)));
        QCOMPARE(from, QDate(2021, 3, 9));
        QCOMPARE(to, QDate(2021, 4, 2));
        QDate none;
        QDate noneTo;
        QVERIFY(!ApplyPeriodCode(QStringLiteral("-"), none, noneTo, QDate(2025, 6, 11)));
        QVERIFY(none.isNull());
        QVERIFY(noneTo.isNull());
    }
};

QTEST_GUILESS_MAIN(TestPeriodCodes)
#include "tst_periodcodes.moc"
