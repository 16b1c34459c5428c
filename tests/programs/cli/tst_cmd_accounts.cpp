// The user, company and rights commands of kasszel-cli, run as a separate process on each
// engine: logins, refusals on standard error with exit code 1, and what they leave in the
// databases.
#include "clicompany.h"
#include "db/database.h"
#include "testsupport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestCmdAccounts : public QObject {
    Q_OBJECT

    DbEngine m_engine;
    // Recreated in init for every test function, so each test starts from a data source holding
    // only "Alfa Kft." and the administrator.
    std::unique_ptr<test::CliCompany> m_company;

    // Runs the tool on this test's data source; `password` goes to KASSZEL_PASSWORD,
    // `newPassword` (when not null) to KASSZEL_NEW_PASSWORD.
    test::CliResult run(const QStringList& args, const QString& password = QString(),
                        const QString& newPassword = QString())
    {
        QProcessEnvironment env = m_company->environment(password);
        // Both defaults are null QStrings, as are the {} and QString() arguments the tests pass.
        // So KASSZEL_NEW_PASSWORD is set only when a new password is actually given.
        if (!newPassword.isNull()) {
            env.insert(QStringLiteral("KASSZEL_NEW_PASSWORD"), newPassword);
        }
        // The data options come first and the test's arguments after them; tests place --login
        // before or after the subcommand, and both are accepted.
        return test::runCli(m_company->dataOptions() + args, env);
    }
    // Opens a fresh system database connection on each call.
    std::unique_ptr<Database> system() { return m_company->systemDb(); }
    // Each row comes back as one string with its columns joined by '|', as the expected values
    // such as "0|JELSZO_MODOSITAS" show.
    QStringList rows(const QString& sql) { return test::QueryRows(*system(), sql); }

  public:
    // The engine is chosen by main, which runs the whole class once per engine.
    explicit TestCmdAccounts(DbEngine engine) : m_engine(engine) {}

  private Q_SLOTS:
    void init()
    {
        // Stops early with the tool's path in the message when the tool is missing or not
        // executable.
        QVERIFY2(QFileInfo(test::cliToolPath()).isExecutable(), qPrintable(test::cliToolPath()));
        m_company.reset(); // the former data source goes first (on a server it is shared)
        m_company = std::make_unique<test::CliCompany>(m_engine);
        QString error;
        QVERIFY2(m_company->init(QStringLiteral("Alfa Kft."), &error), qPrintable(error));
    }
    void cleanupTestCase() { m_company.reset(); }

    void accountsAreKeptWithHashedPasswords()
    {
        // The only account logs in without --login, as at start-up.
        test::CliResult r = run({"user", "add", "anna", "Kiss Anna"}, {}, QStringLiteral("Tavasz2024"));
        QCOMPARE(r.exitCode, 0);
        // The new account gets id 2, after the administrator's 1.
        QCOMPARE(r.out.trimmed(), QStringLiteral("2"));
        // Only a hash is stored: it must be argon2id and must not contain the plain password.
        const QString stored = rows("select password from felhasznalok where id = 2").value(0);
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!stored.contains(QStringLiteral("Tavasz2024")));

        // Now there are two: the login is required, and checked.
        r = run({"user", "list"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("--login")));
        r = run({"user", "list", "--login", "RENDSZERGAZDA"});
        QCOMPARE(r.exitCode, 0);
        // --login RENDSZERGAZDA is accepted although the account is Rendszergazda, so logins are
        // matched without case. anna is listed before Rendszergazda although her id is higher.
        QCOMPARE(r.out, QStringLiteral("2\tanna\tKiss Anna\n1\tRendszergazda\tRendszergazda\n"));
        // The password differs from the stored one only in its first letter's case and is refused,
        // so passwords are compared with case.
        r = run({"--login", "anna", "user", "list"}, QStringLiteral("tavasz2024"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("A felhasználónév és jelszó páros nem megfelelő!")),
                 qPrintable(r.err));
        // An ordinary user sees no account list and cannot make accounts.
        r = run({"user", "list", "--login", "anna"}, QStringLiteral("Tavasz2024"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")));
        r = run({"user", "add", "bela", "Nagy Béla", "--login", "anna"}, QStringLiteral("Tavasz2024"),
                QString());
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")));

        // The account window's checks, with their texts.
        r = run({"user", "add", "ANNA", "Kiss Anna", "--login", "Rendszergazda"}, {}, QString());
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Ilyen felhasználónév már szerepel a nyilvántartásban!")));
        r = run({"user", "add", "bela", "rendszergazda", "--login", "Rendszergazda"}, {}, QString());
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("A teljes névhez nem adhatja meg a Rendszergazda szót!")));
        // A 31-character login is refused; the count check below also proves that none of these
        // refusals wrote a row.
        r = run({"user", "add", QString(31, QLatin1Char('x')), "Hosszú", "--login", "Rendszergazda"}, {},
                QString());
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(rows("select count(*) from felhasznalok"), QStringList{"2"});
    }

    void passwordsChangeUnderTheirRight()
    {
        QCOMPARE(run({"user", "add", "anna", "Kiss Anna", "--no-password-change"}, {}, QStringLiteral("egy"))
                     .exitCode,
                 0);
        // --no-password-change is stored as a denial row for company 0 rather than for a real
        // company.
        QCOMPARE(rows("select cegid, letiltottfunkcio from jogosultsagok"),
                 QStringList{"0|JELSZO_MODOSITAS"});
        test::CliResult r =
            run({"user", "passwd", "--login", "anna"}, QStringLiteral("egy"), QStringLiteral("kettő"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")));

        QCOMPARE(
            run({"rights", "allow", "anna", "0", "JELSZO_MODOSITAS", "--login", "Rendszergazda"}).exitCode,
            0);
        // Allowing deletes the denial row: rights are kept only as denials.
        QCOMPARE(rows("select count(*) from jogosultsagok"), QStringList{"0"});
        r = run({"user", "passwd", "--login", "anna"}, QStringLiteral("egy"), QStringLiteral("kettő"));
        QCOMPARE(r.exitCode, 0);
        // The old password no longer logs in.
        QCOMPARE(run({"user", "list", "--login", "anna"}, QStringLiteral("egy")).exitCode, 1);
        // The new password logs in. The command may still be refused for lack of rights, but not
        // for a wrong login and password pair.
        QVERIFY(!run({"user", "list", "--login", "anna"}, QStringLiteral("kettő"))
                     .err.contains(QStringLiteral("páros")));
        // Not someone else's, and never without the new password given.
        r = run({"user", "passwd", "Rendszergazda", "--login", "anna"}, QStringLiteral("kettő"),
                QStringLiteral("x"));
        QCOMPARE(r.exitCode, 1);
        r = run({"user", "passwd", "--login", "anna"}, QStringLiteral("kettő"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("KASSZEL_NEW_PASSWORD")));
        // The administrator sets anybody's.
        QCOMPARE(
            run({"user", "passwd", "anna", "--login", "Rendszergazda"}, {}, QStringLiteral("három")).exitCode,
            0);
        // After the administrator's change the login succeeds, and the refusal is about rights
        // instead.
        QVERIFY(run({"user", "list", "--login", "anna"}, QStringLiteral("három"))
                    .err.contains(QStringLiteral("jogosultsága")));
    }

    void deletingAnAccountNeedsYes()
    {
        QCOMPARE(run({"user", "add", "anna", "Kiss Anna"}).exitCode, 0);
        // A denial exists before the delete, so the check at the end shows that deleting the
        // account removes its rights too.
        QCOMPARE(
            run({"rights", "deny", "anna", "Alfa Kft.", "KASSZEL_UJB", "--login", "Rendszergazda"}).exitCode,
            0);
        // Without --yes the question is answered with its default, No, and the command exits with
        // 1 and deletes nothing.
        test::CliResult r = run({"user", "delete", "anna", "--login", "Rendszergazda"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(
            QStringLiteral("Biztos benne, hogy törölni szeretné ezt a felhasználói fiókot? [Nem]")));
        QCOMPARE(rows("select count(*) from felhasznalok"), QStringList{"2"});
        r = run({"user", "delete", "Rendszergazda", "--yes", "--login", "Rendszergazda"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("A Rendszergazda felhasználói fiók nem törölhető!")));
        // The login given in capitals still finds anna.
        r = run({"user", "delete", "ANNA", "--yes", "--login", "Rendszergazda"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(rows("select count(*) from felhasznalok"), QStringList{"1"});
        QCOMPARE(rows("select count(*) from jogosultsagok"), QStringList{"0"});
    }

    void rightsAreShownAndChanged()
    {
        QCOMPARE(run({"user", "add", "anna", "Kiss Anna"}).exitCode, 0);
        const QStringList admin{"--login", "Rendszergazda"};
        // Company and function names are matched without case; show prints the function in
        // capitals.
        QCOMPARE(run(QStringList{"rights", "deny", "anna", "Alfa Kft.", "kasszel_ujb"} + admin).exitCode, 0);
        // A register is denied as TILTOTT_PENZTARID|<register id>, and show names the register,
        // here Főpénztár.
        QCOMPARE(run(QStringList{"rights", "deny", "anna", "1", "TILTOTT_PENZTARID|1"} + admin).exitCode, 0);
        test::CliResult r = run(QStringList{"rights", "show", "anna", "alfa kft."} + admin);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral(
                            "KASSZEL_UJB\tÚj pénztárbizonylat - Bevétel\nTILTOTT_PENZTARID|1\tFőpénztár\n"));

        r = run(QStringList{"rights", "deny", "anna", "1", "NINCS_ILYEN"} + admin);
        // An unknown function name exits with 2, unlike the exit code 1 of refusals.
        QCOMPARE(r.exitCode, 2);
        // A denial for register 9, which does not exist, is refused with exit code 1.
        r = run(QStringList{"rights", "deny", "anna", "1", "TILTOTT_PENZTARID|9"} + admin);
        QCOMPARE(r.exitCode, 1);
        r = run(QStringList{"rights", "deny", "Rendszergazda", "1", "KASSZEL_UJB"} + admin);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("A Rendszergazda jogosultságai nem korlátozhatóak!")));
        // anna has no password here, so none is passed.
        r = run({"rights", "allow", "anna", "1", "KASSZEL_UJB", "--login", "anna"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")));

        QCOMPARE(run(QStringList{"rights", "allow", "anna", "1", "KASSZEL_UJB"} + admin).exitCode, 0);
        // Only the register denial is left, for company 1 and user 2 (anna).
        QCOMPARE(rows("select cegid, felhasznaloid, letiltottfunkcio from jogosultsagok"),
                 QStringList{"1|2|TILTOTT_PENZTARID|1"});
    }

    // "copy" takes another user's rights in the same company over, register denials included;
    // "full" grants everything again.
    void rightsAreCopiedAndGrantedWhole()
    {
        const QStringList admin{"--login", "Rendszergazda"};
        QCOMPARE(run(QStringList{"user", "add", "anna", "Kiss Anna"} + admin).exitCode, 0);
        QCOMPARE(run(QStringList{"user", "add", "bela", "Nagy Béla"} + admin).exitCode, 0);
        QCOMPARE(run(QStringList{"rights", "deny", "anna", "1", "KASSZEL_TOROLK"} + admin).exitCode, 0);
        QCOMPARE(run(QStringList{"rights", "deny", "anna", "1", "TILTOTT_PENZTARID|1"} + admin).exitCode, 0);
        // bela (company 1) receives anna's rights from "Alfa Kft."; a company may be given by id
        // or by name.
        QCOMPARE(run(QStringList{"rights", "copy", "bela", "1", "anna", "Alfa Kft."} + admin).exitCode, 0);
        QCOMPARE(run(QStringList{"rights", "show", "bela", "1"} + admin).out,
                 QStringLiteral("KASSZEL_TOROLK\tTörlés / Rontás (szigorú üzemmódban) - Kiadás\n"
                                "TILTOTT_PENZTARID|1\tFőpénztár\n"));
        const test::CliResult unknown =
            run(QStringList{"rights", "copy", "bela", "1", "anna", "Nincs Kft."} + admin);
        QCOMPARE(unknown.exitCode, 1);
        QVERIFY(unknown.err.contains(QStringLiteral("Nincs ilyen cég")));

        // This clears only bela's rows; the two rows left belong to user 2, anna, whose rights
        // were copied from.
        QCOMPARE(run(QStringList{"rights", "full", "bela", "1"} + admin).exitCode, 0);
        QCOMPARE(rows("select felhasznaloid, letiltottfunkcio from jogosultsagok order by id"),
                 (QStringList{"2|KASSZEL_TOROLK", "2|TILTOTT_PENZTARID|1"}));
    }

    void companyEntryHonoursTheEntryRight()
    {
        const QStringList admin{"--login", "Rendszergazda"};
        // The only user and the only company: no question at all.
        test::CliResult r = run({"company", "enter"});
        QCOMPARE(r.exitCode, 0);
        // First the company name, then one line per register: id, name, currency and a trailing
        // "*".
        QCOMPARE(r.out, QStringLiteral("Alfa Kft.\n1\tFőpénztár\tFt\t*\n"));

        QCOMPARE(run(QStringList{"company", "add", "Béta Kft."} + admin).exitCode, 0);
        QCOMPARE(
            run(QStringList{"user", "add", "anna", "Kiss Anna"} + admin, {}, QStringLiteral("pw")).exitCode,
            0);
        r = run({"company", "enter", "--login", "anna"}, QStringLiteral("pw"));
        // With two companies open to her, the company must be named with --company.
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("--company")));
        QCOMPARE(run(QStringList{"rights", "deny", "anna", "Alfa Kft.", "CEG_BELEPES"} + admin).exitCode, 0);
        r = run({"company", "enter", "--company", "1", "--login", "anna"}, QStringLiteral("pw"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")));
        // One company left for her: entered without naming it.
        r = run({"--login", "anna", "company", "enter"}, QStringLiteral("pw"));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("Béta Kft. (Kiss Anna)\n1\tFőpénztár\tFt\t*\n"));
        r = run({"company", "enter", "--company", "Nincs Ilyen", "--login", "anna"}, QStringLiteral("pw"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Nincs ilyen cég: Nincs Ilyen")));
        // Denied everywhere: the start-up's refusal.
        QCOMPARE(run(QStringList{"rights", "deny", "anna", "2", "CEG_BELEPES"} + admin).exitCode, 0);
        r = run({"company", "enter", "--login", "anna"}, QStringLiteral("pw"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Nincs jogosultsága belépni a programba!")));
    }

    // Every command of the administrator's refuses anyone else with one plain line, before it
    // looks at its arguments, and leaves the accounts, rights and companies as they were.
    void administratorsCommandsAreRefusedToOthers_data()
    {
        // Several rows carry arguments that would fail on their own: a too long login, an unknown
        // user, an unknown company id. The single expected rights refusal shows the right is
        // checked before them.
        QTest::addColumn<QStringList>("args");
        QTest::addRow("user list") << QStringList{"user", "list"};
        QTest::addRow("user add") << QStringList{"user", "add", "bela", "Nagy Béla"};
        QTest::addRow("user add, name too long")
            << QStringList{"user", "add", QString(31, QLatin1Char('x')), "X"};
        QTest::addRow("user passwd of another") << QStringList{"user", "passwd", "Rendszergazda"};
        QTest::addRow("user delete") << QStringList{"user", "delete", "anna", "--yes"};
        QTest::addRow("user delete, unknown") << QStringList{"user", "delete", "senki", "--yes"};
        QTest::addRow("rights show") << QStringList{"rights", "show", "anna", "1"};
        QTest::addRow("rights deny") << QStringList{"rights", "deny", "anna", "1", "CEG_BELEPES"};
        QTest::addRow("rights allow password")
            << QStringList{"rights", "allow", "anna", "0", "JELSZO_MODOSITAS"};
        QTest::addRow("rights copy") << QStringList{"rights", "copy", "anna", "1", "Rendszergazda", "1"};
        QTest::addRow("rights full") << QStringList{"rights", "full", "anna", "1"};
        QTest::addRow("company add") << QStringList{"company", "add", "Béta Kft."};
        QTest::addRow("company rename") << QStringList{"company", "rename", "1", "Gamma Kft."};
        QTest::addRow("company rename, unknown") << QStringList{"company", "rename", "9", "Gamma Kft."};
        QTest::addRow("company delete") << QStringList{"company", "delete", "1", "--yes"};
    }
    void administratorsCommandsAreRefusedToOthers()
    {
        QFETCH(QStringList, args);
        QCOMPARE(run({"user", "add", "anna", "Kiss Anna"}, {}, QStringLiteral("egy")).exitCode, 0);
        // This gives the state a rights row, so a change to rights would show in the comparison.
        QCOMPARE(run({"rights", "deny", "anna", "1", "ARFOLYAM_UJ", "--login", "Rendszergazda"}).exitCode, 0);
        // The three tables' rows are concatenated in id order; any write by a refused command
        // changes the list.
        const auto state = [this] {
            return rows("select id, loginname, fullname, password from felhasznalok order by id") +
                   rows("select cegid, felhasznaloid, letiltottfunkcio from jogosultsagok order by id") +
                   rows("select id, cegnev from cegek order by id");
        };
        const QStringList before = state();

        const test::CliResult r =
            run(args + QStringList{"--login", "anna"}, QStringLiteral("egy"), QStringLiteral("kettő"));
        QCOMPARE(r.exitCode, 1);
        // The whole of standard error must be this one line.
        QCOMPARE(r.err, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!\n"));
        QCOMPARE(r.out, QString());
        QCOMPARE(state(), before);
    }

    void companiesAreMadeRenamedAndDeleted()
    {
        const QStringList admin{"--login", "Rendszergazda"};
        // Rates without registers: refused before anything is written.
        test::CliResult r =
            run(QStringList{"company", "add", "Béta Kft.", "--copy-from", "1", "--tables", "ARFOLYAM"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral(
                     "Az árfolyamok átvétele csak a pénztárak átvételével együtt lehetséges!")),
                 qPrintable(r.err));
        QCOMPARE(rows("select count(*) from cegek"), QStringList{"1"});
        QVERIFY(!m_company->databaseExists(QStringLiteral("kv_kasszel_BtaKft")));
        r = run(
            QStringList{"company", "add", "Béta Kft.", "--copy-from", "1", "--tables", "PENZTARAK,VALAMI"});
        // An unknown table name in the list exits with 2.
        QCOMPARE(r.exitCode, 2);

        // The source company is named here instead of given by id, and table names are accepted in
        // any case.
        r = run(QStringList{"company", "add", "Béta Kft.", "--copy-from", "Alfa Kft.", "--tables",
                            "penztarak,ARFOLYAM"});
        QCOMPARE(r.exitCode, 0);
        // The output ends with the new company's id, name and database name.
        QVERIFY(r.out.endsWith(QStringLiteral("2\tBéta Kft.\tkv_kasszel_BtaKft\n")));
        {
            // The block ends the connection before the tool is run again.
            auto db = m_company->companyDb(QStringLiteral("kv_kasszel_BtaKft"));
            QCOMPARE(db->scalar(QStringLiteral("select megnevezes from penztarak where id = 1")).toString(),
                     QStringLiteral("Főpénztár"));
        }
        QCOMPARE(run(QStringList{"user", "add", "anna", "Kiss Anna"} + admin).exitCode, 0);
        // This denial is there so the end of the test can show that deleting the company removes
        // its rights rows.
        QCOMPARE(run(QStringList{"rights", "deny", "anna", "2", "CEG_BELEPES"} + admin).exitCode, 0);
        // Only the administrator maintains companies.
        r = run({"company", "rename", "2", "Gamma", "--login", "anna"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")));

        QCOMPARE(run(QStringList{"company", "rename", "2", "Gamma Kft."} + admin).exitCode, 0);
        QCOMPARE(rows("select cegnev, adatbazis from cegek where id = 2"),
                 QStringList{"Gamma Kft.|kv_kasszel_BtaKft"});
        // A name differing from an existing one only in case is taken as a duplicate.
        r = run(QStringList{"company", "rename", "2", "ALFA KFT."} + admin);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("Ilyen cégnév már szerepel a nyilvántartásban!")));

        // Without --yes nothing is deleted, and the company's database still exists.
        r = run(QStringList{"company", "delete", "Gamma Kft."} + admin);
        QCOMPARE(r.exitCode, 1); // the question's default is No
        QVERIFY(m_company->databaseExists(QStringLiteral("kv_kasszel_BtaKft")));
        r = run(QStringList{"company", "delete", "Gamma Kft.", "--yes"} + admin);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!m_company->databaseExists(QStringLiteral("kv_kasszel_BtaKft")));
        QCOMPARE(rows("select id from cegek"), QStringList{"1"});
        // The denial for company 2 went with the company, leaving no rights rows.
        QCOMPARE(rows("select count(*) from jogosultsagok"), QStringList{"0"});
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The application object is made first; RunOnEveryEngine then runs the tests for each engine
    // with the command-line arguments.
    return test::RunOnEveryEngine<TestCmdAccounts>(argc, argv);
}
#include "tst_cmd_accounts.moc"
