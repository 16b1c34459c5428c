/*
 * Checks MasterListRows, which turns a master table into display rows sorted by a ListSort. The
 * rates case shows the default sort by day then currency and how clickColumn on the date reverses
 * only the days. The registers and titles cases show calculated texts, the default marks used for
 * bold rows, and that a calculated column refuses to be sorted by. Numbers are formatted under a
 * Hungarian locale.
 */
#include "cashbookfixture.h"
#include "masterdata/masterlist.h"
#include "testsupport.h"

#include <QTest>

using namespace kasszel;

namespace {
// Column c of every row as text; value() gives an empty string when a row has no such column.
QStringList column(const QList<MasterListRow>& rows, int c)
{
    QStringList out;
    for (const MasterListRow& r : rows) {
        out << r.values.value(c).toString();
    }
    return out;
}
} // namespace

class TestMasterList : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    // Rates come newest first and, within a day, by currency; a click on the date title turns
    // the days around but keeps the currencies in order.
    void ratesByDayThenCurrency_data() { test::addEngineRows(); }
    void ratesByDayThenCurrency()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::CashbookFixture book(e);
        book.addRate(QStringLiteral("USD"), QDate(2024, 3, 1), 360.5);
        book.addRate(QStringLiteral("EUR"), QDate(2024, 3, 1), 1390.25);
        book.addRate(QStringLiteral("EUR"), QDate(2024, 2, 1), 388.0);
        ListSort sort = MasterListSort(MasterTable::Rates);
        QList<MasterListRow> rows = MasterListRows(book.db(), MasterTable::Rates, sort);
        // Newest day first: both 1 March rates, EUR before USD, then the February EUR.
        QCOMPARE(column(rows, 2), (QStringList{"EUR", "USD", "EUR"}));
        // Rates in Hungarian format with four decimals and a space as the thousands separator.
        QCOMPARE(column(rows, 3), (QStringList{"1 390,2500", "360,5000", "388,0000"}));
        // Returns true because the date column can be sorted by.
        QVERIFY(sort.clickColumn(QStringLiteral("datum")));
        rows = MasterListRows(book.db(), MasterTable::Rates, sort);
        // After the click February comes first, then the two March rates, still EUR before USD
        // within the day.
        QCOMPARE(column(rows, 2), (QStringList{"EUR", "EUR", "USD"}));
    }

    // Registers show their strict mode in words and names their offer place; the default
    // records are marked for the bold rows, the calculated columns cannot be sorted by.
    void registersAndNamesShowTheirTexts_data() { test::addEngineRows(); }
    void registersAndNamesShowTheirTexts()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::CashbookFixture book(e);
        // Removes the seeded registers so only the two below are listed.
        book.db().exec(QStringLiteral("delete from penztarak"));
        test::RegisterSetup strict;
        strict.name = QStringLiteral("Bolt");
        strict.strictMode = true;
        book.addRegister(strict);
        test::RegisterSetup euro;
        euro.name = QStringLiteral("Alap euró");
        euro.currency = QStringLiteral("EUR");
        const int euroId = book.addRegister(euro);
        // The euro register becomes the default, which must show in isDefault.
        book.db().exec(QStringLiteral("update penztarak set alapertelmezett='T' where id=?"), {euroId});
        const QList<MasterListRow> registers =
            MasterListRows(book.db(), MasterTable::Registers, MasterListSort(MasterTable::Registers));
        // Sorted by name.
        QCOMPARE(column(registers, 1), (QStringList{"Alap euró", "Bolt"}));
        // Strict mode in words: off for the euro register, on for Bolt.
        QCOMPARE(column(registers, 3), (QStringList{"Kikapcsolva", "Bekapcsolva"}));
        QCOMPARE(registers[0].isDefault, true);
        QCOMPARE(registers[1].isDefault, false);

        book.db().exec(QStringLiteral("delete from jogcim"));
        for (const auto& [name, type] :
             {std::pair{"Befizetés", "B"}, std::pair{"Kifizetés", "K"}, std::pair{"Átvezetés", "M"}}) {
            book.db().exec(QStringLiteral("insert into jogcim (tipus, megnevezes) values (?, ?)"),
                           {QString::fromLatin1(type), QString::fromUtf8(name)});
        }
        ListSort sort = MasterListSort(MasterTable::Titles);
        // The calculated offer column refuses the click and returns false; the list below still
        // comes by name.
        QVERIFY(!sort.clickColumn(QStringLiteral("calctipus")));
        const QList<MasterListRow> titles = MasterListRows(book.db(), MasterTable::Titles, sort);
        QCOMPARE(column(titles, 1), (QStringList{"Átvezetés", "Befizetés", "Kifizetés"}));
        // Offer types B, K and M shown in words.
        QCOMPARE(column(titles, 2), (QStringList{"bevételnél és kiadásnál", "bevételnél", "kiadásnál"}));
    }
};

QTEST_GUILESS_MAIN(TestMasterList)
#include "tst_masterlist.moc"
