/*
 * Runs the permission checks against every database engine row supplied by test::addEngineRows,
 * each test building a fresh SystemFixture with users and denial rows in jogosultsagok. A missing
 * row means allowed, so each test adds denials with deny() and then asks CheckPermissionFor,
 * CheckPermission, CheckOwnRecordPermission or the denied-register helpers. The checks return an
 * ActionAnswer carrying the refusal text instead of showing anything; only ProceedOrWarn puts a
 * message on the ScriptedMessages list. Failing queries must throw DbError rather than fall back
 * to allowing.
 */
#include "scratchdatabase.h"
#include "systemfixture.h"
#include "users/permissions.h"

#include <QTest>

using namespace kasszel;

class TestPermissions : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The _data slot runs the test below once per engine row, and KASSZEL_FETCH_ENGINE reads the
    // engine of the current row.
    void denialsAreCheckedPerUserCompanyAndCode_data() { test::addEngineRows(); }
    void denialsAreCheckedPerUserCompanyAndCode()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        const int bela = f.addUser(QStringLiteral("bela"), QStringLiteral("Nagy Béla"));
        // Anna is denied the receipt code twice in company 7.
        f.deny(anna, 7, QStringLiteral("KASSZEL_UJB"));
        f.deny(anna, 7, QStringLiteral("KASSZEL_UJB")); // duplicates are harmless
        // User 1 also gets a denial row, so the bypass checked below is not just the absence of
        // rows.
        f.deny(1, 7, QStringLiteral("KASSZEL_UJB"));
        RuntimeContext& ctx = f.ctx();
        ScriptedMessages& m = f.messages();

        // A user without rows may do everything; ID 1 passes even with rows.
        QVERIFY(CheckPermissionFor(ctx, QStringLiteral("KASSZEL_UJB"), 7, bela));
        QVERIFY(CheckPermissionFor(ctx, QStringLiteral("KASSZEL_UJB"), 7, 1));
        // The denial covers receipts in company 7 only.
        QVERIFY(CheckPermissionFor(ctx, QStringLiteral("KASSZEL_UJK"), 7, anna));
        // The same code is allowed in company 8 because the rows name company 7.
        QVERIFY(CheckPermissionFor(ctx, QStringLiteral("KASSZEL_UJB"), 8, anna));

        // Codes compare ignoring letter case; the refusal is answered, never shown.
        const ActionAnswer refused = CheckPermissionFor(ctx, QStringLiteral("kasszel_ujb"), 7, anna);
        QVERIFY(refused.isRefused());
        QCOMPARE(refused.message, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
        // An empty list proves the check itself showed nothing.
        QVERIFY(m.messages().isEmpty());
        // Told the way the windows tell it: as a warning.
        QVERIFY(!ProceedOrWarn(refused, m));
        QCOMPARE(m.messages().size(), 1);
        QCOMPARE(m.messages().first().caption, QStringLiteral("Figyelmeztetés"));

        // CheckPermission asks for the current user and company.
        f.loginAs(anna);
        // CheckPermission takes the user from loginAs and the company from ctx.currentCompanyId.
        // The receipt form of newVoucher is the code denied above, while the payment form is not
        // denied.
        ctx.currentCompanyId = 7;
        QCOMPARE(
            CheckPermission(ctx, TypedPermissionCode(permcodes::newVoucher, VoucherType::Receipt)).message,
            QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
        QVERIFY(CheckPermission(ctx, TypedPermissionCode(permcodes::newVoucher, VoucherType::Payment)));
    }

    void registerDenialsHaveTheirOwnTextAndList_data() { test::addEngineRows(); }
    void registerDenialsHaveTheirOwnTextAndList()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // RegisterPermissionCode(n) builds the per-register code, so this row denies register 5 in
        // company 4.
        f.deny(anna, 4, RegisterPermissionCode(5));
        f.deny(anna, 4, QStringLiteral("CEG_BELEPES"));
        f.deny(anna, 4, RegisterPermissionCode(2));
        f.deny(anna, 9, RegisterPermissionCode(8));
        // Rows that do not name a register by number never reach the list.
        f.deny(anna, 4, QStringLiteral("TILTOTT_PENZTARID|1) or (1=1"));
        f.deny(anna, 4, QStringLiteral("TILTOTT_PENZTARID"));
        f.loginAs(anna);
        RuntimeContext& ctx = f.ctx();
        ctx.currentCompanyId = 4;

        // Register denials answer with their own text, not the general refusal.
        QCOMPARE(CheckPermission(ctx, RegisterPermissionCode(2)).message,
                 QStringLiteral("Nincs jogosultsága a kiválasztott pénztár kezeléséhez!"));
        QVERIFY(CheckPermission(ctx, RegisterPermissionCode(3)));

        // The list holds 5 and 2 in the order their rows were added; the company 9 row and the
        // malformed rows are left out.
        QCOMPARE(DeniedRegisterIdList(ctx), (QList<int>{5, 2}));
        QCOMPARE(DeniedRegisterIds(ctx), QStringLiteral("(5,2)"));
        ctx.currentCompanyId = 9;
        // Company 9 has one register denial, formatted as "(8)".
        QCOMPARE(DeniedRegisterIds(ctx), QStringLiteral("(8)"));
        ctx.currentCompanyId = 5;
        // With no register denials the result is an empty QString, not "()".
        QCOMPARE(DeniedRegisterIds(ctx), QString());
    }

    void ownRecordsAreAlwaysReachable_data() { test::addEngineRows(); }
    void ownRecordsAreAlwaysReachable()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("Anna"), QStringLiteral("Kiss Anna"));
        f.deny(anna, 3, permcodes::ownView);
        f.deny(anna, 3, permcodes::ownEdit);
        f.deny(anna, 3, permcodes::ownDelete);
        f.loginAs(anna);
        RuntimeContext& ctx = f.ctx();
        ctx.currentCompanyId = 3;

        // Login names compare ignoring case and surrounding blanks.
        QVERIFY(CheckOwnRecordPermission(ctx, permcodes::ownEdit, QStringLiteral("  ANNA ")));

        const struct {
            QString code;
            QString text;
        } cases[] = {
            {permcodes::ownView,
             QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!")},
            {permcodes::ownEdit,
             QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!")},
            {permcodes::ownDelete,
             QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának törléséhez!")},
        };
        // Each own-record code, in stored and in lower case, gives its own refusal text for
        // another user's voucher.
        for (const auto& c : cases) {
            QCOMPARE(CheckOwnRecordPermission(ctx, c.code, QStringLiteral("bela")).message, c.text);
            QCOMPARE(CheckOwnRecordPermission(ctx, c.code.toLower(), QStringLiteral("bela")).message, c.text);
        }
        // Another company without denials: other users' vouchers are reachable.
        ctx.currentCompanyId = 4;
        QVERIFY(CheckOwnRecordPermission(ctx, permcodes::ownEdit, QStringLiteral("bela")));
        // The batch-printing question: an owner that matches nobody.
        ctx.currentCompanyId = 3;
        // Doubling the login name, e.g. "AnnaAnna", yields an owner no user has, so the company 3
        // denial applies.
        QVERIFY(
            !CheckOwnRecordPermission(ctx, permcodes::ownView, ctx.currentLoginName + ctx.currentLoginName));
    }

    void codesAreValuesNotStatementText_data() { test::addEngineRows(); }
    void codesAreValuesNotStatementText()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // The quotes and the or clause are matched only as a literal code.
        const QString tricky = QStringLiteral("O'KÓD' or ''='");
        QVERIFY(CheckPermissionFor(f.ctx(), tricky, 1, anna));
        f.deny(anna, 1, tricky);
        QVERIFY(!CheckPermissionFor(f.ctx(), tricky, 1, anna));
        // "X" is still allowed after the tricky denial, so that row matched only its own text.
        QVERIFY(CheckPermissionFor(f.ctx(), QStringLiteral("X"), 1, anna));
    }

    void databaseErrorIsNeverAllowed_data() { test::addEngineRows(); }
    void databaseErrorIsNeverAllowed()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // With the table gone every permission query fails.
        f.db().exec(QStringLiteral("drop table jogosultsagok"));
        QVERIFY_THROWS_EXCEPTION(DbError, CheckPermissionFor(f.ctx(), QStringLiteral("X"), 1, anna));
        f.loginAs(anna);
        QVERIFY_THROWS_EXCEPTION(DbError, DeniedRegisterIds(f.ctx()));
        // Without a system connection there is no answer either.
        f.ctx().systemDb.reset();
        QVERIFY_THROWS_EXCEPTION(DbError, CheckPermission(f.ctx(), QStringLiteral("X")));
        QVERIFY(f.messages().messages().isEmpty());
    }

    void changesApplyToTheNextCheck_data() { test::addEngineRows(); }
    void changesApplyToTheNextCheck()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        QVERIFY(CheckPermissionFor(f.ctx(), permcodes::journal, 2, anna));
        // Another workstation denies it: the very next check sees the row.
        f.other().exec(
            QStringLiteral(
                "insert into jogosultsagok (cegid, felhasznaloid, letiltottfunkcio) values (2, ?, ?)"),
            {anna, permcodes::journal});
        QVERIFY(!CheckPermissionFor(f.ctx(), permcodes::journal, 2, anna));
    }
};

QTEST_GUILESS_MAIN(TestPermissions)
#include "tst_permissions.moc"
