/*
 * Tests for reading invoice rows from a spreadsheet into staged cash vouchers and storing them
 * into a register. Each test builds an ImportFixture (system database, company cashbook and
 * locale), adds a register, opens a VoucherImport for receipts or payments, fills an in-memory
 * sheet or names a fixture workbook, then calls read and inspects the log and the staged list.
 * Storing goes through either the fixture's store, which plays the wizard's check, question and
 * answer through scripted messages, or storeConfirmed directly. A VoucherImport must be opened
 * before reading, and read before storing; each read replaces the previous log and staged list.
 */
#include "cashbook/vouchereditorsettings.h"
#include "cashbook/voucherimport.h"
#include "cashbook/voucherimportactions.h"
#include "cashbookfixture.h"
#include "db/companysettings.h"
#include "memorysheet.h"
#include "registers/registersettings.h"
#include "settings/settingsstore.h"
#include "spreadsheet/importfile.h"
#include "systemfixture.h"
#include "testsupport.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;
using test::MemorySheet;
using test::RegisterSetup;
using Answer = MessageInterface::Answer;

namespace {
// The reading day passed to every read; "date after today" uses the next day, 2024-06-15, to be
// refused.
const QDate kToday(2024, 6, 14);

// Members are built in declaration order, so sys exists before book and the constructor body can
// use both.
struct ImportFixture {
    test::SystemFixture sys;
    test::CashbookFixture book;
    test::HungarianLocale locale;

    // Both fixtures get the same engine, so the system and the company data live on one kind of
    // database.
    explicit ImportFixture(DbEngine e) : sys(e), book(e)
    {
        // The context's company database is a second connection to the cashbook's scratch
        // database, so the import writes where the test reads with book.db().
        sys.ctx().companyDb = book.scratch().openAnother();
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
    }
    // Shortcuts so tests reach the context, the scripted message box and the cashbook database
    // through the fixture.
    RuntimeContext& ctx() { return sys.ctx(); }
    ScriptedMessages& messages() { return sys.messages(); }
    Database& db() { return book.db(); }
    // The wizard's last step as the window takes it: the check, the question, the writing and
    // its answer shown. True when stored.
    bool store(VoucherImport& import)
    {
        // A failing pre-store check ends here with its message as a warning, before any question
        // is asked; emptyRange relies on this, since it queues no answer.
        if (const ActionAnswer check = CheckStoreImportedVouchers(ctx(), import); !check) {
            messages().showWarning(check.message);
            return false;
        }
        // The default answer is No, so a test must queue Yes for anything to be written;
        // storesWithNumbering checks both the question text and this default.
        if (!messages().askYes(voucherimportmessages::confirm, captions::question,
                               MessageInterface::Answer::No)) {
            return false;
        }
        // The import's own failure, such as a guard hit under the lock or a refused insert, comes
        // back as the answer's message and is shown as a warning, which lastText then returns.
        const ActionAnswer answer = ImportVouchers(ctx(), import, {});
        if (!answer) {
            messages().showWarning(answer.message);
            return false;
        }
        // On success the answer's message is shown as information; tests compare it with
        // importmessages::importDone.
        messages().showInfo(answer.message);
        return true;
    }
};

// Columns A..I in the order of the wizard's fields; the optional ones only when asked.
VoucherImportOptions options(int first, int last, const QString& optional = QString())
{
    // Builds the wizard options for a row range and a column mapping: columns 0 to 3 always map to
    // A..D, later ones only when their letter is in optional.
    VoucherImportOptions o;
    o.firstRow = first;
    o.lastRow = last;
    const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                              QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                              QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("I")};
    for (int i = 0; i < kImportColumnCount; ++i) {
        if (i < 4 || optional.contains(letters[i])) {
            o.columns.letters[size_t(i)] = letters[i];
        }
    }
    return o;
}

// One row of invoices: date, partner, document, amount in A..D.
void invoice(MemorySheet& s, int row, const QVariant& date, const QVariant& partner, const QVariant& document,
             const QVariant& amount)
{
    // Only the four mandatory cells of the row are set; optional cells are set by the tests with
    // sheet.set.
    s.set(QStringLiteral("A%1").arg(row), date);
    s.set(QStringLiteral("B%1").arg(row), partner);
    s.set(QStringLiteral("C%1").arg(row), document);
    s.set(QStringLiteral("D%1").arg(row), amount);
}

// The stored vouchers of the register as "date|type|number|partner|document|receipt|payment|osszeg1".
QStringList stored(Database& db, int reg)
{
    // The amounts are divided by 10000 so the rows show whole units; ordering by date, number and
    // type makes the list stable across engines.
    return test::QueryRows(db,
                           QStringLiteral("select datum,tipus,sorszam,ugyfelnev,bizonylatszam1,bevetel/10000,"
                                          "kiadas/10000,osszeg1/10000 from penzmozgasok where penztarid=%1 "
                                          "order by datum,sorszam,tipus")
                               .arg(reg));
}

// Counts the vouchers of every register, so a zero means the import stored nothing at all.
int voucherCount(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from penzmozgasok")).toInt();
}
} // namespace

