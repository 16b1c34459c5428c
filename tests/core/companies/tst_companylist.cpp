/*
 * Exercises the company list against each database engine: listing and sorting companies, and
 * deleting a company together with its database and every user's rights on it. Each test builds a
 * fresh Fixture with three companies and two users, with the second company as the current one.
 * User answers come from answers queued on the scripted message interface before the call that
 * asks. Afterwards the tests check the shown messages, whether the company database still exists,
 * and the rights rows left for that company.
 */
#include "companies/companyeditor.h"
#include "companies/companylist.h"
#include "scratchcompanydatabases.h"
#include "scratchdatabase.h"
#include "systemfixture.h"
#include "users/permissioncodes.h"

#include <QTest>

using namespace kasszel;

namespace {

// Creates the companies in the order Cukor, Alfa, Csaba, so ids keeps that order whatever order
// the list sorts them in.
struct Fixture {
    explicit Fixture(DbEngine e) : sys(e), dbs(sys.ctx()), list(sys.ctx(), sys.messages(), dbs)
    {
        for (const char* name : {"Cukor Kft.", "Alfa Kft.", "Csaba Bt."}) {
            ids << test::CreateCompany(sys.ctx(), dbs, QString::fromUtf8(name));
        }
        anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        bela = sys.addUser(QStringLiteral("bela"), QStringLiteral("Nagy Béla"));
        // Makes the second company the current one, which currentCompanyCannotBeDeleted relies on.
        sys.ctx().currentCompanyId = ids[1];
    }
    // Looks up by id rather than by position, because list order follows the sort, not creation
    // order. A missing company aborts the test.
    CompanyRow row(int index)
    {
        for (const CompanyRow& r : list.rows()) {
            if (r.id == ids[index]) {
                return r;
            }
        }
        qFatal("no such company");
    }

    test::SystemFixture sys;
    test::ScratchCompanyDatabases dbs;
    CompanyList list;
    QList<int> ids; // Cukor, Alfa (the current one), Csaba
    int anna = 0;
    int bela = 0;
};

// Reduces rows to their names so whole orderings can be compared in one check.
QStringList names(const QList<CompanyRow>& rows)
{
    QStringList out;
    for (const CompanyRow& r : rows) {
        out << r.name;
    }
    return out;
}

} // namespace

