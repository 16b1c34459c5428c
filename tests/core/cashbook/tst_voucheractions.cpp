// The voucher actions answer the same for the windows and the tool: each right that can deny
// an action refuses it, each rule refuses with its text, the checks keep their order, and an
// allowed write is done.
#include "cashbook/voucheractions.h"
#include "cashbook/vouchereditor.h"
#include "cashbook/voucherstore.h"
#include "cashbookfixture.h"
#include "registers/registersettings.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/permissions.h"

#include <QTest>
#include <functional>

using namespace kasszel;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {
// The company ID made current in the context and also the company under which every denial is
// stored, so the two must agree for a denial to take effect.
const int kCompany = 3;

// A company database with one register holding a receipt and a payment of the same day, both
// recorded by "kata", and a system database with "anna" logged in.
struct Setup {
    // Builds both fixtures on the same engine and points the context at a second connection to the
    // cashbook's scratch database, so the actions read the rows this fixture inserts. The two
    // vouchers share one day, the receipt numbered 1 and the payment 2, and both are recorded
    // under a login other than the logged-in user's, so the rights over other users' vouchers
    // apply.
    explicit Setup(DbEngine e, const RegisterSetup& setup = {}) : cash(e), sys(e)
    {
        sys.ctx().companyDb = cash.scratch().openAnother();
        sys.ctx().currentCompanyId = kCompany;
        reg = cash.addRegister(setup);
        anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        sys.loginAs(anna);
        receipt = cash.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), 1, ft(100));
        payment = cash.insertRawVoucher(reg, VoucherType::Payment, d(2024, 3, 1), 2, ft(10));
        setUser(receipt, QStringLiteral("kata"));
        setUser(payment, QStringLiteral("kata"));
    }
    // Writes the stored login straight into the row, bypassing the actions, so a test can decide
    // whose voucher it is.
    void setUser(qint64 id, const QString& login)
    {
        cash.db().exec(QStringLiteral("update penzmozgasok set felhasznalonev=? where id=?"), {login, id});
    }
    // Denies one right to the logged-in user in the test company; any "%1" in the code becomes the
    // register's ID, and codes without it pass unchanged. The copy is needed because replace
    // changes its string in place and the parameter is const.
    void deny(const QString& code)
    {
        sys.deny(anna, kCompany, QString(code).replace(QLatin1String("%1"), QString::number(reg)));
    }
    RuntimeContext& ctx() { return sys.ctx(); }

    test::CashbookFixture cash;
    test::SystemFixture sys;
    int reg = 0;
    int anna = 0;
    qint64 receipt = 0;
    qint64 payment = 0;
};

// Each action as its callers make it, on one voucher listed at `buildNo`. The writes are
// made in full (their check included); the others are the checks before the editor or the
// printout.
ActionAnswer act(const QString& action, Setup& s, qint64 id, int buildNo)
{
    // The voucher is loaded only to give "new" its type; when a row has deleted it, "new" falls
    // back to a receipt.
    RuntimeContext& ctx = s.ctx();
    const std::optional<Voucher> v = LoadVoucher(s.cash.db(), id);
    if (action == QLatin1String("new")) {
        return CheckNewVoucher(ctx, s.reg, v ? v->type : VoucherType::Receipt);
    }
    if (action == QLatin1String("copy")) {
        return CheckCopyVoucher(ctx, id);
    }
    if (action == QLatin1String("modify")) {
        return CheckModifyVoucher(ctx, id);
    }
    if (action == QLatin1String("delete")) {
        return DeleteVoucher(ctx, id, buildNo);
    }
    if (action == QLatin1String("void")) {
        return VoidVoucher(ctx, id, buildNo);
    }
    // Both directions go through one call; the flag is true only for "earlier", and the last false
    // says the list is filtered by dates only.
    if (action == QLatin1String("earlier") || action == QLatin1String("later")) {
        return MoveVoucher(ctx, id, buildNo, action == QLatin1String("earlier"), false);
    }
    if (action == QLatin1String("print")) {
        return CheckPrintVoucher(ctx, id);
    }
    // An unknown action name in a data row aborts the run rather than passing silently.
    qFatal("unknown action %s", qPrintable(action));
}

