/*
 * Checks the grid layout record helpers and the font table for grid sizes. A layout record is a
 * run of FIELD&width| entries. FormatGridLayout writes one from ordered field and width pairs.
 * PlanGridLayout reads one back against the fields a grid actually has and returns placements in
 * record order. GridFontFor maps a font size to title and grid faces, a title size and a row
 * height percent.
 */
#include "common/gridlayout.h"

#include <QTest>

using namespace kasszel;

class TestGridLayout : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void formatsVisibleColumnsInOrder()
    {
        QCOMPARE(FormatGridLayout({{QStringLiteral("FULLNAME"), 59}, {QStringLiteral("LOGINNAME"), 30}}),
                 QStringLiteral("FULLNAME&59|LOGINNAME&30|"));
        QCOMPARE(FormatGridLayout({}), QString());
    }

    void missingFieldKeepsLaterPositions()
    {
        // GONE is not among the grid's fields, so it yields no placement, yet it still takes
        // position 0: FULLNAME keeps 1 and LOGINNAME keeps 2 instead of being shifted down.
        const QList<GridColumnPlacement> plan =
            PlanGridLayout(QStringLiteral("GONE&10|FULLNAME&59|LOGINNAME&30|"),
                           {QStringLiteral("LOGINNAME"), QStringLiteral("FULLNAME")});
        QCOMPARE(plan.size(), 2);
        QCOMPARE(plan[0].field, QStringLiteral("FULLNAME"));
        QCOMPARE(plan[0].position, 1);
        QCOMPARE(plan[0].widthChars, std::optional<int>(59));
        QCOMPARE(plan[1].field, QStringLiteral("LOGINNAME"));
        QCOMPARE(plan[1].position, 2);
    }

    void badWidthIsIgnoredButPositionKept()
    {
        // Names match regardless of case. An unparsable width (x), a missing width (FULLNAME) and
        // a zero width (ID&0) each leave widthChars empty, while the field still gets its
        // position.
        const QList<GridColumnPlacement> plan =
            PlanGridLayout(QStringLiteral("loginname&x|FULLNAME|ID&0|"),
                           {QStringLiteral("ID"), QStringLiteral("LOGINNAME"), QStringLiteral("FULLNAME")});
        QCOMPARE(plan.size(), 3);
        QCOMPARE(plan[0].field, QStringLiteral("LOGINNAME")); // the grid's own spelling
        QCOMPARE(plan[0].position, 0);
        QVERIFY(!plan[0].widthChars.has_value());
        QCOMPARE(plan[1].position, 1);
        QVERIFY(!plan[1].widthChars.has_value());
        QVERIFY(!plan[2].widthChars.has_value());
    }

    void emptyRecordChangesNothing() { QVERIFY(PlanGridLayout(QString(), {QStringLiteral("ID")}).isEmpty()); }

    void fontForSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("gridFace");
        QTest::addColumn<int>("titleSize");
        QTest::addColumn<int>("rowPercent");
        // The rows fix the table: sizes 7 and 8 use Tahoma with a title one point larger and 120
        // percent rows, 9 switches to Arial at 110 percent, and 10 and 14 are Arial at the given
        // size with 100 percent rows.
        QTest::addRow("default 8") << 8 << "Tahoma" << 9 << 120;
        QTest::addRow("small 7") << 7 << "Tahoma" << 8 << 120;
        QTest::addRow("9 uses the title face") << 9 << "Arial" << 9 << 110;
        QTest::addRow("10 is plain Arial") << 10 << "Arial" << 10 << 100;
        QTest::addRow("14") << 14 << "Arial" << 14 << 100;
    }
    void fontForSize()
    {
        QFETCH(int, size);
        QFETCH(QString, gridFace);
        QFETCH(int, titleSize);
        QFETCH(int, rowPercent);
        const GridFonts s = GridFontFor(size);
        QCOMPARE(s.titleFace, QStringLiteral("Arial"));
        QCOMPARE(s.gridFace, gridFace);
        QCOMPARE(s.gridSize, size);
        QCOMPARE(s.titleSize, titleSize);
        QCOMPARE(s.rowHeightPercent, rowPercent);
    }
};

QTEST_GUILESS_MAIN(TestGridLayout)
#include "tst_gridlayout.moc"
