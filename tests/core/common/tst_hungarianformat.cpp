// Dates and amounts are shown and read the Hungarian way whatever the machine's locale, and
// everything shown reads back to the same value.
#include "common/amountformat.h"
#include "common/hungarianformat.h"
#include "common/userinput.h"

#include <QTest>

using namespace kasszel;

namespace {
// The C locale plus machine locales whose decimal and group separators differ (English uses a
// decimal point with comma groups, German a decimal comma with point groups), so any leak of the
// machine's conventions into the output shows up.
const QList<QLocale> kMachines{QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::Hungarian, QLocale::Hungary)};

// Runs `check` once under each machine locale as the default, then restores the default.
template <class Check> void onEveryMachine(Check check)
{
    // A default-constructed QLocale copies the current default, so this saves it before the loop
    // replaces it. A failed QVERIFY or QCOMPARE inside check only returns from the lambda, so the
    // loop still moves on and the saved default is restored.
    const QLocale previous;
    for (const QLocale& machine : kMachines) {
        QLocale::setDefault(machine);
        check(machine);
    }
    QLocale::setDefault(previous);
}
} // namespace

class TestHungarianFormat : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void shownTheSameOnEveryMachine()
    {
        onEveryMachine([](const QLocale& machine) {
            const QString on = machine.name();
            // Year first, with points and a trailing point. 12345675000 units is 1234567.5 at four
            // decimal places, shown with two decimals, space grouping and a decimal comma.
            QVERIFY2(FormatDate(QDate(2024, 3, 5)) == QLatin1String("2024.03.05."), qPrintable(on));
            QVERIFY2(FormatAmount(2, Money::fromUnits(12345675000)) == QLatin1String("1 234 567,50"),
                     qPrintable(on));
            QVERIFY2(FormatAmount(0, Money::fromUnits(-10000000)) == QLatin1String("-1 000"), qPrintable(on));
            QVERIFY(FormatDate(QDate()).isEmpty());
        });
    }

    void everyShownValueReadsBack()
    {
        // Units are ten-thousandths: 5000 is 0.5, 123 is 0.0123 and the last value is 99 999 999
        // 999, which exercises long group runs and the rounding of small fractions.
        const QList<qint64> units{0, 10000, -10000, 5000, 12345675000, -9999999990000, 123, 999999999990000};
        onEveryMachine([&units](const QLocale& machine) {
            for (int decimals = 0; decimals <= 4; ++decimals) {
                for (const qint64 u : units) {
                    // Rounding first makes the shown text carry the whole value, so parsing it
                    // must return exactly shown, and NumberForServer must hand over the same count
                    // of units as a bound value.
                    const Money shown = RoundTo(decimals, Money::fromUnits(u));
                    const QString text = FormatAmount(decimals, shown);
                    const std::optional<Money> read = ParseAmount(text);
                    QVERIFY2(read && *read == shown, qPrintable(machine.name() + QLatin1Char(' ') + text));
                    const NumberInput bound = NumberForServer(text, NumberKind::Money);
                    QVERIFY2(bound.ok() && bound.value.toLongLong() == shown.units(),
                             qPrintable(bound.error));
                }
            }
            // 2024-02-29 checks that a leap day survives the round trip.
            for (const QDate& d : {QDate(1980, 1, 1), QDate(2024, 2, 29), QDate(2099, 12, 31)}) {
                QCOMPARE(ParseDate(FormatDate(d)), d);
            }
        });
    }

    void typedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::addRow("as shown") << "2024.03.05." << QDate(2024, 3, 5);
        QTest::addRow("with spaces") << "2024. 3. 5." << QDate(2024, 3, 5);
        QTest::addRow("no trailing point") << "2024.03.05" << QDate(2024, 3, 5);
        QTest::addRow("ISO") << "2024-03-05" << QDate(2024, 3, 5);
        QTest::addRow("eight digits") << "20240305" << QDate(2024, 3, 5);
        QTest::addRow("surrounding blanks") << "  2024.03.05. " << QDate(2024, 3, 5);
        // Only year-month-day order is taken. 2023 is not a leap year, so 2023.02.29. is refused
        // rather than rolled over into March.
        QTest::addRow("day first is not Hungarian") << "05.03.2024" << QDate();
        QTest::addRow("no such month") << "2024.13.01." << QDate();
        QTest::addRow("no such day") << "2023.02.29." << QDate();
        QTest::addRow("empty") << "" << QDate();
        QTest::addRow("words") << "tegnap" << QDate();
    }
    void typedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        onEveryMachine([&](const QLocale&) { QCOMPARE(ParseDate(typed), expected); });
    }

    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        // Comma and point both act as the decimal separator, so 1,000.5 holds two separators and
        // is refused. Five decimals exceed the four-place unit. A trailing comma reads as a whole
        // number. No-break and narrow no-break spaces group like ordinary spaces.
        QTest::addColumn<qint64>("units"); // -1: refused
        QTest::addRow("grouped with a decimal comma") << "1 234,50" << qint64(12345000);
        QTest::addRow("no-break spaces") << QString::fromUtf8("1\u00a0234\u202f567") << qint64(12345670000);
        QTest::addRow("decimal point") << "1234.5" << qint64(12345000);
        QTest::addRow("negative") << "-12,5" << qint64(-125000);
        QTest::addRow("trailing separator") << "12," << qint64(120000);
        QTest::addRow("English grouping") << "1,000.5" << qint64(-1);
        QTest::addRow("letters") << "12a" << qint64(-1);
        QTest::addRow("five decimals") << "1,23456" << qint64(-1);
        QTest::addRow("lone sign") << "-" << qint64(-1);
    }
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, units);
        onEveryMachine([&](const QLocale&) {
            const std::optional<Money> read = ParseAmount(typed);
            QCOMPARE(read.has_value(), units != -1);
            if (read) {
                QCOMPARE(read->units(), units);
            }
        });
    }
};

QTEST_GUILESS_MAIN(TestHungarianFormat)
#include "tst_hungarianformat.moc"
