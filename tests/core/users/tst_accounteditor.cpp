/*
 * Tests AccountEditor, which works on a RuntimeContext and a message sink. load(id) opens an
 * account, with 0 meaning a new one; the setters fill the boxes; validate() returns the first
 * failing check with its message and field; and save() validates, reports through the sink and
 * writes to felhasznalok. The tests cover the order of checks and the stored password hash. They
 * also cover when the password changes, who may edit names, the company-independent password-right
 * row, refusal of a stale or deleted account by way of buildno, and the box length limits.
 */
#include "scratchdatabase.h"
#include "systemfixture.h"
#include "users/accounteditor.h"
#include "users/login.h"
#include "users/passwordhash.h"

#include <QTest>

using namespace kasszel;
using Field = AccountEditor::Field;

Q_DECLARE_METATYPE(AccountEditor::Field)

class TestAccountEditor : public QObject {
    Q_OBJECT

    static QString stored(test::SystemFixture& f, const QString& column, int id)
    {
        return f.db()
            .scalar(QStringLiteral("select %1 from felhasznalok where id = ?").arg(column), {id})
            .toString();
    }

  private Q_SLOTS:
    void checksRunInTheirOrder_data()
    {
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Field>("field");
        const struct {
            const char* tag;
            const char* login;
            const char* fullName;
            const char* password;
            const char* repeat;
            const char* message;
            Field field;
        } rows[] = {
            // Every field wrong: the login name is reported first.
            {"blank login", "   ", "", "a", "b", "Kérem, adja meg a felhasználó bejelentkezési nevét!",
             Field::LoginName},
            {"marker", "x-DELETED-", "", "a", "b", "A megadott felhasználónév nem megengedett!",
             Field::LoginName},
            {"marker lower case", "x-deleted-y", "Xy", "", "", "A megadott felhasználónév nem megengedett!",
             Field::LoginName},
            {"blank full name", "anna2", " ", "a", "b",
             "Kérem, adja meg a felhasználó teljes nevét (vezeték- és keresztnév)!", Field::FullName},
            {"reserved full name", "anna2", "  rendszerGAZDA ", "a", "b",
             "A teljes névhez nem adhatja meg a Rendszergazda szót!", Field::FullName},
            {"passwords differ in case", "anna2", "Kiss Anna", "Titok", "titok",
             "A két jelszó mező tartalma nem egyezik!", Field::PasswordRepeat},
            {"login taken in another case", "ANNA", "Kiss Anna", "", "",
             "Ilyen felhasználónév már szerepel a nyilvántartásban!", Field::LoginName},
            {"administrator's name taken", "rendszergazda", "Rendszergazda", "", "",
             "Ilyen felhasználónév már szerepel a nyilvántartásban!", Field::LoginName},
        };
        // Every validation row runs on both engines, with the engine name appended to its tag.
        for (const auto& r : rows) {
            for (DbEngine e : {DbEngine::Sqlite, DbEngine::Postgres}) {
                QTest::addRow("%s %s", r.tag, e == DbEngine::Sqlite ? "sqlite" : "postgres")
                    << e << QString::fromUtf8(r.login) << QString::fromUtf8(r.fullName)
                    << QString::fromUtf8(r.password) << QString::fromUtf8(r.repeat)
                    << QString::fromUtf8(r.message) << r.field;
            }
        }
    }
    void checksRunInTheirOrder()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(QString, login);
        QFETCH(QString, fullName);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        QFETCH(Field, field);
        test::SystemFixture f(e);
        // Anna exists so that "ANNA" collides with her login in another case; the administrator's
        // "rendszergazda" collides the same way.
        f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // Counted beforehand so the test can prove that a failed save inserted nothing.
        const int usersBefore = f.db().scalar(QStringLiteral("select count(*) from felhasznalok")).toInt();

