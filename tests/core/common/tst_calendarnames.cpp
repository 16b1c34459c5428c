/*
 * Tests for the Hungarian month and weekday name lookups. MonthName gives full and abbreviated
 * names for 1 to 12, and DayName counts Sunday as 1. Out-of-range numbers give an empty string,
 * though DayName also accepts 8 as Sunday. The last test checks the conversion from QDate's
 * Monday-first numbering.
 */
#include "common/calendarnames.h"

#include <QDate>
#include <QTest>

class TestCalendarNames : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void monthName_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("abbreviated");
        QTest::addRow("1") << 1 << "január"
                           << "jan.";
        QTest::addRow("2") << 2 << "február"
                           << "febr.";
        QTest::addRow("3") << 3 << "március"
                           << "márc.";
        QTest::addRow("4") << 4 << "április"
                           << "ápr.";
        QTest::addRow("5") << 5 << "május"
                           << "máj.";
        QTest::addRow("6") << 6 << "június"
                           << "jún.";
        QTest::addRow("7") << 7 << "július"
                           << "júl.";
        QTest::addRow("8") << 8 << "augusztus"
                           << "aug.";
        QTest::addRow("9") << 9 << "szeptember"
                           << "szept.";
        QTest::addRow("10") << 10 << "október"
                            << "okt.";
        QTest::addRow("11") << 11 << "november"
                            << "nov.";
        QTest::addRow("12") << 12 << "december"
                            << "dec.";
        // 0 and 13 fall outside the months, and both forms return an empty string for them.
        QTest::addRow("0 out of range") << 0 << ""
                                        << "";
        QTest::addRow("13 out of range") << 13 << ""
                                         << "";
    }
    void monthName()
    {
        QFETCH(int, month);
        QFETCH(QString, full);
        QFETCH(QString, abbreviated);
        QCOMPARE(kasszel::MonthName(month), full);
        // The second argument selects the abbreviated form. Abbreviations keep their trailing full
        // stop and are not all three letters, e.g. "febr." and "szept.".
        QCOMPARE(kasszel::MonthName(month, true), abbreviated);
    }

    void dayName_data()
    {
        QTest::addColumn<int>("weekday");
        QTest::addColumn<QString>("expected");
        QTest::addRow("1 Sunday first") << 1 << "vasárnap";
        QTest::addRow("2") << 2 << "hétfő";
        QTest::addRow("3") << 3 << "kedd";
        QTest::addRow("4") << 4 << "szerda";
        QTest::addRow("5") << 5 << "csütörtök";
        QTest::addRow("6") << 6 << "péntek";
        QTest::addRow("7") << 7 << "szombat";
        // 8 wraps back to Sunday, so a weekday number one past Saturday still gives a name; 0 and
        // 9 stay out of range.
        QTest::addRow("8 Sunday again") << 8 << "vasárnap";
        QTest::addRow("0") << 0 << "";
        QTest::addRow("9") << 9 << "";
    }
    void dayName()
    {
        QFETCH(int, weekday);
        QFETCH(QString, expected);
        QCOMPARE(kasszel::DayName(weekday), expected);
    }

    // The conversion the header documents for Qt's Monday-first weekday numbers.
    void dayNameFromQDate()
    {
        // QDate numbers Monday 1 through Sunday 7. % 7 + 1 maps Sunday's 7 to 1 and Monday's 1 to
        // 2. The first date is a Sunday and the second the Monday after it.
        QCOMPARE(kasszel::DayName(QDate(2024, 3, 3).dayOfWeek() % 7 + 1), QStringLiteral("vasárnap"));
        QCOMPARE(kasszel::DayName(QDate(2024, 3, 4).dayOfWeek() % 7 + 1), QStringLiteral("hétfő"));
    }
};

QTEST_GUILESS_MAIN(TestCalendarNames)
#include "tst_calendarnames.moc"
