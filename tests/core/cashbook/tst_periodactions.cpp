// The period closing as a user action: the rights, then the closing's own rules, then the
// write, each answering the text a window shows and the tool prints.
#include "cashbook/periodactions.h"
#include "cashbook/periodseal.h"
#include "cashbookfixture.h"
#include "registers/registersettings.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/permissions.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;

namespace {
// Passed as today in every request; the "after today" row closes to the day after it and expects
// closingInFuture from both the check and the write.
const QDate kToday(2024, 12, 31);
// The register's stored closing date after setup; every row refused by rights or by a closing rule
// expects it unchanged after the write.
const QDate kClosedBefore(2024, 1, 31);

// A register closed up to 31 January, 100 Ft in on 1 February and 200 Ft out on 5 March, and
// the user "anna" logged in to the company.
struct Setup {
    // Closing to 29 February covers only the 100 receipt, while closing to 31 March takes in the
    // 200 payment of 5 March, the day the "negative day" row expects the write to name.
    explicit Setup(DbEngine e) : book(e), sys(e)
    {
        test::RegisterSetup setup;
        setup.closedUntil = kClosedBefore;
        reg = book.addRegister(setup);
        book.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 2, 1), 1, ft(100));
        book.insertRawVoucher(reg, VoucherType::Payment, d(2024, 3, 5), 2, ft(200));
        anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        sys.loginAs(anna);
        // The actions under test work through sys.ctx(), whose company database is opened from the
        // fixture's scratch database, while closedUntil() reads back through book.db().
        sys.ctx().companyDb = book.scratch().openAnother();
        // Rights are denied for this company id in checkThenClose and
        // rightsAreAskedAgainAtTheWrite.
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
    }
    // The same request goes to the check and the write; a null date asks to reopen, and as the
    // rows show the reason is asked for only when reopening or moving the closing date back.
    PeriodClosingRequest request(const QDate& date, const QString& reason) const
    {
        PeriodClosingRequest r;
        r.today = kToday;
        r.closingDate = date;
        r.reason = reason;
        return r;
    }
    // Reads the stored closing date through the fixture's connection; it is compared right after
    // the check and again after the write.
    QDate closedUntil() { return OpenRegisterSettings(book.db(), reg).closedUntil; }

    test::CashbookFixture book;
    test::SystemFixture sys;
    int reg = 0;
    int anna = 0;
};

// One row of the table, run once per engine; denied is the right taken from the user before the
// check, empty for none.
struct Case {
    const char* name;
    QString denied; // %1: the register
    QDate date;     // null: reopen
    QString reason;
    QString checkRefusal; // empty: allowed
    QString answer;       // the write's text (done or refused)
    // The stored closing date expected after the write: the new date when done, a null date after
    // reopening, kClosedBefore when refused.
    QDate closedAfter;
};

// Rebuilt on each call, so the data function and the test index the same list by row number.
QList<Case> cases()
{
    using namespace closingmessages;
    // %1 is replaced by the register's id in checkThenClose before the right is denied.
    const QString registerCode = QStringLiteral("TILTOTT_PENZTARID|%1");
    // The "journal denied takes nothing" row takes away a right the closing does not ask for, so
    // it closes as the plain "closed" row does; the "negative day" row passes the check and is
    // refused only by the write.
    return {
        {"register denied",
         registerCode,
         d(2024, 2, 29),
         {},
         permissionmessages::registerDenied,
         permissionmessages::registerDenied,
         kClosedBefore},
        {"closing denied",
         QStringLiteral("KASSZEL_ZARASKEZELES"),
         d(2024, 2, 29),
         {},
         permissionmessages::denied,
         permissionmessages::denied,
         kClosedBefore},
        {"journal denied takes nothing",
         QStringLiteral("KASSZEL_BELEP"),
         d(2024, 2, 29),
         {},
         {},
         closed,
         d(2024, 2, 29)},
        {"after today", {}, kToday.addDays(1), {}, closingInFuture, closingInFuture, kClosedBefore},
        {"reopen without reason",
         {},
         QDate(),
         {},
         sealmessages::reasonMissing,
         sealmessages::reasonMissing,
         kClosedBefore},
        {"earlier day without reason",
         {},
         d(2024, 1, 15),
         {},
         sealmessages::reasonMissing,
         sealmessages::reasonMissing,
         kClosedBefore},
        {"negative day",
         {},
         d(2024, 3, 31),
         {},
         {},
         negativePrefix + QStringLiteral("2024.03.05."),
         kClosedBefore},
        {"closed", {}, d(2024, 2, 29), {}, {}, closed, d(2024, 2, 29)},
        {"reopened", {}, QDate(), QStringLiteral("Elírás javítása"), {}, reopened, QDate()},
    };
}
} // namespace

