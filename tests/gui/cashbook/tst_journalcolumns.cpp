// The journal's columns on a 1366x768 screen (ctest gives this test one): numbers and amounts
// are shown whole, and the whole journal, the euro one included, fits without scrolling.
#include "cashbookwindowfixture.h"
#include "gui/cashbook/journalgridmodel.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/common/palette.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace kasszel;
using test::daysAgo;

// Runs only on a 1366-pixel-wide screen; otherwise it is skipped.
class TestJournalColumns : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The application look sets the fonts the column widths are measured against.
    void initTestCase() { ApplyApplicationLook(*qApp); }

    // Amounts are large so the columns must show long numbers. 123456780000 units is 12345678 Ft,
    // and 98765432100 units is 9876543.21 EUR.
    void columnsFitTheirTextsAndTheScreen_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<qint64>("amount"); // in 1/10000 units
        QTest::addRow("forint, prefixed numbers")
            << QStringLiteral("Ft") << 0 << QStringLiteral("FP") << qint64(123456780000);
        QTest::addRow("euro with rates")
            << QStringLiteral("EUR") << 2 << QStringLiteral("EUR") << qint64(98765432100);
    }
    void columnsFitTheirTextsAndTheScreen()
    {
        QFETCH(QString, currency);
        QFETCH(int, decimals);
        QFETCH(QString, prefix);
        QFETCH(qint64, amount);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (screen.width() != 1366) {
            QSKIP("needs the 1366x768 screen ctest gives this test");
        }
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        test::RegisterSetup setup;
        setup.currency = currency;
        setup.decimals = decimals;
        setup.prefix = prefix;
        // Separate numbering gives numbers built from year, prefix and sequence.
        setup.separateNumbering = true;
        const int reg = f.book.addRegister(setup);
        // Four vouchers dated 10 to 7 days ago; the last is a payment. Each is one whole unit
        // (10000 units) larger than the one before.
        for (int i = 0; i < 4; ++i) {
            const qint64 id =
                f.book.saveVoucher(reg, i == 3 ? VoucherType::Payment : VoucherType::Receipt, daysAgo(10 - i),
                                   Money::fromUnits(amount + i * 10000), QStringLiteral("Kovács Béla"));
            // A rate with four decimals, so the rate column has a long text to fit.
            f.db().exec(QStringLiteral("update penzmozgasok set arfolyam=? where id=?"), {391.2345, id});
        }

        JournalWindow window(f.ctx(), reg);
        QVERIFY(test::ShowWhenPrepared(window, window.prepare()));
        QTableView* grid = window.grid();
        const QHeaderView* header = grid->horizontalHeader();
        const QFontMetrics metrics = grid->fontMetrics();
        // The first row's number is the voucher year, a hyphen, the prefix and "-B00001", e.g.
        // "2024-FP-B00001".
        QCOMPARE(window.model()->index(0, window.model()->columnOf(JournalField::Number)).data().toString(),
                 QString(QDate::currentDate().addDays(-10).toString(QStringLiteral("yyyy")) +
                         QLatin1Char('-') + prefix + QStringLiteral("-B00001")));
        // Every text of a date, number or amount column fits its column whole.
        for (int column = 0; column < window.model()->columnCount(); ++column) {
            const JournalField field = window.model()->fieldOf(column);
            const JournalFieldInfo& info = JournalFieldInfoOf(field);
            // Free-text columns may be cut; the number column is checked although it is text.
            if (info.kind == JournalFieldKind::Text && field != JournalField::Number) {
                continue;
            }
            for (int row = 0; row < window.model()->rowCount(); ++row) {
                const QString text = window.model()->index(row, column).data().toString();
                // Four pixels are left for the cell's margin around the text.
                QVERIFY2(metrics.horizontalAdvance(text) + 4 <= header->sectionSize(column),
                         qPrintable(info.caption + QStringLiteral(": ") + text));
            }
        }
        // The window and its columns fit the screen: no horizontal scrolling.
        QVERIFY(screen.contains(window.frameGeometry()));
        // QTRY waits because the scroll bar range is set only after the layout has run.
        QTRY_COMPARE(grid->horizontalScrollBar()->maximum(), 0);
        // The columns' total width must also fit inside the grid's visible area.
        QVERIFY(header->length() <= grid->viewport()->width());
        window.reject();
    }
};

QTEST_MAIN(TestJournalColumns)
#include "tst_journalcolumns.moc"