// "allowed", "done" or the refusal's text.
QString outcome(const ActionAnswer& a)
{
    // A refusal wins over any other state; otherwise writes report done and checks report allowed,
    // which is why the expectations differ between writes and checks.
    if (a.isRefused()) {
        return a.message;
    }
    return a.isDone() ? QStringLiteral("done") : QStringLiteral("allowed");
}

// Each data table is built once per engine, with the engine's name leading every row name, for
// example "postgres delete own".
void addRowsOnEachEngine(const std::function<void(const char* engineName, DbEngine e)>& add)
{
    add("sqlite", DbEngine::Sqlite);
    add("postgres", DbEngine::Postgres);
}
} // namespace

// Each slot runs on a fresh Setup, and every data-driven slot repeats its rows on SQLite and
// PostgreSQL.
class TestVoucherActions : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    // Each action refused by each right that can deny it, and allowed until then. The voucher
    // is kata's receipt.
    void deniedRightRefuses_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("code"); // %1: the register's ID
        QTest::addColumn<QString>("refusal");
        // The register denial is a template; Setup::deny fills in the register's ID.
        const QString reg = QStringLiteral("TILTOTT_PENZTARID|%1");
        const QString denied = permissionmessages::denied;
        const QString regDenied = permissionmessages::registerDenied;
        struct Row {
            const char* action;
            const char* kind;
            QString code;
            QString refusal;
        };
        const QList<Row> rows{
            {"new", "typed", QStringLiteral("KASSZEL_UJB"), denied},
            {"new", "register", reg, regDenied},
            {"copy", "typed new", QStringLiteral("KASSZEL_UJB"), denied},
            {"copy", "typed print", QStringLiteral("KASSZELBIZONYLAT_NYOMTATASB"), denied},
            {"copy", "own", permcodes::ownView, permissionmessages::ownView},
            {"copy", "register", reg, regDenied},
            {"modify", "typed", QStringLiteral("KASSZEL_MODOSITASB"), denied},
            {"modify", "own", permcodes::ownEdit, permissionmessages::ownEdit},
            {"modify", "register", reg, regDenied},
            {"delete", "typed", QStringLiteral("KASSZEL_TOROLB"), denied},
            {"delete", "own", permcodes::ownDelete, permissionmessages::ownDelete},
            {"delete", "register", reg, regDenied},
            {"void", "typed", QStringLiteral("KASSZEL_TOROLB"), denied},
            {"void", "own", permcodes::ownDelete, permissionmessages::ownDelete},
            {"void", "register", reg, regDenied},
            {"later", "typed", QStringLiteral("KASSZEL_MODOSITASB"), denied},
            {"later", "register", reg, regDenied},
            {"print", "typed", QStringLiteral("KASSZELBIZONYLAT_NYOMTATASB"), denied},
            {"print", "own", permcodes::ownView, permissionmessages::ownView},
            {"print", "register", reg, regDenied},
            // A denial of the other type's code, or of viewing for a write, takes nothing away.
            {"new", "other type", QStringLiteral("KASSZEL_UJK"), QString()},
            {"modify", "other type", QStringLiteral("KASSZEL_MODOSITASK"), QString()},
            {"delete", "other type", QStringLiteral("KASSZEL_TOROLK"), QString()},
            {"void", "other type", QStringLiteral("KASSZEL_TOROLK"), QString()},
            {"later", "other type", QStringLiteral("KASSZEL_MODOSITASK"), QString()},
            {"later", "own edit", permcodes::ownEdit, QString()},
            {"print", "other type", QStringLiteral("KASSZELBIZONYLAT_NYOMTATASK"), QString()},
            {"delete", "own view", permcodes::ownView, QString()},
        };
        // Row names read engine, action, kind, for example "sqlite copy typed print", so a failure
        // names the right that was denied.
        addRowsOnEachEngine([&](const char* engineName, DbEngine e) {
            for (const Row& r : rows) {
                QTest::addRow("%s %s %s", engineName, r.action, r.kind)
                    << e << QString::fromLatin1(r.action) << r.code << r.refusal;
            }
        });
    }
    // One right is denied per row, then the action is run on the receipt with the build number it
    // currently has, so only the right can refuse it.
    void deniedRightRefuses()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, action);
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        Setup s(e);
        // Only these actions write, so only they answer "done" when nothing refuses them;
        // "earlier" has no row here.
        const bool write = action == QLatin1String("delete") || action == QLatin1String("void") ||
                           action == QLatin1String("later");
        s.deny(code);
        // An empty refusal marks a right that must not matter to this action.
        const QString expected = !refusal.isEmpty() ? refusal
                                 : write            ? QStringLiteral("done")
                                                    : QStringLiteral("allowed");
        QCOMPARE(outcome(act(action, s, s.receipt, s.cash.buildNo(s.receipt))), expected);
        // Every refusal is checked, the check-only actions included: the receipt must still be
        // unvoided, numbered 1 as inserted and at build number 0.
        if (!refusal.isEmpty()) {
            // A refused write leaves the voucher as it was.
            const std::optional<Voucher> after = LoadVoucher(s.cash.db(), s.receipt);
            QVERIFY(after);
            QCOMPARE(after->voided, false);
            QCOMPARE(after->number, 1);
            QCOMPARE(after->buildNo, 0);
        }
    }

    // The rules of the register and the voucher, as a user with every right meets them.
    // The payment (number 2 of the day) is acted on unless the row says "first".
    void rulesRefuse_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("expected");
        using namespace vouchermessages;
        using namespace voucheractionmessages;
        struct Row {
            const char* action;
            const char* situation;
            QString expected;
        };
        const QList<Row> rows{
            {"modify", "fine", QStringLiteral("allowed")},
            {"modify", "closed", closedNoModify},
            {"modify", "voided", voidedNoModify},
            {"modify", "strict", strictModeOnly},
            {"modify", "gone", editormessages::deletedByOther},
            {"modify", "register gone", kRegisterGoneWarning},
            {"copy", "voided", QStringLiteral("allowed")},
            {"copy", "gone", editormessages::deletedByOther},
            {"delete", "fine", QStringLiteral("done")},
            {"delete", "strict", strictModeOnly},
            {"delete", "closed", closedNoDelete},
            {"delete", "changed", deleteChanged},
            {"delete", "gone", goneMeanwhile},
            {"void", "fine", QStringLiteral("done")},
            {"void", "strict", QStringLiteral("done")},
            {"void", "closed", closedNoVoid},
            {"void", "voided", alreadyVoided},
            {"void", "changed", voidChanged},
            {"void", "gone", goneMeanwhile},
            {"earlier", "fine", QStringLiteral("done")},
            {"earlier", "first", reorderFirst},
            {"later", "fine", reorderLast},
            {"earlier", "strict", strictModeOnly},
            {"earlier", "separate", reorderJointOnly},
            {"earlier", "closed", closedNoReorder},
            {"earlier", "changed", reorderChanged},
            {"earlier", "gone", goneMeanwhile},
            {"earlier", "register gone", kRegisterGoneWarning},
            {"print", "voided", QStringLiteral("allowed")},
            {"print", "gone", printNotFound},
        };
        addRowsOnEachEngine([&](const char* engineName, DbEngine e) {
            for (const Row& r : rows) {
                QTest::addRow("%s %s %s", engineName, r.action, r.situation)
                    << e << QString::fromLatin1(r.action) << QString::fromLatin1(r.situation) << r.expected;
            }
        });
    }
    // Each situation is prepared by changing the register's settings or the row after Setup, but
    // after the listed build number is read.
    void rulesRefuse()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, action);
        QFETCH(QString, situation);
        QFETCH(QString, expected);
        // Defaults give a register with no rule in force; each situation switches on at most one
        // setting.
        RegisterSetup setup;
        setup.strictMode = situation == QLatin1String("strict");
        setup.separateNumbering = situation == QLatin1String("separate");
        // Closing up to 2024-03-31 covers both vouchers, which are dated 2024-03-01.
        if (situation == QLatin1String("closed")) {
            setup.closedUntil = d(2024, 3, 31);
        }
        Setup s(e, setup);
        Database& db = s.cash.db();
        // The receipt is number 1 of the day, so moving it earlier has nowhere to go; the payment,
        // number 2, is also the last, which is why "later fine" is refused.
        const qint64 id = situation == QLatin1String("first") ? s.receipt : s.payment;
        // Read before any change, so "changed" below leaves this value one behind the row and
        // "gone" leaves it pointing at nothing.
        const int listed = s.cash.buildNo(id);
        if (situation == QLatin1String("voided")) {
            // 'T' in this column is what marks the voucher voided for the actions.
            db.exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {id});
        } else if (situation == QLatin1String("changed")) {
            db.exec(QStringLiteral("update penzmozgasok set buildno=buildno+1 where id=?"), {id});
        } else if (situation == QLatin1String("gone")) {
            db.exec(QStringLiteral("delete from penzmozgasok where id=?"), {id});
        } else if (situation == QLatin1String("register gone")) {
            // Only the register row is removed; the vouchers stay and refer to a missing register.
            db.exec(QStringLiteral("delete from penztarak where id=?"), {s.reg});
        }
        QCOMPARE(outcome(act(action, s, id, listed)), expected);
    }

    // The writes allowed do what they say: the deleted payment closes its gap, the voided one
    // keeps its number, the moved one takes its neighbour's.
    void allowedWritesAreDone_data() { test::addEngineRows(); }
    void allowedWritesAreDone()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        // A third voucher on the next day, numbered 3, shows that deleting renumbers past the
        // day's end.
        const qint64 later = s.cash.insertRawVoucher(s.reg, VoucherType::Receipt, d(2024, 3, 2), 3, ft(5));
        // Build number 0 is what the freshly inserted payment carries. Moving it earlier swaps
        // numbers: payment 2 becomes 1 and receipt 1 becomes 2.
        QVERIFY(MoveVoucher(s.ctx(), s.payment, 0, true, false).isDone());
        QCOMPARE(LoadVoucher(s.cash.db(), s.payment)->number, 1);
        QCOMPARE(LoadVoucher(s.cash.db(), s.receipt)->number, 2);
        // The receipt is voided at its current build number, read again because the move may have
        // changed it; voiding keeps its number 2.
        QVERIFY(VoidVoucher(s.ctx(), s.receipt, s.cash.buildNo(s.receipt)).isDone());
        QVERIFY(LoadVoucher(s.cash.db(), s.receipt)->voided);
        QVERIFY(DeleteVoucher(s.ctx(), s.payment, s.cash.buildNo(s.payment)).isDone());
        QVERIFY(!LoadVoucher(s.cash.db(), s.payment));
        // Deleting the payment, number 1, closes the gap: the receipt goes from 2 to 1 and the
        // next day's voucher from 3 to 2.
        QCOMPARE(s.cash.numbers(s.reg), (QList<int>{1, 2}));
        QCOMPARE(LoadVoucher(s.cash.db(), later)->number, 2);
    }

    // One's own voucher needs no right over other users' vouchers, whatever the letter case of
    // the login; the administrator's vouchers (no login stored) count as another user's.
    void ownVouchersNeedNoOwnRule_data() { test::addEngineRows(); }
    void ownVouchersNeedNoOwnRule()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        // All three rights over other users' vouchers are denied, so any pass below comes from
        // owning the voucher.
        for (const QString& code : {permcodes::ownEdit, permcodes::ownDelete, permcodes::ownView}) {
            s.deny(code);
        }
        // The logged-in user's login in upper case with spaces around it still counts as the same
        // user.
        s.setUser(s.receipt, QStringLiteral(" ANNA "));
        QVERIFY(!CheckModifyVoucher(s.ctx(), s.receipt).isRefused());
        QVERIFY(!CheckDeleteVoucher(s.ctx(), s.receipt).isRefused());
        QVERIFY(!CheckPrintVoucher(s.ctx(), s.receipt).isRefused());
        // A null login is treated as another user's voucher, so the denied rights now refuse.
        s.cash.db().exec(QStringLiteral("update penzmozgasok set felhasznalonev=null where id=?"),
                         {s.payment});
        QCOMPARE(CheckModifyVoucher(s.ctx(), s.payment).message, permissionmessages::ownEdit);
        QCOMPARE(CheckPrintVoucher(s.ctx(), s.payment).message, permissionmessages::ownView);
        // The administrator passes every check.
        s.sys.loginAs(1);
        QVERIFY(!CheckModifyVoucher(s.ctx(), s.payment).isRefused());
    }

    // The checks keep their order: with everything wrong at once (strict and closed register,
    // a voided voucher of another user, the rights denied) each action says its first problem.
    void firstProblemIsSaid_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("registerDenied");
        QTest::addColumn<QString>("expected");
        const QString denied = permissionmessages::denied;
        // Modify and earlier report strict mode because the register's mode is checked before the
        // rights; delete, void, copy, print and new meet a denied right first. Each row is also
        // added a second time with the register denied, where every action reports the register
        // refusal instead.
        const QList<std::pair<const char*, QString>> rows{
            {"modify", vouchermessages::strictModeOnly}, // the register's mode before the rights
            {"delete", denied},
            {"void", denied},
            {"earlier", vouchermessages::strictModeOnly},
            {"copy", denied},
            {"print", denied},
            {"new", denied},
        };
        addRowsOnEachEngine([&](const char* engineName, DbEngine e) {
            for (const auto& [action, expected] : rows) {
                QTest::addRow("%s %s", engineName, action)
                    << e << QString::fromLatin1(action) << false << expected;
                QTest::addRow("%s %s register denied", engineName, action)
                    << e << QString::fromLatin1(action) << true << permissionmessages::registerDenied;
            }
        });
    }
    void firstProblemIsSaid()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, action);
        QFETCH(bool, registerDenied);
        QFETCH(QString, expected);
        RegisterSetup setup;
        setup.strictMode = true;
        setup.closedUntil = d(2024, 3, 31);
        Setup s(e, setup);
        // The receipt is voided as well, adding one more problem that must not be reported first.
        s.cash.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where id=?"), {s.receipt});
        // The same typed codes the receipt's rows deny in the first test, built from stems plus
        // the receipt type's letter.
        for (const char* stem :
             {"KASSZEL_UJ", "KASSZEL_MODOSITAS", "KASSZEL_TOROL", "KASSZELBIZONYLAT_NYOMTATAS"}) {
            s.deny(QString::fromLatin1(stem) + QLatin1Char('B'));
        }
        for (const QString& code : {permcodes::ownEdit, permcodes::ownDelete, permcodes::ownView}) {
            s.deny(code);
        }
        // The register's denial outranks strict mode, the closing date and every other right, as
        // the expected rows show.
        if (registerDenied) {
            s.deny(QStringLiteral("TILTOTT_PENZTARID|%1"));
        }
        QCOMPARE(outcome(act(action, s, s.receipt, s.cash.buildNo(s.receipt))), expected);
    }

    // A list filtered by more than dates does not show all of a day's vouchers: no moving
    // within the day from it.
    void moveNeedsAListFilteredByDatesOnly_data() { test::addEngineRows(); }
    void moveNeedsAListFilteredByDatesOnly()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        // The last argument says the list was filtered by more than dates; the refusal comes
        // before anything is written.
        QCOMPARE(MoveVoucher(s.ctx(), s.payment, 0, true, true).message,
                 voucheractionmessages::filteredBeyondDates);
        // The payment keeps number 2, so the refused move changed nothing.
        QCOMPARE(LoadVoucher(s.cash.db(), s.payment)->number, 2);
        // The same payment with a dates-only list passes the check, so the filter alone caused the
        // refusal.
        QVERIFY(!CheckMoveVoucher(s.ctx(), s.payment, 0, false).isRefused());
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestVoucherActions)
#include "tst_voucheractions.moc"
