/*
 * Checks AccountList on each engine row from test::addEngineRows. Each case builds a
 * test::SystemFixture, adds users, and wraps the fixture's context and scripted messages in an
 * AccountList. Answers are queued on the messages before the call that asks, and the recorded
 * texts, captions and default answers are read back afterwards. Row counts taken through the
 * fixture's database show what a delete removed and what it left in place.
 */
#include "scratchdatabase.h"
#include "systemfixture.h"
#include "users/accountlist.h"

#include <QTest>

using namespace kasszel;

class TestAccountList : public QObject {
    Q_OBJECT

    static QStringList logins(const QList<AccountRow>& rows)
    {
        QStringList out;
        for (const AccountRow& r : rows) {
            out << r.loginName;
        }
        return out;
    }

  private Q_SLOTS:
    // One data row per database engine; the test body reads it back through KASSZEL_FETCH_ENGINE.
    void listsLiveAccountsInHungarianOrder_data() { test::addEngineRows(); }
    void listsLiveAccountsInHungarianOrder()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        f.addUser(QStringLiteral("cs"), QStringLiteral("Csonka Ede"));
        f.addUser(QStringLiteral("cu"), QStringLiteral("Cukor Béla"));
        f.addUser(QStringLiteral("ab"), QStringLiteral("Ábel Anna"));
        // A login name carrying the -DELETED- marker must not appear in any of the lists below,
        // although its full name would sort first.
        f.addUser(QStringLiteral("x-DELETED-"), QStringLiteral("Aaron Törölt"));
        AccountList list(f.ctx(), f.messages());
        // The default order treats "cs" as a letter of its own after "c", so "cu" comes before
        // "cs", and "Á" sorts with "A". Ordered by login name or by full name, the four live
        // accounts give this same sequence.
        QCOMPARE(logins(list.rows()), (QStringList{"ab", "cu", "cs", "Rendszergazda"}));
        ListSort sort = AccountList::defaultSort();
        sort.clickColumn(QStringLiteral("fullname"));
        // After the click the expected list is the full-name order reversed: Rendszergazda,
        // Csonka, Cukor, Ábel.
        QCOMPARE(logins(list.rows(sort)), (QStringList{"Rendszergazda", "cs", "cu", "ab"}));
        sort.clickColumn(QStringLiteral("loginname"));
        // Switching to the login column gives the ascending sequence again.
        QCOMPARE(logins(list.rows(sort)), (QStringList{"ab", "cu", "cs", "Rendszergazda"}));
    }

    void deletingRemovesTheRightsInEveryCompany_data() { test::addEngineRows(); }
    void deletingRemovesTheRightsInEveryCompany()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        const int bela = f.addUser(QStringLiteral("bela"), QStringLiteral("Nagy Béla"));
        // The denials sit in companies 0, 1 and 2, so the delete has to remove rows under every
        // company id, including 0.
        f.deny(anna, 0, QStringLiteral("JELSZO_MODOSITAS"));
        f.deny(anna, 1, QStringLiteral("CEG_BELEPES"));
        f.deny(anna, 2, QStringLiteral("KASSZEL_UJB"));
        f.deny(bela, 1, QStringLiteral("CEG_BELEPES"));
        AccountList list(f.ctx(), f.messages());
        const AccountRow row{anna, QStringLiteral("anna"), QStringLiteral("Kiss Anna")};

        f.messages().queueAnswer(MessageInterface::Answer::No);
        // A "No" answer makes deleteAccount return false and leaves all three of Anna's rights
        // rows in place.
        QVERIFY(!list.deleteAccount(row));
        QCOMPARE(f.messages().messages().first().caption, QStringLiteral("Törlés"));
        QCOMPARE(f.messages().messages().first().defaultAnswer, MessageInterface::Answer::No);
        QCOMPARE(f.rightsRows(QStringLiteral("felhasznaloid = ?"), {anna}), 3);

        f.messages().queueAnswer(MessageInterface::Answer::Yes);
        // With "Yes", the account leaves the list and all three of Anna's rights rows are gone.
        // Béla's single row is untouched.
        QVERIFY(list.deleteAccount(row));
        QCOMPARE(logins(list.rows()), (QStringList{"bela", "Rendszergazda"}));
        QCOMPARE(f.rightsRows(QStringLiteral("felhasznaloid = ?"), {anna}), 0);
        QCOMPARE(f.rightsRows(QStringLiteral("felhasznaloid = ?"), {bela}), 1);
    }

    void administratorIsProtected_data() { test::addEngineRows(); }
    void administratorIsProtected()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        AccountList list(f.ctx(), f.messages());
        // The administrator is identified here by id 1.
        const AccountRow admin{1, QStringLiteral("Rendszergazda"), QStringLiteral("Rendszergazda")};
        // A "Yes" is queued so that a question, if one were asked, would go through. The pending
        // count checked below shows it was never consumed.
        f.messages().queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY(!list.deleteAccount(admin));
        // Refusing the permission edit also records a message. The texts therefore list two
        // refusals, in call order.
        QVERIFY(!list.mayEditPermissions(admin));
        QCOMPARE(f.messages().texts(),
                 (QStringList{QStringLiteral("A Rendszergazda felhasználói fiók nem törölhető!"),
                              QStringLiteral("A Rendszergazda jogosultságai nem korlátozhatóak!")}));
        QCOMPARE(f.messages().pendingAnswers(), 1); // refused before the question
        QVERIFY(list.mayEditPermissions({anna, QStringLiteral("anna"), QStringLiteral("Kiss Anna")}));

        // Accounts are maintained by the administrator only.
        f.loginAs(anna);
        f.messages().clear();
        // Once Anna is the logged-in user, even her own account is refused. The count of 2 is the
        // administrator plus Anna.
        QVERIFY(!list.deleteAccount({anna, QStringLiteral("anna"), {}}));
        QCOMPARE(f.messages().texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
        QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from felhasznalok")).toInt(), 2);
    }

    void failedDeleteKeepsEverything_data() { test::addEngineRows(); }
    void failedDeleteKeepsEverything()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        f.deny(anna, 1, QStringLiteral("CEG_BELEPES"));
        // The second statement fails: the first must not stay done.
        f.db().exec(QStringLiteral("alter table jogosultsagok rename to jogosultsagok_el"));
        // With jogosultsagok renamed away, the rights delete cannot succeed. The delete is
        // expected to undo its other step as well.
        AccountList list(f.ctx(), f.messages());
        f.messages().queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY(!list.deleteAccount({anna, QStringLiteral("anna"), {}}));
        QCOMPARE(f.messages().lastText(),
                 QStringLiteral("Hiba történt a felhasználói fiók eltávolítása közben! A felhasználói fiók "
                                "törlése nem sikerült!"));
        // Anna's felhasznalok row still being there shows that no part of the failed delete was
        // kept.
        QCOMPARE(
            f.db().scalar(QStringLiteral("select count(*) from felhasznalok where id = ?"), {anna}).toInt(),
            1);
    }
};

QTEST_GUILESS_MAIN(TestAccountList)
#include "tst_accountlist.moc"
