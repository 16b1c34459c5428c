// The summaries as user actions: each computation asks its right itself and takes only the
// registers the user may handle, so the windows and the tool answer alike.
#include "cashbookfixture.h"
#include "summaries/summaryactions.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/permissions.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;

namespace {
// Two forint registers with a voucher each in 2024, and the user "anna" logged in.
struct Setup {
    // Builds a cashbook with exactly two forint registers, each with one 2024 voucher, and a
    // system database with anna logged in. The summaries read the company database and company id
    // from sys.ctx(), so both are set last.
    explicit Setup(DbEngine e) : book(e), sys(e)
    {
        // Clears the register table first so the covered lists hold only the two registers added
        // below, in the order Első, Második.
        book.db().exec(QStringLiteral("delete from penztarak"));
        test::RegisterSetup first;
        first.name = QStringLiteral("Első");
        test::RegisterSetup second;
        second.name = QStringLiteral("Második");
        regA = book.addRegister(first);
        regB = book.addRegister(second);
        book.saveVoucher(regA, VoucherType::Receipt, d(2024, 3, 1), ft(100));
        book.saveVoucher(regB, VoucherType::Receipt, d(2024, 3, 2), ft(200));
        anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        sys.loginAs(anna);
        // The actions reach the company data only through the context, so it gets its own
        // connection from the cashbook's scratch database rather than book.db().
        sys.ctx().companyDb = book.scratch().openAnother();
        // Denial rows are keyed by this company id, so deny() may only be called once the
        // constructor has finished.
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
    }
    // The code is either a summary right, such as EGYENLEG_KIMUTATAS, or a register denial of the
    // form TILTOTT_PENZTARID|<register id>.
    void deny(const QString& code) { sys.deny(anna, sys.ctx().currentCompanyId, code); }

    // The summary's answer and the registers it covers (the history: its number of rows).
    ActionAnswer run(const QString& summary, QStringList* covered, int year = 2024)
    {
        // Dispatches on the summary name and records what the answer covered. Balance and turnover
        // record register names, average records an "N months" token, and history records
        // "history" when it returned entries. With nothing covered the list stays empty, which is
        // what a refusal must leave.
        RuntimeContext& ctx = sys.ctx();
        if (summary == QLatin1String("balance")) {
            BalanceOverview o;
            // Balance as of the last day of 2024, with the filter lists loaded from the cashbook
            // itself.
            const ActionAnswer a =
                BalanceOverviewFor(ctx, d(2024, 12, 31), LoadBalanceFilterLists(book.db()), &o);
            for (const BalanceRow& r : o.rows) {
                *covered << r.name;
            }
            return a;
        }
        if (summary == QLatin1String("turnover")) {
            TurnoverCriteria c;
            c.from = d(2024, 1, 1);
            c.to = d(2024, 12, 31);
            TurnoverSummary t;
            const ActionAnswer a = TurnoverSummaryFor(ctx, c, &t);
            for (const TurnoverRow& r : t.rows) {
                *covered << r.name;
            }
            return a;
        }
        if (summary == QLatin1String("average")) {
            MonthlyAverage m;
            // The year is a parameter so that averageOfAnEmptyYear can ask for 2023, which has no
            // vouchers.
            const ActionAnswer a = MonthlyAverageFor(ctx, year, &m);
            if (!m.months.isEmpty()) {
                *covered << QStringLiteral("%1 months").arg(m.months.size());
            }
            return a;
        }
        // Any other name falls through to the history of regA alone. That is why denying regA
        // refuses history, where balance and turnover only drop the register.
        HistoryCriteria c;
        c.registerId = regA;
        QList<HistoryEntry> entries;
        const ActionAnswer a = VoucherHistoryFor(ctx, c, &entries);
        if (!entries.isEmpty()) {
            *covered << QStringLiteral("history");
        }
        return a;
    }

    test::CashbookFixture book;
    test::SystemFixture sys;
    int regA = 0;
    int regB = 0;
    int anna = 0;
};
} // namespace

