/*
 * Drives the closing window's model, PeriodClosing, which holds the closing date, the report
 * choice and period, and the reopening reason, and turns them into a request that
 * test::ConfirmPeriodClosing takes through its checks, a Yes/No question and the write.
 * ScriptedMessages supplies the queued answer and records every shown text, so each test checks
 * both what was shown and what was stored, read back through OpenRegisterSettings. The cases cover
 * the balance rules (no day below zero, the daily limit, the hundredth), renumbering with a
 * closing, declining, reopening and the report dates. A refusal is expected to leave the closing
 * date, the numbers and the seals as they were.
 */
#include "cashbook/periodclosing.h"
#include "cashbook/periodseal.h"
#include "cashbookfixture.h"
#include "registers/registersettings.h"
#include "testsupport.h"
#include "transactionwatch.h"

#include <QTest>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {
// The today of every closing here; futureDateIsRefused closes to the day after it.
const QDate kToday(2024, 12, 31);

// Closes (or reopens, with a null date) without the cash report, answering Yes.
bool closeTo(Database& db, int reg, const QDate& date, ScriptedMessages& messages)
{
    // The reason is set on every call, so the same helper also serves reopening; with the report
    // off, a closing meets only its own rules and the question, which the queued Yes answers.
    PeriodClosing closing(db, reg, kToday);
    closing.setClosingDate(date);
    closing.setPrintReport(false);
    closing.setReopeningReason(QStringLiteral("Javítás"));
    messages.queueAnswer(MessageInterface::Answer::Yes);
    return test::ConfirmPeriodClosing(db, reg, closing.request(), messages);
}

// A null date means the register has no closing date stored, never closed or reopened.
QDate closedUntil(Database& db, int reg)
{
    return OpenRegisterSettings(db, reg).closedUntil;
}
} // namespace

