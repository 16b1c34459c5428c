/*
 * Drives StartupSequence through its steps, identifying the user, choosing a company and entering
 * it, against scratch system and company databases on each engine. ScriptedUi stands in for the
 * dialogs: it answers from prepared lists and records how often each dialog was shown and what it
 * offered. Fixture builds the system, the company databases, the scripted UI and the sequence in
 * that order, since the sequence is constructed from the others. Each test sets up users,
 * companies, rights or registers, calls run or a single step, then checks the runtime context, the
 * dialog counters and the messages raised.
 */
#include "scratchcompanydatabases.h"
#include "scratchdatabase.h"
#include "startup/startupsequence.h"
#include "systemfixture.h"
#include "users/passwordhash.h"

#include <QTest>

using namespace kasszel;

namespace {

// Answers the start-up's questions from a script and records what was asked.
class ScriptedUi : public StartupUi {
  public:
    void status(const QString& text) override { statuses << text; }
    // Tries each scripted name and password pair in order until the form accepts one; rejected
    // pairs are expected to leave a message, and running out of pairs counts as cancelling.
    bool chooseLogin(LoginForm& form) override
    {
        ++loginShown;
        proposedLogin = form.proposedLoginName();
        for (const auto& [name, password] : std::as_const(logins)) {
            if (form.submit(name, password)) {
                return true;
            }
        }
        return false; // "Mégse"
    }
    // Records the offered company names and the preselected id before trying each scripted pick in
    // order; picks the choice refuses are skipped, and an empty or exhausted list cancels.
    bool chooseCompany(CompanyChoice& choice) override
    {
        ++companyShown;
        offered.clear();
        for (const CompanyListEntry& c : choice.companies()) {
            offered << c.name;
        }
        preselected = choice.preselectedId();
        for (int id : std::as_const(picks)) {
            if (choice.choose(id)) {
                return true;
            }
        }
        return false;
    }
    // An empty firstCompanyName stands for cancelling the editor; otherwise the name is set and
    // the editor's own save decides the result.
    bool createFirstCompany(CompanyEditor& editor) override
    {
        ++firstCompanyShown;
        firstCompanyCopyGroup = editor.copyGroupVisible();
        if (firstCompanyName.isEmpty()) {
            return false;
        }
        editor.setName(firstCompanyName);
        return editor.save();
    }

    QStringList statuses;
    QList<std::pair<QString, QString>> logins;
    QList<int> picks;
    QString firstCompanyName;
    int loginShown = 0;
    int companyShown = 0;
    int firstCompanyShown = 0;
    // Starts true, so a false value proves the editor was shown with the copy group hidden.
    bool firstCompanyCopyGroup = true;
    QString proposedLogin;
    QStringList offered;
    // Starts at -1, so a later 0 proves the dialog ran and reported no preselection.
    int preselected = -1;
};

// Members are built in declaration order, sys, dbs, ui, sequence, and the sequence is constructed
// from sys, ui and dbs, so those must stay declared before it.
struct Fixture {
    explicit Fixture(DbEngine e) : sys(e), dbs(sys.ctx()), sequence(sys.ctx(), sys.messages(), ui, dbs)
    {
        // Start-up begins with nobody logged in and no company.
        sys.ctx().currentUserId = 0;
        sys.ctx().currentLoginName.clear();
        sys.ctx().currentFullName.clear();
    }
    // Creates a company through the editor as user 1, then restores the previous user id and full
    // name so the caller's login state is unchanged; load(0) starts a new record, and qFatal
    // aborts the run if load or save fails.
    int createCompany(const QString& name)
    {
        RuntimeContext& ctx = sys.ctx();
        const int user = ctx.currentUserId;
        const QString full = ctx.currentFullName;
        ctx.currentUserId = 1;
        ctx.currentFullName = QStringLiteral("Rendszergazda");
        CompanyEditor ed(ctx, sys.messages(), dbs);
        if (!ed.load(0)) {
            qFatal("load failed");
        }
        ed.setName(name);
        if (!ed.save()) {
            qFatal("save failed");
        }
        ctx.currentUserId = user;
        ctx.currentFullName = full;
        // Returns the id assigned on save, which tests use for denials, picks and expected context
        // values.
        return ed.savedId();
    }

