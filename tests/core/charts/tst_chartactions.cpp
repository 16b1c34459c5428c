// The charts as a user action: the chart right, one register's chart only with that
// register's right, and the main window's charts without the registers denied to the user.
#include "cashbookfixture.h"
#include "charts/chartactions.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/permissions.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;

namespace {
// Setup builds two registers with one receipt each: 100 on regA, 200 on regB. It logs the user in
// and points the system context at the cashbook's database under a new company. The members are
// built in declaration order, book before sys, so the book's database exists before the context
// opens it.
struct Setup {
    explicit Setup(DbEngine e) : book(e), sys(e)
    {
        test::RegisterSetup second;
        second.name = QStringLiteral("Második");
        regA = book.addRegister();
        regB = book.addRegister(second);
        // The amounts differ, so the total tells which registers were read: 300 for both, 100 for
        // regA alone, 200 for regB alone.
        book.saveVoucher(regA, VoucherType::Receipt, d(2024, 3, 1), ft(100));
        book.saveVoucher(regB, VoucherType::Receipt, d(2024, 3, 2), ft(200));
        anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        sys.loginAs(anna);
        // The context reads vouchers through this connection, so the chart actions see the two
        // receipts saved above.
        sys.ctx().companyDb = book.scratch().openAnother();
        // currentCompanyId is the key that deny() uses in the test, so denials apply to this
        // company.
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
    }

    test::CashbookFixture book;
    test::SystemFixture sys;
    int regA = 0;
    int regB = 0;
    int anna = 0;
};

// Adds every point of every series. An empty ChartData, as a refused request leaves it, gives 0,
// which is what the refused rows expect.
qint64 total(const ChartData& data)
{
    qint64 sum = 0;
    for (const ChartSeries& s : data.series) {
        for (const ChartPoint& p : s.points) {
            sum += p.value;
        }
    }
    return sum;
}
} // namespace

class TestChartActions : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void chartRights_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("denied");     // %1: the first register
        QTest::addColumn<bool>("ofOneRegister"); // the journal's chart of the first register
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<qint64>("receipts");
        // %1 is filled in with regA's id at run time, because the register ids exist only after
        // Setup has run.
        const QString firstRegister = QStringLiteral("TILTOTT_PENZTARID|%1");
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* en = e == DbEngine::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: every register", en) << e << QString() << false << QString() << qint64(300);
            QTest::addRow("%s: one register", en) << e << QString() << true << QString() << qint64(100);
            QTest::addRow("%s: charts denied", en)
                << e << QStringLiteral("GRAFIKON_BELEP") << false << permissionmessages::denied << qint64(0);
            QTest::addRow("%s: a denied register is left out", en)
                << e << firstRegister << false << QString() << qint64(200);
            QTest::addRow("%s: a denied register's own chart", en)
                << e << firstRegister << true << permissionmessages::registerDenied << qint64(0);
        }
    }
    void chartRights()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, denied);
        QFETCH(bool, ofOneRegister);
        QFETCH(QString, refusal);
        QFETCH(qint64, receipts);
        Setup s(e);
        // An empty denied string withholds nothing. Otherwise the denial is stored for anna with
        // the placeholder replaced by regA's id.
        if (!denied.isEmpty()) {
            s.sys.deny(s.anna, s.sys.ctx().currentCompanyId,
                       QString(denied).replace(QLatin1String("%1"), QString::number(s.regA)));
        }
        // 0 asks for the main window's charts over every register; regA asks for that one
        // register's journal chart.
        const int journalRegister = ofOneRegister ? s.regA : 0;
        // The check alone must give the same refusal text as the full request below.
        QCOMPARE(CheckCharts(s.sys.ctx(), journalRegister).message, refusal);
        ChartRequest request;
        request.kind = ChartKind::Receipts;
        request.breakdown = ChartBreakdown::Month;
        request.year = 2024;
        request.journalRegisterId = journalRegister;
        ChartData data;
        // The data comes back through the out parameter. On a refusal the test expects it to stay
        // empty, so the total is 0.
        const ActionAnswer a = ChartDataFor(s.sys.ctx(), request, &data);
        QCOMPARE(a.isRefused(), !refusal.isEmpty());
        QCOMPARE(a.message, refusal);
        QCOMPARE(total(data), receipts);
        // Even a refusal adds no text to the user's message list; it comes back only in the
        // answer.
        QVERIFY(s.sys.messages().texts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestChartActions)
#include "tst_chartactions.moc"
