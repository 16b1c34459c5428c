// Reading the central bank's exchange-rate table: dates and numbers as the page writes them,
// units, rows that cannot be read, pages whose layout changed and pages in other encodings.
#include "online/ratepage.h"
#include "online/webtext.h"
#include "ratepagefixture.h"

#include <QStringEncoder>
#include <QTest>

using namespace kasszel;
using test::RatePage;
using test::RatePageRow;

namespace {
QStringList describe(const QList<PageRate>& rates)
{
    QStringList out;
    for (const PageRate& r : rates) {
        out << QStringLiteral("%1 %2 %3")
                   .arg(r.currency, r.date.toString(Qt::ISODate))
                   .arg(r.value, 0, 'g', 10);
    }
    return out;
}

QList<PageRate> parse(const QByteArray& page)
{
    return ReadRatePage(page);
}
} // namespace

class TestRatePage : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void readsDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addRow("january") << "2024. JANUÁR 02." << QDate(2024, 1, 2);
        QTest::addRow("march") << "2024. MÁRCIUS 15." << QDate(2024, 3, 15);
        QTest::addRow("may, one digit") << "2023. MÁJUS 2." << QDate(2023, 5, 2);
        QTest::addRow("june") << "2023. JÚNIUS 30." << QDate(2023, 6, 30);
        QTest::addRow("july") << "2023. JÚLIUS 3." << QDate(2023, 7, 3);
        QTest::addRow("october") << "2024. OKTÓBER 31." << QDate(2024, 10, 31);
        QTest::addRow("accents lost") << "2024. M?JUS 02." << QDate(2024, 5, 2);
        QTest::addRow("impossible day") << "2024. FEBRUÁR 30." << QDate();
        QTest::addRow("no month") << "2024. HOLDHÓ 02." << QDate();
        QTest::addRow("no year") << "ÉVEK. JANUÁR 02." << QDate();
        QTest::addRow("no day") << "2024. JANUÁR" << QDate();
        QTest::addRow("empty") << "" << QDate();
    }
    void readsDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ReadPageDate(text), date);
    }

    void readsNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addRow("decimal comma") << "382,53" << 382.53;
        QTest::addRow("decimal point") << "250.5" << 250.5;
        QTest::addRow("grouped") << "1 234,5" << 1234.5;
        QTest::addRow("no-break space") << QStringLiteral("1\u00a0234,5") << 1234.5;
        QTest::addRow("dash") << "-" << 0.0;
        QTest::addRow("text") << "n.a." << 0.0;
        QTest::addRow("infinite") << "inf" << 0.0;
        QTest::addRow("empty") << "" << 0.0;
    }
    void readsNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(ReadPageNumber(text), value);
    }

    // A unit of 100 divides the value; a row with an unreadable date is skipped whole; a value
    // that is no positive number skips just its cell; a unit that cannot be read its column.
    void readsTheTable()
    {
        const QByteArray page = RatePage({"EUR", "JPY", "XXX"}, {1, 100, 0},
                                         {{"2024. január 02.", {"382,53", "250,5", "1"}},
                                          {"2024. január 0x.", {"383,00", "251", "1"}},
                                          {"2024. január 03.", {"0", "-", "1"}},
                                          {"2024. január 04.", {"384,1", "252,25", "1"}}});
        QCOMPARE(describe(parse(page)), (QStringList{"EUR 2024-01-02 382.53", "JPY 2024-01-02 2.505",
                                                     "EUR 2024-01-04 384.1", "JPY 2024-01-04 2.5225"}));
    }

    // Whatever the page turned into, nothing is read that is not a whole row of the table.
    void layoutChangesGiveNoRows_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QStringList>("rates");
        const QByteArray good =
            RatePage({"EUR", "USD"}, {1, 1},
                     {{"2024. január 02.", {"382,53", "350,1"}}, {"2024. január 03.", {"383,5", "351,2"}}});
        QTest::addRow("empty") << QByteArray() << QStringList();
        QTest::addRow("other page") << QByteArray("<html><body><p>Karbantartás</p></body></html>")
                                    << QStringList();
        QByteArray noClass = good;
        noClass.replace("pricetable", "ratestable");
        QTest::addRow("table renamed") << noClass << QStringList();
        QByteArray oneLine = good;
        oneLine.replace("\r\n", "");
        QTest::addRow("all on one line") << oneLine << QStringList();
        // Cut inside the second row, or inside its last cell: the first row stays, the cut one
        // is dropped, and "<td>351" is never read as 351.
        const QStringList firstRow{"EUR 2024-01-02 382.53", "USD 2024-01-02 350.1"};
        QTest::addRow("truncated in a row") << good.left(good.indexOf("<td>351,2")) << firstRow;
        QTest::addRow("truncated in a cell") << good.left(good.indexOf(",2</td>")) << firstRow;
        QByteArray shortRow = good;
        shortRow.replace("<td>350,1</td>\r\n", "");
        QTest::addRow("row short of a cell")
            << shortRow
            << QStringList{"EUR 2024-01-02 382.53", "EUR 2024-01-03 383.5", "USD 2024-01-03 351.2"};
        QTest::addRow("binary") << QByteArray(4096, '\xff') << QStringList();
    }
    void layoutChangesGiveNoRows()
    {
        QFETCH(QByteArray, page);
        QFETCH(QStringList, rates);
        QCOMPARE(describe(parse(page)), rates);
    }

    // The same table in Windows-1250 (without a charset) or UTF-16 reads the same.
    void otherEncodings()
    {
        const QString text =
            test::RatePageText({"EUR"}, {1},
                               {{"2024. március 01.", {"390,25"}}, {"2024. augusztus 30.", {"392"}}})
                .replace(QStringLiteral("<meta charset=\"utf-8\">"), QString());
        const QStringList expected{"EUR 2024-03-01 390.25", "EUR 2024-08-30 392"};
        QStringEncoder cp1250("windows-1250");
        QVERIFY(cp1250.isValid());
        const QByteArray legacy = cp1250.encode(text);
        QVERIFY(legacy.contains('\xe1')); // "á" as one byte: not UTF-8
        QCOMPARE(describe(parse(legacy)), expected);
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QCOMPARE(describe(parse(utf16.encode(text))), expected);
        QCOMPARE(WebText(legacy, false).count(QStringLiteral("március")), 1);
    }

    // The first 100 columns are read; the table's further columns are not.
    void hundredColumnsAtMost()
    {
        QStringList codes;
        QList<int> units;
        QStringList values;
        for (int i = 0; i < 101; ++i) {
            codes << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
            units << 1;
            values << QString::number(i + 1);
        }
        const QList<PageRate> rates = parse(RatePage(codes, units, {{"2024. január 02.", values}}));
        QCOMPARE(rates.size(), 100);
        QCOMPARE(rates.last().currency, QStringLiteral("C99"));
    }
};

QTEST_GUILESS_MAIN(TestRatePage)
#include "tst_ratepage.moc"
