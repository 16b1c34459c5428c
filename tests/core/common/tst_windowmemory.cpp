/*
 * Checks how window sizes and positions are kept as text. ParseWindowSize reads "WxH" or "MAX"
 * into a record that says whether to apply a normal size, to maximize, or to keep the designed
 * size, and FormatWindowSize writes the reverse. Positions are held in one string of "name=x,y|"
 * entries, which AddWindowPosition updates and StoredWindowPosition searches by whole name.
 */
#include "common/windowmemory.h"

#include <QTest>

using namespace kasszel;

class TestWindowMemory : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void parseSizeRecord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("size");
        const int keep = int(WindowSizeRecord::Kind::Keep);
        const int max = int(WindowSizeRecord::Kind::Maximized);
        const int normal = int(WindowSizeRecord::Kind::Normal);
        QTest::addRow("default of the main window") << "915x720" << normal << QSize(915, 720);
        QTest::addRow("maximized") << "MAX" << max << QSize();
        // Anything other than two positive numbers around an x, or the exact word MAX, falls back
        // to Keep with a null size.
        QTest::addRow("empty keeps the design") << "" << keep << QSize();
        QTest::addRow("garbage keeps the design") << "abc" << keep << QSize();
        QTest::addRow("half a size") << "915x" << keep << QSize();
        QTest::addRow("zero width") << "0x600" << keep << QSize();
        QTest::addRow("negative height") << "800x-5" << keep << QSize();
        QTest::addRow("lower-case max is not a keyword") << "max" << keep << QSize();
    }
    void parseSizeRecord()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QSize, size);
        const WindowSizeRecord r = ParseWindowSize(text);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.size, size);
    }

    void formatRoundTrips()
    {
        QCOMPARE(FormatWindowSize(false, QSize(1024, 700)), QStringLiteral("1024x700"));
        // A maximized window is written as MAX, whatever its size.
        QCOMPARE(FormatWindowSize(true, QSize(1024, 700)), QStringLiteral("MAX"));
        QCOMPARE(ParseWindowSize(FormatWindowSize(false, QSize(640, 510))).size, QSize(640, 510));
    }

    void positionsNewestFirstAndReplacedInPlace()
    {
        QString list;
        list = AddWindowPosition(list, QStringLiteral("BejelentkezesForm"), QPoint(10, 20));
        QCOMPARE(list, QStringLiteral("BejelentkezesForm=10,20|"));
        // A new name goes in front of the list.
        list = AddWindowPosition(list, QStringLiteral("FelhasznalokModForm"), QPoint(-5, 300));
        QCOMPARE(list, QStringLiteral("FelhasznalokModForm=-5,300|BejelentkezesForm=10,20|"));
        // A name already in the list has its entry replaced where it stands, not moved to the
        // front.
        list = AddWindowPosition(list, QStringLiteral("BejelentkezesForm"), QPoint(7, 8));
        QCOMPARE(list, QStringLiteral("FelhasznalokModForm=-5,300|BejelentkezesForm=7,8|"));

        QCOMPARE(StoredWindowPosition(list, QStringLiteral("BejelentkezesForm")),
                 std::optional<QPoint>(QPoint(7, 8)));
        QCOMPARE(StoredWindowPosition(list, QStringLiteral("FelhasznalokModForm")),
                 std::optional<QPoint>(QPoint(-5, 300)));
        QVERIFY(!StoredWindowPosition(list, QStringLiteral("NevjegyForm")).has_value());
    }

    void positionNamesMatchWhole()
    {
        // A name that ends another name must not pick up its entry.
        const QString list = QStringLiteral("CegekModForm=1,2|");
        // The stored name ends with ModForm, but the lookup needs the whole name before the "=",
        // so nothing is found, and adding ModForm gives it an entry of its own.
        QVERIFY(!StoredWindowPosition(list, QStringLiteral("ModForm")).has_value());
        const QString added = AddWindowPosition(list, QStringLiteral("ModForm"), QPoint(3, 4));
        QCOMPARE(added, QStringLiteral("ModForm=3,4|CegekModForm=1,2|"));
        // Coordinates that are not numbers give no position.
        QVERIFY(!StoredWindowPosition(QStringLiteral("X=a,b|"), QStringLiteral("X")).has_value());
    }
};

QTEST_GUILESS_MAIN(TestWindowMemory)
#include "tst_windowmemory.moc"
