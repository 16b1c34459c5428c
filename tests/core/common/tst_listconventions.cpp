/*
 * Checks ListSort, which holds a list's sort column and direction and renders them as an ORDER BY
 * tail ending in id. It also checks IsIncrementalSearchKey, which decides whether a typed
 * character starts a search in the list. ListSort accepts only the column names it was built with,
 * matched without regard to case. Clicking toggles the direction or switches column, and searching
 * switches column too.
 */
#include "common/listconventions.h"

#include <QTest>

using namespace kasszel;

class TestListConventions : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void columnClicksSortAndToggle()
    {
        // The starting column FULLNAME is matched to the allowed lowercase spelling. The returned
        // text begins with a space and starts ascending.
        ListSort sort({QStringLiteral("loginname"), QStringLiteral("fullname")}, QStringLiteral("FULLNAME"));
        QCOMPARE(sort.orderBy(), QStringLiteral(" order by fullname asc, id"));
        QVERIFY(sort.clickColumn(QStringLiteral("fullname")));
        QCOMPARE(sort.orderBy(), QStringLiteral(" order by fullname desc, id"));
        // Another column starts ascending whatever the direction was.
        QVERIFY(sort.clickColumn(QStringLiteral("LOGINNAME")));
        QCOMPARE(sort.orderBy(), QStringLiteral(" order by loginname asc, id"));
        QVERIFY(sort.clickColumn(QStringLiteral("loginname")));
        QVERIFY(!sort.ascending());
        // Searching in the sorted column keeps its direction; another column becomes ascending.
        QVERIFY(sort.searchColumn(QStringLiteral("loginname")));
        QVERIFY(!sort.ascending());
        QVERIFY(sort.searchColumn(QStringLiteral("fullname")));
        QCOMPARE(sort.orderBy(), QStringLiteral(" order by fullname asc, id"));
    }

    void unknownColumnsNeverReachTheStatement()
    {
        ListSort sort({QStringLiteral("cegnev")}, QStringLiteral("cegnev"));
        // An unknown name returns false and leaves the sort as it was, so only names from the
        // allowed list end up in the ORDER BY text.
        QVERIFY(!sort.clickColumn(QStringLiteral("cegnev; drop table cegek")));
        QVERIFY(!sort.searchColumn(QStringLiteral("password")));
        QCOMPARE(sort.orderBy(), QStringLiteral(" order by cegnev asc, id"));
    }

    void searchStartsOnPrintableKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("starts");
        // The rows mark the edges: ! through } and the double-acute letters ő and Ű start a
        // search, while ~, space, tab and a letter such as à do not.
        QTest::addRow("letter") << "k" << true;
        QTest::addRow("digit") << "7" << true;
        QTest::addRow("bang") << "!" << true;
        QTest::addRow("backquote") << "`" << true;
        QTest::addRow("braces") << "{" << true;
        QTest::addRow("bar") << "|" << true;
        QTest::addRow("close brace") << "}" << true;
        QTest::addRow("tilde") << "~" << false;
        QTest::addRow("space") << " " << false;
        QTest::addRow("small o double acute") << "ő" << true;
        QTest::addRow("capital U double acute") << "Ű" << true;
        QTest::addRow("a grave") << "à" << false;
        QTest::addRow("tab") << "\t" << false;
    }
    void searchStartsOnPrintableKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, starts);
        QCOMPARE(IsIncrementalSearchKey(key.at(0)), starts);
    }
};

QTEST_GUILESS_MAIN(TestListConventions)
#include "tst_listconventions.moc"
