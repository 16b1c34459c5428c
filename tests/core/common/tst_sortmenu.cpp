/*
 * Checks SortMenuItems, which turns list fields into sort menu entries, an ascending and a
 * descending one per sortable field, and checks the entry matching the current field and
 * direction. Hidden and computed fields give no entries, and the list stops at 255 items.
 */
#include "common/sortmenu.h"

#include <QTest>

using namespace kasszel;

class TestSortMenu : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void sortMenuSkipsHiddenAndComputedFields()
    {
        // ID, hidden by its fourth member, and EGYENLEG, computed by its fifth, give no items;
        // LOGINNAME and FULLNAME give two each.
        const QList<ListField> fields{
            {QStringLiteral("ID"), QStringLiteral("Azonosító"), 5, false, false},
            {QStringLiteral("LOGINNAME"), QStringLiteral("Bejelentkezési név"), 30, true, false},
            {QStringLiteral("EGYENLEG"), QStringLiteral("Egyenleg"), 12, true, true},
            {QStringLiteral("FULLNAME"), QStringLiteral("Teljes név"), 59, true, false},
        };
        // The current field and direction match without regard to case, while the items carry the
        // stored field name and the upper-case direction.
        const QList<SortMenuItem> items =
            SortMenuItems(fields, QStringLiteral("fullname"), QStringLiteral("desc"));
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0].text, QStringLiteral("Bejelentkezési név (növekvő)"));
        QCOMPARE(items[1].text, QStringLiteral("Bejelentkezési név (csökkenő)"));
        QCOMPARE(items[1].field, QStringLiteral("LOGINNAME"));
        QCOMPARE(items[1].direction, QStringLiteral("DESC"));
        QCOMPARE(items[3].text, QStringLiteral("Teljes név (csökkenő)"));
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i].checked, i == 3);
        }
    }

    void sortMenuStopsAt255Items()
    {
        QList<ListField> many;
        for (int i = 0; i < 200; ++i) {
            many.append({QStringLiteral("F%1").arg(i), QStringLiteral("Mező %1").arg(i), 5, true, false});
        }
        const QList<SortMenuItem> items = SortMenuItems(many, QStringLiteral("F0"), QStringLiteral("ASC"));
        // 200 fields would give 400 items; the cap keeps 255, so the last one, index 254, is the
        // ascending entry of field 127.
        QCOMPARE(items.size(), 255);
        QCOMPARE(items.last().text, QStringLiteral("Mező 127 (növekvő)"));
    }
};

QTEST_GUILESS_MAIN(TestSortMenu)
#include "tst_sortmenu.moc"
