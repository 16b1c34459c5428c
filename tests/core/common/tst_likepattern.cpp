/*
 * Checks LikePattern, which turns a search typed with * and ? wildcards into an SQL LIKE pattern.
 * A single * becomes % and ? becomes _. The LIKE specials % and _ and the escape character ! each
 * get a leading !, so they match literally. Brackets and quotes pass through as typed.
 */
#include "common/likepattern.h"

#include <QTest>

using namespace kasszel;

class TestLikePattern : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void pattern_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        QTest::addRow("plain") << "Kovács"
                               << "Kovács";
        QTest::addRow("star") << "a*b"
                              << "a%b";
        QTest::addRow("question mark") << "a?c"
                                       << "a_c";
        // Doubled stars stand for a literal star. In a***b the first pair gives * and the third
        // star is a wildcard, giving a*%b; four stars give two literal stars.
        QTest::addRow("double star is literal") << "a**b"
                                                << "a*b";
        QTest::addRow("triple star") << "a***b"
                                     << "a*%b";
        QTest::addRow("four stars") << "****"
                                    << "**";
        QTest::addRow("percent literal") << "50%"
                                         << "50!%";
        QTest::addRow("underscore literal") << "a_b"
                                            << "a!_b";
        QTest::addRow("escape char literal") << "Hé!"
                                             << "Hé!!";
        QTest::addRow("bracket literal") << "[a-c]"
                                         << "[a-c]";
        QTest::addRow("quotes untouched") << "O'Brien \"x\""
                                          << "O'Brien \"x\"";
        QTest::addRow("empty") << ""
                               << "";
    }
    void pattern()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QCOMPARE(LikePattern(typed), pattern);
    }
};

QTEST_GUILESS_MAIN(TestLikePattern)
#include "tst_likepattern.moc"
