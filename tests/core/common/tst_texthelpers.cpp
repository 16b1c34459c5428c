/*
 * Checks small text helpers. Capitalize upper-cases only the first character, and FlagText writes
 * a boolean as "1" or "0". TextBefore and TextAfter split at the first occurrence of a separator,
 * LinesToSpaces turns line breaks into spaces, and PrinterDisplayName swaps the stored and the
 * shown name of the default printer. Each data-driven test pairs an input with its expected
 * output.
 */
#include "common/texthelpers.h"

#include <QTest>

using namespace kasszel;

class TestTextHelpers : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void capitalize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Accented letters are upper-cased too, and the rest of the text keeps its case, even when
        // mixed.
        QTest::addRow("accented first letter") << "április 5."
                                               << "Április 5.";
        QTest::addRow("rest unchanged") << "éVES kIMUTATÁS"
                                        << "ÉVES kIMUTATÁS";
        QTest::addRow("already capital") << "Kedd"
                                         << "Kedd";
        // A digit has no upper case and is left as it is.
        QTest::addRow("digit first") << "2024. május"
                                     << "2024. május";
        QTest::addRow("empty") << ""
                               << "";
    }
    void capitalize()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Capitalize(text), expected);
    }

    void flagText()
    {
        QCOMPARE(FlagText(true), QStringLiteral("1"));
        QCOMPARE(FlagText(false), QStringLiteral("0"));
    }

    void textBeforeAndAfter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addRow("window size") << "915x720" << QChar(u'x') << "915"
                                     << "720";
        QTest::addRow("first occurrence only") << "a=b=c" << QChar(u'=') << "a"
                                               << "b=c";
        // Without the separator, TextBefore is empty and TextAfter returns the whole text, so the
        // text is never lost from both sides.
        QTest::addRow("absent") << "MAX" << QChar(u'x') << ""
                                << "MAX";
        QTest::addRow("at the start") << "|rest" << QChar(u'|') << ""
                                      << "rest";
        QTest::addRow("at the end") << "name&" << QChar(u'&') << "name"
                                    << "";
        QTest::addRow("empty text") << "" << QChar(u'x') << ""
                                    << "";
    }
    void textBeforeAndAfter()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCOMPARE(TextBefore(text, separator), before);
        QCOMPARE(TextAfter(text, separator), after);
    }

    void linesToSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Each break pair or lone break becomes exactly one space; other whitespace, such as a
        // tab, is not touched.
        QTest::addRow("CR LF is one space") << "a\r\nb"
                                            << "a b";
        QTest::addRow("LF CR is one space") << "a\n\rb"
                                            << "a b";
        QTest::addRow("lone LF") << "a\nb"
                                 << "a b";
        QTest::addRow("lone CR") << "a\rb"
                                 << "a b";
        QTest::addRow("two Windows lines") << "a\r\n\r\nb"
                                           << "a  b";
        // CR LF pairs are replaced throughout first. In LF CR LF CR the middle CR LF becomes a
        // space, and the lone LF and CR left on either side then become a space each, giving three
        // spaces rather than two.
        QTest::addRow("CR LF taken before LF CR") << "a\n\r\n\rb"
                                                  << "a   b";
        QTest::addRow("no breaks") << "Kovács Ödön"
                                   << "Kovács Ödön";
        QTest::addRow("tab untouched") << "a\tb"
                                       << "a\tb";
    }
    void linesToSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(LinesToSpaces(text), expected);
    }

    void printerDisplayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The mapping works both ways and compares exactly, so "default" in lower case is left
        // alone.
        QTest::addRow("stored default is shown in Hungarian") << "Default"
                                                              << "Alapértelmezett";
        QTest::addRow("shown default is stored back") << "Alapértelmezett"
                                                      << "Default";
        QTest::addRow("other printer unchanged") << "HP LaserJet"
                                                 << "HP LaserJet";
        QTest::addRow("case matters") << "default"
                                      << "default";
        QTest::addRow("empty") << ""
                               << "";
    }
    void printerDisplayName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(PrinterDisplayName(name), expected);
        // Applying the mapping twice returns the input, so a name shown in the list is stored back
        // unchanged.
        QCOMPARE(PrinterDisplayName(PrinterDisplayName(name)), name);
    }
};

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
