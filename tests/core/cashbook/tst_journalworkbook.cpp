/*
 * Exports a register's journal to an xlsx workbook with SaveJournalWorkbook and reads it back with
 * SheetReader, on each database engine. A CashbookFixture builds the register and its vouchers. A
 * Journal rebuilt from the same database supplies the expected rows, order and totals, while a
 * JournalStream feeds the export. The workbook's columns follow the field list passed in, so cells
 * are looked up by the field's index in that list. The tests also check captions, the totals row,
 * cell styles and the generated file name.
 */
#include "cashbook/journal.h"
#include "cashbook/journalstream.h"
#include "cashbook/journalworkbook.h"
#include "cashbookfixture.h"
#include "settings/settingsstore.h"
#include "spreadsheet/sheetreader.h"
#include "testsupport.h"
#include "ziptestfiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {
// The layout used by both tests, with Rounding as its extra column; the captions and default
// fields are derived from it.
const JournalLayout kLayout{false, JournalLayout::Extra::Rounding};
} // namespace

class TestJournalWorkbook : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;
    // Holds the exported workbooks until the test object is destroyed.
    QTemporaryDir m_dir;

  private Q_SLOTS:
    // The journal exported and read back: the same rows, amounts and totals as the journal
    // lists, in the layout's columns or in the chosen ones and order.
    void roundTrip_data() { test::addEngineRows(); }
    void roundTrip()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::CashbookFixture book(e);
        RegisterSetup setup;
        // An opening of 1000 plus the 1235 receipt gives 2235. The 300 payment is voided below and
        // leaves 2235, and the 5000 payment takes the balance to -2765. The partner starting with
        // '=' checks that such text is written as text, not as a formula.
        setup.opening = ft(1000);
        const int reg = book.addRegister(setup);
        book.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), ft(1235),
                         QStringLiteral("Kovács és Társa"));
        const qint64 voided =
            book.saveVoucher(reg, VoucherType::Payment, d(2024, 2, 1), ft(300), QStringLiteral("Rontott"));
        book.saveVoucher(reg, VoucherType::Payment, d(2024, 3, 5), ft(5000), QStringLiteral("=Képlet"));
        // The voucher is voided and the period closed through direct updates. This puts the
        // January receipt in the closed period, so the closed, voided and negative-balance colours
        // each have a row.
        book.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {voided});
        book.db().exec(QStringLiteral("update penztarak set lezartidoszak=? where id=?"),
                       {d(2024, 1, 31), reg});

        QTemporaryDir settingsDir;
        SettingsStore settings(settingsDir.path());
        ScriptedMessages messages;
        Journal journal(book.db(), reg);
        journal.rebuild({}, messages);
        // The voided voucher stays in the list, so there are three rows.
        QCOMPARE(journal.rowCount(), 3);
        const QList<JournalField> fields = JournalDefaultFields(kLayout);

        const QString fromList = m_dir.filePath(QStringLiteral("list.xlsx"));
        QString failure;
        JournalStream stream(book.db(), reg);
        QVERIFY2(SaveJournalWorkbook(stream, {}, JournalField::Date, false, kLayout, fields, settings,
                                     fromList, &failure),
                 qPrintable(failure));
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(fromList, &error);
        QVERIFY2(sheet, qPrintable(error));
        // cell takes a zero-based column and a one-based row: row 1 holds the captions, rows 2 to
        // 4 the vouchers and row 5 the totals.
        QCOMPARE(sheet->lastRow(), 5); // captions, three vouchers, totals

        const auto column = [&](JournalField f) { return int(fields.indexOf(f)); };
        for (JournalField f : fields) {
            QCOMPARE(sheet->cell(column(f), 1).text, JournalFieldCaption(f, kLayout));
        }
        // Dates are stored as spreadsheet serial numbers, not as text.
        QCOMPARE(*sheet->cell(column(JournalField::Date), 2).toDateSerial(), SerialFromDate(d(2024, 1, 10)));
        QCOMPARE(sheet->cell(column(JournalField::Partner), 2).text, QStringLiteral("Kovács és Társa"));
        QCOMPARE(*sheet->cell(column(JournalField::Receipt), 2).toNumber(), 1235.0);
        QCOMPARE(*sheet->cell(column(JournalField::Rounding), 2).toNumber(), 0.0);
        QCOMPARE(*sheet->cell(column(JournalField::Balance), 2).toNumber(), 2235.0);
        QCOMPARE(*sheet->cell(column(JournalField::Balance), 3).toNumber(), 2235.0); // voided: unchanged
        QCOMPARE(sheet->cell(column(JournalField::Partner), 4).kind, SheetCell::Kind::Text);
        QCOMPARE(sheet->cell(column(JournalField::Partner), 4).text, QStringLiteral("=Képlet"));
        QCOMPARE(*sheet->cell(column(JournalField::Balance), 4).toNumber(), -2765.0);
        // The third voucher of 2024 in joint numbering with no prefix, in the form
        // FormatVoucherNumber gives.
        QCOMPARE(sheet->cell(column(JournalField::Number), 4).text, QStringLiteral("2024-00003"));
        const JournalTotals totals = journal.totals();
        QCOMPARE(*sheet->cell(column(JournalField::Receipt), 5).toNumber(), 1235.0);
        // Totals are compared as Money units divided by 10000, the number of units in a whole.
        QCOMPARE(*sheet->cell(column(JournalField::Payment), 5).toNumber(),
                 double(totals.payments.units()) / 10000);
        QCOMPARE(*sheet->cell(column(JournalField::Balance), 5).toNumber(),
                 double(totals.net().units()) / 10000);
        QCOMPARE(*sheet->cell(column(JournalField::Rounding), 5).toNumber(), 0.0);
        // The totals row leaves the partner column empty.
        QVERIFY(sheet->cell(column(JournalField::Partner), 5).isEmpty());

        // The rows' colours: closed period (the default grey), voided and negative balance.
        const QByteArray styles = test::ReadZipEntry(fromList, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains("rgb=\"FFC0C0C0\""));
        QVERIFY(styles.contains("rgb=\"FFFF8080\"")); // 8421631 = 0x8080FF as blue-green-red
        QVERIFY(styles.contains("formatCode=\"#,##0 [$Ft]\""));
        QVERIFY(styles.contains("formatCode=\"yyyy.mm.dd.\""));

        // Chosen columns in the grid's order, newest first: the rows as the journal sorts them.
        const QString chosen = m_dir.filePath(QStringLiteral("chosen.xlsx"));
        const QList<JournalField> two{JournalField::Partner, JournalField::Balance};
        // The true flag asks for descending dates; sorting the Journal the same way gives the
        // expected row order.
        QVERIFY2(SaveJournalWorkbook(stream, {}, JournalField::Date, true, kLayout, two, settings, chosen,
                                     &failure),
                 qPrintable(failure));
        const std::unique_ptr<SheetReader> again = SheetReader::open(chosen, &error);
        QVERIFY2(again, qPrintable(error));
        journal.sortBy(JournalField::Date, true);
        // The captions, one row per voucher and the totals row give rowCount + 2.
        QCOMPARE(again->lastRow(), journal.rowCount() + 2);
        QCOMPARE(again->cell(0, 1).text, JournalFieldCaption(JournalField::Partner, kLayout));
        QCOMPARE(again->cell(1, 1).text, JournalFieldCaption(JournalField::Balance, kLayout));
        for (int i = 0; i < journal.rowCount(); ++i) {
            const JournalRow row = journal.rowAt(i);
            QCOMPARE(again->cell(0, i + 2).text, journal.text(row.partner));
            QCOMPARE(*again->cell(1, i + 2).toNumber(), double(row.balance.units()) / 10000);
        }
        // The totals row follows the last voucher row and carries the net total in the balance
        // column.
        QCOMPARE(*again->cell(1, journal.rowCount() + 2).toNumber(), double(totals.net().units()) / 10000);
    }

    // An empty list still gives the captions and a totals row of zeros.
    void emptyList()
    {
        // A register with no vouchers, on SQLite only.
        test::CashbookFixture book(DbEngine::Sqlite);
        const int reg = book.addRegister();
        QTemporaryDir settingsDir;
        SettingsStore settings(settingsDir.path());
        JournalStream stream(book.db(), reg);
        const QString file = m_dir.filePath(QStringLiteral("empty.xlsx"));
        QString failure;
        QVERIFY(SaveJournalWorkbook(stream, {}, JournalField::Date, false, kLayout,
                                    JournalDefaultFields(kLayout), settings, file, &failure));
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY(sheet);
        // Only the captions in row 1 and the totals in row 2.
        QCOMPARE(sheet->lastRow(), 2);
        // JournalWorkbookName turns '/', ':' and '"' into '_', keeps spaces and accented letters,
        // and puts the fixed prefix before the register name and .xlsx after it.
        QCOMPARE(JournalWorkbookName(QStringLiteral("Fő/pénztár: \"A\"")),
                 QStringLiteral("Pénztárforgalom - Fő_pénztár_ _A_.xlsx"));
    }
};

QTEST_GUILESS_MAIN(TestJournalWorkbook)
#include "tst_journalworkbook.moc"