class TestSummaryActions : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    void rightsInsideTheComputation_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("summary");
        // In the denied column, %1 is replaced by regA's id in the test. An empty refusal means
        // the action must succeed.
        QTest::addColumn<QString>("denied"); // %1: the first register
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("covered");
        const QString denied = permissionmessages::denied;
        const QString firstRegister = QStringLiteral("TILTOTT_PENZTARID|%1");
        const QStringList both{QStringLiteral("Első"), QStringLiteral("Második")};
        const QStringList second{QStringLiteral("Második")};
        const QStringList months{QStringLiteral("12 months")};
        const QStringList history{QStringLiteral("history")};
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            const char* en = e == DbEngine::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: balance", en) << e << "balance" << QString() << QString() << both;
            QTest::addRow("%s: balance denied", en)
                << e << "balance" << QStringLiteral("EGYENLEG_KIMUTATAS") << denied << QStringList();
            // Denying one register is not a refusal: the summary still answers, just without Első.
            QTest::addRow("%s: balance without a register", en)
                << e << "balance" << firstRegister << QString() << second;
            // A right of another summary leaves the balance untouched.
            QTest::addRow("%s: balance, another summary denied", en)
                << e << "balance" << QStringLiteral("FORGALOM_OSSZESITO") << QString() << both;
            QTest::addRow("%s: turnover", en) << e << "turnover" << QString() << QString() << both;
            QTest::addRow("%s: turnover denied", en)
                << e << "turnover" << QStringLiteral("FORGALOM_OSSZESITO") << denied << QStringList();
            QTest::addRow("%s: turnover without a register", en)
                << e << "turnover" << firstRegister << QString() << second;
            QTest::addRow("%s: average", en) << e << "average" << QString() << QString() << months;
            QTest::addRow("%s: average denied", en)
                << e << "average" << QStringLiteral("KASSZELATLAG_NYOMTATAS") << denied << QStringList();
            QTest::addRow("%s: history", en) << e << "history" << QString() << QString() << history;
            QTest::addRow("%s: history denied", en)
                << e << "history" << QStringLiteral("KASSZEL_TORTENET") << denied << QStringList();
            // History also needs the journal right KASSZEL_BELEP, not only its own.
            QTest::addRow("%s: history, journal denied", en)
                << e << "history" << QStringLiteral("KASSZEL_BELEP") << denied << QStringList();
            QTest::addRow("%s: history of a denied register", en)
                << e << "history" << firstRegister << permissionmessages::registerDenied << QStringList();
        }
    }
    void rightsInsideTheComputation()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, summary);
        QFETCH(QString, denied);
        QFETCH(QString, refusal);
        QFETCH(QStringList, covered);
        Setup s(e);
        if (!denied.isEmpty()) {
            // Substitutes regA's id into the code; if regA were 1, "TILTOTT_PENZTARID|%1" would
            // become "TILTOTT_PENZTARID|1".
            s.deny(QString(denied).replace(QLatin1String("%1"), QString::number(s.regA)));
        }
        QStringList got;
        const ActionAnswer a = s.run(summary, &got);
        QCOMPARE(a.isRefused(), !refusal.isEmpty());
        QCOMPARE(a.message, refusal);
        QCOMPARE(got, covered);
        // Refusals travel in the answer's message; the actions put nothing into the message sink.
        QVERIFY(s.sys.messages().texts().isEmpty());
    }

    // The monthly average's own rule: a year without vouchers is refused with its warning; the
    // right is asked before it.
    void averageOfAnEmptyYear()
    {
        Setup s(DbEngine::Sqlite);
        QStringList got;
        // With the right granted, the empty year is refused with kNoDataForYear.
        QCOMPARE(s.run(QStringLiteral("average"), &got, 2023).message, kNoDataForYear);
        s.deny(QStringLiteral("KASSZELATLAG_NYOMTATAS"));
        // Once the right is denied, the permission message replaces the empty-year warning, so the
        // right is checked first.
        QCOMPARE(s.run(QStringLiteral("average"), &got, 2023).message, permissionmessages::denied);
        QVERIFY(got.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSummaryActions)
#include "tst_summaryactions.moc"
