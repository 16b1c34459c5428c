/*
 * Checks the login functions Authenticate, FindActiveUser and ActiveUsers, along with LoginForm,
 * against accounts added through test::SystemFixture. The seeded administrator has id 1 and an
 * empty password. Authenticate returns an optional identity, and the cases expect the following:
 * names match regardless of case but not regardless of accents, passwords must match exactly, and
 * removed accounts never match. A plain stored password is replaced by a hash on the first
 * successful login. A final, Sqlite-only case times refusals so that an unknown name costs as much
 * as a wrong password.
 */
#include "scratchdatabase.h"
#include "systemfixture.h"
#include "users/login.h"
#include "users/passwordhash.h"

#include <QElapsedTimer>
#include <QTest>
#include <limits>

using namespace kasszel;

class TestLogin : public QObject {
    Q_OBJECT

    static QString storedPassword(test::SystemFixture& f, int id)
    {
        // Reads the raw column so a test can see whether the stored value is plain text or a hash.
        return f.db()
            .scalar(QStringLiteral("select password from felhasznalok where id = ?"), {id})
            .toString();
    }

  private Q_SLOTS:
    void namesIgnoreCasePasswordsDoNot_data() { test::addEngineRows(); }
    void namesIgnoreCasePasswordsDoNot()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna =
            f.addUser(QStringLiteral("Kovács Anna"), QStringLiteral("Kovács Anna"), QStringLiteral("Titok1"));
        Database& db = f.db();

        // The seeded administrator logs in with his name in any case and an empty password.
        const auto admin = Authenticate(db, QStringLiteral("rendszergazda"), QString());
        QVERIFY(admin);
        QCOMPARE(admin->id, 1);
        // The returned login name is the stored spelling, not the lower-case text that was typed.
        QCOMPARE(admin->loginName, QStringLiteral("Rendszergazda"));

        // Upper-casing also covers the accented letter: "KOVÁCS" still finds the account.
        QCOMPARE(Authenticate(db, QStringLiteral("KOVÁCS ANNA"), QStringLiteral("Titok1"))->id, anna);
        QVERIFY(!Authenticate(db, QStringLiteral("Kovacs Anna"), QStringLiteral("Titok1"))); // accents count
        QVERIFY(!Authenticate(db, QStringLiteral("Kovács Anna"), QStringLiteral("titok1")));
        // A trailing space is not trimmed away; the password no longer matches.
        QVERIFY(!Authenticate(db, QStringLiteral("Kovács Anna"), QStringLiteral("Titok1 ")));
        // Quote characters in either field are taken as plain text and match nothing.
        QVERIFY(!Authenticate(db, QStringLiteral("Kovács Anna' or ''='"), QStringLiteral("' or ''='")));
        // An empty password matches only for an account whose password is empty, not for an
        // unknown name.
        QVERIFY(!Authenticate(db, QStringLiteral("senki"), QString()));