// Each test either fills a MemorySheet cell by cell or reads a fixture workbook; engine-driven
// tests run once per database engine.
class TestVoucherImport : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The checks of one workbook row: what is logged and what is staged (type and amount),
    // for a forint register with two decimals and a euro register.
    void rowChecks_data()
    {
        // Each row describes one cell set for sheet row 2 and the exact log and staged result
        // expected for it.
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<QString>("optional");   // optional columns chosen, by letter
        QTest::addColumn<QVariantList>("cells"); // A..I of row 2
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("staged"); // "type amount", empty when dropped

        // An invalid QVariant stands for an empty cell: rowChecks sets no cell for it.
        const QVariant none;
        const QDate day(2024, 3, 5);
        // Builds A..D of the row and appends the optional E..I values in order, so rest[0] lands
        // in E.
        const auto row = [&](const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& dd,
                             const QVariantList& rest = {}) {
            return QVariantList{a, b, c, dd} + rest;
        };
        const QString ft = QStringLiteral("HUF");
        // 1233.456 in a register with two decimals is staged rounded to 1233.46 as a receipt (B).
        QTest::addRow("receipt") << ft << false << "" << row(day, "Kovács", "SZ-1", 1233.456) << QStringList()
                                 << "B 1233.46";
        // A negative amount flips the type: in a receipts import it becomes a payment, in a
        // payments import a receipt, and the sign stays on the amount.
        QTest::addRow("negative receipt is a payment")
            << ft << false << "" << row(day, "Kovács", "SZ-1", -500) << QStringList() << "K -500.00";
        QTest::addRow("negative payment is a receipt")
            << ft << true << "" << row(day, "Kovács", "SZ-1", -500) << QStringList() << "B -500.00";
        QTest::addRow("payment") << ft << true << "" << row(day, "Kovács", "SZ-1", 80) << QStringList()
                                 << "K 80.00";
        // A zero amount logs the zero-amount skip line and stages nothing, without a cell error.
        QTest::addRow("zero amount") << ft << false << "" << row(day, "Kovács", "SZ-1", 0)
                                     << QStringList{"A táblázat 2. sora 0-ás összeg miatt kihagyva!"} << "";
        QTest::addRow("amount as Hungarian text")
            << ft << false << "" << row(day, "Kovács", "SZ-1", "1 234,5") << QStringList() << "B 1234.50";
        // An unreadable or too large amount first logs a cell error for D2 and then, read as zero,
        // also the zero-amount skip line.
        QTest::addRow("amount text unreadable")
            << ft << false << "" << row(day, "Kovács", "SZ-1", "sok")
            << QStringList{"Hibás cella (D2): érvénytelen bruttó összeg!",
                           "A táblázat 2. sora 0-ás összeg miatt kihagyva!"}
            << "";
        QTest::addRow("amount beyond the largest voucher")
            << ft << false << "" << row(day, "Kovács", "SZ-1", 1e12)
            << QStringList{"Hibás cella (D2): érvénytelen bruttó összeg!",
                           "A táblázat 2. sora 0-ás összeg miatt kihagyva!"}
            << "";
        QTest::addRow("date as text")
            << ft << false << "" << row("2024.03.05.", "Kovács", "SZ-1", 10) << QStringList() << "B 10.00";
        QTest::addRow("date text unreadable") << ft << false << "" << row("március 5.", "Kovács", "SZ-1", 10)
                                              << QStringList{"Hibás cella (A2): hiányzó/érvénytelen dátum!",
                                                             "A táblázat 2. sora hiba miatt kihagyva!"}
                                              << "";
        // Date errors, like partner and document errors below, log the cell's error and then the
        // row's skip line, and stage nothing.
        QTest::addRow("date after today")
            << ft << false << "" << row(QDate(2024, 6, 15), "Kovács", "SZ-1", 10)
            << QStringList{"Hibás cella (A2): jövőbeli dátum!", "A táblázat 2. sora hiba miatt kihagyva!"}
            << "";
        QTest::addRow("date before 1980")
            << ft << false << "" << row(QDate(1979, 12, 31), "Kovács", "SZ-1", 10)
            << QStringList{"Hibás cella (A2): hiányzó/érvénytelen dátum!",
                           "A táblázat 2. sora hiba miatt kihagyva!"}
            << "";
        QTest::addRow("missing date") << ft << false << "" << row(none, "Kovács", "SZ-1", 10)
                                      << QStringList{"Hibás cella (A2): hiányzó/érvénytelen dátum!",
                                                     "A táblázat 2. sora hiba miatt kihagyva!"}
                                      << "";
        // A partner of only spaces and a line break counts as missing; an error cell gives a
        // different message.
        QTest::addRow("missing partner")
            << ft << false << "" << row(day, " \n ", "SZ-1", 10)
            << QStringList{"Hibás cella (B2): hiányzó név!", "A táblázat 2. sora hiba miatt kihagyva!"} << "";
        QTest::addRow("partner error value")
            << ft << false << "" << row(day, MemorySheet::errorCell(), "SZ-1", 10)
            << QStringList{"Hibás cella (B2): hiányzó/érvénytelen név!",
                           "A táblázat 2. sora hiba miatt kihagyva!"}
            << "";
        // A partner over 100 characters is truncated and logged, but the row is still staged; the
        // same holds for a document over 22 characters.
        QTest::addRow("partner too long")
            << ft << false << "" << row(day, QString(101, QLatin1Char('x')), "SZ-1", 10)
            << QStringList{"Csonkított cella (B2): 100 betűnél hosszabb név!"} << "B 10.00";
        QTest::addRow("document as number")
            << ft << false << "" << row(day, "Kovács", 12345, 10) << QStringList() << "B 10.00";
        QTest::addRow("document too long")
            << ft << false << "" << row(day, "Kovács", QString(23, QLatin1Char('9')), 10)
            << QStringList{"Csonkított cella (C2): 22 betűnél hosszabb bizonylatszám!"} << "B 10.00";
        QTest::addRow("missing document") << ft << false << "" << row(day, "Kovács", none, 10)
                                          << QStringList{"Hibás cella (C2): hiányzó bizonylatszám!",
                                                         "A táblázat 2. sora hiba miatt kihagyva!"}
                                          << "";
        // Choosing the title column E makes an empty title an error that drops the row, unlike an
        // unchosen column, which takes the kind's default.
        QTest::addRow("empty title column")
            << ft << false << "E" << row(day, "Kovács", "SZ-1", 10, {none})
            << QStringList{"Hibás cella (E2): hiányzó jogcím!", "A táblázat 2. sora hiba miatt kihagyva!"}
            << "";
        QTest::addRow("attachments out of range")
            << ft << false << "G" << row(day, "Kovács", "SZ-1", 10, {none, none, 1000})
            << QStringList{"Hibás cella (G2): érvénytelen mellékletszám meghatározás"} << "B 10.00";
        // With column H chosen, a currency other than the register's drops the row; "ft" is
        // accepted for a HUF register and an error cell only logs.
        QTest::addRow("other currency skipped")
            << ft << false << "H" << row(day, "Kovács", "SZ-1", 10, {none, none, none, "EUR"})
            << QStringList{"A táblázat 2. sora eltérő pénznem miatt kihagyva!"} << "";
        QTest::addRow("Ft for a HUF register")
            << ft << false << "H" << row(day, "Kovács", "SZ-1", 10, {none, none, none, "ft"}) << QStringList()
            << "B 10.00";
        QTest::addRow("currency error value")
            << ft << false << "H"
            << row(day, "Kovács", "SZ-1", 10, {none, none, none, MemorySheet::errorCell()})
            << QStringList{"Hibás cella (H2): nem sikerült a pénznem megállapítása!"} << "B 10.00";
        QTest::addRow("negative rate")
            << "EUR" << false << "I" << row(day, "Kovács", "SZ-1", 10, {none, none, none, none, -1})
            << QStringList{"Hibás cella (I2): érvénytelen árfolyam"} << "B 10.00";
        QTest::addRow("rate as text")
            << "EUR" << false << "I" << row(day, "Kovács", "SZ-1", 10, {none, none, none, none, "n/a"})
            << QStringList{"Hibás cella (I2): érvénytelen árfolyam!"} << "B 10.00";
    }
    void rowChecks()
    {
        QFETCH(QString, currency);
        QFETCH(bool, payments);
        QFETCH(QString, optional);
        QFETCH(QVariantList, cells);
        QFETCH(QStringList, log);
        QFETCH(QString, staged);
        // Row checks need no engine variation, so they run on SQLite only.
        ImportFixture f(DbEngine::Sqlite);
        RegisterSetup setup;
        setup.currency = currency;
        setup.decimals = 2;
        const int reg = f.book.addRegister(setup);
        VoucherImport import(f.ctx(), reg,
                             payments ? VoucherImportKind::Payments : VoucherImportKind::Receipts);
        QVERIFY(import.open(f.messages()));
        MemorySheet sheet;
        // Cell i goes to column ColumnLetters(i) of row 2; invalid entries leave the cell empty
        // rather than storing an empty value.
        for (int i = 0; i < cells.size(); ++i) {
            if (cells[i].isValid()) {
                sheet.set(ColumnLetters(i) + QStringLiteral("2"), cells[i]);
            }
        }
        import.read(sheet, options(2, 2, optional), kToday, {});
        QCOMPARE(import.log(), log);
        // An empty expectation means the row must be dropped; otherwise exactly one voucher is
        // staged and compared as its type letter and amount with two decimals.
        if (staged.isEmpty()) {
            QVERIFY(import.staged().isEmpty());
        } else {
            QCOMPARE(import.staged().size(), 1);
            const StagedVoucher& s = import.staged().first();
            QCOMPARE(QString(VoucherTypeLetter(s.type)) + QLatin1Char(' ') + s.amount.toPlainString(2),
                     staged);
        }
    }

    // The defaults of each kind, and the columns the workbook fills in.
    void stagedValues()
    {
        // A euro payments register: the rate column is offered and the amount label names the
        // currency.
        ImportFixture f(DbEngine::Sqlite);
        RegisterSetup euro;
        euro.currency = QStringLiteral("EUR");
        euro.decimals = 2;
        const int reg = f.book.addRegister(euro);
        VoucherImport import(f.ctx(), reg, VoucherImportKind::Payments);
        QVERIFY(import.open(f.messages()));
        QVERIFY(import.rateColumnShown());
        QCOMPARE(import.amountLabel(), QStringLiteral("Bruttó összeg (EUR)*:"));
        MemorySheet sheet;
        invoice(sheet, 3, d(2024, 3, 6), "Második", "B-2", 20);
        invoice(sheet, 4, d(2024, 3, 5), "Első", "B-1", 10);
        sheet.set(QStringLiteral("E3"), "Szolgáltatás");
        sheet.set(QStringLiteral("G3"), 0);
        sheet.set(QStringLiteral("E4"), "Anyag");
        sheet.set(QStringLiteral("F4"), "sor\r\ntörés");
        sheet.set(QStringLiteral("G4"), 3);
        sheet.set(QStringLiteral("I4"), 392.123456);
        import.read(sheet, options(3, 4, QStringLiteral("EFGI")), kToday, {});
        // I3 is empty in a foreign-currency register, so it logs an invalid rate, but row 3 is
        // still staged with rate 0.
        QCOMPARE(import.log(), QStringList{QStringLiteral("Hibás cella (I3): érvénytelen árfolyam!")});
        QCOMPARE(import.staged().size(), 2);
        // Date order: row 4 first.
        const StagedVoucher& first = import.staged().at(0);
        // Staged vouchers are sorted by date, so row 4 (5 March) comes before row 3 (6 March).
        QCOMPARE(first.sheetRow, 4);
        QCOMPARE(first.title, QStringLiteral("Anyag"));
        // The line break in F4 is replaced by one space.
        QCOMPARE(first.text, QStringLiteral("sor törés"));
        QCOMPARE(first.attachments, 3);
        // The rate 392.123456 is staged rounded to four decimals, 392.1235.
        QCOMPARE(first.rate, 392.1235);
        QCOMPARE(first.type, VoucherType::Payment);
        const StagedVoucher& second = import.staged().at(1);
        QCOMPARE(second.text, QString()); // an empty text cell clears the default text
        // A chosen attachment column with 0 gives 0, not the default of 1.
        QCOMPARE(second.attachments, 0);
        QCOMPARE(second.rate, 0.0); // a missing rate stays 0

        // Columns not chosen: the kind's defaults.
        import.read(sheet, options(3, 3), kToday, {});
        // A second read replaces the log and staged list; with only A..D mapped, title, text and
        // attachments come from the payments kind's defaults.
        QVERIFY(import.log().isEmpty());
        QCOMPARE(import.staged().at(0).title, QStringLiteral("Bejövő számla kiegy."));
        QCOMPARE(import.staged().at(0).text, QStringLiteral("bejövő számla kiegyenlítése"));
        QCOMPARE(import.staged().at(0).attachments, 1);
    }

    // A last row before the first reads nothing: an empty log, and nothing to store.
    void emptyRange()
    {
        // The last row before the first reads nothing.
        ImportFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister();
        VoucherImport import(f.ctx(), reg, VoucherImportKind::Receipts);
        QVERIFY(import.open(f.messages()));
        MemorySheet sheet;
        invoice(sheet, 1, d(2024, 3, 5), "Kovács", "SZ-1", 10);
        invoice(sheet, 2, d(2024, 3, 5), "Kovács", "SZ-2", 10);
        import.read(sheet, options(2, 1), kToday, {});
        QVERIFY(import.log().isEmpty());
        QVERIFY(import.staged().isEmpty());
        // store stops at the check with nothingToImport, so no question is asked and no voucher is
        // written.
        QVERIFY(!f.store(import));
        QCOMPARE(f.messages().lastText(), importmessages::nothingToImport);
        QCOMPARE(voucherCount(f.db()), 0);

        import.read(sheet, options(2, 2), kToday, {});
        // The range is inclusive at both ends.
        QCOMPARE(import.staged().size(), 1); // first row 2, last row 2: exactly one row
    }

    // Stored vouchers: numbers after the day's stored ones, later vouchers of the year moved
    // up, cash rounding of forint receipts, the user, the confirmation.
    void storesWithNumbering_data() { test::addEngineRows(); }
    void storesWithNumbering()
    {
        KASSZEL_FETCH_ENGINE(e);
        ImportFixture f(e);
        const int reg = f.book.addRegister();
        // Existing vouchers: two on 5 March, one in April, and one in the next year, whose
        // numbering starts again.
        f.book.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 5), ft(100), QStringLiteral("Régi 1"));
        f.book.saveVoucher(reg, VoucherType::Payment, d(2024, 3, 5), ft(10), QStringLiteral("Régi 2"));
        f.book.saveVoucher(reg, VoucherType::Receipt, d(2024, 4, 1), ft(100), QStringLiteral("Régi 3"));
        f.book.saveVoucher(reg, VoucherType::Receipt, d(2025, 1, 2), ft(100), QStringLiteral("Jövő év"));

        VoucherImport import(f.ctx(), reg, VoucherImportKind::Receipts);
        QVERIFY(import.open(f.messages()));
        MemorySheet sheet;
        invoice(sheet, 2, d(2024, 3, 5), "Új A", "SZ-1", 1233);
        invoice(sheet, 3, d(2024, 3, 5), "Új B", "SZ-2", -40);
        invoice(sheet, 4, d(2024, 2, 1), "Új C", "SZ-3", 5);
        import.read(sheet, options(2, 4), kToday, {});
        QVERIFY(import.log().isEmpty());

        // Answering No to the question stores nothing: the four existing vouchers are all that
        // remain.
        f.messages().queueAnswer(Answer::No);
        QVERIFY(!f.store(import));
        QCOMPARE(f.messages().messages().last().text, voucherimportmessages::confirm);
        QCOMPARE(f.messages().messages().last().defaultAnswer, Answer::No);
        QCOMPARE(voucherCount(f.db()), 4);

        f.messages().queueAnswer(Answer::Yes);
        QVERIFY(f.store(import));
        QCOMPARE(f.messages().lastText(), importmessages::importDone);
        // Traced: the new 1 February voucher takes number 1, the stored 5 March ones move to 2 and
        // 3, the imported ones follow the day's stored ones as 4 and 5, April moves to 6, and 2025
        // keeps 1. The 1233 receipt is rounded to 1235 in cash while its amount stays 1233; the
        // -40 row became a payment of 40.
        QCOMPARE(stored(f.db(), reg),
                 (QStringList{"2024-02-01|B|1|Új C|SZ-3|5|0|5", "2024-03-05|B|2|Régi 1|SZ-1|100|0|100",
                              "2024-03-05|K|3|Régi 2|SZ-1|0|10|10", "2024-03-05|B|4|Új A|SZ-1|1235|0|1233",
                              "2024-03-05|K|5|Új B|SZ-2|0|40|40", "2024-04-01|B|6|Régi 3|SZ-1|100|0|100",
                              "2025-01-02|B|1|Jövő év|SZ-1|100|0|100"}));
        QString why;
        QVERIFY2(test::numberingIsConsistent(f.db(), reg, &why), qPrintable(why));
        // The fixture's user is the administrator, whose vouchers get no user name.
        QVERIFY(
            f.db()
                .scalar(QStringLiteral("select count(*) from penzmozgasok where felhasznalonev is not null"))
                .toInt() == 0); // the administrator records without a name
    }

    // Separate numbering: each type's series moves on its own.
    void separateSeries_data() { test::addEngineRows(); }
    void separateSeries()
    {
        KASSZEL_FETCH_ENGINE(e);
        ImportFixture f(e);
        RegisterSetup setup;
        // With separate numbering each voucher type keeps its own series.
        setup.separateNumbering = true;
        const int reg = f.book.addRegister(setup);
        f.book.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 6), ft(100));
        f.book.saveVoucher(reg, VoucherType::Payment, d(2024, 3, 6), ft(10));
        VoucherImport import(f.ctx(), reg, VoucherImportKind::Payments);
        QVERIFY(import.open(f.messages()));
        MemorySheet sheet;
        invoice(sheet, 2, d(2024, 3, 5), "P1", "SZ-1", 30);
        invoice(sheet, 3, d(2024, 3, 5), "P2", "SZ-2", 20);
        import.read(sheet, options(2, 3), kToday, {});
        // storeConfirmed writes without the wizard's check or question.
        QCOMPARE(import.storeConfirmed({}).stored, true);
        // Payments: P1 and P2 on 5 March take 1 and 2 and the stored 6 March payment moves to 3;
        // the stored receipt keeps 1.
        QCOMPARE(f.book.numbers(reg), (QList<int>{1, 2, 1, 3})); // 5 March K K, 6 March B K
        QString why;
        QVERIFY2(test::numberingIsConsistent(f.db(), reg, &why), qPrintable(why));
    }

    // Re-reading the same workbook with "Automatikus kihagyás" skips what is stored, voided
    // vouchers and another letter case of the partner included; without it nothing is skipped.
    void duplicatesSkipped_data() { test::addEngineRows(); }
    void duplicatesSkipped()
    {
        KASSZEL_FETCH_ENGINE(e);
        ImportFixture f(e);
        const int reg = f.book.addRegister();
        VoucherImport import(f.ctx(), reg, VoucherImportKind::Receipts);
        QVERIFY(import.open(f.messages()));
        MemorySheet sheet;
        invoice(sheet, 2, d(2024, 3, 5), "Kovács Béla", "SZ-1", 1233);
        invoice(sheet, 3, d(2024, 3, 5), "Kovács Béla", "SZ-2", -50);
        invoice(sheet, 4, d(2024, 3, 6), "Szabó", "SZ-3", 70);
        import.read(sheet, options(2, 4), kToday, {});
        QVERIFY(import.storeConfirmed({}).stored);
        // Voids the stored SZ-3 voucher, so the next read shows that voided vouchers still count
        // as stored.
        f.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where bizonylatszam1='SZ-3'"));

        // Rewrites row 2 in capitals; rows 5 and 6 are new, making the second read cover rows
        // 2..6.
        invoice(sheet, 2, d(2024, 3, 5), "KOVÁCS BÉLA", "SZ-1", 1233);
        invoice(sheet, 5, d(2024, 3, 5), "Kovacs Bela", "SZ-1", 1233); // other accents: another name
        invoice(sheet, 6, d(2024, 3, 5), "Kovács Béla", "SZ-2", 50);   // the other type
        import.read(sheet, options(2, 6), kToday, {});
        // Rows 2 to 4 are skipped as already stored: row 2 despite its letter case, row 4 though
        // voided. Row 5's unaccented name and row 6's positive 50 (a receipt, while the stored
        // SZ-2 was a payment) are staged, giving two.
        QCOMPARE(import.log(), (QStringList{"A táblázat 2. sora kihagyva: már van ilyen tétel rögzítve!",
                                            "A táblázat 3. sora kihagyva: már van ilyen tétel rögzítve!",
                                            "A táblázat 4. sora kihagyva: már van ilyen tétel rögzítve!"}));
        QCOMPARE(import.staged().size(), 2);

        // With duplicate skipping off, all five rows 2..6 are staged and nothing is logged.
        VoucherImportOptions all = options(2, 6);
        all.skipDuplicates = false;
        import.read(sheet, all, kToday, {});
        QVERIFY(import.log().isEmpty());
        QCOMPARE(import.staged().size(), 5);
    }

    // Changes made after the reading refuse the whole import with the guards' messages.
    void guards_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // Each change is written to the register row after reading and must make the store refuse
        // with its own guard message.
        QTest::addRow("strict mode") << "szigorumod=1" << voucherimportmessages::strictMode;
        QTest::addRow("closed period") << "lezartidoszak='2024-03-05'" << voucherimportmessages::closedPeriod;
        QTest::addRow("decimals") << "tizedesekszama=2" << voucherimportmessages::settingsChanged;
        QTest::addRow("currency") << "penznem='EUR'" << voucherimportmessages::settingsChanged;
    }
    void guards()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        ImportFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister();
        VoucherImport import(f.ctx(), reg, VoucherImportKind::Receipts);
        QVERIFY(import.open(f.messages()));
        MemorySheet sheet;
        invoice(sheet, 2, d(2024, 3, 7), "Kovács", "SZ-1", 10);
        invoice(sheet, 3, d(2024, 3, 5), "Kovács", "SZ-2", 10);
        import.read(sheet, options(2, 3), kToday, {});
        // The change goes into the register table directly, as another workstation would make it.
        f.db().exec(QStringLiteral("update penztarak set ") + change);
        f.messages().queueAnswer(Answer::Yes);
        // The fixture queues Yes, so the refusal comes from the guards, and nothing is written.
        QVERIFY(!f.store(import));
        QCOMPARE(f.messages().lastText(), message);
        QCOMPARE(voucherCount(f.db()), 0);
    }

    // A failure in the middle of the inserts leaves no voucher of the import behind.
    void failureWritesNothing_data() { test::addEngineRows(); }
    void failureWritesNothing()
    {
        KASSZEL_FETCH_ENGINE(e);
        ImportFixture f(e);
        const int reg = f.book.addRegister();
        f.book.saveVoucher(reg, VoucherType::Receipt, d(2024, 4, 1), ft(100));
        // A trigger refuses the insert of the voucher whose document is ROSSZ; SQLite and
        // PostgreSQL need different syntax.
        if (e == DbEngine::Sqlite) {
            f.db().exec(
                QStringLiteral("create trigger refuse before insert on penzmozgasok when "
                               "new.bizonylatszam1='ROSSZ' begin select raise(abort,'refused'); end"));
        } else {
            f.db().exec(
                QStringLiteral("create function refuse() returns trigger language plpgsql as $$ begin if "
                               "new.bizonylatszam1='ROSSZ' then raise exception 'refused'; end if; return "
                               "new; end $$"));
            f.db().exec(
                QStringLiteral("create trigger refuse before insert on penzmozgasok for each row execute "
                               "function refuse()"));
        }
        // The register's content before the import, including the April voucher that the import's
        // 1..20 March dates would renumber.
        const QStringList before = stored(f.db(), reg);
        VoucherImport import(f.ctx(), reg, VoucherImportKind::Receipts);
        QVERIFY(import.open(f.messages()));
        MemorySheet sheet;
        // Rows 2..499 give 498 rows with dates 1 to 20 March (1 + row % 20); row 450 is the
        // refused one, near the end.
        for (int row = 2; row < 500; ++row) {
            invoice(sheet, row, d(2024, 3, 1 + row % 20), "Kovács",
                    row == 450 ? "ROSSZ" : QStringLiteral("SZ-%1").arg(row), 10);
        }
        import.read(sheet, options(2, 499), kToday, {});
        QCOMPARE(import.staged().size(), 498);
        f.messages().queueAnswer(Answer::Yes);
        QVERIFY(!f.store(import));
        QCOMPARE(f.messages().lastText(), importmessages::importFailed);
        // The whole import is rolled back: even the April voucher keeps its number.
        QCOMPARE(stored(f.db(), reg), before);
    }

    // A guard failing under the register's lock (the period closed by another workstation
    // while the rows were being stored, played here by a trigger) rolls the import back and
    // names that guard, not a general failure.
    void guardFailingUnderTheLock_data() { test::addEngineRows(); }
    void guardFailingUnderTheLock()
    {
        KASSZEL_FETCH_ENGINE(e);
        ImportFixture f(e);
        const int reg = f.book.addRegister();
        // After each insert the trigger closes the register until 31 March, which covers both
        // imported dates.
        if (e == DbEngine::Sqlite) {
            f.db().exec(
                QStringLiteral("create trigger closing after insert on penzmozgasok begin update "
                               "penztarak set lezartidoszak='2024-03-31' where id=new.penztarid; end"));
        } else {
            f.db().exec(QStringLiteral(
                "create function closing() returns trigger language plpgsql as $$ begin update penztarak "
                "set lezartidoszak='2024-03-31' where id=new.penztarid; return new; end $$"));
            f.db().exec(QStringLiteral("create trigger closing after insert on penzmozgasok for each row "
                                       "execute function closing()"));
        }
        VoucherImport import(f.ctx(), reg, VoucherImportKind::Receipts);
        QVERIFY(import.open(f.messages()));
        MemorySheet sheet;
        invoice(sheet, 2, d(2024, 3, 5), "Kovács", "SZ-1", 10);
        invoice(sheet, 3, d(2024, 3, 6), "Kovács", "SZ-2", 10);
        import.read(sheet, options(2, 3), kToday, {});
        f.messages().queueAnswer(Answer::Yes);
        QVERIFY(!f.store(import));
        // The message names the closed period guard, not the general failure.
        QCOMPARE(f.messages().lastText(), voucherimportmessages::closedPeriod);
        QCOMPARE(voucherCount(f.db()), 0);
        // The rollback also undoes the trigger's closing, so the register has no closed period.
        QVERIFY(!OpenRegisterSettings(f.db(), reg).closedUntil.isValid());
    }

    // After the commit: names into the master data once, rates of a foreign-currency register
    // for the days without one (never a missing rate of 0), the last recorded day.
    void masterDataAndRates()
    {
        ImportFixture f(DbEngine::Sqlite);
        RegisterSetup euro;
        euro.currency = QStringLiteral("EUR");
        euro.decimals = 2;
        const int reg = f.book.addRegister(euro);
        f.book.addRate(QStringLiteral("EUR"), d(2024, 3, 5), 390);
        // Turns on adding names and titles to the master data automatically.
        QVERIFY(WriteCompanySetting(f.db(), f.messages(), settingkeys::autoMasterData,
                                    QStringLiteral("NEV;JOGCIM;")));
        VoucherImport import(f.ctx(), reg, VoucherImportKind::Receipts);
        QVERIFY(import.open(f.messages()));
        MemorySheet sheet;
        invoice(sheet, 2, d(2024, 3, 5), "Új Partner", "SZ-1", 10);
        invoice(sheet, 3, d(2024, 3, 6), "Új Partner", "SZ-2", 10);
        invoice(sheet, 4, d(2024, 3, 7), "Harmadik", "SZ-3", 10);
        sheet.set(QStringLiteral("I2"), 395);
        sheet.set(QStringLiteral("I3"), 396);
        import.read(sheet, options(2, 4, QStringLiteral("I")), kToday, {});
        QVERIFY(import.storeConfirmed({}).stored);
        // Each new partner is added once, though Új Partner appears on two rows.
        QCOMPARE(test::QueryRows(f.db(),
                                 QStringLiteral("select megnevezes,tipus from ugyfel order by megnevezes")),
                 (QStringList{"Harmadik|B", "Új Partner|B"}));
        // The receipts kind's default title is added once to the titles.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("select count(*) from jogcim where megnevezes=?"),
                             {QStringLiteral("Kimenő számla kiegy.")})
                     .toInt(),
                 1);
        // An existing rate is kept (390 on 5 March, not the workbook's 395); 6 March gets 396; 7
        // March has no rate in the sheet and gets no row rather than 0.
        QCOMPARE(test::QueryRows(f.db(), QStringLiteral("select datum,ertek from arfolyam order by datum")),
                 (QStringList{"2024-03-05|390", "2024-03-06|396"}));
        // The last recorded day is kept as days since 30 December 1899, here up to 7 March, the
        // latest imported date.
        QCOMPARE(f.sys.settings().read(vouchereditorkeys::lastRecordedDate(f.ctx().currentCompanyId, reg)),
                 QString::number(QDate(1899, 12, 30).daysTo(d(2024, 3, 7))));
    }

    // The settings of each kind, in a section of their own.
    void settingsRoundTrip()
    {
        ImportFixture f(DbEngine::Sqlite);
        // Defaults when nothing is stored: rows 2 to 2, skipping and rate adding on, no column for
        // the date.
        VoucherImportOptions o = ReadVoucherImportOptions(f.sys.settings(), VoucherImportKind::Receipts);
        QCOMPARE(o.firstRow, 2);
        QCOMPARE(o.lastRow, 2);
        QVERIFY(o.skipDuplicates && o.addRates);
        QVERIFY(o.columns[ImportColumn::Date].isEmpty());
        o = options(3, 40, QStringLiteral("G"));
        o.file = QStringLiteral("/tmp/szamlak.xlsx");
        o.skipDuplicates = false;
        // The file step and the column step are written separately, like the wizard's two steps.
        WriteVoucherImportFileStep(f.sys.settings(), VoucherImportKind::Receipts, o);
        WriteVoucherImportColumnStep(f.sys.settings(), VoucherImportKind::Receipts, o);
        // Receipts are kept in their own section; an unchosen column is written as a single space.
        QCOMPARE(f.sys.settings().ReadSetting(SettingScope::User, QStringLiteral("Adatimport-KIMENO"),
                                              QStringLiteral("OszlopSzoveg"), QStringLiteral("?")),
                 QStringLiteral(" "));
        const VoucherImportOptions back =
            ReadVoucherImportOptions(f.sys.settings(), VoucherImportKind::Receipts);
        QCOMPARE(back.file, o.file);
        QCOMPARE(back.lastRow, 40);
        QCOMPARE(back.columns.letters, o.columns.letters);
        QVERIFY(!back.skipDuplicates);
        // The payments kind has its own section, so it still reads the default last row.
        QCOMPARE(ReadVoucherImportOptions(f.sys.settings(), VoucherImportKind::Payments).lastRow, 2);
    }

    // The step checks in their order.
    void stepChecks()
    {
        VoucherImportOptions o = options(2, 2);
        // The file checks come in order: no file, a file that does not exist, a non-Excel format,
        // then a valid workbook.
        QCOMPARE(VoucherImport::checkFileStep(o).message, importmessages::noFile);
        o.file = QStringLiteral("/nincs/ilyen.xls");
        QCOMPARE(VoucherImport::checkFileStep(o).message, importmessages::fileMissing);
        o.file = QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/fixtures/spreadsheet/invoices.fods");
        QCOMPARE(VoucherImport::checkFileStep(o).message, importmessages::notExcel);
        o.file = QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/fixtures/spreadsheet/invoices.xlsx");
        QVERIFY(VoucherImport::checkFileStep(o).ok());
        QVERIFY(VoucherImport::checkColumnStep(o).ok());
        o.columns[ImportColumn::Partner].clear();
        o.columns[ImportColumn::Amount].clear();
        // With both partner and amount cleared, the check reports the partner column first and
        // sets focus on it.
        const ImportCheck c = VoucherImport::checkColumnStep(o);
        QCOMPARE(c.message, importmessages::noColumn);
        QCOMPARE(*c.focus, ImportColumn::Partner);
    }

    // The same sheet saved by a spreadsheet program as .xls and as .xlsx imports the same
    // vouchers: dates, a formula's value, a negative amount, a zero, another currency, a date
    // and an amount typed as text, merged cells.
    void xlsAndXlsxImportAlike_data() { test::addEngineRows(); }
    void xlsAndXlsxImportAlike()
    {
        KASSZEL_FETCH_ENGINE(e);
        QList<QStringList> results;
        // Each file is imported into a fresh fixture, so both start from an empty register.
        for (const QString& file : {QStringLiteral("invoices.xls"), QStringLiteral("invoices.xlsx")}) {
            ImportFixture f(e);
            const int reg = f.book.addRegister();
            VoucherImport import(f.ctx(), reg, VoucherImportKind::Receipts);
            QVERIFY(import.open(f.messages()));
            VoucherImportOptions o = options(2, 7);
            o.columns[ImportColumn::Text] = QStringLiteral("E");
            o.columns[ImportColumn::Currency] = QStringLiteral("F");
            o.file = QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/fixtures/spreadsheet/") + file;
            QString error;
            QVERIFY2(import.read(o, kToday, {}, &error), qPrintable(error));
            // Rows 5 to 7 are logged in sheet order: a zero amount, another currency, and a
            // missing document.
            QCOMPARE(import.log(), (QStringList{"A táblázat 5. sora 0-ás összeg miatt kihagyva!",
                                                "A táblázat 6. sora eltérő pénznem miatt kihagyva!",
                                                "Hibás cella (C7): hiányzó bizonylatszám!",
                                                "A táblázat 7. sora hiba miatt kihagyva!"}));
            QVERIFY(import.storeConfirmed({}).stored);
            results << stored(f.db(), reg);
        }
        QCOMPARE(results[0], (QStringList{"2024-03-04|B|1|Kovács és Társa Bt.|KSZ-2024/101|1235|0|1233",
                                          "2024-03-05|B|2|Őrlő Malom Kft.|KSZ-2024/102|24600|0|24600",
                                          "2024-03-05|K|3|Kovács és Társa Bt.|KSZ-2024/103|0|500|500"}));
        // The .xlsx result must equal the .xls result row for row.
        QCOMPARE(results[1], results[0]);
    }
};

QTEST_GUILESS_MAIN(TestVoucherImport)
#include "tst_voucherimport.moc"
