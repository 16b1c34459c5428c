/*
 * Builds a company database with one register and a fixed set of vouchers on each database engine,
 * then checks the cash report read from the book against one built from a journal, the balances it
 * derives, the seal text of closed and reopened periods, and how confirming the print dialog
 * checks a denomination count and writes the options to settings. The Fixture ties a system
 * fixture and a cashbook fixture to the same engine and points the context's company database and
 * current company at them. Each test fills it, builds reports for a date range, then compares
 * their data and their plain text.
 */
#include "cashbook/journal.h"
#include "cashbook/periodclosing.h"
#include "cashbook/periodseal.h"
#include "cashbookfixture.h"
#include "cashreportfrombook.h"
#include "print/cashreport/cashreport.h"
#include "print/report/reportplaintext.h"
#include "settings/settingkeys.h"
#include "systemfixture.h"
#include "testsupport.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;

// The cash report from a company's data on both engines: the rows read while drawing agree with
// the journal's, the seal of a closed period is printed, and the dialog's options are stored
// only when it prints.
class TestCashReport : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

    struct Fixture {
        test::SystemFixture sys;
        test::CashbookFixture book;
        int reg = 0;
        // The context's company database is opened from the cashbook fixture's scratch database,
        // and the register's name is always overwritten, whatever setup passes in.
        explicit Fixture(DbEngine e, test::RegisterSetup setup = {}) : sys(e), book(e)
        {
            sys.ctx().companyDb = book.scratch().openAnother();
            sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Példa Kft."));
            setup.name = QStringLiteral("Házipénztár");
            reg = book.addRegister(setup);
        }
        RuntimeContext& ctx() { return sys.ctx(); }
        std::shared_ptr<Journal> journal(const QDate& from, const QDate& to)
        {
            // The journal holds only the vouchers between from and to, both passed into the
            // criteria before rebuild.
            auto j = std::make_shared<Journal>(*ctx().companyDb, reg);
            JournalCriteria c;
            c.from = from;
            c.to = to;
            j->rebuild(c, sys.messages());
            return j;
        }
        // A February and a March with both types, a voided receipt and document numbers.
        void fill()
        {
            // The balances the tests expect: the February receipt of 50000 opens March; March has
            // a 12000 receipt, payments of 1500 and 20000, and a 9999 receipt marked voided; the
            // April 100 lies after March.
            book.saveVoucher(reg, VoucherType::Receipt, d(2024, 2, 10), ft(50000),
                             QStringLiteral("Nyitó befizetés"));
            book.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), ft(12000),
                             QStringLiteral("Kovács Béla"));
            const qint64 post =
                book.saveVoucher(reg, VoucherType::Payment, d(2024, 3, 2), ft(1500), QStringLiteral("Posta"));
            // The payment's row is edited directly in the table to give it a text and two document
            // numbers, which the row text must join as "Posta (A12); B7".
            book.db().exec(QStringLiteral("update penzmozgasok set szoveg1='Posta',bizonylatszam1='A12',"
                                          "bizonylatszam2='B7',osszeg2=0 where id=?"),
                           {post});
            const qint64 voided =
                book.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 2), ft(9999), QStringLiteral("Hibás"));
            // The voided flag is set directly; the report must replace this row's text and leave
            // its 9999 out of every total.
            book.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {voided});
            book.saveVoucher(reg, VoucherType::Payment, d(2024, 3, 28), ft(20000),
                             QStringLiteral("Nagy Éva"));
            book.saveVoucher(reg, VoucherType::Receipt, d(2024, 4, 3), ft(100), QStringLiteral("Április"));
        }
    };

    // The report is taken by value, so the caller's copy keeps its option; both sides of a
    // comparison get the same switch so the denomination part cannot make them differ.
    static CashReport withoutDenominations(CashReport report)
    {
        report.setWithoutDenominations(true);
        return report;
    }

  private Q_SLOTS:
    // The report read again from the database while drawing prints exactly what the report
    // of the journal's list prints.
    void storedRowsMatchTheJournal_data() { test::addEngineRows(); }
    void storedRowsMatchTheJournal()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        f.fill();
        const QDate from = d(2024, 3, 1);
        const QDate to = d(2024, 3, 31);
        // One report reads its rows from the database, the other from the journal's list; both
        // cover March only.
        CashReport stored = test::CashReportFromBook(f.ctx(), f.reg, from, to);
        CashReport fromJournal = CashReportOfJournal(f.ctx(), f.journal(from, to), false);
        const CashReportData& data = stored.data();
        QCOMPARE(data.opening, ft(50000));
        // 50000 + 12000 - 1500 - 20000 = 40500; the voided 9999 is counted nowhere, so only one
        // receipt remains.
        QCOMPARE(data.closing, ft(40500));
        QCOMPARE(data.totals.receiptCount, qint64(1));
        QCOMPARE(data.totals.paymentCount, qint64(2));
        QCOMPARE(data.totals.receipts, ft(12000));
        QCOMPARE(data.totals.payments, ft(21500));
        QCOMPARE(fromJournal.data().closing, data.closing);
        const QString storedText = ReportPlainText(withoutDenominations(stored).document());
        QCOMPARE(storedText, ReportPlainText(withoutDenominations(fromJournal).document()));
        QVERIFY(storedText.contains(QStringLiteral("text: Posta (A12); B7")));
        QVERIFY(storedText.contains(QStringLiteral("text: RONTOTT TÉTEL")));
        // The ID is the period's last date, then N and the day count of the period, 31 for March.
        QVERIFY(storedText.contains(QStringLiteral("id: 2024-3-31-N31")));
        QVERIFY(!storedText.contains(QStringLiteral("Április")));
    }

    // A period with no voucher prints its opening balance as the closing one.
    void emptyPeriod_data() { test::addEngineRows(); }
    void emptyPeriod()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        f.fill();
        const CashReport stored =
            test::CashReportFromBook(f.ctx(), f.reg, d(2024, 5, 5), d(2024, 5, 5), true);
        QVERIFY(stored.data().daily);
        // Nothing is booked on May 5, so the closing is the balance after every earlier voucher:
        // 40500 + the April 100 = 40600.
        QCOMPARE(stored.data().closing, ft(40600));
        QCOMPARE(stored.dialogTitle(), QStringLiteral("Napi pénztárjelentés nyomtatása"));
        QCOMPARE(stored.closingLabel(), QStringLiteral("Záró egyenleg (2024.05.05.): 40 600 Ft"));
    }

    // A period covered by a standing seal prints the seal's short value; a period after the
    // closing, or after the seal was lifted, prints none.
    void sealOfAClosedPeriod_data() { test::addEngineRows(); }
    void sealOfAClosedPeriod()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        f.fill();
        // Closing up to March 31 with printing off, so confirming only writes the seal.
        PeriodClosing closing(*f.ctx().companyDb, f.reg, d(2024, 12, 31));
        closing.setClosingDate(d(2024, 3, 31));
        closing.setPrintReport(false);
        // The queued Yes answers the confirmation question; on failure the last message text
        // explains why.
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY2(test::ConfirmPeriodClosing(*f.ctx().companyDb, f.reg, closing.request(), f.sys.messages(),
                                            QStringLiteral("pénztáros")),
                 qPrintable(f.sys.messages().lastText()));
        const QList<SealRecord> seals = ListSeals(*f.ctx().companyDb, f.reg);
        QCOMPARE(seals.size(), 1);
        // The expected text is built from the one stored seal's chain, so the test never depends
        // on the seal's value.
        const QString expected =
            QStringLiteral("Zárási pecsét (lezárva 2024.03.31.-ig): ") + ShortSealValue(seals.first().chain);
        const CashReport march = test::CashReportFromBook(f.ctx(), f.reg, d(2024, 3, 1), d(2024, 3, 31));
        QCOMPARE(march.data().seal, expected);
        QVERIFY(ReportPlainText(march.document()).contains(QStringLiteral("seal: ") + expected));
        QVERIFY(
            test::CashReportFromBook(f.ctx(), f.reg, d(2024, 4, 1), d(2024, 4, 30)).data().seal.isEmpty());

        PeriodClosing reopen(*f.ctx().companyDb, f.reg, d(2024, 12, 31));
        // A null closing date with a reason lifts the closing, confirmed the same way as the
        // closing itself.
        reopen.setClosingDate(QDate());
        reopen.setPrintReport(false);
        reopen.setReopeningReason(QStringLiteral("Elírás javítása"));
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY2(test::ConfirmPeriodClosing(*f.ctx().companyDb, f.reg, reopen.request(), f.sys.messages(),
                                            QStringLiteral("pénztáros")),
                 qPrintable(f.sys.messages().lastText()));
        // Once lifted, the seal text for March 31 is empty.
        QVERIFY(CashReportSealText(*f.ctx().companyDb, f.reg, d(2024, 3, 31)).isEmpty());
    }

    // "&Rendben" refuses a count short of the closing balance and stores nothing; a matching
    // count or printing without denominations stores the five options.
    void confirmChecksTheCountAndStoresTheOptions()
    {
        Fixture f(DbEngine::Sqlite);
        // The register lists four denominations; the single 16500 receipt becomes March's closing
        // balance.
        f.book.db().exec(QStringLiteral("update penztarak set cimletek=? where id=?"),
                         {QStringLiteral("10000,5000,1000,500"), f.reg});
        f.book.saveVoucher(f.reg, VoucherType::Receipt, d(2024, 3, 1), ft(16500));
        CashReport report = test::CashReportFromBook(f.ctx(), f.reg, d(2024, 3, 1), d(2024, 3, 31));
        QVERIFY(report.denominationsAvailable());
        QVERIFY(!report.options().automatic); // the stored default
        QVERIFY(report.denominations().setCountText(0, QStringLiteral("1")));
        QVERIFY(report.denominations().setCountText(1, QStringLiteral("1")));
        report.setRowLines(true);
        // One 10000 and one 5000 make 15000, short of 16500, so confirm refuses, shows the
        // mismatch message and leaves the row-line setting unwritten.
        QVERIFY(!report.confirm(f.sys.messages()));
        QCOMPARE(f.sys.messages().lastText(), denominationmessages::mismatch);
        QVERIFY(!f.sys.settings().readFlag(settingkeys::cashReportRowLines));
        QVERIFY(report.denominations().setCountText(2, QStringLiteral("1")));
        QVERIFY(report.denominations().setCountText(3, QStringLiteral("1")));
        // Adding one 1000 and one 500 reaches 16500 exactly, so confirm now succeeds and writes
        // the row-line choice.
        QVERIFY(report.totalMatches());
        QVERIFY(report.confirm(f.sys.messages()));
        QVERIFY(f.sys.settings().readFlag(settingkeys::cashReportRowLines));
        const QString text = ReportPlainText(report.document());
        QVERIFY(text.contains(QStringLiteral("denominationTotal: 16 500 Ft")));

        // Automatic filling, once stored, fills the next report by itself.
        report.setAutomatic(true);
        // Confirming again writes the automatic flag, so a report built afterwards starts with it
        // set and its counts already make up the closing balance.
        QVERIFY(report.confirm(f.sys.messages()));
        const CashReport next = test::CashReportFromBook(f.ctx(), f.reg, d(2024, 3, 1), d(2024, 3, 31));
        QVERIFY(next.options().automatic);
        QVERIFY(next.totalMatches());
    }

    // A register listing no denominations prints without them whatever is stored, and keeps
    // the stored choice for the registers that list them.
    void registerWithoutDenominations()
    {
        Fixture f(DbEngine::Sqlite);
        // A null list means the register has no denominations at all.
        f.book.db().exec(QStringLiteral("update penztarak set cimletek=null where id=?"), {f.reg});
        f.book.saveVoucher(f.reg, VoucherType::Receipt, d(2024, 3, 1), ft(1234));
        // The stored automatic choice is set beforehand so the test can see it survive.
        f.sys.settings().writeFlag(settingkeys::cashReportAutomatic, true);
        CashReport report = test::CashReportFromBook(f.ctx(), f.reg, d(2024, 3, 1), d(2024, 3, 31));
        QVERIFY(!report.denominationsAvailable());
        QVERIFY(report.options().withoutDenominations);
        QVERIFY(report.confirm(f.sys.messages()));
        QVERIFY(f.sys.settings().readFlag(settingkeys::cashReportAutomatic));
        // The forced choice of no denominations is not written back: the stored flag stays false
        // while the stored automatic flag stays true.
        QVERIFY(!f.sys.settings().readFlag(settingkeys::cashReportWithoutDenominations));
        QVERIFY(!ReportPlainText(report.document()).contains(QStringLiteral("Záró egyenleg címletenként")));
    }
};

QTEST_MAIN(TestCashReport)
#include "tst_cashreport.moc"