class TestCompanyList : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void listsInHungarianOrder_data() { test::addEngineRows(); }
    void listsInHungarianOrder()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // Hungarian collation treats "Cs" as a letter after "C", so Csaba sorts after Cukor even
        // though 's' comes before 'u' in plain code-point order.
        QCOMPARE(names(f.list.rows()), (QStringList{"Alfa Kft.", "Cukor Kft.", "Csaba Bt."}));
        ListSort sort = CompanyList::defaultSort();
        // Clicking the column that the default sort already uses reverses the direction, which
        // gives the exact reverse of the default order.
        sort.clickColumn(QStringLiteral("cegnev"));
        QCOMPARE(names(f.list.rows(sort)), (QStringList{"Csaba Bt.", "Cukor Kft.", "Alfa Kft."}));
        QVERIFY(f.list.companySwitchOffered());
        // The database name is the prefix plus the company name with its spaces and dots removed,
        // so "Alfa Kft." becomes "kv_kasszel_AlfaKft".
        QCOMPARE(f.list.rows().first().databaseName, QStringLiteral("kv_kasszel_AlfaKft"));
        QVERIFY(f.list.rows().first().lastBackup.isNull());
    }

    void deletingRemovesDatabaseRowAndEveryonesRights_data() { test::addEngineRows(); }
    void deletingRemovesDatabaseRowAndEveryonesRights()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        const int csaba = f.ids[2];
        // Each deny adds one rights row: two for the third company and one for the first, so the
        // counts below can tell the deleted company's rows from the others.
        f.sys.deny(f.anna, csaba, QStringLiteral("CEG_BELEPES"));
        f.sys.deny(f.bela, csaba, RegisterPermissionCode(1));
        f.sys.deny(f.bela, f.ids[0], QStringLiteral("KASSZEL_UJB"));
        QVERIFY(f.dbs.exists(QStringLiteral("kv_kasszel_CsabaBt")));

        // Declining the confirmation must leave everything untouched: the database, the list entry
        // and both rights rows.
        f.sys.messages().queueAnswer(MessageInterface::Answer::No);
        QVERIFY(!f.list.deleteCompany(f.row(2)));
        const ScriptedMessages::Message asked = f.sys.messages().messages().first();
        QCOMPARE(asked.caption, QStringLiteral("Törlés"));
        QCOMPARE(asked.defaultAnswer, MessageInterface::Answer::No);
        QVERIFY(asked.text.startsWith(
            QStringLiteral("FIGYELEM! A CÉG TÖRLÉSÉVEL A CÉG ÖSSZES ADATA EL FOG VESZNI!\r")));
        QVERIFY(f.dbs.exists(QStringLiteral("kv_kasszel_CsabaBt")));
        QCOMPARE(f.sys.rightsRows(QStringLiteral("cegid = ?"), {csaba}), 2);

        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY(f.list.deleteCompany(f.row(2)));
        QVERIFY(!f.dbs.exists(QStringLiteral("kv_kasszel_CsabaBt")));
        QCOMPARE(names(f.list.rows()), (QStringList{"Alfa Kft.", "Cukor Kft."}));
        QCOMPARE(f.sys.rightsRows(QStringLiteral("cegid = ?"), {csaba}), 0);
        QCOMPARE(f.sys.rightsRows(), 1); // other companies keep theirs
    }

    void currentCompanyCannotBeDeleted_data() { test::addEngineRows(); }
    void currentCompanyCannotBeDeleted()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        // A Yes is queued, yet the only recorded text is the refusal, so the current company is
        // rejected before any confirmation is shown.
        QVERIFY(!f.list.deleteCompany(f.row(1)));
        QCOMPARE(f.sys.messages().texts(),
                 QStringList{QStringLiteral("Ez a cég nem törölhető, mert jelenleg is használatban van!")});
        QVERIFY(f.dbs.exists(QStringLiteral("kv_kasszel_AlfaKft")));
        QCOMPARE(f.list.rows().size(), 3);
    }

    void databaseThatWillNotGoKeepsTheCompany_data() { test::addEngineRows(); }
    void databaseThatWillNotGoKeepsTheCompany()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        f.sys.deny(f.anna, f.ids[0], QStringLiteral("CEG_BELEPES"));
        // Another workstation is working in it.
        std::unique_ptr<Database> busy = f.dbs.open(QStringLiteral("kv_kasszel_CukorKft"));
        if (e == DbEngine::Postgres) {
            // The server ends other sessions before a drop; the refusal comes from elsewhere.
            f.dbs.failDrop = true;
        }
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        // The open connection blocks the drop on SQLite. On Postgres, failDrop simulates the
        // failure instead. Either way the company row and its rights must survive.
        QVERIFY(!f.list.deleteCompany(f.row(0)));
        QCOMPARE(f.sys.messages().lastText(),
                 QStringLiteral(
                     "A cég adatbázisának eltávolítása a kiszolgálóról nem sikerült!\r(Ennek lehetséges oka, "
                     "hogy az adatbázis épp használatban van!)"));
        QCOMPARE(f.list.rows().size(), 3);
        QCOMPARE(f.sys.rightsRows(), 1);
        // Closes the blocking connection so that the later manual drop can succeed.
        busy.reset();

        // A database that is already gone is no obstacle.
        f.dbs.failDrop = false;
        // Removes the database beforehand to show that deletion still succeeds and clears the
        // rights when there is nothing left to drop.
        QVERIFY(f.dbs.drop(QStringLiteral("kv_kasszel_CukorKft")));
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY(f.list.deleteCompany(f.row(0)));
        QCOMPARE(f.sys.rightsRows(), 0);
    }

    void onlyTheAdministratorDeletes_data() { test::addEngineRows(); }
    void onlyTheAdministratorDeletes()
    {
        KASSZEL_FETCH_ENGINE(e);
        Fixture f(e);
        // Switches to an ordinary user, so deletion is refused on permission grounds before
        // anything is asked or dropped.
        f.sys.loginAs(f.anna);
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY(!f.list.deleteCompany(f.row(0)));
        QCOMPARE(f.sys.messages().texts(),
                 QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
        QVERIFY(f.dbs.exists(QStringLiteral("kv_kasszel_CukorKft")));
    }
};

QTEST_GUILESS_MAIN(TestCompanyList)
#include "tst_companylist.moc"
