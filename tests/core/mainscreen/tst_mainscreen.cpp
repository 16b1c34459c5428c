/*
 * Tests the main screen's logic without a window: the action buttons and their shortcuts, the
 * permission codes each action checks, the register list with balances, which header links show
 * for whom, the first-use notice, exit confirmation and recovery from a lost server connection.
 * The Setup helper builds a system database holding a company record that points to a scratch
 * company database with the company schema, and puts a connection to it into the shared
 * RuntimeContext. Permission tests add a separate user through SystemFixture, deny codes for it,
 * and read the outcome through RightsAnswer and ProceedOrWarn.
 */
#include "common/amountformat.h"
#include "db/companyschema.h"
#include "mainscreen/connectionrecovery.h"
#include "mainscreen/mainactions.h"
#include "mainscreen/mainscreen.h"
#include "scratchdatabase.h"
#include "settings/settingkeys.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/actionrights.h"
#include "users/permissions.h"

#include <QTest>

using namespace kasszel;

namespace {
// A system database with a user and a seeded company database ("Főpénztár") around it.
struct Setup {
    // The company schema must exist before the company is registered and opened; on failure the
    // run aborts with the collected messages joined by bars.
    explicit Setup(DbEngine e) : system(e), company(e, QStringLiteral("ceg"))
    {
        ScriptedMessages quiet;
        if (!EnsureCompanySchema(company.db(), quiet)) {
            qFatal("company schema: %s", qPrintable(quiet.texts().join(QLatin1Char('|'))));
        }
        companyId = system.addCompany(QStringLiteral("Kovács és Társa Kft."), company.databaseName());
        // The context gets its connection from openAnother rather than using the scratch
        // database's db() directly.
        ctx().companyDb = company.openAnother();
        ctx().currentCompanyId = companyId;
        ctx().currentCompanyName = QStringLiteral("Kovács és Társa Kft.");
    }
    RuntimeContext& ctx() { return system.ctx(); }
    // Inserts a register row and returns its new id; the default flag is stored as T, or as an
    // empty string otherwise.
    int addRegister(const QString& name, const QString& currency, int decimals, bool isDefault)
    {
        return int(ctx().companyDb->insertReturningId(
            QStringLiteral("insert into penztarak (megnevezes, penznem, tizedesekszama, alapertelmezett) "
                           "values (?, ?, ?, ?)"),
            {name, currency, decimals, isDefault ? QStringLiteral("T") : QString()}));
    }

    test::SystemFixture system;
    test::ScratchDatabase company;
    int companyId = 0;
};
} // namespace

