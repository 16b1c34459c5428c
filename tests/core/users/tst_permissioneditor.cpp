/*
 * Checks PermissionEditorModel. The model loads one user's denials for one company into code and
 * register checkboxes, lets them be changed, copied from another user or reset to full rights, and
 * writes them back as jogosultsagok rows. EditorFixture builds a system database with two
 * companies. Each company has its own scratch database with the company schema and its registers,
 * and the fixture passes an opener that counts its calls and can be made to fail for Béta. The
 * current company is read through the context's connection and any other company through the
 * opener. Results are checked through the denied codes stored for a user and company, and through
 * the recorded messages.
 */
#include "db/companyschema.h"
#include "scratchdatabase.h"
#include "systemfixture.h"
#include "users/permissioncodes.h"
#include "users/permissioneditor.h"

#include <QTest>

using namespace kasszel;

namespace {

// Two companies with databases of their own: "Alfa" (the current one, entered through the
// context) and "Béta", reached by name through the opener like any other company.
struct EditorFixture {
    // Builds the system fixture and two scratch databases named "alfa" and "beta" on the same
    // engine.
    explicit EditorFixture(DbEngine e)
        : sys(e), alfaDb(e, QStringLiteral("alfa")), betaDb(e, QStringLiteral("beta"))
    {
        // Each company database gets the schema. Messages from this setup are discarded, and a
        // schema failure stops the whole run.
        for (test::ScratchDatabase* s : {&alfaDb, &betaDb}) {
            ScriptedMessages quiet;
            if (!EnsureCompanySchema(s->db(), quiet)) {
                qFatal("company schema failed");
            }
        }
        // Alfa: 1 Főpénztár, 2 Devizapénztár, 3 Aprópénz; Béta: 1 Főpénztár, 2 Bolt.
        alfaDb.db().exec(
            QStringLiteral("insert into penztarak (megnevezes, penznem) values ('Devizapénztár', 'EUR')"));
        alfaDb.db().exec(
            QStringLiteral("insert into penztarak (megnevezes, penznem) values ('Aprópénz', 'Ft')"));
        betaDb.db().exec(QStringLiteral("insert into penztarak (megnevezes, penznem) values ('Bolt', 'Ft')"));
        // Each company is registered with its scratch database's name; that name is what the
        // opener later receives.
        alfa = sys.addCompany(QStringLiteral("Alfa Kft."), alfaDb.databaseName());
        beta = sys.addCompany(QStringLiteral("Béta Bt."), betaDb.databaseName());
        anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // Making Alfa current with a connection of its own is what lets the model read Alfa
        // without calling the opener.
        sys.ctx().currentCompanyId = alfa;
        sys.ctx().companyDb = alfaDb.openAnother();
    }

    CompanyDatabaseOpener opener()
    {
        // Every call is counted, failed ones included. Only Béta's name gets a connection, and
        // only while betaUnreachable is false; every other name throws DbError.
        return [this](const QString& name) -> std::unique_ptr<Database> {
            ++opened;
            if (name == betaDb.databaseName() && !betaUnreachable) {
                return betaDb.openAnother();
            }
            throw DbError(QStringLiteral("unreachable"));
        };
    }
    // Each model edits the given user under the full name "Kiss Anna", with a fresh opener bound
    // to this fixture.
    PermissionEditorModel editor(int userId)
    {
        return PermissionEditorModel(sys.ctx(), sys.messages(), userId, QStringLiteral("Kiss Anna"),
                                     opener());
    }

    test::SystemFixture sys;
    test::ScratchDatabase alfaDb;
    test::ScratchDatabase betaDb;
    int alfa = 0;
    int beta = 0;
    int anna = 0;
    // Number of opener calls so far, including those that threw.
    int opened = 0;
    // When set, the opener throws for Béta as well.
    bool betaUnreachable = false;
};

// Lists the registers in the model's order and marks each denied one with a trailing " -", so one
// comparison checks both order and state.
QStringList registerNames(const PermissionEditorModel& m)
{
    QStringList out;
    for (const auto& r : m.registers()) {
        out << r.name + (r.granted ? QString() : QStringLiteral(" -"));
    }
    return out;
}

} // namespace

