/*
 * Table-driven Qt tests for the amount formatting helpers. The first set runs FormatAmount under
 * the Hungarian settings from test::HungarianLocale. The second passes an explicit QLocale.
 * DecimalsMask is checked on its own. Amounts enter as text through m, so each row states the
 * exact stored value before any rounding happens.
 */
#include "common/amountformat.h"
#include "testsupport.h"

#include <QTest>

using kasszel::Money;

namespace {
// Parses with a full stop as the decimal separator whatever the active locale is. The result is
// dereferenced without a check, so every row's amount text must be a valid number.
Money m(const QString& text)
{
    return *Money::parse(text, QLatin1Char('.'));
}
} // namespace

class TestAmountFormat : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void hungarianSettings_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        // Rounding happens before grouping: 1234.5 with no decimals becomes 1235, and only then
        // gets its thousands separator.
        QTest::addRow("half rounds away before formatting") << 0 << "1234.5"
                                                            << "1 235";
        // Halves round away from zero on the negative side too: -0.125 at two decimals becomes
        // -0.13.
        QTest::addRow("negative half away") << 2 << "-0.125"
                                            << "-0,13";
        QTest::addRow("zero") << 0 << "0"
                              << "0";
        QTest::addRow("zero with decimals") << 2 << "0"
                                            << "0,00";
        QTest::addRow("below one keeps the leading zero") << 2 << "0.5"
                                                          << "0,50";
        QTest::addRow("three digits no separator") << 0 << "999"
                                                   << "999";
        QTest::addRow("four digits") << 0 << "1000"
                                     << "1 000";
        QTest::addRow("millions") << 2 << "1234567.891"
                                  << "1 234 567,89";
        QTest::addRow("negative millions") << 0 << "-1234567"
                                           << "-1 234 567";
        // -0.004 rounds to zero at two decimals and the expected text has no minus sign. The sign
        // must therefore follow the rounded value, not the input.
        QTest::addRow("rounds to negative zero without sign") << 2 << "-0.004"
                                                              << "0,00";
        QTest::addRow("rate with four decimals") << 4 << "312.4567"
                                                 << "312,4567";
        // 999999.5 rounds up to 1000000, which gains a seventh digit and so a third group.
        // Grouping has to be worked out after rounding.
        QTest::addRow("carry into a new group") << 0 << "999999.5"
                                                << "1 000 000";
        // Asking for more decimals than the value holds pads with zeros instead of failing.
        QTest::addRow("more decimals than stored are zeros") << 6 << "1.5"
                                                             << "1,500000";
        // A negative decimals count behaves like zero: 12.5 rounds to 13 and no decimal part is
        // written.
        QTest::addRow("negative decimals count as none") << -1 << "12.5"
                                                         << "13";
    }
    void hungarianSettings()
    {
        QFETCH(int, decimals);
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        // Created before the call so the Hungarian separators are in force while FormatAmount
        // runs.
        kasszel::test::HungarianLocale hu;
        QCOMPARE(kasszel::FormatAmount(decimals, m(amount)), expected);
    }

    // A locale given explicitly brings its own separators.
    void otherSettings_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::addRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << "-1,234,567.50";
        QTest::addRow("german") << QLocale(QLocale::German, QLocale::Germany) << "-1.234.567,50";
        QTest::addRow("french narrow no-break space")
            << QLocale(QLocale::French, QLocale::France) << "-1 234 567,50";
    }
    void otherSettings()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        // Every row formats the same -1234567.5 to two decimals, so only the locale's group and
        // decimal separators differ between rows.
        QCOMPARE(kasszel::FormatAmount(2, m(QStringLiteral("-1234567.5")), locale), expected);
    }

    void decimalsMask_data()
    {
        QTest::addColumn<QChar>("digit");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        // The rows show the mask is a full stop followed by count copies of the digit character,
        // and empty for a zero or negative count.
        QTest::addRow("none") << QChar(u'0') << 0 << "";
        QTest::addRow("negative is none") << QChar(u'0') << -2 << "";
        QTest::addRow("two zeros") << QChar(u'0') << 2 << ".00";
        QTest::addRow("four hashes") << QChar(u'#') << 4 << ".####";
    }
    void decimalsMask()
    {
        QFETCH(QChar, digit);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(kasszel::DecimalsMask(digit, count), expected);
    }
};

QTEST_GUILESS_MAIN(TestAmountFormat)
#include "tst_amountformat.moc"
