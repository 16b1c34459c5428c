// The journal's actions on its whole list: printing the listed vouchers, the voucher list, the
// export and the cash report, each answered by its core operation from the register's ID and
// the list's criteria.
#include "cashbook/cashreportactions.h"
#include "cashbook/journalcriteria.h"
#include "cashbook/journallistactions.h"
#include "cashbook/journalstream.h"
#include "cashbook/voucheractions.h"
#include "cashbookfixture.h"
#include "common/periodcheck.h"
#include "spreadsheet/sheetreader.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/permissions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;

namespace {
const int kCompany = 3;

// A company database with one register and the user "anna" logged in.
struct Setup {
    // Both fixtures use the same engine. The company database is a second connection to the
    // cashbook fixture's scratch database, so the actions read the vouchers the test inserted.
    explicit Setup(DbEngine e, const test::RegisterSetup& setup = {}) : cash(e), sys(e)
    {
        reg = cash.addRegister(setup);
        anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        sys.loginAs(anna);
        // The current company must match kCompany, because deny records each refusal for that
        // company.
        sys.ctx().currentCompanyId = kCompany;
        sys.ctx().companyDb = cash.scratch().openAnother();
    }
    RuntimeContext& ctx() { return sys.ctx(); }
    void deny(const QString& code)
    {
        // The code is copied before replace, which changes the string in place; each %1 becomes
        // the register id, so the register-level code denies this register only.
        sys.deny(anna, kCompany, QString(code).replace(QLatin1String("%1"), QString::number(reg)));
    }

    test::CashbookFixture cash;
    test::SystemFixture sys;
    int reg = 0;
    int anna = 0;
};

// The register-level right code; deny fills %1 with the register id.
const QString kRegisterCode = QStringLiteral("TILTOTT_PENZTARID|%1");

// "refused: text" or "allowed", so that a refusal without a text differs from no refusal.
QString outcome(const ActionAnswer& a)
{
    // An empty refusal message still gives "refused: ", which differs from "allowed".
    return a.isRefused() ? QStringLiteral("refused: ") + a.message : QStringLiteral("allowed");
}
QString refusedWith(const QString& text)
{
    return QStringLiteral("refused: ") + text;
}
} // namespace