class TestMainScreen : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void buttonsAnswerTheirOwnKeys()
    {
        QStringList seen;
        for (const MainActionInfo& a : MainActions()) {
            seen << a.caption + QLatin1Char('=') + a.key;
        }
        // The list fixes both the order of the buttons and the shortcut of each.
        QCOMPARE(seen, (QStringList{"&Bevétel=Alt+B", "&Kiadás=Alt+K", "&Kasszel=Alt+H", "&Zárás=Alt+Z",
                                    "&Törzsadatok=Alt+T", "B&eállítások=Alt+E", "Ö&sszegzés=Alt+S",
                                    "Kilépés=Esc"}));
    }

    void codesAreCheckedInOrder_data() { test::addEngineRows(); }
    void codesAreCheckedInOrder()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        const int user = s.system.addUser(QStringLiteral("kata"), QStringLiteral("Kiss Kata"));
        s.system.loginAs(user);
        ScriptedMessages& messages = s.system.messages();

        // For a payment the register code comes first, built from TILTOTT_PENZTARID| and the
        // register id, then the action's own code; master data needs no code.
        QCOMPARE(MainActionPermissionCodes(MainAction::Payment, 7),
                 (QStringList{QStringLiteral("TILTOTT_PENZTARID|7"), QStringLiteral("KASSZEL_UJK")}));
        QCOMPARE(MainActionPermissionCodes(MainAction::Journal, 7).last(), QStringLiteral("KASSZEL_BELEP"));
        QVERIFY(MainActionPermissionCodes(MainAction::MasterData, 7).isEmpty());

        QVERIFY(ProceedOrWarn(RightsAnswer(s.ctx(), MainActionPermissionCodes(MainAction::Payment, 7)),
                              messages));
        QVERIFY(messages.messages().isEmpty());

        s.system.deny(user, s.companyId, QStringLiteral("KASSZEL_UJK"));
        // Denying KASSZEL_UJK leaves receipts allowed but blocks payments with the general denied
        // message.
        QVERIFY(ProceedOrWarn(RightsAnswer(s.ctx(), MainActionPermissionCodes(MainAction::Receipt, 7)),
                              messages));
        QVERIFY(!ProceedOrWarn(RightsAnswer(s.ctx(), MainActionPermissionCodes(MainAction::Payment, 7)),
                               messages));
        QCOMPARE(messages.texts(), QStringList{permissionmessages::denied});

        // The register is checked first: one message, the register's.
        messages.clear();
        // With the register denied as well, only the register's message appears, so checking stops
        // at the first denied code.
        s.system.deny(user, s.companyId, QStringLiteral("TILTOTT_PENZTARID|7"));
        QVERIFY(!ProceedOrWarn(RightsAnswer(s.ctx(), MainActionPermissionCodes(MainAction::Payment, 7)),
                               messages));
        QCOMPARE(messages.texts(), QStringList{permissionmessages::registerDenied});

        // The seeded administrator passes whatever rows exist.
        s.system.deny(1, s.companyId, QStringLiteral("KASSZEL_UJK"));
        s.system.loginAs(1);
        QVERIFY(ProceedOrWarn(RightsAnswer(s.ctx(), MainActionPermissionCodes(MainAction::Payment, 7)),
                              messages));
    }

    void summaryMenuItems()
    {
        QStringList entries;
        for (const SummaryMenuEntry& m : SummaryMenu()) {
            entries << (m.caption.isEmpty() ? QStringLiteral("-") : m.caption);
        }
        QCOMPARE(entries, (QStringList{"Pénztár forgalom összesítő", "Pénztár egyenlegek áttekintése", "-",
                                       "Grafikonos kimutatások", "-", "Napi záró egyenlegek havi átlaga"}));
    }

    void registersAndTheirBalance_data() { test::addEngineRows(); }
    void registersAndTheirBalance()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        // A fresh company has only the seeded register, in forints, with a zero balance.
        QList<RegisterListEntry> regs = ReadRegisterList(*s.ctx().companyDb);
        QCOMPARE(regs.size(), 1);
        QCOMPARE(regs[0].name, QStringLiteral("Főpénztár"));
        QCOMPARE(RegisterBalanceText(s.ctx(), regs[0]), QStringLiteral("0 Ft"));

        const int euro = s.addRegister(QStringLiteral("Euró pénztár"), QStringLiteral("EUR"), 2, false);
        // The default flag is cleared on every register before it is set on the euro one, so
        // exactly one register is the default.
        s.ctx().companyDb->exec(QStringLiteral("update penztarak set alapertelmezett = null"));
        s.ctx().companyDb->exec(QStringLiteral("update penztarak set alapertelmezett = 'T' where id = ?"),
                                {euro});
        // One receipt of 12345678 units into the euro register; its balance is shown by
        // FormatAmount with the register's 2 decimals, followed by the currency code.
        s.ctx().companyDb->exec(
            QStringLiteral(
                "insert into penzmozgasok (tipus, sorszam, bevetel, kiadas, datum, penztarid, arfolyam, "
                "ugyfelnev, bizonylatszam1, jogcim1, osszeg1) values ('B', 1, ?, 0, ?, ?, 400, 'Vevő', "
                "'2024/B/1', 'Eladás', 0)"),
            {qint64(12345678), QDate(2024, 3, 1), euro});
        regs = ReadRegisterList(*s.ctx().companyDb);
        QCOMPARE(regs[0].name, QStringLiteral("Euró pénztár")); // name order
        // The chooser keeps the register asked for, else falls back to the default one.
        QCOMPARE(RegisterIndexById(regs, regs[1].id), 1);
        QCOMPARE(RegisterIndexById(regs, 9999), 0);
        QCOMPARE(RegisterIndexById({}, 1), -1);
        QCOMPARE(RegisterBalanceText(s.ctx(), regs[0]), FormatAmount(2, Money::fromUnits(12345678)) + " EUR");

        const int user = s.system.addUser(QStringLiteral("kata"), QStringLiteral("Kiss Kata"));
        s.system.loginAs(user);
        // Denying the euro register hides its balance behind a no-permission text, while the other
        // register still shows its own balance.
        s.system.deny(user, s.companyId, QStringLiteral("TILTOTT_PENZTARID|%1").arg(euro));
        QCOMPARE(RegisterBalanceText(s.ctx(), regs[0]), QStringLiteral("Nincs jogosultsága"));
        QCOMPARE(RegisterBalanceText(s.ctx(), regs[1]), QStringLiteral("0 Ft"));
        QVERIFY(s.system.messages().messages().isEmpty()); // the panel never warns
    }

    void headerLinksByRoleAndRight_data() { test::addEngineRows(); }
    void headerLinksByRoleAndRight()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        // The administrator sees the account and company maintenance links but not password
        // change; company choice stays hidden when the second argument is false.
        HeaderLinks admin = VisibleHeaderLinks(s.ctx(), false);
        QVERIFY(admin.userAccounts && admin.companyMaintenance);
        QVERIFY(!admin.passwordChange);
        QVERIFY(!admin.companyChoice);

        // Another account with the administrator's role by its full name.
        const int second = s.system.addUser(QStringLiteral("admin2"), QStringLiteral("rendszergazda"));
        s.system.loginAs(second);
        // The role is matched by full name regardless of case, so this second account also loses
        // password change, and it sees company choice when the second argument is true.
        QVERIFY(!VisibleHeaderLinks(s.ctx(), true).passwordChange);
        QVERIFY(VisibleHeaderLinks(s.ctx(), true).companyChoice);

        const int user = s.system.addUser(QStringLiteral("kata"), QStringLiteral("Kiss Kata"));
        s.system.loginAs(user);
        HeaderLinks plain = VisibleHeaderLinks(s.ctx(), false);
        QVERIFY(plain.passwordChange);
        QVERIFY(!plain.userAccounts && !plain.companyMaintenance && !plain.companyChoice);
        // Denying JELSZO_MODOSITAS with company id 0 hides password change from an ordinary user.
        s.system.deny(user, 0, QStringLiteral("JELSZO_MODOSITAS"));
        QVERIFY(!VisibleHeaderLinks(s.ctx(), false).passwordChange);
    }

    void firstUseNoticeUntilDismissed_data() { test::addEngineRows(); }
    void firstUseNoticeUntilDismissed()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        // A new company wants the notice; dismissing it is stored in the company database and
        // shows no message.
        QVERIFY(FirstUseNoticeWanted(*s.ctx().companyDb));
        DismissFirstUseNotice(*s.ctx().companyDb, s.system.messages());
        QVERIFY(!FirstUseNoticeWanted(*s.ctx().companyDb));
        QVERIFY(s.system.messages().messages().isEmpty());
    }

    void exitAsksUnlessSwitchedOff()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.path());
        RuntimeContext ctx;
        ctx.settings = &settings;
        ScriptedMessages messages;
        messages.queueAnswer(MessageInterface::Answer::No);
        // Exit asks a question by default and the answer decides; setting askOnExit to 0 skips the
        // question and allows exit.
        QVERIFY(!ConfirmExit(ctx, messages));
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages()[0].caption, QStringLiteral("Kilépés"));
        QCOMPARE(messages.lastText(), QStringLiteral("Biztos benne, hogy ki szeretne lépni a programból?"));
        messages.queueAnswer(MessageInterface::Answer::Yes);
        QVERIFY(ConfirmExit(ctx, messages));
        settings.write(settingkeys::askOnExit, QStringLiteral("0"));
        messages.clear();
        QVERIFY(ConfirmExit(ctx, messages));
        QVERIFY(messages.messages().isEmpty());
    }

    void connectionLostTextNamesTheServer()
    {
        // The text uses CRLF line breaks; for a remote server it names the server and lists the
        // unreachable machine as a cause, which the local text leaves out, keeping three listed
        // causes.
        const QString remote = ConnectionLostText(QStringLiteral("SZERVER01"), false);
        QVERIFY(remote.startsWith(QStringLiteral(
            "FIGYELEM! Megszakadt a hálózati kapcsolat a kiszolgálóval (SZERVER01)!\r\n\r\n")));
        QVERIFY(remote.contains(QStringLiteral("\r\n- a kiszolgáló gép nem elérhető\r\n")));
        QVERIFY(remote.endsWith(
            QStringLiteral("\r\n\r\nA program most megkísérli a kapcsolat helyreállítását!")));
        const QString local = ConnectionLostText(QStringLiteral("LOCALHOST"), true);
        QVERIFY(!local.contains(QStringLiteral("kiszolgáló gép nem elérhető")));
        QCOMPARE(local.count(QStringLiteral("\r\n- ")), 3);
    }

    void lostServerConnectionIsSeenAndReopened()
    {
        // A real PostgreSQL server is needed, since the session is ended from another connection.
        if (!test::engineAvailable(DbEngine::Postgres)) {
            QSKIP("no PostgreSQL test server (KASSZEL_TEST_PG)");
        }
        Setup s(DbEngine::Postgres);
        QVERIFY(!ConnectionLost(s.ctx()));
        // Another session ends ours, as a server restart would.
        const qint64 pid = s.ctx().companyDb->scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
        auto admin = test::openPgMaintenance();
        // Terminating the backend by its pid ends the context's session the way a server restart
        // would.
        admin->exec(QStringLiteral("select pg_terminate_backend(?)"), {pid});
        QVERIFY(ConnectionLost(s.ctx()));
        // After reopening, the company connection works again and reads the one seeded register.
        QVERIFY(ReopenConnections(s.ctx()));
        QVERIFY(!ConnectionLost(s.ctx()));
        QCOMPARE(ReadRegisterList(*s.ctx().companyDb).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMainScreen)
#include "tst_mainscreen.moc"
