/*
 * Checks the guards in front of each journal action: modify, delete, void, reorder, copy, print,
 * export, cash report and period closing. Each Check*Request returns a JournalRequest whose
 * allowed flag and refusal text are compared. The *FromJournal calls also ask a question through
 * ScriptedMessages, act on a Yes and return whether anything changed. Setup pairs a company
 * database holding one register with a system database where "anna" is logged in, and rights are
 * withdrawn with sys.deny for kCompany.
 */
#include "cashbook/journal.h"
#include "cashbook/journalrequests.h"
#include "cashbook/periodactions.h"
#include "cashbook/voucherstore.h"
#include "cashbookfixture.h"
#include "common/periodcheck.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/permissions.h"

#include <QTest>

using namespace kasszel;
using test::d;
using test::ft;
using namespace journalrequestmessages;
using test::CashbookFixture;
using test::RegisterSetup;

namespace {
// The current company ID; every sys.deny below names this same ID, so each denial reaches the
// session.
const int kCompany = 3;

// A company database with one register and a system database with the user "anna", who is
// logged in; the journal is built unfiltered.
struct Setup {
    explicit Setup(DbEngine e, const RegisterSetup& setup = {}) : cash(e), sys(e)
    {
        reg = cash.addRegister(setup);
        anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        sys.loginAs(anna);
        sys.ctx().currentCompanyId = kCompany;
        journal = std::make_unique<Journal>(cash.db(), reg);
        // The wait callback does nothing, so a retry by the journal does not hold up the test.
        journal->setRetryWait([](int) {});
    }
    void rebuild(const JournalCriteria& c = {}) { journal->rebuild(c, messages); }
    JournalRow row(int position) { return journal->rowAt(position); }
    // Writes felhasznalonev, the login the owner checks compare with the logged-in user.
    void setUser(qint64 id, const QString& login)
    {
        cash.db().exec(QStringLiteral("update penzmozgasok set felhasznalonev=? where id=?"), {login, id});
    }

    CashbookFixture cash;
    test::SystemFixture sys;
    int reg = 0;
    int anna = 0;
    std::unique_ptr<Journal> journal;
    ScriptedMessages messages;
};
} // namespace

