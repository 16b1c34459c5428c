/*
 * Tests for the Hungarian number-to-words helpers. GroupInWords spells one group of up to three
 * digits and refuses anything else with an empty string. AmountInWords builds whole amounts from
 * such groups: it joins the thousand and million words with hyphens, puts spaces around milliárd
 * and billió, and spells up to two rounded decimals after "egész". Amounts enter as exact text
 * through m. The last test drives the 64-bit extremes of Money::fromUnits.
 */
#include "common/amountwords.h"

#include <QTest>
#include <limits>

using kasszel::Money;

namespace {
// Each row's text must parse with a full stop as the decimal separator, since the result is
// dereferenced unchecked.
Money m(const QString& text)
{
    return *Money::parse(text, QLatin1Char('.'));
}
} // namespace

class TestAmountWords : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void groupInWords_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("expected");
        QTest::addRow("5") << "5"
                           << "öt";
        // 10 and 20 alone take their standalone forms. 11 and 21 switch to the combining prefixes
        // "tizen" and "huszon".
        QTest::addRow("10 alone") << "10"
                                  << "tíz";
        QTest::addRow("11") << "11"
                            << "tizenegy";
        QTest::addRow("20 alone") << "20"
                                  << "húsz";
        QTest::addRow("21") << "21"
                            << "huszonegy";
        QTest::addRow("30 is the prefix") << "30"
                                          << "harminc";
        QTest::addRow("35") << "35"
                            << "harmincöt";
        QTest::addRow("90") << "90"
                            << "kilencven";
        // Hundreds always carry their multiplier, so 100 is "egyszáz", not a bare "száz". A
        // multiplier of 2 is written "kettő".
        QTest::addRow("100 egyszáz") << "100"
                                     << "egyszáz";
        QTest::addRow("105") << "105"
                             << "egyszázöt";
        QTest::addRow("110") << "110"
                             << "egyszáztíz";
        QTest::addRow("200 kettőszáz") << "200"
                                       << "kettőszáz";
        QTest::addRow("210") << "210"
                             << "kettőszáztíz";
        QTest::addRow("220") << "220"
                             << "kettőszázhúsz";
        QTest::addRow("340") << "340"
                             << "háromszáznegyven";
        QTest::addRow("999") << "999"
                             << "kilencszázkilencvenkilenc";
        // Only one to three digits are accepted; four digits, a non-digit or empty input each
        // yield an empty string.
        QTest::addRow("four digits refused") << "1000"
                                             << "";
        QTest::addRow("not digits refused") << "1a"
                                            << "";
        QTest::addRow("empty") << ""
                               << "";
    }
    void groupInWords()
    {
        QFETCH(QString, digits);
        QFETCH(QString, expected);
        QCOMPARE(kasszel::GroupInWords(digits), expected);
    }

    void amountInWords_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        // "nulla" appears only when the whole amount, after rounding, is zero.
        QTest::addRow("zero") << "0"
                              << "nulla";
        QTest::addRow("7") << "7"
                           << "hét";
        QTest::addRow("1000") << "1000"
                              << "egyezer";
        // A hyphen joins the thousand or million word to a nonzero remainder, as 1001, 25080 and
        // 1000005 show. Nothing is added when no remainder follows, as 2000 and 2000000 show.
        QTest::addRow("1001 hyphen below 2000") << "1001"
                                                << "egyezer-egy";
        QTest::addRow("1500") << "1500"
                              << "egyezer-ötszáz";
        QTest::addRow("2000") << "2000"
                              << "kettőezer";
        QTest::addRow("12500") << "12500"
                               << "tizenkettőezer-ötszáz";
        QTest::addRow("25080") << "25080"
                               << "huszonötezer-nyolcvan";
        QTest::addRow("100000") << "100000"
                                << "egyszázezer";
        QTest::addRow("1000005 hyphen after millió") << "1000005"
                                                     << "egymillió-öt";
        QTest::addRow("1234567") << "1234567"
                                 << "egymillió-kettőszázharmincnégyezer-ötszázhatvanhét";
        QTest::addRow("2000000 no hyphen at the end") << "2000000"
                                                      << "kettőmillió";
        QTest::addRow("3000400") << "3000400"
                                 << "hárommillió-négyszáz";
        // Milliárd and billió are written with a space on each side, and that space stays even
        // when nothing follows. So 2000000000 ends with a trailing space, and no hyphen is used
        // after these words.
        QTest::addRow("milliárd keeps its spaces") << "2000000000"
                                                   << "kettő milliárd ";
        QTest::addRow("no hyphen after milliárd") << "5000000003"
                                                  << "öt milliárd három";
        QTest::addRow("milliárd then millió") << "1001000000"
                                              << "egy milliárd egymillió";
        QTest::addRow("all groups") << "999999999999"
                                    << "kilencszázkilencvenkilenc milliárd kilencszázkilencvenkilencmillió-"
                                       "kilencszázkilencvenkilencezer-kilencszázkilencvenkilenc";
        // A thirteen-digit amount gains a billió group instead of losing its leading digits.
        QTest::addRow("billió instead of dropping digits") << "1000000000001"
                                                           << "egy billió egy";
        // For the two decimals, "05" becomes "öt század". A trailing zero, as in .50 or .10,
        // becomes tenths. Any other pair is spelled as a number with no unit word.
        QTest::addRow("hundredths one digit") << "12.05"
                                              << "tizenkettő egész öt század";
        QTest::addRow("round tenth") << "12.50"
                                     << "tizenkettő egész öt tized";
        QTest::addRow("3.10") << "3.10"
                              << "három egész egy tized";
        QTest::addRow("two digits without unit word") << "12.34"
                                                      << "tizenkettő egész harmincnégy";
        QTest::addRow("7000.99") << "7000.99"
                                 << "hétezer egész kilencvenkilenc";
        // A zero whole part writes nothing before " egész", so the text starts with a space.
        QTest::addRow("0.50 leading space") << "0.50"
                                            << " egész öt tized";
        QTest::addRow("0.05 leading space") << "0.05"
                                            << " egész öt század";
        // The sign is dropped: -1500 reads exactly like 1500.
        QTest::addRow("negative has no sign word") << "-1500"
                                                   << "egyezer-ötszáz";
        QTest::addRow("negative fraction") << "-0.2"
                                           << " egész kettő tized";
        QTest::addRow("third decimal below half") << "12.344"
                                                  << "tizenkettő egész harmincnégy";
        // Rounding to hundredths ties to even: 12.345 goes down to .34 and 12.355 up to .36.
        // 12.3451 is above half and rounds up to .35.
        QTest::addRow("half hundredth ties to even down") << "12.345"
                                                          << "tizenkettő egész harmincnégy";
        QTest::addRow("half hundredth ties to even up") << "12.355"
                                                        << "tizenkettő egész harminchat";
        QTest::addRow("above half rounds up") << "12.3451"
                                              << "tizenkettő egész harmincöt";
        QTest::addRow("up to a round tenth") << "1.096"
                                             << "egy egész egy tized";
        // Rounding can carry into the whole part: 12.995 becomes 13.00. A zero fraction then
        // leaves no "egész" part at all.
        QTest::addRow("up to the next whole") << "12.995"
                                              << "tizenhárom";
        QTest::addRow("up to the next thousand") << "999.999"
                                                 << "egyezer";
        QTest::addRow("tiny amount is zero") << "0.004"
                                             << "nulla";
        // -0.005 is exactly half a hundredth and ties to the even 0.00, giving "nulla" with no
        // sign.
        QTest::addRow("half a hundredth ties to zero") << "-0.005"
                                                       << "nulla";
    }
    void amountInWords()
    {
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        QCOMPARE(kasszel::AmountInWords(m(amount)), expected);
    }

    // Read as ten-thousandths, the int64 maximum is 922337203685477.5807 and the minimum is
    // -922337203685477.5808. Both round to .58 and the sign is dropped, so they expect the same
    // words. The minimum's magnitude is one unit above the maximum.
    void extremeAmountsAreWrittenWhole()
    {
        const QString words = QStringLiteral("kilencszázhuszonkettő billió háromszázharminchét milliárd "
                                             "kettőszázhárommillió-hatszáznyolcvanötezer-négyszázhetvenhét "
                                             "egész ötvennyolc");
        QCOMPARE(kasszel::AmountInWords(Money::fromUnits(std::numeric_limits<std::int64_t>::max())), words);
        QCOMPARE(kasszel::AmountInWords(Money::fromUnits(std::numeric_limits<std::int64_t>::min())), words);
    }
};

QTEST_GUILESS_MAIN(TestAmountWords)
#include "tst_amountwords.moc"