class TestJournalListActions : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;
    QTemporaryDir m_dir;

  private Q_SLOTS:
    // Printing the listed vouchers, the voucher list and the export's check, by rights, the
    // listed voucher types and an empty list.
    void listRights_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("denied");
        QTest::addColumn<QString>("types"); // "", "receipts" or "payments": what the criteria list
        QTest::addColumn<bool>("listEmpty");
        QTest::addColumn<QString>("expected");
        using namespace journallistmessages;
        // The expected texts are full outcome strings, so both the refusal and its exact message
        // are compared.
        const QString allowed = QStringLiteral("allowed");
        const QString denied = refusedWith(permissionmessages::denied);
        const QString regDenied = refusedWith(permissionmessages::registerDenied);
        const QString receiptPrint = QStringLiteral("KASSZELBIZONYLAT_NYOMTATASB");
        const QString paymentPrint = QStringLiteral("KASSZELBIZONYLAT_NYOMTATASK");
        struct Row {
            const char* name;
            const char* action;
            QStringList denied;
            const char* types;
            bool listEmpty;
            QString expected;
        };
        // The rows show the order of the checks. An empty list refuses with an empty message even
        // when the register is denied. A register refusal wins over a type or right refusal.
        // Printing the listed vouchers is blocked by a type's print right only when the criteria
        // can list that type.
        const QList<Row> rows{
            {"listed allowed", "listed", {}, "", false, allowed},
            {"listed empty list", "listed", {kRegisterCode}, "", true, refusedWith(QString())},
            {"listed register", "listed", {kRegisterCode}, "", false, regDenied},
            {"listed receipts denied, all listed",
             "listed",
             {receiptPrint},
             "",
             false,
             refusedWith(printDenied)},
            {"listed receipts denied, payments listed", "listed", {receiptPrint}, "payments", false, allowed},
            {"listed payments denied, receipts listed", "listed", {paymentPrint}, "receipts", false, allowed},
            {"listed payments denied, payments listed",
             "listed",
             {paymentPrint},
             "payments",
             false,
             refusedWith(printDenied)},
            {"listed other users' vouchers",
             "listed",
             {permcodes::ownView},
             "",
             false,
             refusedWith(printOwnView)},
            {"listed register before type", "listed", {receiptPrint, kRegisterCode}, "", false, regDenied},
            {"list allowed", "list", {receiptPrint, paymentPrint}, "", false, allowed},
            {"list empty list", "list", {permcodes::voucherListPrint}, "", true, refusedWith(QString())},
            {"list register", "list", {kRegisterCode}, "", false, regDenied},
            {"list right", "list", {permcodes::voucherListPrint}, "", false, denied},
            {"list register before right",
             "list",
             {permcodes::voucherListPrint, kRegisterCode},
             "",
             false,
             regDenied},
            {"export allowed", "export", {permcodes::ownView}, "", false, allowed},
            {"export empty list", "export", {}, "", true, refusedWith(QString())},
            {"export register", "export", {kRegisterCode}, "", false, regDenied},
            {"export right", "export", {permcodes::voucherListPrint}, "", false, denied},
        };
        // Every row runs once per engine, and the engine name is put in front of the row name.
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            for (const Row& r : rows) {
                QTest::addRow("%s %s", e == DbEngine::Sqlite ? "sqlite" : "postgres", r.name)
                    << e << QString::fromLatin1(r.action) << r.denied << QString::fromLatin1(r.types)
                    << r.listEmpty << r.expected;
            }
        }
    }
    void listRights()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, action);
        QFETCH(QStringList, denied);
        QFETCH(QString, types);
        QFETCH(bool, listEmpty);
        QFETCH(QString, expected);
        Setup s(e);
        for (const QString& code : denied) {
            s.deny(code);
        }
        JournalCriteria c;
        // With types empty neither flag is set, which the rows treat as listing both receipts and
        // payments.
        c.setReceipts(types == QLatin1String("receipts"));
        c.setPayments(types == QLatin1String("payments"));
        ActionAnswer answer;
        if (action == QLatin1String("listed")) {
            // Only printing the listed vouchers takes the criteria; the list and the export decide
            // from the register, the rights and the empty flag.
            answer = CheckPrintListedVouchers(s.ctx(), s.reg, c, listEmpty);
        } else if (action == QLatin1String("list")) {
            answer = CheckVoucherList(s.ctx(), s.reg, listEmpty);
        } else {
            answer = CheckJournalExport(s.ctx(), s.reg, listEmpty);
        }
        QCOMPARE(outcome(answer), expected);
    }

    // The export writes the listed vouchers with the layout's columns, or refuses and writes
    // nothing: a denied right, a bound that is not a number, a file that cannot be made.
    void exportJournal_data() { test::addEngineRows(); }
    void exportJournal()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        s.cash.saveVoucher(s.reg, VoucherType::Receipt, d(2024, 3, 1), ft(1000), QStringLiteral("Kis Anna"));
        s.cash.saveVoucher(s.reg, VoucherType::Payment, d(2024, 3, 2), ft(300), QStringLiteral("Posta"));
        JournalCriteria payments;
        // Only payments are selected, so of the two saved vouchers the export holds just the 300
        // payment.
        payments.setPayments(true);

        // The engine number is part of the file name, so the SQLite and Postgres runs write
        // different files in the shared temporary folder.
        const QString file = m_dir.filePath(QStringLiteral("export-%1.xlsx").arg(int(e)));
        JournalSummary summary;
        const ActionAnswer done =
            ExportJournal(s.ctx(), s.reg, payments, JournalField::Date, false, {}, file, &summary);
        QVERIFY2(done.isDone(), qPrintable(done.message));
        QCOMPARE(summary.rows, qint64(1));
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(sheet->lastRow(), 3); // captions, the payment, the totals
        // Row 1 holds the column captions and row 2 the payment, whose partner is in column C.
        QCOMPARE(sheet->cell(QStringLiteral("A"), 1).text, QStringLiteral("Dátum"));
        QCOMPARE(sheet->cell(QStringLiteral("C"), 2).text, QStringLiteral("Posta"));

        JournalCriteria badBound;
        // 12x is not a number, so the export is refused with a message before any file is created.
        badBound.numberFrom = QStringLiteral("12x");
        const QString notWritten = m_dir.filePath(QStringLiteral("bound-%1.xlsx").arg(int(e)));
        const ActionAnswer bound =
            ExportJournal(s.ctx(), s.reg, badBound, JournalField::Date, false, {}, notWritten);
        QVERIFY(bound.isRefused());
        QVERIFY(!bound.message.isEmpty());
        QVERIFY(!QFile::exists(notWritten));

        // The target folder does not exist, so the file cannot be made and the export is refused
        // with a message.
        const ActionAnswer folder = ExportJournal(s.ctx(), s.reg, {}, JournalField::Date, false, {},
                                                  m_dir.filePath(QStringLiteral("nincs/ilyen.xlsx")));
        QVERIFY(folder.isRefused());
        QVERIFY(!folder.message.isEmpty());

        s.deny(permcodes::voucherListPrint);
        // The earlier file is removed first, so the exists check below proves the refused export
        // wrote nothing.
        QFile::remove(file);
        QCOMPARE(outcome(ExportJournal(s.ctx(), s.reg, {}, JournalField::Date, false, {}, file)),
                 refusedWith(permissionmessages::denied));
        QVERIFY(!QFile::exists(file));
    }

    // The cash report: rights first, then the daily report's one day, the dates, the criteria,
    // and last the balances read from the book. 120 000 at the end of 2 May is above the
    // limit; 10 May takes the balance below zero.
    void cashReport_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<QString>("denied");
        QTest::addColumn<QString>("criterion"); // "partner" or "owner": a criterion besides the dates
        QTest::addColumn<Money>("limit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("field");
        using namespace cashreportmessages;
        const QString allowed = QStringLiteral("allowed");
        // With the vouchers below and no opening balance, the closing balances are 90 000 on 1
        // May, 120 000 on 2 May, 70 000 from 3 May, and -10 000 from 10 May.
        const Money limit = ft(100000);
        const QString none;
        struct Row {
            const char* name;
            QDate from;
            QDate to;
            bool daily;
            QString denied;
            const char* criterion;
            Money limit;
            QString expected;
            QString field;
        };
        // Each row's period is checked against those balances. 3 to 9 May ends at 70 000, within
        // the limit. Any period reaching 10 May or later goes negative. 11 to 12 May has no
        // vouchers but starts at -10 000. 4 to 9 May carries 70 000, above a 50 000 limit. April
        // has a zero balance.
        const QList<Row> rows{
            {"allowed", d(2024, 5, 3), d(2024, 5, 9), false, none, "", limit, allowed, none},
            {"daily of one day", d(2024, 5, 1), d(2024, 5, 1), true, none, "", limit, allowed, none},
            {"register denied", d(2024, 5, 3), d(2024, 5, 9), false, kRegisterCode, "", limit,
             refusedWith(permissionmessages::registerDenied), none},
            {"report right denied", d(2024, 5, 3), d(2024, 5, 9), false, permcodes::cashReport, "", limit,
             refusedWith(permissionmessages::denied), none},
            {"rights before the balance", d(2024, 5, 3), d(2024, 5, 31), false, permcodes::cashReport, "",
             limit, refusedWith(permissionmessages::denied), none},
            {"daily of two days", d(2024, 5, 1), d(2024, 5, 2), true, none, "", limit,
             refusedWith(dailyNeedsDay), dayField},
            {"daily without dates", QDate(), QDate(), true, none, "", limit, refusedWith(dailyNeedsDay),
             dayField},
            {"no end", d(2024, 5, 1), QDate(), false, none, "", limit, refusedWith(needsDates), none},
            {"no start", QDate(), d(2024, 5, 9), false, none, "", limit, refusedWith(needsDates), none},
            {"reversed", d(2024, 5, 10), d(2024, 5, 1), false, none, "", limit,
             refusedWith(periodmessages::reversed), none},
            {"another criterion", d(2024, 5, 3), d(2024, 5, 9), false, none, "partner", limit,
             refusedWith(voucheractionmessages::filteredBeyondDates), none},
            {"own vouchers only", d(2024, 5, 3), d(2024, 5, 9), false, none, "owner", limit,
             refusedWith(voucheractionmessages::filteredBeyondDates), none},
            {"above the limit", d(2024, 5, 1), d(2024, 5, 3), false, none, "", limit, refusedWith(overLimit),
             none},
            {"no limit", d(2024, 5, 1), d(2024, 5, 3), false, none, "", Money(), allowed, none},
            {"negative", d(2024, 5, 3), d(2024, 5, 31), false, none, "", limit, refusedWith(negative), none},
            {"negative before the limit", d(2024, 5, 1), d(2024, 5, 31), false, none, "", limit,
             refusedWith(negative), none},
            {"empty period, negative closing", d(2024, 5, 11), d(2024, 5, 12), false, none, "", limit,
             refusedWith(negative), none},
            {"empty period above the limit", d(2024, 5, 4), d(2024, 5, 9), false, none, "", ft(50000),
             refusedWith(overLimit), none},
            {"empty period before any voucher", d(2024, 4, 1), d(2024, 4, 30), false, none, "", limit,
             allowed, none},
        };
        // Every row runs once per engine, and the engine name is put in front of the row name.
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            for (const Row& r : rows) {
                QTest::addRow("%s %s", e == DbEngine::Sqlite ? "sqlite" : "postgres", r.name)
                    << e << r.from << r.to << r.daily << r.denied << QString::fromLatin1(r.criterion)
                    << r.limit << r.expected << r.field;
            }
        }
    }
    void cashReport()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, daily);
        QFETCH(QString, denied);
        QFETCH(QString, criterion);
        QFETCH(Money, limit);
        QFETCH(QString, expected);
        QFETCH(QString, field);
        test::RegisterSetup setup;
        setup.maxDailyClosing = limit;
        Setup s(e, setup);
        // Raw vouchers with fixed serial numbers set the balances traced in the data rows above.
        s.cash.insertRawVoucher(s.reg, VoucherType::Receipt, d(2024, 5, 1), 1, ft(90000));
        s.cash.insertRawVoucher(s.reg, VoucherType::Receipt, d(2024, 5, 2), 2, ft(30000));
        s.cash.insertRawVoucher(s.reg, VoucherType::Payment, d(2024, 5, 3), 3, ft(50000));
        s.cash.insertRawVoucher(s.reg, VoucherType::Payment, d(2024, 5, 10), 4, ft(80000));
        if (!denied.isEmpty()) {
            s.deny(denied);
        }
        JournalCriteria c;
        c.from = from;
        c.to = to;
        if (criterion == QLatin1String("partner")) {
            // Any partner text is a criterion besides the dates, which the report refuses.
            c.texts.partner.text = QStringLiteral("Partner");
        } else if (criterion == QLatin1String("owner")) {
            // Restricting to one owner's vouchers is also refused as filtering beyond the dates.
            c.ownerOnly = QStringLiteral("anna");
        }
        const ActionAnswer answer = CheckCashReport(s.ctx(), s.reg, c, daily);
        QCOMPARE(outcome(answer), expected);
        // The field names the input a refusal points at: dayField for the daily-report refusals,
        // empty for all others.
        QCOMPARE(answer.field, field);
    }

    // What the check read is what the report prints: the opening and closing balance, the
    // valid vouchers by type (a voided one counts in neither), the register.
    void cashReportPeriod_data() { test::addEngineRows(); }
    void cashReportPeriod()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::RegisterSetup setup;
        setup.opening = ft(1000);
        setup.name = QStringLiteral("Házipénztár");
        Setup s(e, setup);
        // The February receipt is before the period, so it adds to the opening: 1000 + 5000 =
        // 6000.
        s.cash.insertRawVoucher(s.reg, VoucherType::Receipt, d(2024, 2, 28), 1, ft(5000));
        s.cash.insertRawVoucher(s.reg, VoucherType::Receipt, d(2024, 3, 1), 2, ft(2000));
        const qint64 voided = s.cash.insertRawVoucher(s.reg, VoucherType::Payment, d(2024, 3, 2), 3, ft(700));
        // The voided payment stays in the period's row count but enters neither the amounts nor
        // the per-type counts.
        s.cash.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {voided});
        s.cash.insertRawVoucher(s.reg, VoucherType::Payment, d(2024, 3, 3), 4, ft(1500));
        // The April payment is after the period and does not touch the March closing.
        s.cash.insertRawVoucher(s.reg, VoucherType::Payment, d(2024, 4, 1), 5, ft(100));
        JournalCriteria march;
        march.from = d(2024, 3, 1);
        march.to = d(2024, 3, 31);
        CashReportPeriod p;
        QCOMPARE(outcome(CheckCashReport(s.ctx(), s.reg, march, false, &p)), QStringLiteral("allowed"));
        QCOMPARE(p.settings.name, QStringLiteral("Házipénztár"));
        QCOMPARE(p.from, march.from);
        QCOMPARE(p.to, march.to);
        QVERIFY(!p.daily);
        // Three March rows: the receipt, the voided payment and the valid payment.
        QCOMPARE(p.rows, qint64(3));
        // Closing is 6000 + 2000 - 1500 = 6500, with the 700 voided payment left out.
        QCOMPARE(p.opening, ft(6000));
        QCOMPARE(p.closing, ft(6500));
        QCOMPARE(p.totals.receiptCount, qint64(1));
        QCOMPARE(p.totals.paymentCount, qint64(1));
        QCOMPARE(p.totals.receipts, ft(2000));
        QCOMPARE(p.totals.payments, ft(1500));
        QVERIFY(!p.numberingUnrepaired);

        // A refusal leaves the period as it was.
        CashReportPeriod untouched;
        // Once the report right is denied, the check refuses and leaves the passed period
        // default-constructed.
        s.deny(permcodes::cashReport);
        QVERIFY(CheckCashReport(s.ctx(), s.reg, march, false, &untouched).isRefused());
        QCOMPARE(untouched.rows, qint64(0));
        QVERIFY(untouched.settings.name.isEmpty());
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestJournalListActions)
#include "tst_journallistactions.moc"