class TestJournalRequests : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    void modifyGuardsInOrder_data() { test::addEngineRows(); }
    void modifyGuardsInOrder()
    {
        KASSZEL_FETCH_ENGINE(e);
        RegisterSetup setup;
        setup.closedUntil = d(2024, 1, 31);
        Setup s(e, setup);
        // closedUntil is January 31, so a voucher on that very day already counts as closed.
        const qint64 closed = s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 1, 31), 1, ft(100));
        const qint64 others = s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 2, 1), 2, ft(100));
        const qint64 voided = s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 2, 2), 3, ft(10));
        const qint64 own = s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 2, 3), 4, ft(10));
        s.setUser(closed, QStringLiteral("anna"));
        s.setUser(others, QStringLiteral("kata"));
        s.setUser(voided, QStringLiteral("anna"));
        // Stored in capitals, yet still treated as anna's own below.
        s.setUser(own, QStringLiteral("ANNA"));
        s.cash.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {voided});
        // The rebuild is what makes the rows carry the void set just above.
        s.rebuild();
        RuntimeContext& ctx = s.sys.ctx();
        auto modify = [&](int p) { return CheckModifyRequest(s.cash.db(), ctx, *s.journal, s.row(p)); };
        // With no right denied, only the closed day and the void refuse a change.
        QCOMPARE(modify(0).refusal, closedNoModify);
        QVERIFY(modify(1).allowed); // nothing restricts other users' vouchers yet
        QCOMPARE(modify(2).refusal, voidedNoModify);
        QVERIFY(modify(3).allowed);

        // Losing the own-edit right refuses only other users' vouchers, with its own message.
        s.sys.deny(s.anna, kCompany, permcodes::ownEdit);
        QCOMPARE(modify(1).refusal, permissionmessages::ownEdit);
        QVERIFY(modify(3).allowed); // one's own voucher, whatever the letter case of the login
        // The table below uses this code as the other type's, which here is the payment's, so only
        // row 3 is affected.
        s.sys.deny(s.anna, kCompany, QStringLiteral("KASSZEL_MODOSITASK"));
        QCOMPARE(modify(3).refusal, permissionmessages::denied);
        // Copying rests on view rights, so the denied edit rights leave kata's voucher copyable.
        QCOMPARE(CheckCopyRequest(ctx, *s.journal, s.row(1)).refusal, QString()); // copy: view rights
        QVERIFY(CheckCopyRequest(ctx, *s.journal, s.row(1)).allowed);

        // Strict mode is checked before the typed right: row 3, refused as denied a moment ago,
        // now gets strictModeOnly.
        s.cash.db().exec(QStringLiteral("update penztarak set szigorumod=1 where id=?"), {s.reg});
        QCOMPARE(modify(3).refusal, vouchermessages::strictModeOnly);
    }

    // Free mode: refused on a closed day; a No keeps the voucher; a Yes deletes it and
    // closes the gap.
    void deleteFlow_data() { test::addEngineRows(); }
    void deleteFlow()
    {
        KASSZEL_FETCH_ENGINE(e);
        RegisterSetup setup;
        setup.closedUntil = d(2024, 1, 31);
        Setup s(e, setup);
        s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 1, 31), 1, ft(100));
        s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 2, 1), 2, ft(100));
        s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 2, 2), 3, ft(10));
        s.rebuild();
        RuntimeContext& ctx = s.sys.ctx();
        ScriptedMessages m;
        // The closed day refuses before any question, so the only message is the refusal.
        QVERIFY(!DeleteFromJournal(s.cash.db(), ctx, *s.journal, s.row(0), m));
        QCOMPARE(m.texts(), QStringList{vouchermessages::closedNoDelete});

        m.clear();
        m.queueAnswer(MessageInterface::Answer::No);
        QVERIFY(!DeleteFromJournal(s.cash.db(), ctx, *s.journal, s.row(1), m));
        QCOMPARE(m.messages().size(), 1);
        // The question names the year and the five-digit serial, and defaults to No; a No leaves
        // the numbering 1, 2, 3.
        QCOMPARE(m.messages().first().caption, QStringLiteral("Törlés (2024-00002)"));
        QCOMPARE(m.messages().first().defaultAnswer, MessageInterface::Answer::No);
        QCOMPARE(s.cash.numbers(s.reg), (QList<int>{1, 2, 3}));

        m.clear();
        m.queueAnswer(MessageInterface::Answer::Yes);
        // On Yes the voucher goes and the later one is renumbered, so the numbers read 1, 2 with
        // no gap.
        QVERIFY(DeleteFromJournal(s.cash.db(), ctx, *s.journal, s.row(1), m));
        QCOMPARE(s.cash.numbers(s.reg), (QList<int>{1, 2}));
    }

    // Strict mode: voiding a receipt whose loss takes a later balance below zero is refused;
    // an already voided voucher is refused before the question.
    void voidFlow_data() { test::addEngineRows(); }
    void voidFlow()
    {
        KASSZEL_FETCH_ENGINE(e);
        RegisterSetup setup;
        setup.strictMode = true;
        Setup s(e, setup);
        // Running balances in this register: 100, then 20 after the payment, then 25.
        s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 3, 1), 1, ft(100));
        s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 3, 2), 2, ft(80));
        s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 3, 3), 3, ft(5));
        s.rebuild();
        RuntimeContext& ctx = s.sys.ctx();
        ScriptedMessages m;
        m.queueAnswer(MessageInterface::Answer::Yes);
        // Losing the first 100 would take the balance after the 80 payment below zero. The
        // question is still asked first, as the first message's caption shows, and the refusal is
        // the last message.
        QVERIFY(!VoidFromJournal(s.cash.db(), ctx, *s.journal, s.row(0), m));
        QCOMPARE(m.messages().first().caption, QStringLiteral("Rontás (2024-00001)"));
        QCOMPARE(m.lastText(), vouchermessages::voidWouldGoNegative);

        m.clear();
        m.queueAnswer(MessageInterface::Answer::Yes);
        // The last receipt can go, since no later balance depends on its 5.
        QVERIFY(VoidFromJournal(s.cash.db(), ctx, *s.journal, s.row(2), m));
        // Rebuilt so that row 2 is read again with its voided flag.
        s.rebuild();
        QVERIFY(s.row(2).voided);
        m.clear();
        // A voucher already voided is refused with no question, so the refusal is the only
        // message.
        QVERIFY(!VoidFromJournal(s.cash.db(), ctx, *s.journal, s.row(2), m));
        QCOMPARE(m.texts(), QStringList{vouchermessages::alreadyVoided});
    }

    void reorderGuards_data() { test::addEngineRows(); }
    void reorderGuards()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 3, 1), 1, ft(100));
        s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 3, 1), 2, ft(80));
        s.rebuild();
        RuntimeContext& ctx = s.sys.ctx();
        QVERIFY(ReorderAvailable(s.journal->registerSettings()));
        ScriptedMessages m;
        // Nothing comes before the first row, so moving it this way is refused as reorderFirst.
        QVERIFY(!ReorderFromJournal(s.cash.db(), ctx, *s.journal, s.row(0), true, m));
        QCOMPARE(m.texts(), QStringList{vouchermessages::reorderFirst});

        // Changed by someone else since it was listed.
        s.cash.db().exec(QStringLiteral("update penzmozgasok set buildno=buildno+1 where sorszam=2"));
        // The listed row still carries the old buildno, which no longer matches the stored one.
        // The request is refused until the journal is rebuilt.
        QCOMPARE(CheckReorderRequest(s.cash.db(), ctx, *s.journal, s.row(1)).refusal,
                 vouchermessages::reorderChanged);
        s.rebuild();
        m.clear();
        // Moving the second row with true swaps the two same-day vouchers, so after a rebuild the
        // 80 payment is first.
        QVERIFY(ReorderFromJournal(s.cash.db(), ctx, *s.journal, s.row(1), true, m));
        s.rebuild();
        QCOMPARE(s.row(0).payment, ft(80));

        JournalCriteria byName;
        byName.texts.partner.text = QStringLiteral("Partner");
        s.rebuild(byName);
        // Reordering needs an unfiltered list: a partner text alone makes it refuse with
        // otherCriteria.
        QCOMPARE(CheckReorderRequest(s.cash.db(), ctx, *s.journal, s.row(0)).refusal, otherCriteria);
    }

    // The cash report needs a period given by dates only, no negative balance and no day
    // above the limit.
    void cashReport_data() { test::addEngineRows(); }
    void cashReport()
    {
        KASSZEL_FETCH_ENGINE(e);
        RegisterSetup setup;
        setup.maxDailyClosing = ft(100000);
        Setup s(e, setup);
        // Running balances: 90 000 on May 1, 120 000 on May 2, 70 000 on May 3 and −10 000 on May
        // 10.
        s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 5, 1), 1, ft(90000));
        s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 5, 2), 2, ft(30000)); // 120 000
        s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 5, 3), 3, ft(50000));
        s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 5, 10), 4, ft(80000)); // -10 000
        RuntimeContext& ctx = s.sys.ctx();
        auto report = [&](const QDate& from, const QDate& to, bool daily) {
            JournalCriteria c;
            c.from = from;
            c.to = to;
            s.rebuild(c);
            return CheckCashReportRequest(ctx, *s.journal, daily);
        };
        QVERIFY(report(d(2024, 5, 1), d(2024, 5, 1), true).allowed);
        // May 2 closes at 120 000, above the 100 000 daily limit.
        QCOMPARE(report(d(2024, 5, 1), d(2024, 5, 3), false).refusal, reportOverLimit);
        // May 3 to 9 ends at 70 000, with no day over the limit and nothing negative.
        QVERIFY(report(d(2024, 5, 3), d(2024, 5, 9), false).allowed);
        // This period reaches May 10, where the balance is −10 000.
        QCOMPARE(report(d(2024, 5, 3), d(2024, 5, 31), false).refusal, reportNegative);
        // An empty period is judged by its closing balance.
        QCOMPARE(report(d(2024, 5, 11), d(2024, 5, 12), false).refusal, reportNegative);
        // A daily report over two days is refused, and the result also sets needsSingleDay.
        const JournalRequest twoDays = report(d(2024, 5, 1), d(2024, 5, 2), true);
        QCOMPARE(twoDays.refusal, dailyReportNeedsDay);
        QVERIFY(twoDays.needsSingleDay);
        // A missing end date is refused as reportNeedsDates.
        QCOMPARE(report(d(2024, 5, 1), QDate(), false).refusal, reportNeedsDates);
        // A reversed period never reaches the report (its ID would count negative days).
        QCOMPARE(report(d(2024, 5, 10), d(2024, 5, 1), false).refusal, periodmessages::reversed);

        JournalCriteria byName;
        byName.from = d(2024, 5, 3);
        byName.to = d(2024, 5, 9);
        byName.texts.partner.text = QStringLiteral("Partner");
        s.rebuild(byName);
        // These are the same dates as the allowed case above, but the partner text makes the list
        // a filtered one.
        QCOMPARE(CheckCashReportRequest(ctx, *s.journal, false).refusal, otherCriteria);

        s.sys.deny(s.anna, kCompany, permcodes::cashReport);
        // The journal is still filtered, yet the refusal is the permission one: the right is
        // checked before the criteria.
        QCOMPARE(CheckCashReportRequest(ctx, *s.journal, false).refusal, permissionmessages::denied);
    }

    // Listed vouchers: a user without the receipt print right must list payments only.
    void printListed_data() { test::addEngineRows(); }
    void printListed()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        const qint64 id = s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 5, 1), 1, ft(10));
        s.rebuild();
        RuntimeContext& ctx = s.sys.ctx();
        QVERIFY(CheckPrintListedRequest(ctx, *s.journal).allowed);
        // The receipt print code: the listed set may hold receipts, so printing the list is
        // refused.
        s.sys.deny(s.anna, kCompany, QStringLiteral("KASSZELBIZONYLAT_NYOMTATASB"));
        QCOMPARE(CheckPrintListedRequest(ctx, *s.journal).refusal, listedPrintDenied);
        JournalCriteria payments;
        // With payments only, no receipt can be printed, so the same user may print the list
        // again.
        payments.setPayments(true);
        s.rebuild(payments);
        QVERIFY(CheckPrintListedRequest(ctx, *s.journal).allowed);
        // Losing own-view refuses the listed print too, with its own message, even for a
        // payments-only list.
        s.sys.deny(s.anna, kCompany, permcodes::ownView);
        QCOMPARE(CheckPrintListedRequest(ctx, *s.journal).refusal, listedPrintOwnView);
        // The selected one is someone else's.
        s.setUser(id, QStringLiteral("kata"));
        s.rebuild(payments);
        // Printing one voucher checks its owner: kata's voucher gets the own-view refusal.
        QCOMPARE(CheckPrintSelectedRequest(ctx, *s.journal, s.row(0)).refusal, permissionmessages::ownView);

        JournalCriteria none;
        none.from = d(2030, 1, 1);
        // No voucher dates from 2030 on, so the list is empty.
        s.rebuild(none);
        const JournalRequest empty = CheckPrintListedRequest(ctx, *s.journal);
        QVERIFY(!empty.allowed);
        // An empty list is refused without any text, so no message would be shown.
        QVERIFY(empty.refusal.isEmpty());
    }

    // One table: each action refused by each right that can deny it, and allowed until then.
    // The voucher is a receipt recorded by "kata"; "anna" is logged in. Closing and reopening
    // share the closing window's gate.
    void deniedRightRefuses_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("code"); // %1: the register's ID
        QTest::addColumn<QString>("refusal");
        // The per-register denial code; its %1 is filled with the register ID when the right is
        // withdrawn.
        const QString reg = QStringLiteral("TILTOTT_PENZTARID|%1");
        const QString denied = permissionmessages::denied;
        const QString regDenied = permissionmessages::registerDenied;
        struct Row {
            const char* action;
            const char* kind;
            QString code;
            QString refusal;
        };
        // Each row gives the action, a label, the code withdrawn and the refusal expected
        // afterwards; an empty refusal means the action stays allowed.
        const QList<Row> rows{
            {"modify", "typed", QStringLiteral("KASSZEL_MODOSITASB"), denied},
            {"modify", "own", permcodes::ownEdit, permissionmessages::ownEdit},
            {"modify", "register", reg, regDenied},
            {"delete", "typed", QStringLiteral("KASSZEL_TOROLB"), denied},
            {"delete", "own", permcodes::ownDelete, permissionmessages::ownDelete},
            {"delete", "register", reg, regDenied},
            {"void", "typed", QStringLiteral("KASSZEL_TOROLB"), denied},
            {"void", "own", permcodes::ownDelete, permissionmessages::ownDelete},
            {"void", "register", reg, regDenied},
            {"reorder", "typed", QStringLiteral("KASSZEL_MODOSITASB"), denied},
            {"reorder", "register", reg, regDenied},
            {"print", "typed", QStringLiteral("KASSZELBIZONYLAT_NYOMTATASB"), denied},
            {"print", "own", permcodes::ownView, permissionmessages::ownView},
            {"print", "register", reg, regDenied},
            {"copy", "typed", QStringLiteral("KASSZEL_UJB"), denied},
            {"copy", "own", permcodes::ownView, permissionmessages::ownView},
            {"copy", "register", reg, regDenied},
            {"close", "typed", QStringLiteral("KASSZEL_ZARASKEZELES"), denied},
            {"close", "register", reg, regDenied},
            {"export", "typed", permcodes::voucherListPrint, denied},
            {"export", "register", reg, regDenied},
            // A denial of the other type's code takes nothing away here.
            {"modify", "other type", QStringLiteral("KASSZEL_MODOSITASK"), QString()},
            {"delete", "other type", QStringLiteral("KASSZEL_TOROLK"), QString()},
            {"print", "other type", QStringLiteral("KASSZELBIZONYLAT_NYOMTATASK"), QString()},
        };
        // Builds its own engine column instead of addEngineRows, so each row runs on both SQLite
        // and PostgreSQL, named like "sqlite modify own".
        for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
            for (const Row& r : rows) {
                QTest::addRow("%s %s %s", e == DbEngine::Sqlite ? "sqlite" : "postgres", r.action, r.kind)
                    << e << QString::fromLatin1(r.action) << r.code << r.refusal;
            }
        }
    }
    void deniedRightRefuses()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, action);
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        Setup s(e);
        const qint64 id = s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 3, 1), 1, ft(100));
        s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 3, 1), 2, ft(10));
        s.setUser(id, QStringLiteral("kata"));
        s.rebuild();
        RuntimeContext& ctx = s.sys.ctx();
        Database& db = s.cash.db();
        // The refusal, or an empty text when allowed.
        const auto attempt = [&]() -> QString {
            const JournalRow& row = s.row(0);
            JournalRequest r;
            if (action == QLatin1String("modify")) {
                r = CheckModifyRequest(db, ctx, *s.journal, row);
            } else if (action == QLatin1String("delete")) {
                r = CheckDeleteRequest(db, ctx, *s.journal, row);
            } else if (action == QLatin1String("void")) {
                r = CheckVoidRequest(db, ctx, *s.journal, row);
            } else if (action == QLatin1String("reorder")) {
                r = CheckReorderRequest(db, ctx, *s.journal, row);
            } else if (action == QLatin1String("print")) {
                r = CheckPrintSelectedRequest(ctx, *s.journal, row);
            } else if (action == QLatin1String("copy")) {
                r = CheckCopyRequest(ctx, *s.journal, row);
            } else if (action == QLatin1String("export")) {
                r = CheckVoucherListRequest(ctx, *s.journal);
            } else {
                // Any other action is closing, judged by the register's period-closing rights; a
                // failing ActionAnswer becomes a refusal with its message.
                if (const ActionAnswer a = CheckPeriodClosingRights(ctx, s.reg); !a) {
                    r = JournalRequest::refuse(a.message);
                }
            }
            // An allowed request maps to an empty text, which is what the "other type" rows
            // expect.
            return r.allowed ? QString() : r.refusal;
        };
        // The action is allowed before the denial, so the refusal afterwards comes from that one
        // code.
        QCOMPARE(attempt(), QString());
        // Codes holding %1 are per-register and get the register ID.
        s.sys.deny(s.anna, kCompany, code.contains(QLatin1String("%1")) ? code.arg(s.reg) : code);
        QCOMPARE(attempt(), refusal);
    }

    // Without the right to view other users' vouchers the journal lists only one's own: the
    // restriction survives clearing the filter and makes the list a filtered one.
    void othersVouchersHiddenWithoutViewRight_data() { test::addEngineRows(); }
    void othersVouchersHiddenWithoutViewRight()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        const qint64 own = s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 3, 1), 1, ft(100));
        const qint64 others = s.cash.insertRawVoucher(s.reg, kReceipt, d(2024, 3, 2), 2, ft(20));
        const qint64 ownUpper = s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 3, 3), 3, ft(5));
        const qint64 nobody = s.cash.insertRawVoucher(s.reg, kPayment, d(2024, 3, 4), 4, ft(1));
        s.setUser(own, QStringLiteral("anna"));
        s.setUser(others, QStringLiteral("kata"));
        s.setUser(ownUpper, QStringLiteral(" ANNA "));
        s.cash.db().exec(QStringLiteral("update penzmozgasok set felhasznalonev=null where id=?"), {nobody});
        RuntimeContext& ctx = s.sys.ctx();
        // While the view right is held, no owner restriction applies and the owner is empty.
        QCOMPARE(ViewableVouchersOwner(ctx), QString());

        s.sys.deny(s.anna, kCompany, permcodes::ownView);
        JournalCriteria c;
        // Once own-view is denied, the restriction is anna's login, carried in the criteria.
        c.ownerOnly = ViewableVouchersOwner(ctx);
        QCOMPARE(c.ownerOnly, QStringLiteral("anna"));
        c.texts.partner.text = QStringLiteral("Partner");
        // clear drops the partner text but keeps ownerOnly.
        c.clear();
        QCOMPARE(c.ownerOnly, QStringLiteral("anna"));
        s.rebuild(c);
        // Matching ignores letter case and the spaces in " ANNA ": own and ownUpper stay, while
        // kata's voucher and the one with no user are dropped.
        QCOMPARE(s.journal->rowCount(), 2);
        QCOMPARE(s.row(0).id, own);
        QCOMPARE(s.row(1).id, ownUpper);
        QVERIFY(s.journal->isFiltered());
        // Summed from 0 as any filtered list: nothing of the hidden vouchers shows in it.
        QCOMPARE(s.journal->totals().receipts, ft(100));
        // 100 − 5 = 95, counted from zero rather than from the opening balance.
        QCOMPARE(s.row(1).balance, ft(95));

        // The administrator sees every voucher whatever rows exist.
        s.sys.loginAs(1);
        QCOMPARE(ViewableVouchersOwner(ctx), QString());
    }
};

QTEST_GUILESS_MAIN(TestJournalRequests)
#include "tst_journalrequests.moc"