        // FindActiveUser matches on the name alone, with the same case rule and the same accent
        // rule as Authenticate.
        QCOMPARE(FindActiveUser(db, QStringLiteral("kovács anna"))->id, anna);
        QVERIFY(!FindActiveUser(db, QStringLiteral("kovacs anna")));
    }

    void removedAccountsNeverLogIn_data() { test::addEngineRows(); }
    void removedAccountsNeverLogIn()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        f.addUser(QStringLiteral("bela-DELETED-1"), QStringLiteral("Nagy Béla"), QStringLiteral("x"));
        // The removal marker counts in either letter case, with or without text after it.
        f.addUser(QStringLiteral("cili-deleted-"), QStringLiteral("Tóth Cili"), QStringLiteral("x"));
        const int dora = f.addUser(QStringLiteral("dora"), QStringLiteral("Szabó Dóra"), QStringLiteral("x"));
        QVERIFY(!Authenticate(f.db(), QStringLiteral("bela-DELETED-1"), QStringLiteral("x")));
        QVERIFY(!Authenticate(f.db(), QStringLiteral("cili-deleted-"), QStringLiteral("x")));
        QVERIFY(!FindActiveUser(f.db(), QStringLiteral("bela-DELETED-1")));
        QList<int> ids;
        // Only the administrator and Dóra remain; both removed accounts are left out.
        for (const UserIdentity& u : ActiveUsers(f.db())) {
            ids << u.id;
        }
        QCOMPARE(ids, (QList<int>{1, dora}));
    }

    void plainPasswordIsHashedAtTheNextLogin_data() { test::addEngineRows(); }
    void plainPasswordIsHashedAtTheNextLogin()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        // A row written by an older version: the password as typed.
        const int old = int(f.db().insertReturningId(
            QStringLiteral("insert into felhasznalok (loginname, password, fullname) values (?, ?, ?)"),
            {QStringLiteral("regi"), QStringLiteral("Jelszó"), QStringLiteral("Régi Felhasználó")}));
        // The stored value differs from the typed one only in letter case, and the login is still
        // refused.
        QVERIFY(!Authenticate(f.db(), QStringLiteral("regi"), QStringLiteral("jelszó")));
        QCOMPARE(storedPassword(f, old), QStringLiteral("Jelszó")); // a refused login changes nothing

        // A correct login against a plain value succeeds and replaces the value with a hash.
        QCOMPARE(Authenticate(f.db(), QStringLiteral("REGI"), QStringLiteral("Jelszó"))->id, old);
        const QString stored = storedPassword(f, old);
        QVERIFY(IsPasswordHash(stored));
        QVERIFY(!stored.contains(QStringLiteral("Jelszó")));
        QVERIFY(Authenticate(f.db(), QStringLiteral("regi"), QStringLiteral("Jelszó")));
        QVERIFY(!Authenticate(f.db(), QStringLiteral("regi"), QStringLiteral("jelszó")));
        // Hashing the same password twice gives different strings, so an unchanged value proves
        // that the second login wrote nothing.
        QCOMPARE(storedPassword(f, old), stored); // a hash is not written again

        // The administrator's empty seed password is hashed the same way.
        QVERIFY(Authenticate(f.db(), QStringLiteral("Rendszergazda"), QString()));
        // After the first login, the administrator's empty password is stored as a hash, and the
        // next login verifies against that hash.
        QVERIFY(IsPasswordHash(storedPassword(f, 1)));
        QVERIFY(Authenticate(f.db(), QStringLiteral("Rendszergazda"), QString()));
    }

    void loginFormSetsTheUserAndRemembersTheName_data() { test::addEngineRows(); }
    void loginFormSetsTheUserAndRemembersTheName()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"), QStringLiteral("pw"));
        RuntimeContext& ctx = f.ctx();
        // Clearing the current user makes the changes done by submit visible in the checks below.
        ctx.currentUserId = 0;
        ctx.currentLoginName.clear();
        ctx.currentFullName.clear();
        LoginForm form(ctx, f.messages());
        // Before any successful login, the proposed name is the administrator's.
        QCOMPARE(form.proposedLoginName(), QStringLiteral("Rendszergazda"));

        // A password differing only in case is refused. The failure leaves the context and the
        // proposed name unchanged.
        QVERIFY(!form.submit(QStringLiteral("anna"), QStringLiteral("PW")));
        QCOMPARE(f.messages().texts(),
                 QStringList{QStringLiteral("A felhasználónév és jelszó páros nem megfelelő!")});
        QCOMPARE(ctx.currentUserId, 0);
        QCOMPARE(form.proposedLoginName(), QStringLiteral("Rendszergazda"));

        QVERIFY(form.submit(QStringLiteral("ANNA"), QStringLiteral("pw")));
        QCOMPARE(ctx.currentUserId, anna);
        QCOMPARE(ctx.currentLoginName, QStringLiteral("anna"));
        QCOMPARE(ctx.currentFullName, QStringLiteral("Kiss Anna"));
        // The remembered name keeps the case in which it was typed, not the stored "anna".
        QCOMPARE(form.proposedLoginName(), QStringLiteral("ANNA")); // as typed
        QCOMPARE(f.settings().ReadSetting(SettingScope::User, QStringLiteral("Beállítások"),
                                          QStringLiteral("Legutolsó felhasználó")),
                 QStringLiteral("ANNA"));
    }

    // An unknown login name is refused after the same hash work as a wrong password, so the
    // clock does not tell which names exist. Compared as the fastest of a few tries each: the
    // work is one hash either way, a name answered from the database alone is ten times faster.
    void unknownNameTakesAsLongAsAWrongPassword()
    {
        // Sqlite only, since the comparison is about hashing time rather than about the engine.
        test::SystemFixture f(DbEngine::Sqlite);
        f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"), QStringLiteral("Titok1"));
        bool anyLoggedIn = false;
        // Each measurement keeps the fastest of five tries, which drops scheduling noise. Every
        // try uses a wrong password.
        auto fastest = [&](const QString& login) {
            qint64 best = std::numeric_limits<qint64>::max();
            for (int i = 0; i < 5; ++i) {
                QElapsedTimer t;
                t.start();
                anyLoggedIn = anyLoggedIn || Authenticate(f.db(), login, QStringLiteral("rossz")).has_value();
                best = std::min(best, t.nsecsElapsed());
            }
            return best;
        };
        // The result is thrown away. This run only makes sure any first-use work is done before
        // timing starts.
        fastest(QStringLiteral("senki")); // the first refusal also makes the dummy hash
        const qint64 known = fastest(QStringLiteral("anna"));
        const qint64 unknown = fastest(QStringLiteral("senki"));
        QVERIFY(!anyLoggedIn);
        // An unknown name must take more than a third of a known name's time. A refusal answered
        // from the database alone, without hashing, would fall below that.
        QVERIFY2(
            unknown * 3 > known,
            qPrintable(QStringLiteral("unknown %1 us, known %2 us").arg(unknown / 1000).arg(known / 1000)));
    }
};

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