        AccountEditor editor(f.ctx(), f.messages());
        QVERIFY(editor.load(0));
        editor.setLoginName(login);
        editor.setFullName(fullName);
        editor.setPassword(password);
        editor.setPasswordRepeat(repeat);
        // validate() returns an empty result on success; when it fails, only the first failing
        // check in order is returned.
        const auto failed = editor.validate();
        QVERIFY(failed);
        QCOMPARE(failed->message, message);
        QCOMPARE(failed->field, field);
        // save() repeats the validation, and the sink gets the message exactly once, even though
        // validate() was called first.
        QVERIFY(!editor.save());
        QCOMPARE(f.messages().texts(), QStringList{message});
        QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from felhasznalok")).toInt(), usersBefore);
    }

    void newAccountIsStoredWithAHash_data() { test::addEngineRows(); }
    void newAccountIsStoredWithAHash()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        AccountEditor editor(f.ctx(), f.messages());
        QVERIFY(editor.load(0));
        // A new account has its own caption, with the names editable and the password box
        // available.
        QCOMPARE(editor.caption(), QStringLiteral("Új felhasználói fiók rögzítése"));
        QVERIFY(editor.namesEditable());
        QVERIFY(editor.mayChangePassword());
        editor.setLoginName(QStringLiteral("kiss.anna"));
        editor.setFullName(QStringLiteral("Kiss Anna"));
        editor.setPassword(QStringLiteral("Nyár2024"));
        editor.setPasswordRepeat(QStringLiteral("Nyár2024"));
        QVERIFY(editor.save());
        QVERIFY(f.messages().messages().isEmpty());
        const int id = editor.savedId();
        // Id 1 is the administrator, so a new account gets a larger id.
        QVERIFY(id > 1);

        const QString password = stored(f, QStringLiteral("password"), id);
        // Only a hash is stored, never the plain text.
        QVERIFY2(IsPasswordHash(password), qPrintable(password));
        QVERIFY(!password.contains(QStringLiteral("Nyár2024")));
        // buildno starts at 0 and each save raises it; the edit below leaves it at 1.
        QCOMPARE(stored(f, QStringLiteral("buildno"), id), QStringLiteral("0"));
        // Login names compare ignoring case: "Kiss.Anna" authenticates the account stored as
        // "kiss.anna".
        QCOMPARE(Authenticate(f.db(), QStringLiteral("Kiss.Anna"), QStringLiteral("Nyár2024"))->id, id);
        // The right was granted: no row.
        QCOMPARE(f.deniedCodes(id, 0), QStringList());
    }

    void passwordStaysUnlessABoxIsEdited_data() { test::addEngineRows(); }
    void passwordStaysUnlessABoxIsEdited()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna =
            f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"), QStringLiteral("régi"));
        {
            AccountEditor editor(f.ctx(), f.messages());
            QVERIFY(editor.load(anna));
            QCOMPARE(editor.caption(), QStringLiteral("Felhasználói fiók módosítása"));
            // Only the full name is set; untouched password boxes keep the old password "régi".
            editor.setFullName(QStringLiteral("Kiss Anna Mária"));
            QVERIFY(editor.save());
        }
        QCOMPARE(stored(f, QStringLiteral("fullname"), anna), QStringLiteral("Kiss Anna Mária"));
        QCOMPARE(stored(f, QStringLiteral("buildno"), anna), QStringLiteral("1"));
        QVERIFY(Authenticate(f.db(), QStringLiteral("anna"), QStringLiteral("régi")));
        {
            // Clearing both boxes on purpose gives an empty password.
            AccountEditor editor(f.ctx(), f.messages());
            QVERIFY(editor.load(anna));
            // Setting both boxes, even to empty strings, counts as editing them.
            editor.setPassword(QString());
            editor.setPasswordRepeat(QString());
            QVERIFY(editor.save());
        }
        QVERIFY(!Authenticate(f.db(), QStringLiteral("anna"), QStringLiteral("régi")));
        QVERIFY(Authenticate(f.db(), QStringLiteral("anna"), QString()));
        // An empty password is still stored as a hash.
        QVERIFY(IsPasswordHash(stored(f, QStringLiteral("password"), anna)));
    }

    void onlyIdOneEditsNamesAndNeverOfTheAdministrator_data() { test::addEngineRows(); }
    void onlyIdOneEditsNamesAndNeverOfTheAdministrator()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));

        AccountEditor admin(f.ctx(), f.messages());
        // The administrator's names cannot be edited, and his password right is hidden.
        QVERIFY(admin.load(1));
        QVERIFY(!admin.namesEditable());
        QVERIFY(!admin.passwordRightVisible());
        admin.setLoginName(QStringLiteral("boss"));
        admin.setFullName(QStringLiteral("Főnök"));
        admin.setPassword(QStringLiteral("s3cret"));
        admin.setPasswordRepeat(QStringLiteral("s3cret"));
        // The administrator keeps his full name "Rendszergazda": rule 4 does not apply to him.
        QVERIFY(admin.save());
        // The new names were ignored on save, but the password was taken.
        QCOMPARE(stored(f, QStringLiteral("loginname"), 1), QStringLiteral("Rendszergazda"));
        QCOMPARE(stored(f, QStringLiteral("fullname"), 1), QStringLiteral("Rendszergazda"));
        QVERIFY(Authenticate(f.db(), QStringLiteral("Rendszergazda"), QStringLiteral("s3cret")));
        // Saving the administrator writes no rights rows.
        QCOMPARE(f.rightsRows(), 0);

        // An ordinary user reaches only his own password.
        f.loginAs(anna);
        AccountEditor own(f.ctx(), f.messages());
        QVERIFY(own.load(anna));
        QVERIFY(!own.namesEditable());
        // The login name set here is ignored, because the user's own account does not allow name
        // editing.
        own.setLoginName(QStringLiteral("annamaria"));
        own.setPassword(QStringLiteral("új"));
        own.setPasswordRepeat(QStringLiteral("új"));
        QVERIFY(own.save());
        QCOMPARE(stored(f, QStringLiteral("loginname"), anna), QStringLiteral("anna"));
        QVERIFY(Authenticate(f.db(), QStringLiteral("anna"), QStringLiteral("új")));

        AccountEditor foreign(f.ctx(), f.messages());
        f.messages().clear();
        // Anna can open neither the administrator nor a new account; each refused load adds one
        // message.
        QVERIFY(!foreign.load(1));
        QVERIFY(!foreign.load(0));
        QCOMPARE(f.messages().texts(),
                 QStringList(2, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")));
        // After failed loads there is nothing to save.
        QVERIFY(!foreign.save());

        // With the password right denied, not even his own.
        f.deny(anna, 0, QStringLiteral("JELSZO_MODOSITAS"));
        f.messages().clear();
        // The same editor now refuses to reload her own account.
        QVERIFY(!own.load(anna));
        QCOMPARE(f.messages().texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    }

    void passwordRightIsACompanyIndependentRow_data() { test::addEngineRows(); }
    void passwordRightIsACompanyIndependentRow()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // A denial under company 3 must not count as the password right, which lives under company
        // 0.
        f.deny(anna, 3, QStringLiteral("JELSZO_MODOSITAS")); // a row of a company is not the right
        {
            AccountEditor editor(f.ctx(), f.messages());
            QVERIFY(editor.load(anna));
            QVERIFY(editor.passwordRightVisible());
            QVERIFY(editor.mayChangePassword());
            // Clearing the right on save writes one denial row under company 0.
            editor.setMayChangePassword(false);
            QVERIFY(editor.save());
        }
        QCOMPARE(f.deniedCodes(anna, 0), QStringList{QStringLiteral("JELSZO_MODOSITAS")});
        {
            AccountEditor editor(f.ctx(), f.messages());
            QVERIFY(editor.load(anna));
            QVERIFY(!editor.mayChangePassword());
            QVERIFY(editor.save()); // saved again unchanged: still exactly one row
            QCOMPARE(f.deniedCodes(anna, 0), QStringList{QStringLiteral("JELSZO_MODOSITAS")});
            QVERIFY(editor.load(anna));
            // Granting the right again deletes the company 0 row; the company 3 row remains.
            editor.setMayChangePassword(true);
            QVERIFY(editor.save());
        }
        QCOMPARE(f.deniedCodes(anna, 0), QStringList());
        QCOMPARE(f.deniedCodes(anna, 3), QStringList{QStringLiteral("JELSZO_MODOSITAS")});
    }

    void secondOfTwoSessionsIsRefused_data() { test::addEngineRows(); }
    void secondOfTwoSessionsIsRefused()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture f(e);
        const int anna = f.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // Two workstations, each with its own connection, open the same account.
        RuntimeContext second;
        second.systemDb = e == DbEngine::Sqlite
                              ? Database::openSqlite(f.db().filePath(), false)
                              : Database::openPostgres(test::pgTestLogin(), f.databaseName());
        second.currentUserId = 1;
        second.currentFullName = QStringLiteral("Rendszergazda");
        ScriptedMessages secondMessages;

        AccountEditor first(f.ctx(), f.messages());
        AccountEditor other(second, secondMessages);
        QVERIFY(first.load(anna));
        QVERIFY(other.load(anna));
        first.setFullName(QStringLiteral("Első Anna"));
        other.setFullName(QStringLiteral("Második Anna"));
        // The first save raises buildno, so the other editor's loaded copy is stale and fails
        // validation.
        QVERIFY(first.save());
        const auto failed = other.validate();
        QVERIFY(failed);
        QCOMPARE(failed->message, QStringLiteral("A felhasználói fiók adatait egy másik felhasználó "
                                                 "módosította, így a mentés nem lehetséges!"));
        QVERIFY(!other.save());
        QCOMPARE(stored(f, QStringLiteral("fullname"), anna), QStringLiteral("Első Anna"));

        // Deleted meanwhile: refused on save, and a fresh open says so at once.
        QVERIFY(first.load(anna));
        // The delete goes through another connection, as if another user had done it.
        f.other().exec(QStringLiteral("delete from felhasznalok where id = ?"), {anna});
        f.messages().clear();
        QVERIFY(!first.save());
        QCOMPARE(
            f.messages().texts(),
            QStringList{QStringLiteral(
                "Ezt a felhasználói fiókot egy másik felhasználó kitörölte, így a mentés nem lehetséges!")});
        f.messages().clear();
        // Loading a deleted account fails at once, with a separate message.
        QVERIFY(!first.load(anna));
        QCOMPARE(f.messages().texts(),
                 QStringList{QStringLiteral(
                     "Ezt a felhasználói fiókot egy másik felhasználó törölte a rendszerből!")});
    }

    void boxesCutLikeTheWindow()
    {
        test::SystemFixture f(DbEngine::Sqlite);
        AccountEditor editor(f.ctx(), f.messages());
        QVERIFY(editor.load(0));
        // Each setter cuts its text to the box length: 30 for the login name, 50 for the full name
        // and 30 for each password box.
        editor.setLoginName(QString(40, QLatin1Char('a')));
        editor.setFullName(QString(60, QLatin1Char('b')));
        editor.setPassword(QString(35, QLatin1Char('c')));
        editor.setPasswordRepeat(QString(31, QLatin1Char('c')));
        QCOMPARE(editor.loginName().size(), 30);
        QCOMPARE(editor.fullName().size(), 50);
        // The password of 35 and the repeat of 31 are both cut to 30, so they agree.
        QVERIFY(editor.save()); // both boxes hold 30 characters
        QVERIFY(Authenticate(f.db(), QString(30, QLatin1Char('a')), QString(30, QLatin1Char('c'))));
    }
};

QTEST_GUILESS_MAIN(TestAccountEditor)
#include "tst_accounteditor.moc"