class TestPeriodActions : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    // Rows carry an index into cases() rather than the Case itself; each engine gets every row,
    // named by engine and case.
    void checkThenClose_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<int>("row");
        const QList<Case> all = cases();
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            for (int i = 0; i < all.size(); ++i) {
                QTest::addRow("%s: %s", e == DbEngine::Sqlite ? "sqlite" : "postgres", all[i].name) << e << i;
            }
        }
    }
    void checkThenClose()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(int, row);
        const Case c = cases().at(row);
        Setup s(e);
        // A copy is taken because replace() changes the string in place and c is const.
        if (!c.denied.isEmpty()) {
            s.sys.deny(s.anna, s.sys.ctx().currentCompanyId,
                       QString(c.denied).replace(QLatin1String("%1"), QString::number(s.reg)));
        }
        const PeriodClosingRequest request = s.request(c.date, c.reason);
        // The check must refuse exactly the rows with a checkRefusal, with that very text, and
        // must not report done.
        const ActionAnswer check = CheckClosePeriod(s.sys.ctx(), s.reg, request);
        QCOMPARE(check.isRefused(), !c.checkRefusal.isEmpty());
        QCOMPARE(check.message, c.checkRefusal);
        QVERIFY(!check.isDone()); // a check writes nothing
        QCOMPARE(s.closedUntil(), kClosedBefore);

        // The write takes the same request and answers with its own text, so rows refused by the
        // check are refused again here.
        const ActionAnswer answer = ClosePeriod(s.sys.ctx(), s.reg, request);
        QCOMPARE(answer.message, c.answer);
        // Done only for the two success texts; every refusal, including the one the check let
        // through, is not done.
        QCOMPARE(answer.isDone(),
                 c.answer == closingmessages::closed || c.answer == closingmessages::reopened);
        QCOMPARE(s.closedUntil(), c.closedAfter);
        QVERIFY(s.sys.messages().texts().isEmpty()); // nothing shown by the core
    }

    // A right taken away between the check and the write (the question was open) refuses the
    // write; the closing window's opening asks the same rights.
    void rightsAreAskedAgainAtTheWrite_data() { test::addEngineRows(); }
    void rightsAreAskedAgainAtTheWrite()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        const PeriodClosingRequest request = s.request(d(2024, 2, 29), {});
        // Both the window's rights check and the full check pass before the right is taken away.
        QVERIFY(!CheckPeriodClosingRights(s.sys.ctx(), s.reg).isRefused());
        QVERIFY(!CheckClosePeriod(s.sys.ctx(), s.reg, request).isRefused());
        // Taking away the closing right between check and write makes both the rights check and
        // the write refuse with the same text, and the stored date stays.
        s.sys.deny(s.anna, s.sys.ctx().currentCompanyId, QStringLiteral("KASSZEL_ZARASKEZELES"));
        QCOMPARE(CheckPeriodClosingRights(s.sys.ctx(), s.reg).message, permissionmessages::denied);
        QCOMPARE(ClosePeriod(s.sys.ctx(), s.reg, request).message, permissionmessages::denied);
        QCOMPARE(s.closedUntil(), kClosedBefore);
    }

    // A register deleted while the question was open: its own warning, nothing written.
    void registerGoneMeanwhile()
    {
        // Runs on SQLite only.
        Setup s(DbEngine::Sqlite);
        const PeriodClosingRequest request = s.request(d(2024, 2, 29), {});
        QVERIFY(!CheckClosePeriod(s.sys.ctx(), s.reg, request).isRefused());
        // Removing the vouchers and the register after a passing check leaves ClosePeriod to find
        // the register missing and answer kRegisterGoneWarning.
        s.book.db().exec(QStringLiteral("delete from penzmozgasok where penztarid=?"), {s.reg});
        s.book.db().exec(QStringLiteral("delete from penztarak where id=?"), {s.reg});
        QCOMPARE(ClosePeriod(s.sys.ctx(), s.reg, request).message, kRegisterGoneWarning);
    }
};

QTEST_GUILESS_MAIN(TestPeriodActions)
#include "tst_periodactions.moc"