    test::SystemFixture sys;
    test::ScratchCompanyDatabases dbs;
    ScriptedUi ui;
    StartupSequence sequence;
};

} // namespace

class TestStartupSequence : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void onlyUserAndOnlyCompanyNeedNoQuestions_data() { test::addEngineRows(); }
    void onlyUserAndOnlyCompanyNeedNoQuestions()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // A login name ending in -DELETED- is not counted, so user 1 stays the only user and is
        // logged in without the login dialog.
        f.sys.addUser(QStringLiteral("x-DELETED-"), QStringLiteral("Törölt Tamás")); // does not count
        const int alfa = f.createCompany(QStringLiteral("Alfa Kft."));
        QVERIFY(f.sequence.run());
        QCOMPARE(f.ui.loginShown, 0);
        QCOMPARE(f.ui.companyShown, 0);
        RuntimeContext& ctx = f.sys.ctx();
        QCOMPARE(ctx.currentUserId, 1);
        QCOMPARE(ctx.currentLoginName, QStringLiteral("Rendszergazda"));
        QCOMPARE(ctx.currentCompanyId, alfa);
        QCOMPARE(ctx.currentCompanyName, QStringLiteral("Alfa Kft."));
        // The expected database name is the company name with its space and full stop dropped,
        // after the kv_kasszel_ prefix.
        QCOMPARE(ctx.currentCompanyDatabase, QStringLiteral("kv_kasszel_AlfaKft"));
        QVERIFY(ctx.companyDb && ctx.companyDb->isOpen());
        QCOMPARE(ctx.selectedRegisterId, 1);
        QCOMPARE(f.sequence.entry().companyCaption, QStringLiteral("Alfa Kft."));
        QVERIFY(f.sequence.companyMaintenanceVisible());
        // With only one company there is nothing to switch to, so the switch stays hidden while
        // maintenance is shown to user 1.
        QVERIFY(!f.sequence.companySwitchVisible());
        QVERIFY(f.ui.statuses.contains(QStringLiteral("Céges adatbázis ellenőrzése")));
        QVERIFY(f.sys.messages().messages().isEmpty());
    }

    void severalUsersAreAskedToLogIn_data() { test::addEngineRows(); }
    void severalUsersAreAskedToLogIn()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int anna =
            f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"), QStringLiteral("pw"));
        // The first pair differs from the stored account only in the password's case and is
        // rejected with one message; the second differs only in the login name's case and is
        // accepted, so names match case-insensitively and passwords do not.
        f.ui.logins = {{QStringLiteral("anna"), QStringLiteral("PW")},
                       {QStringLiteral("Anna"), QStringLiteral("pw")}};
        QVERIFY(f.sequence.identifyUser());
        QCOMPARE(f.ui.loginShown, 1);
        // Before any login the form proposes user 1's login name.
        QCOMPARE(f.ui.proposedLogin, QStringLiteral("Rendszergazda"));
        QCOMPARE(f.sys.ctx().currentUserId, anna);
        QCOMPARE(f.sys.messages().texts(),
                 QStringList{QStringLiteral("A felhasználónév és jelszó páros nem megfelelő!")});
        QVERIFY(!f.sequence.companyMaintenanceVisible());

        // Giving up ends start-up, with nobody logged in.
        f.ui.logins.clear();
        QVERIFY(!f.sequence.identifyUser());
        // The next proposal is the login name as last typed, with its capital, not as stored.
        QCOMPARE(f.ui.proposedLogin, QStringLiteral("Anna"));
        QCOMPARE(f.sys.ctx().currentUserId, 0);
    }

    // The only account logs in unasked only while its password is empty; once a password is
    // set (hashed or left plain by an older version) the login window asks for it.
    void onlyAccountWithAPasswordIsAsked_data()
    {
        // Rows are listed by hand because of the extra hashed column; there is no plain-password
        // row for PostgreSQL.
        QTest::addColumn<DbEngine>("engine");
        QTest::addColumn<bool>("hashed");
        QTest::addRow("sqlite, hashed") << DbEngine::Sqlite << true;
        QTest::addRow("sqlite, plain") << DbEngine::Sqlite << false;
        QTest::addRow("postgres, hashed") << DbEngine::Postgres << true;
    }
    void onlyAccountWithAPasswordIsAsked()
    {
        KASSZEL_FETCH_ENGINE(e);
        QFETCH(bool, hashed);
        Fixture f(e);
        // Sets every user's password, here only user 1's; the stored value is either the hash of
        // the password or the password itself.
        f.sys.db().exec(QStringLiteral("update felhasznalok set password = ?"),
                        {hashed ? HashPassword(QStringLiteral("titok")) : QStringLiteral("titok")});
        // With no scripted logins the dialog is shown once and cancelled, leaving nobody logged
        // in.
        QVERIFY(!f.sequence.identifyUser()); // asked, and given up
        QCOMPARE(f.ui.loginShown, 1);
        QCOMPARE(f.sys.ctx().currentUserId, 0);
        f.ui.logins = {{QStringLiteral("Rendszergazda"), QStringLiteral("titok")}};
        QVERIFY(f.sequence.identifyUser());
        QCOMPARE(f.ui.loginShown, 2);
        QCOMPARE(f.sys.ctx().currentUserId, 1);

        // An empty password, hashed, still lets the only account in unasked.
        f.sys.db().exec(QStringLiteral("update felhasznalok set password = ?"), {HashPassword(QString())});
        QVERIFY(f.sequence.identifyUser());
        QCOMPARE(f.ui.loginShown, 2);
    }

    void noUserLeftEndsStartUp_data() { test::addEngineRows(); }
    void noUserLeftEndsStartUp()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // Renaming the only login with the -DELETED- suffix leaves no counted user.
        f.sys.db().exec(QStringLiteral("update felhasznalok set loginname = 'Rendszergazda-DELETED-'"));
        QVERIFY(!f.sequence.run());
        QCOMPARE(f.sys.messages().texts(),
                 QStringList{
                     QStringLiteral("A program futtatásához legalább 1 felhasználó rögzítése szükséges!")});
        // An ensureCalls of 0 shows start-up stopped before any company database was prepared.
        QCOMPARE(f.dbs.ensureCalls, 0);
    }

    void companyListHonoursEntryDenials_data() { test::addEngineRows(); }
    void companyListHonoursEntryDenials()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int anna = f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        f.sys.addUser(QStringLiteral("bela"), QStringLiteral("Nagy Béla"));
        const int alfa = f.createCompany(QStringLiteral("Alfa Kft."));
        const int beta = f.createCompany(QStringLiteral("Béta Kft."));
        // CEG_BELEPES removes a company from her list; a denial under any other right name leaves
        // it there.
        f.sys.deny(anna, alfa, QStringLiteral("CEG_BELEPES"));
        f.sys.deny(anna, beta, QStringLiteral("KASSZEL_UJB")); // not an entry denial
        f.sys.loginAs(anna);
        // One company left for her: taken without asking.
        QVERIFY(f.sequence.chooseCompany());
        QCOMPARE(f.ui.companyShown, 0);
        QCOMPARE(f.sys.ctx().currentCompanyId, beta);
        QVERIFY(f.sequence.enterCompany());
        QCOMPARE(f.sequence.entry().companyCaption, QStringLiteral("Béta Kft. (Kiss Anna)"));

        // Denied every company: an ordinary user cannot start.
        f.sys.deny(anna, beta, QStringLiteral("ceg_belepes"));
        f.sys.messages().clear();
        QVERIFY(!f.sequence.chooseCompany());
        QCOMPARE(f.sys.messages().texts(),
                 QStringList{QStringLiteral("Nincs jogosultsága belépni a programba!")});
        // An ordinary user denied every company is not offered the first-company editor.
        QCOMPARE(f.ui.firstCompanyShown, 0);
        QCOMPARE(f.sys.ctx().currentCompanyId, 0);
    }

    void severalCompaniesAreOffered_data() { test::addEngineRows(); }
    void severalCompaniesAreOffered()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int anna = f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        const int cukor = f.createCompany(QStringLiteral("Cukor Kft."));
        const int csaba = f.createCompany(QStringLiteral("Csaba Bt."));
        const int alfa = f.createCompany(QStringLiteral("Alfa Kft."));
        f.sys.loginAs(anna);
        f.sys.settings().WriteSetting(SettingScope::User, QStringLiteral("Beállítások"),
                                      QStringLiteral("Legutolsó cég"), QString::number(csaba));
        // OK without a selection, then a company the list does not offer, then a real choice.
        f.sys.deny(anna, alfa, QStringLiteral("CEG_BELEPES"));
        f.sys.deny(anna, cukor, QStringLiteral("KASSZEL_BELEP"));
        f.sys.deny(anna, csaba, QStringLiteral("KASSZEL_BELEP"));
        // 0 is refused as no selection and alfa as not offered, each with its own message, before
        // cukor is accepted.
        f.ui.picks = {0, alfa, cukor};
        QVERIFY(f.sequence.chooseCompany());
        QCOMPARE(f.ui.companyShown, 1);
        // The expected order puts the name starting with Cu before the one starting with Cs, as in
        // Hungarian collation where cs sorts after c.
        QCOMPARE(f.ui.offered, (QStringList{"Cukor Kft.", "Csaba Bt."}));
        // The preselection comes from the remembered last-company setting written above.
        QCOMPARE(f.ui.preselected, csaba);
        QCOMPARE(f.sys.messages().texts(),
                 (QStringList{"Kérem, válasszon ki egy céget!", "Nincs jogosultsága ehhez a funkcióhoz!"}));
        QCOMPARE(f.sys.ctx().currentCompanyId, cukor);
        // The accepted choice is written back as the new remembered company.
        QCOMPARE(f.sys.settings().ReadSetting(SettingScope::User, QStringLiteral("Beállítások"),
                                              QStringLiteral("Legutolsó cég")),
                 QString::number(cukor));
        QVERIFY(f.sequence.companySwitchVisible());

        // A remembered company that is no longer offered preselects nothing; cancelling fails.
        f.sys.deny(anna, cukor, QStringLiteral("CEG_BELEPES"));
        // A fresh company denied only under an unrelated right keeps two companies on offer, so
        // the dialog is still shown rather than a lone company being taken unasked.
        f.sys.deny(anna, f.createCompany(QStringLiteral("Delta Kft.")), QStringLiteral("X"));
        f.ui.picks.clear();
        QVERIFY(!f.sequence.chooseCompany());
        // The remembered company is no longer offered, so nothing is preselected.
        QCOMPARE(f.ui.preselected, 0);
        QCOMPARE(f.sys.ctx().currentCompanyId, 0);
    }

    void administratorWithoutCompanyCreatesTheFirst_data() { test::addEngineRows(); }
    void administratorWithoutCompanyCreatesTheFirst()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // With only user 1 and no companies, run opens the first-company editor, and the empty
        // scripted name cancels it.
        QVERIFY(!f.sequence.run()); // cancelled
        QCOMPARE(f.ui.firstCompanyShown, 1);
        QVERIFY(!f.ui.firstCompanyCopyGroup);
        QVERIFY(f.ui.statuses.contains(QStringLiteral("Első cég létrehozása")));
        // Cancelling must leave no company row behind.
        QCOMPARE(f.sys.db().scalar(QStringLiteral("select count(*) from cegek")).toInt(), 0);
        // Giving up ends the program, and it says why.
        QCOMPARE(f.sys.messages().texts(), QStringList{startupmessages::firstCompanyCancelled});
        QCOMPARE(f.sys.messages().messages().first().caption, QStringLiteral("Információ"));

        f.sys.messages().clear();
        f.ui.firstCompanyName = QStringLiteral("Első Kft.");
        // With a name, the same run creates the company and enters it, and the new company comes
        // with exactly one register.
        QVERIFY(f.sequence.run());
        QCOMPARE(f.sys.ctx().currentCompanyName, QStringLiteral("Első Kft."));
        QCOMPARE(f.sequence.entry().registers.size(), 1);
        QVERIFY(f.sys.messages().messages().isEmpty());
    }

    void companyWithoutRegistersCannotBeEntered_data() { test::addEngineRows(); }
    void companyWithoutRegistersCannotBeEntered()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int alfa = f.createCompany(QStringLiteral("Alfa Kft."));
        {
            // Its registers are gone and the database will not take the seeded one.
            std::unique_ptr<Database> db = f.dbs.open(QStringLiteral("kv_kasszel_AlfaKft"));
            db->exec(QStringLiteral("delete from penztarak"));
            if (e == DbEngine::Sqlite) {
                // raise(ignore) makes SQLite skip the insert without an error, so seeding a
                // register silently adds nothing.
                db->exec(QStringLiteral("create trigger no_registers before insert on penztarak "
                                        "begin select raise(ignore); end"));
            } else {
                // A BEFORE row trigger that returns null makes PostgreSQL skip the row, the same
                // silent refusal.
                db->exec(QStringLiteral("create function no_registers() returns trigger language plpgsql "
                                        "as $$ begin return null; end $$"));
                db->exec(QStringLiteral("create trigger no_registers before insert on penztarak "
                                        "for each row execute function no_registers()"));
            }
        }
        // The handle above was released when its block closed, before run opens the same database.
        QVERIFY(!f.sequence.run());
        // The company stays chosen but entry fails: the company database handle is dropped and the
        // name cleared.
        QCOMPARE(f.sys.ctx().currentCompanyId, alfa);
        QCOMPARE(f.sys.messages().texts(),
                 QStringList{QStringLiteral("Ebbe a cégbe nem lehet belépni, mert a Pénztárak törzs üres!")});
        QVERIFY(!f.sys.ctx().companyDb);
        QVERIFY(f.sys.ctx().currentCompanyName.isEmpty());
    }

    void defaultRegisterIsSelected_data() { test::addEngineRows(); }
    void defaultRegisterIsSelected()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        f.createCompany(QStringLiteral("Alfa Kft."));
        {
            std::unique_ptr<Database> db = f.dbs.open(QStringLiteral("kv_kasszel_AlfaKft"));
            // Adds two registers, only the second flagged as default, and clears the flag of the
            // seeded register, so the flagged one must be selected.
            db->exec(QStringLiteral(
                "insert into penztarak (megnevezes, penznem, tizedesekszama) values ('Aprópénz', 'Ft', 0)"));
            db->exec(
                QStringLiteral("insert into penztarak (megnevezes, penznem, tizedesekszama, alapertelmezett) "
                               "values ('Devizapénztár', 'EUR', 2, 'T')"));
            db->exec(
                QStringLiteral("update penztarak set alapertelmezett = null where megnevezes = 'Főpénztár'"));
        }
        QVERIFY(f.sequence.run());
        const QList<RegisterListEntry>& regs = f.sequence.entry().registers;
        // The list is in name order, Aprópénz, Devizapénztár, then the seeded Főpénztár, so the
        // default sits at index 1.
        QCOMPARE(regs.size(), 3);
        QCOMPARE(regs.first().name, QStringLiteral("Aprópénz"));
        QCOMPARE(regs.at(1).currency, QStringLiteral("EUR"));
        QCOMPARE(regs.at(1).decimals, 2);
        QCOMPARE(f.sys.ctx().selectedRegisterId, regs.at(1).id);
    }

    void missingCompanyRowIsReported_data() { test::addEngineRows(); }
    void missingCompanyRowIsReported()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        f.sys.loginAs(1);
        // No company row has id 42, so entering fails before any company database is prepared.
        f.sys.ctx().currentCompanyId = 42;
        QVERIFY(!f.sequence.enterCompany());
        QCOMPARE(f.sys.messages().texts(), QStringList{QStringLiteral("A céges adatbázis nem található!")});
        QCOMPARE(f.dbs.ensureCalls, 0);
    }
};

QTEST_GUILESS_MAIN(TestStartupSequence)
#include "tst_startupsequence.moc"
