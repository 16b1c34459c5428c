/*
 * Checks NextColumnLetter, which steps a spreadsheet column name on to the next one, and
 * SpreadsheetAlignment, which maps a Qt alignment to the spreadsheet's horizontal alignment code.
 * Column names count in base 26 with the letters A..Z and no zero digit, so Z is followed by AA
 * and ZZ by AAA.
 */
#include "common/spreadsheetcolumns.h"

#include <QTest>

using namespace kasszel;

class TestSpreadsheetColumns : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void nextColumnLetter_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("expected");
        // The empty name comes before the first column, so stepping from it starts the sequence.
        QTest::addRow("empty starts at A") << ""
                                           << "A";
        QTest::addRow("A") << "A"
                           << "B";
        QTest::addRow("Y") << "Y"
                           << "Z";
        QTest::addRow("Z rolls over") << "Z"
                                      << "AA";
        QTest::addRow("AA") << "AA"
                            << "AB";
        QTest::addRow("AZ carries") << "AZ"
                                    << "BA";
        QTest::addRow("IU to the 256th column") << "IU"
                                                << "IV";
        QTest::addRow("ZZ grows a letter") << "ZZ"
                                           << "AAA";
        // Lower-case letters are accepted, and the result is upper case.
        QTest::addRow("lower case") << "az"
                                    << "BA";
        // Any character that is not a letter gives an empty result.
        QTest::addRow("not a column") << "A1"
                                      << "";
    }
    void nextColumnLetter()
    {
        QFETCH(QString, letters);
        QFETCH(QString, expected);
        QCOMPARE(NextColumnLetter(letters), expected);
    }

    // The import wizard offers A..IV: 256 columns in order, built one after the other.
    void twoHundredFiftySixColumnsEndAtIV()
    {
        QString column;
        QStringList all;
        // Starting from the empty name, 256 steps give A..Z as the first 26 names and end at IV;
        // the set check shows that no name repeats.
        for (int i = 0; i < 256; ++i) {
            column = NextColumnLetter(column);
            all << column;
        }
        QCOMPARE(all.at(25), QStringLiteral("Z"));
        QCOMPARE(all.at(26), QStringLiteral("AA"));
        QCOMPARE(all.last(), QStringLiteral("IV"));
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 256);
    }

    void spreadsheetAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("expected");
        // Only the horizontal flags count. Centre and right each have their own code, and every
        // other alignment, justify and a purely vertical one included, gets the left code.
        QTest::addRow("centre") << int(Qt::AlignHCenter) << -4108;
        QTest::addRow("centre both ways") << int(Qt::AlignCenter) << -4108;
        QTest::addRow("right") << int(Qt::AlignRight | Qt::AlignVCenter) << -4152;
        QTest::addRow("left") << int(Qt::AlignLeft) << -4131;
        QTest::addRow("justify counts as left") << int(Qt::AlignJustify) << -4131;
        QTest::addRow("vertical only counts as left") << int(Qt::AlignVCenter) << -4131;
    }
    void spreadsheetAlignment()
    {
        QFETCH(int, alignment);
        QFETCH(int, expected);
        QCOMPARE(SpreadsheetAlignment(Qt::Alignment(alignment)), expected);
    }
};

QTEST_GUILESS_MAIN(TestSpreadsheetColumns)
#include "tst_spreadsheetcolumns.moc"