class TestPermissionEditor : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void loadShowsDenialsAsUncheckedBoxes_data() { test::addEngineRows(); }
    void loadShowsDenialsAsUncheckedBoxes()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        f.sys.deny(f.anna, f.alfa, QStringLiteral("KASSZEL_UJK"));
        f.sys.deny(f.anna, f.alfa, RegisterPermissionCode(2));
        f.sys.deny(f.anna, f.alfa, QStringLiteral("REGI_KOD"));       // no box: ignored
        f.sys.deny(f.anna, f.beta, QStringLiteral("GRAFIKON_BELEP")); // another company
        PermissionEditorModel m = f.editor(f.anna);
        QVERIFY(m.open());
        QCOMPARE(m.header(), QStringLiteral("Jogosultságok (Kiss Anna)"));
        QCOMPARE(m.editedCompanyId(), f.alfa); // the current company
        QCOMPARE(f.opened, 0);                 // read through the company's own connection
        QVERIFY(m.registersLoaded());
        // Registers are listed by name, with "Á" sorting as "A". Register id 2, Devizapénztár,
        // shows as denied.
        QCOMPARE(registerNames(m), (QStringList{"Aprópénz", "Devizapénztár -", "Főpénztár"}));
        for (const PermissionCodeInfo& info : EditorPermissionCodes()) {
            // Every box is granted except the one denied for Alfa. Béta's denial does not leak in.
            QCOMPARE(m.isGranted(info.code), info.code != QLatin1String("KASSZEL_UJK"));
        }
        // Loading alone does not count as a change.
        QVERIFY(!m.isModified());

        // Béta is read through its own database.
        QVERIFY(m.selectCompany(f.beta));
        // Selecting Béta goes through the opener exactly once.
        QCOMPARE(f.opened, 1);
        QCOMPARE(registerNames(m), (QStringList{"Bolt", "Főpénztár"}));
        // Now Béta's denial shows, and Alfa's KASSZEL_UJK is granted again.
        QVERIFY(!m.isGranted(QStringLiteral("GRAFIKON_BELEP")));
        QVERIFY(m.isGranted(QStringLiteral("KASSZEL_UJK")));
        QVERIFY(f.sys.messages().messages().isEmpty());

        // Opened on another company straight away, the current one is never read.
        PermissionEditorModel direct = f.editor(f.anna);
        // Passing a company to open reads that company first; the opener count rises by just one.
        QVERIFY(direct.open(f.beta));
        QCOMPARE(direct.editedCompanyId(), f.beta);
        QCOMPARE(f.opened, 2);
        QCOMPARE(registerNames(direct), (QStringList{"Bolt", "Főpénztár"}));
    }

    void saveWritesOneRowPerDenial_data() { test::addEngineRows(); }
    void saveWritesOneRowPerDenial()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        // This denial in Béta must survive the reset of Alfa below.
        f.sys.deny(f.anna, f.beta, QStringLiteral("KASSZEL_BELEP"));
        PermissionEditorModel m = f.editor(f.anna);
        QVERIFY(m.open());
        m.setGranted(permcodes::companyEntry, false);
        QVERIFY(m.isModified());
        QVERIFY(m.save());
        QVERIFY(!m.isModified());
        // permcodes::companyEntry is stored as CEG_BELEPES.
        QCOMPARE(f.sys.deniedCodes(f.anna, f.alfa), QStringList{QStringLiteral("CEG_BELEPES")});

        // Rows follow the editor's order: codes first, then registers.
        m.setGranted(QStringLiteral("USER_OWNDELETE"), false);
        m.setRegisterGranted(2, false); // Főpénztár, ID 1
        m.setGranted(QStringLiteral("KASSZEL_UJB"), false);
        QVERIFY(m.save());
        // USER_OWNDELETE was unchecked first but is stored after KASSZEL_UJB. The register denial
        // uses the id 1, not the list index 2.
        QCOMPARE(f.sys.deniedCodes(f.anna, f.alfa),
                 (QStringList{"CEG_BELEPES", "KASSZEL_UJB", "USER_OWNDELETE", "TILTOTT_PENZTARID|1"}));

        // "Teljes jog" grants everything: no row is left for the pair, the other pair stays.
        m.grantEverything();
        QVERIFY(m.save());
        QCOMPARE(f.sys.deniedCodes(f.anna, f.alfa), QStringList());
        // Béta's row was never loaded into this model, so it stays.
        QCOMPARE(f.sys.deniedCodes(f.anna, f.beta), QStringList{QStringLiteral("KASSZEL_BELEP")});
    }

    void registerButtons_data() { test::addEngineRows(); }
    void registerButtons()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        PermissionEditorModel m = f.editor(f.anna);
        QVERIFY(m.open());
        m.setRegisterGranted(0, false);
        // Only Aprópénz (index 0) was denied before inverting; afterwards it alone is granted.
        m.invertRegisters();
        QCOMPARE(registerNames(m), (QStringList{"Aprópénz", "Devizapénztár -", "Főpénztár -"}));
        m.grantAllRegisters();
        QCOMPARE(registerNames(m), (QStringList{"Aprópénz", "Devizapénztár", "Főpénztár"}));
    }

    void copyTakesRegistersOnlyWithinTheCompany_data() { test::addEngineRows(); }
    void copyTakesRegistersOnlyWithinTheCompany()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        const int bela = f.sys.addUser(QStringLiteral("bela"), QStringLiteral("Nagy Béla"));
        f.sys.deny(bela, f.alfa, RegisterPermissionCode(3));
        f.sys.deny(bela, f.alfa, QStringLiteral("KASSZEL_ZARASKEZELES"));
        f.sys.deny(bela, f.beta, RegisterPermissionCode(1));
        f.sys.deny(bela, f.beta, QStringLiteral("PENZTARAK_TOROL"));
        f.sys.deny(f.anna, f.alfa, RegisterPermissionCode(2));
        PermissionEditorModel m = f.editor(f.anna);
        QVERIFY(m.open());

        // From Béla in Béta: Béta's codes, and every register of Alfa granted.
        QVERIFY(m.copyFrom(bela, f.beta));
        QVERIFY(m.isModified());
        QVERIFY(!m.isGranted(QStringLiteral("PENZTARAK_TOROL")));
        QVERIFY(m.isGranted(QStringLiteral("KASSZEL_ZARASKEZELES")));
        QCOMPARE(registerNames(m), (QStringList{"Aprópénz", "Devizapénztár", "Főpénztár"}));
        // Copying from another company does not change which company is being edited.
        QCOMPARE(m.editedCompanyId(), f.alfa);
        QCOMPARE(f.sys.deniedCodes(f.anna, f.alfa),
                 QStringList{QStringLiteral("TILTOTT_PENZTARID|2")}); // not yet saved

        // From Béla in Alfa itself: the register denials come along.
        QVERIFY(m.copyFrom(bela, f.alfa));
        QCOMPARE(registerNames(m), (QStringList{"Aprópénz -", "Devizapénztár", "Főpénztár"}));
        QVERIFY(m.save());
        QCOMPARE(f.sys.deniedCodes(f.anna, f.alfa),
                 (QStringList{"KASSZEL_ZARASKEZELES", "TILTOTT_PENZTARID|3"}));

        f.sys.messages().clear();
        // A zero user id or a zero company id makes copyFrom return false with its own message;
        // the two texts come in call order.
        QVERIFY(!m.copyFrom(0, f.beta));
        QVERIFY(!m.copyFrom(bela, 0));
        QCOMPARE(
            f.sys.messages().texts(),
            (QStringList{
                "Kérem, adja meg annak a felhasználónak a nevét, akinek a jogosultságait át szeretné venni!",
                "Kérem, válassza ki azt a céget, melyből a jogosultságokat át szeretné venni!"}));
    }

    void sourceListsAndTheCopyGroup_data() { test::addEngineRows(); }
    void sourceListsAndTheCopyGroup()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::SystemFixture sys(e);
        const int company = sys.addCompany(QStringLiteral("Egyetlen Kft."));
        const int anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // A removed account is not offered as a source.
        sys.addUser(QStringLiteral("x-DELETED-"), QStringLiteral("Törölt"));
        // Any opener call throws here.
        auto unreachable = [](const QString&) -> std::unique_ptr<Database> {
            throw DbError(QStringLiteral("x"));
        };
        {
            // One account besides the administrator and one company: both preset, group hidden.
            PermissionEditorModel m(sys.ctx(), sys.messages(), anna, QStringLiteral("Kiss Anna"),
                                    unreachable);
            QVERIFY(m.open());
            // The only source user besides the administrator is preset and the choice is disabled;
            // the same holds for the single company.
            QCOMPARE(m.sourceUsers().presetId, anna);
            QVERIFY(!m.sourceUsers().enabled);
            QCOMPARE(m.sourceCompanies().presetId, company);
            QVERIFY(!m.sourceCompanies().enabled);
            QVERIFY(!m.copyGroupVisible());
        }
        const int bela = sys.addUser(QStringLiteral("bela"), QStringLiteral("Ábrahám Béla"));
        {
            PermissionEditorModel m(sys.ctx(), sys.messages(), anna, QStringLiteral("Kiss Anna"),
                                    unreachable);
            QVERIFY(m.open());
            // Two entries, Anna and Béla, ordered by full name: "Ábrahám Béla" before "Kiss Anna".
            // With two choices nothing is preset.
            QCOMPARE(m.sourceUsers().entries.size(), 2);
            QCOMPARE(m.sourceUsers().entries.first().id, bela); // by full name
            QCOMPARE(m.sourceUsers().presetId, 0);
            QVERIFY(m.sourceUsers().enabled);
            QVERIFY(m.copyGroupVisible());
        }
    }

    void switchingCompanyAsksToSave_data() { test::addEngineRows(); }
    void switchingCompanyAsksToSave()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        PermissionEditorModel m = f.editor(f.anna);
        QVERIFY(m.open());
        m.setGranted(QStringLiteral("BEALLIT_SZINEK"), false);
        f.sys.messages().queueAnswer(MessageInterface::Answer::No);
        // On "No", the switch still happens and the edit is dropped; one warning question is
        // asked.
        QVERIFY(m.selectCompany(f.beta));
        QCOMPARE(f.sys.messages().messages().size(), 1);
        QCOMPARE(f.sys.messages().messages().first().caption,
                 QStringLiteral("Figyelem, az adatok megváltoztak!"));
        QCOMPARE(f.sys.messages().lastText(),
                 QStringLiteral("Szeretné elmenteni az eddig megadott beállításokat?"));
        QCOMPARE(f.sys.rightsRows(), 0); // No lost the change
        // The fresh Béta load shows the box granted again.
        QVERIFY(m.isGranted(QStringLiteral("BEALLIT_SZINEK")));

        m.setGranted(QStringLiteral("BEALLIT_SZINEK"), false);
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        // On "Yes", the pending edit is saved to Béta before the model moves back to Alfa.
        QVERIFY(m.selectCompany(f.alfa));
        QCOMPARE(f.sys.deniedCodes(f.anna, f.beta), QStringList{QStringLiteral("BEALLIT_SZINEK")});
        QCOMPARE(m.editedCompanyId(), f.alfa);
        QVERIFY(m.isGranted(QStringLiteral("BEALLIT_SZINEK")));
        // Selecting the edited company again does nothing, not even asking.
        m.setGranted(QStringLiteral("BEALLIT_SZINEK"), false);
        f.sys.messages().clear();
        // Selecting the company already being edited asks nothing and keeps the unsaved edit.
        QVERIFY(m.selectCompany(f.alfa));
        QVERIFY(f.sys.messages().messages().isEmpty());
        QVERIFY(m.isModified());
    }

    void staleRegisterDenialIsDroppedAtSave_data() { test::addEngineRows(); }
    void staleRegisterDenialIsDroppedAtSave()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        f.sys.deny(f.anna, f.alfa, RegisterPermissionCode(3));
        f.sys.deny(f.anna, f.alfa, RegisterPermissionCode(99)); // register deleted since
        PermissionEditorModel m = f.editor(f.anna);
        QVERIFY(m.open());
        // The save runs without any edit and still rewrites the pair's rows. The denial of id 99,
        // which no listed register carries, is not written back.
        QVERIFY(m.save());
        QCOMPARE(f.sys.deniedCodes(f.anna, f.alfa), QStringList{QStringLiteral("TILTOTT_PENZTARID|3")});
    }

    void unreachableDatabaseLeavesNoRegisters_data() { test::addEngineRows(); }
    void unreachableDatabaseLeavesNoRegisters()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        f.sys.deny(f.anna, f.beta, RegisterPermissionCode(2));
        f.sys.deny(f.anna, f.beta, QStringLiteral("JOGCIM_UJ"));
        f.betaUnreachable = true;
        PermissionEditorModel m = f.editor(f.anna);
        QVERIFY(m.open());
        // Selecting Béta still succeeds. Only the register part fails, with one message, and the
        // list stays empty.
        QVERIFY(m.selectCompany(f.beta));
        QCOMPARE(f.sys.messages().texts(),
                 QStringList{QStringLiteral(
                     "Kapcsolathiba miatt a pénztárra vonatkozó beállítás betöltése nem sikerült!")});
        QVERIFY(m.registers().isEmpty());
        QVERIFY(!m.registersLoaded());
        // Code denials in Béta are still shown.
        QVERIFY(!m.isGranted(QStringLiteral("JOGCIM_UJ")));
        // The other rights stay editable; the register denial the list could not show is kept.
        m.setGranted(QStringLiteral("JOGCIM_MODOSIT"), false);
        QVERIFY(m.save());
        QStringList stored = f.sys.deniedCodes(f.anna, f.beta);
        stored.sort();
        // Sorted before comparing, so only the set of stored codes is checked here.
        QCOMPARE(stored, (QStringList{"JOGCIM_MODOSIT", "JOGCIM_UJ", "TILTOTT_PENZTARID|2"}));

        // Nor does "Teljes jog" or a copy reach the registers it cannot see.
        m.grantEverything();
        QVERIFY(m.save());
        // Full rights clear the code denials but keep the register denial that could not be shown.
        QCOMPARE(f.sys.deniedCodes(f.anna, f.beta), QStringList{QStringLiteral("TILTOTT_PENZTARID|2")});
        f.sys.deny(f.anna, f.alfa, QStringLiteral("KASSZEL_UJB"));
        // Copying from Anna in Alfa brings KASSZEL_UJB. No register denial is written or removed
        // in Béta.
        QVERIFY(m.copyFrom(f.anna, f.alfa));
        QVERIFY(m.save());
        stored = f.sys.deniedCodes(f.anna, f.beta);
        stored.sort();
        QCOMPARE(stored, (QStringList{"KASSZEL_UJB", "TILTOTT_PENZTARID|2"}));

        // Once the database answers again, the denial shows and a save handles it as before.
        f.betaUnreachable = false;
        PermissionEditorModel again = f.editor(f.anna);
        QVERIFY(again.open(f.beta));
        // Bolt, register id 2 in Béta, now shows as denied.
        QCOMPARE(registerNames(again), (QStringList{"Bolt -", "Főpénztár"}));
        again.grantAllRegisters();
        QVERIFY(again.save());
        // With the registers loaded, granting them all removes the register row; only the code
        // denial is left.
        QCOMPARE(f.sys.deniedCodes(f.anna, f.beta), QStringList{QStringLiteral("KASSZEL_UJB")});
    }

    void failedSaveChangesNothing_data() { test::addEngineRows(); }
    void failedSaveChangesNothing()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        f.sys.deny(f.anna, f.alfa, QStringLiteral("KASSZEL_BELEP"));
        // A server-side refusal of one particular row, after the delete has already run.
        if (e == DbEngine::Sqlite) {
            // On Sqlite, the trigger aborts just the insert of USER_OWNDELETE; PostgreSQL gets the
            // same rule through a trigger function.
            f.sys.db().exec(QStringLiteral("create trigger no_owndelete before insert on jogosultsagok "
                                           "when new.letiltottfunkcio = 'USER_OWNDELETE' "
                                           "begin select raise(abort, 'refused'); end"));
        } else {
            f.sys.db().exec(
                QStringLiteral("create function no_owndelete() returns trigger language plpgsql as $$ "
                               "begin if new.letiltottfunkcio = 'USER_OWNDELETE' then "
                               "raise exception 'refused'; end if; return new; end $$"));
            f.sys.db().exec(QStringLiteral("create trigger no_owndelete before insert on jogosultsagok "
                                           "for each row execute function no_owndelete()"));
        }
        PermissionEditorModel m = f.editor(f.anna);
        QVERIFY(m.open());
        // The stored denial is lifted, so the save has to remove it before inserting the new rows.
        m.setGranted(QStringLiteral("KASSZEL_BELEP"), true);
        m.setGranted(QStringLiteral("CEG_BELEPES"), false);
        m.setGranted(QStringLiteral("USER_OWNDELETE"), false);
        QVERIFY(!m.save());
        QCOMPARE(f.sys.messages().lastText(),
                 QStringLiteral(
                     "Hiba történt a jogosultságok elmentése közben! A beállítások nem lettek elmentve!"));
        QVERIFY(m.isModified());
        // The old row is still there, so neither the removal nor the first insert was kept.
        QCOMPARE(f.sys.deniedCodes(f.anna, f.alfa), QStringList{QStringLiteral("KASSZEL_BELEP")});
        // A failed save keeps the edited company when switching was asked for.
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        // The "Yes" answer leads to a save that fails; selectCompany then returns false and Alfa
        // stays edited.
        QVERIFY(!m.selectCompany(f.beta));
        QCOMPARE(m.editedCompanyId(), f.alfa);
    }

    void onlyTheAdministratorEditsRights_data() { test::addEngineRows(); }
    void onlyTheAdministratorEditsRights()
    {
        KASSZEL_FETCH_ENGINE(e);
        EditorFixture f(e);
        {
            PermissionEditorModel m(f.sys.ctx(), f.sys.messages(), 1, QStringLiteral("Rendszergazda"),
                                    f.opener());
            // Editing the administrator's rights is refused at open.
            QVERIFY(!m.open());
            QCOMPARE(f.sys.messages().lastText(),
                     QStringLiteral("A Rendszergazda jogosultságai nem korlátozhatóak!"));
        }
        f.sys.loginAs(f.anna);
        PermissionEditorModel m = f.editor(f.anna);
        // A logged-in user other than the administrator cannot open the editor, and save is
        // refused as well. No rows are written.
        QVERIFY(!m.open());
        QCOMPARE(f.sys.messages().lastText(), QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
        QVERIFY(!m.save());
        QCOMPARE(f.sys.rightsRows(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPermissionEditor)
#include "tst_permissioneditor.moc"