class TestPeriodClosing : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    void negativeDayIsNamed_data() { test::addEngineRows(); }
    // The running balance is 10 on 1 March, -5 on 4 March and 95 on 5 March: closing to 31 March
    // is refused on 4 March although the last balance is positive, while closing to 3 March stops
    // at 10 and goes through.
    void negativeDayIsNamed()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister();
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), 7, ft(10)); // a number to renumber
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 3, 4), 2, ft(15)); // -5
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 5), 3, ft(100));
        // Reads the number of the 1 March voucher, stored as 7, to see whether the closing
        // renumbered it.
        const auto firstNumber = [&] {
            return f.db().scalar(QStringLiteral("select sorszam from penzmozgasok where datum=?"),
                                 {d(2024, 3, 1)});
        };
        ScriptedMessages m;
        QVERIFY(!closeTo(f.db(), reg, d(2024, 3, 31), m));
        // The day appears in the date form of the locale the test class sets up.
        QCOMPARE(m.lastText(), closingmessages::negativePrefix + QStringLiteral("2024.03.04."));
        // The refusal is found in the read that renumbers and seals: neither is written.
        QCOMPARE(closedUntil(f.db(), reg), QDate());
        QCOMPARE(firstNumber().toInt(), 7);
        QVERIFY(ListSeals(f.db(), reg).isEmpty());
        // Closing before that day is fine.
        m.clear();
        // Same book, earlier date: the closing renumbers the 7 to 1 and writes one seal.
        QVERIFY(closeTo(f.db(), reg, d(2024, 3, 3), m));
        QCOMPARE(m.lastText(), closingmessages::closed);
        QCOMPARE(closedUntil(f.db(), reg), d(2024, 3, 3));
        QCOMPARE(firstNumber().toInt(), 1);
        QCOMPARE(ListSeals(f.db(), reg).size(), 1);
    }

    // The refusals are decided under the register's lock but shown after it is released.
    void refusalsAreShownAfterTheLockIsReleased_data() { test::addEngineRows(); }
    // With a limit of 50 the first attempt meets only the -5 of 4 March; after a 100 receipt on 2
    // March the balance is 110 there, above the limit, and 95 on 4 March, so the second attempt is
    // refused by the limit instead.
    void refusalsAreShownAfterTheLockIsReleased()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.maxDailyClosing = ft(50);
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), 1, ft(10));
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 3, 4), 2, ft(15)); // -5
        // Watches f.db() so that shownInTransaction() can count texts shown while a transaction
        // was open on it.
        test::TransactionWatchingMessages m(f.db());
        QVERIFY(!closeTo(f.db(), reg, d(2024, 3, 31), m));
        QVERIFY(m.lastText().startsWith(closingmessages::negativePrefix));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 2), 2, ft(100)); // 110 on 2 March
        QVERIFY(!closeTo(f.db(), reg, d(2024, 3, 31), m));
        QCOMPARE(m.lastText(), closingmessages::limitExceeded);
        QCOMPARE(m.shownInTransaction(), 0);
    }

    // Limit 100 000 and a day ending at 120 000: closing that day or later is refused.
    void dailyLimit_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QDate>("until");
        QTest::addColumn<bool>("closes");
        // The day balances run 90 000, 120 000 and 70 000: 1 May stays under the limit, 2 May is
        // over it, and 20 May is refused although its own balance is back under, because 2 May
        // lies inside the period it would close.
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* engine = e == DbEngine::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s day before", engine) << e << d(2024, 5, 1) << true;
            QTest::addRow("%s that day", engine) << e << d(2024, 5, 2) << false;
            QTest::addRow("%s later", engine) << e << d(2024, 5, 20) << false;
        }
    }
    void dailyLimit()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QDate, until);
        QFETCH(bool, closes);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.maxDailyClosing = ft(100000);
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 5, 1), 1, ft(90000));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 5, 2), 2, ft(30000));
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 5, 3), 3, ft(50000));
        ScriptedMessages m;
        QCOMPARE(closeTo(f.db(), reg, until, m), closes);
        QCOMPARE(m.lastText(), closes ? closingmessages::closed : closingmessages::limitExceeded);
        // The register starts with no closing date, so a refusal leaves it null.
        QCOMPARE(closedUntil(f.db(), reg), closes ? until : QDate());
    }

    // Three decimals: -0.004 is not a hundredth below zero, -0.01 is.
    void hundredthRule_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<qint64>("paymentUnits");
        QTest::addColumn<bool>("closes");
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* engine = e == DbEngine::Sqlite ? "sqlite" : "postgres";
            // Against the receipt of 1, payments of 10 040 and 10 100 units are what the row names
            // read as 0.004 and 0.01 below zero: only a shortfall of a full hundredth refuses,
            // even with three decimals.
            QTest::addRow("%s -0.004", engine) << e << qint64(10040) << true;
            QTest::addRow("%s -0.01", engine) << e << qint64(10100) << false;
        }
    }
    void hundredthRule()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(qint64, paymentUnits);
        QFETCH(bool, closes);
        CashbookFixture f(e);
        RegisterSetup setup;
        // A three-decimal register, so the balance can fall below zero by less than a hundredth.
        setup.currency = QStringLiteral("EUR");
        setup.decimals = 3;
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 2, 1), 1, ft(1));
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 2, 2), 2, Money::fromUnits(paymentUnits));
        ScriptedMessages m;
        QCOMPARE(closeTo(f.db(), reg, d(2024, 2, 29), m), closes);
        if (!closes) {
            // Only the refused row is asked to name 2 February, the day of the payment.
            QCOMPARE(m.lastText(), closingmessages::negativePrefix + QStringLiteral("2024.02.02."));
        }
    }

    // The walk starts at the balance of the current closing date, and the vouchers after the
    // old closing are renumbered before the new date is stored.
    void closingRenumbersAndStoresTheDate_data() { test::addEngineRows(); }
    // Starting the walk at the 31 January balance of 100 keeps 10 February at 20, where a walk
    // from zero would go below it. Numbers 1, 3 and 5 become 1, 2 and 3, the 10 March voucher
    // after the new closing included, and the register's build number grows by one.
    void closingRenumbersAndStoresTheDate()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.closedUntil = d(2024, 1, 31);
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), 1, ft(100));
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 2, 10), 3,
                           ft(80)); // the balance of 31 Jan carries it
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 3, 10), 5, ft(10));
        const int buildBefore = OpenRegisterSettings(f.db(), reg).buildNo;
        ScriptedMessages m;
        QVERIFY(closeTo(f.db(), reg, d(2024, 2, 29), m));
        QCOMPARE(f.numbers(reg), (QList<int>{1, 2, 3}));
        const RegisterSettings after = OpenRegisterSettings(f.db(), reg);
        QCOMPARE(after.closedUntil, d(2024, 2, 29));
        QCOMPARE(after.buildNo, buildBefore + 1);
        // The first shown text is the Yes/No question, ahead of the closed message.
        QCOMPARE(m.messages().first().text, closingmessages::confirmClose);
    }

    void answeringNoChangesNothing_data() { test::addEngineRows(); }
    // A No answer writes nothing: the date stays null.
    void answeringNoChangesNothing()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister();
        PeriodClosing closing(f.db(), reg, kToday);
        closing.setClosingDate(d(2024, 6, 30));
        closing.setPrintReport(false);
        ScriptedMessages m;
        m.queueAnswer(MessageInterface::Answer::No);
        QVERIFY(!test::ConfirmPeriodClosing(f.db(), reg, closing.request(), m));
        QCOMPARE(closedUntil(f.db(), reg), QDate());
    }

    // Reopening clears the date whatever the balances; with the report box checked it is
    // refused on the report's to-date.
    void reopening_data() { test::addEngineRows(); }
    // The negative 1 March balance would refuse a closing but does not stop a reopening.
    void reopening()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.closedUntil = d(2024, 6, 30);
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Payment, d(2024, 3, 1), 1, ft(500)); // negative balance
        {
            PeriodClosing closing(f.db(), reg, kToday);
            closing.setPrintReport(true);
            closing.setReportPeriod(d(2024, 6, 1), d(2024, 6, 30));
            // Emptying the date unchecks the report box, so it is checked again with a June period
            // that ends after the emptied closing date.
            closing.setClosingDate(QDate());
            QVERIFY(!closing.printReport()); // leaving the emptied date unchecks the report
            closing.setPrintReport(true);
            closing.setReportPeriod(d(2024, 6, 1), d(2024, 6, 30));
            ScriptedMessages m;
            // Only the report refusal is shown: no question is asked and the date stays 30 June.
            QVERIFY(!test::ConfirmPeriodClosing(f.db(), reg, closing.request(), m));
            QCOMPARE(m.texts(), QStringList{closingmessages::reportAfterClosing});
            QCOMPARE(closedUntil(f.db(), reg), d(2024, 6, 30));
        }
        ScriptedMessages m;
        // Without the report the reopening asks its question and answers reopened, with the
        // balance still negative.
        QVERIFY(closeTo(f.db(), reg, QDate(), m));
        QCOMPARE(m.texts(), (QStringList{closingmessages::confirmReopen, closingmessages::reopened}));
        QCOMPARE(closedUntil(f.db(), reg), QDate());
    }

    // Closing to 31 March offers the report of March; a report past the closing date is refused.
    void reportPeriodFollowsTheClosingDate_data() { test::addEngineRows(); }
    // The opening balance of 1000 plus the 200 of 10 February gives the report's opening balance
    // of 1200 for March; the 50 of 10 March falls inside the report period and is not in it.
    void reportPeriodFollowsTheClosingDate()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        RegisterSetup setup;
        setup.opening = ft(1000);
        const int reg = f.addRegister(setup);
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 2, 10), 1, ft(200));
        f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 10), 2, ft(50));
        PeriodClosing closing(f.db(), reg, kToday);
        // The report box starts checked.
        QVERIFY(closing.printReport());
        closing.setClosingDate(d(2024, 3, 31));
        // Setting the closing date to 31 March moves the report period to that whole month.
        QCOMPARE(closing.reportFrom(), d(2024, 3, 1));
        QCOMPARE(closing.reportTo(), d(2024, 3, 31));
        // A to-date of 1 April lies after the closing date and is refused before any question.
        closing.setReportPeriod(d(2024, 3, 1), d(2024, 4, 1));
        ScriptedMessages m;
        QVERIFY(!test::ConfirmPeriodClosing(f.db(), reg, closing.request(), m));
        QCOMPARE(m.texts(), QStringList{closingmessages::reportAfterClosing});
        closing.setReportPeriod(d(2024, 3, 1), d(2024, 3, 31));
        m.clear();
        m.queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY(test::ConfirmPeriodClosing(f.db(), reg, closing.request(), m));
        QCOMPARE(closing.reportOpeningBalance(), ft(1200));
    }

    // No engine column: these run on SQLite only, each missing or reversed report date refused
    // with a single text before any question.
    void reportDateChecks_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::addRow("no from") << QDate() << d(2024, 3, 31) << closingmessages::reportFromMissing;
        QTest::addRow("no to") << d(2024, 3, 1) << QDate() << closingmessages::reportToMissing;
        QTest::addRow("from after to")
            << d(2024, 3, 5) << d(2024, 3, 4) << closingmessages::reportFromAfterTo;
    }
    void reportDateChecks()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        CashbookFixture f(DbEngine::Sqlite);
        const int reg = f.addRegister();
        PeriodClosing closing(f.db(), reg, kToday);
        closing.setClosingDate(d(2024, 3, 31));
        closing.setReportPeriod(from, to);
        ScriptedMessages m;
        QVERIFY(!test::ConfirmPeriodClosing(f.db(), reg, closing.request(), m));
        QCOMPARE(m.texts(), QStringList{message});
    }

    void futureDateIsRefused()
    {
        CashbookFixture f(DbEngine::Sqlite);
        const int reg = f.addRegister();
        ScriptedMessages m;
        // One day after today is already refused.
        QVERIFY(!closeTo(f.db(), reg, kToday.addDays(1), m));
        QCOMPARE(m.lastText(), closingmessages::closingInFuture);
    }
};

QTEST_GUILESS_MAIN(TestPeriodClosing)
#include "tst_periodclosing.moc"
