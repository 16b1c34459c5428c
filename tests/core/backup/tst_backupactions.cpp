// The company list's and the tool's backup and restore answer through one door per action:
// an administrator's only, of a company that exists, of a file that is the right kind of
// backup. The core says nothing itself: every refusal and notice comes back in the answer.
#include "backup/backupactions.h"
#include "backup/backupnames.h"
#include "backup/fileoptimisation.h"
#include "backupfixture.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/permissions.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kasszel;
using namespace kasszel::test;

namespace {
// Each value picks the chain of core calls answerOf makes: the two backups go from plan straight
// to work, the three restores pass through a check between plan and work.
enum class Action { CompanyBackup, SystemBackup, CompanyRestore, NamedRestore, SystemRestore };
// Administrator keeps the fixture's own login; Cashier adds a user and logs it in just before the
// action, and every cashier row expects the denial.
enum class Who { Administrator, Cashier };
// The file given: a company's backup, a system backup, a company backup whose information file
// or whose data file is gone, or (backups only) a place that cannot be written.
enum class File { Company, System, NoInfo, NoData, Unwritable };

// Passed as the company ID when a row's knownCompany is false; the unknown-company refusal
// expected by those rows is built with this same number.
constexpr int kUnknownCompany = 999;
} // namespace
// Registering the three enums lets QTest::addColumn and QFETCH carry them as data columns; the
// macro must stand at global scope, so the anonymous namespace is closed around it.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Who)
Q_DECLARE_METATYPE(File)
namespace {

// The answer of the whole action as far as it goes: the plan's refusal, the check's, or the
// work's; the restore goes on as if its questions were answered Yes.
ActionAnswer answerOf(BackupFixture& fx, Action action, int companyId, const QString& file)
{
    RuntimeContext& ctx = fx.ctx();
    // Each plan goes unchanged into the next step, so a refusal given by the plan or the check has
    // to come out of the later calls as the final answer; the company plans are the point where an
    // unknown company ID first reaches the core.
    switch (action) {
    case Action::CompanyBackup:
        return BackUpCompany(ctx, PlanCompanyBackup(ctx, companyId), file).answer;
    case Action::SystemBackup:
        return BackUpSystem(ctx, PlanSystemBackup(ctx), file).answer;
    case Action::CompanyRestore:
        return RestoreCompany(ctx, CheckCompanyRestore(ctx, PlanCompanyRestore(ctx, companyId), file)).answer;
    case Action::NamedRestore:
        // The named restore takes no company ID, so knownCompany has no effect on it; every
        // named-restore row uses true.
        return RestoreCompany(ctx, CheckNamedRestore(ctx, PlanNamedRestore(ctx), file, QString())).answer;
    case Action::SystemRestore:
        return RestoreSystem(ctx, CheckSystemRestore(ctx, PlanSystemRestore(ctx), file)).answer;
    }
    // Reached only for a value outside the enum, where a default-constructed answer comes back.
    return {};
}
} // namespace

// Drives the core's backup and restore entry points on fixtures and checks the ActionAnswer each
// returns: whether it is refused, what its message holds, which field it names, whether files were
// written, and that nothing was shown through the message interface.
class TestBackupActions : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Three logins: no user added, so the fixture's built-in administrator stays; a user added
    // with the row's full name; and a cashier, the one row that expects a refusal.
    void administratorsOnly_data()
    {
        QTest::addColumn<QString>("fullName"); // empty: the built-in administrator
        QTest::addColumn<QString>("refusal");
        QTest::addRow("built-in administrator") << QString() << QString();
        QTest::addRow("administrator by name") << QStringLiteral("rendszergazda") << QString();
        QTest::addRow("cashier") << QStringLiteral("Kiss Anna") << permissionmessages::denied;
    }
    void administratorsOnly()
    {
        QFETCH(QString, fullName);
        QFETCH(QString, refusal);
        test::SystemFixture sys(DbEngine::Sqlite);
        // With an empty name the default login stays; otherwise a user is added under that full
        // name and logged in before the two checks.
        if (!fullName.isEmpty()) {
            sys.loginAs(sys.addUser(QStringLiteral("valaki"), fullName));
        }
        // The backup and the restore gate must agree: refused exactly when the row expects a
        // refusal, and with that text as the whole message, since QCOMPARE is used here, not
        // contains.
        for (const ActionAnswer& a : {CheckBackup(sys.ctx()), CheckRestore(sys.ctx())}) {
            QCOMPARE(a.isRefused(), !refusal.isEmpty());
            QCOMPARE(a.message, refusal);
        }
        // A refusal is not shown by the core; its text travels only in the answer.
        QVERIFY(sys.messages().texts().isEmpty());
    }

    // One row per case of the five actions; file selects what answers() hands over, refusal is a
    // substring the message must contain, and field is what the answer must name.
    void answers_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<Who>("who");
        QTest::addColumn<bool>("knownCompany");
        QTest::addColumn<File>("file");
        QTest::addColumn<QString>("refusal"); // what the refusal holds; empty: done
        // Empty on every row except those for an unknown company, where the answer names
        // "company".
        QTest::addColumn<QString>("field");

        const Who admin = Who::Administrator;
        const Who cashier = Who::Cashier;
        const QString denied = permissionmessages::denied;
        // Built from kUnknownCompany, so it matches the ID answerOf sends when knownCompany is
        // false.
        const QString unknown = QStringLiteral("Nincs ilyen cég: %1").arg(kUnknownCompany);
        const QString company = QStringLiteral("company");
        const QString notACompany = QStringLiteral("a rendszeradatbázis mentése, nem egy cégé!");
        const QString noInfo = QStringLiteral("GRI kiterjesztésű információs fájl hiányzik");
        const QString noData = QStringLiteral("hiányzik vagy üres!");

        // field defaults to empty, so only the unknown-company rows need to give it.
        auto row = [](const char* name, Action a, Who w, bool known, File f, const QString& refusal,
                      const QString& field = QString()) {
            QTest::newRow(name) << a << w << known << f << refusal << field;
        };
        row("company backup", Action::CompanyBackup, admin, true, File::Company, {});
        row("company backup: cashier", Action::CompanyBackup, cashier, true, File::Company, denied);
        // A cashier with an unknown company still gets the denial, not the unknown-company text,
        // and field stays empty: the permission is tested before the company is looked up.
        row("company backup: cashier, unknown company", Action::CompanyBackup, cashier, false, File::Company,
            denied);
        row("company backup: unknown company", Action::CompanyBackup, admin, false, File::Company, unknown,
            company);
        // The full text holds the company name that answers() gives the fixture company, so the
        // two must change together.
        row("company backup: cannot write", Action::CompanyBackup, admin, true, File::Unwritable,
            QStringLiteral("A Példa Kft. adatainak mentése során hiba lépett fel, a mentés nem sikerült!"));
        row("system backup", Action::SystemBackup, admin, true, File::System, {});
        row("system backup: cashier", Action::SystemBackup, cashier, true, File::System, denied);
        // Only the part of the text shared with the company backup's message is expected here.
        row("system backup: cannot write", Action::SystemBackup, admin, true, File::Unwritable,
            QStringLiteral("adatainak mentése során hiba lépett fel"));

        row("company restore", Action::CompanyRestore, admin, true, File::Company, {});
        row("company restore: cashier", Action::CompanyRestore, cashier, true, File::Company, denied);
        row("company restore: unknown company", Action::CompanyRestore, admin, false, File::Company, unknown,
            company);
        // A system backup offered to a company restore is refused by the check, the step that
        // receives the file.
        row("company restore: system backup", Action::CompanyRestore, admin, true, File::System, notACompany);
        row("company restore: no information file", Action::CompanyRestore, admin, true, File::NoInfo,
            noInfo);
        // Only the company restore has a row for a missing data file with its information file
        // still in place.
        row("company restore: no backup file", Action::CompanyRestore, admin, true, File::NoData, noData);
        row("named restore", Action::NamedRestore, admin, true, File::Company, {});
        row("named restore: cashier", Action::NamedRestore, cashier, true, File::Company, denied);
        row("named restore: system backup", Action::NamedRestore, admin, true, File::System, notACompany);
        row("named restore: no information file", Action::NamedRestore, admin, true, File::NoInfo, noInfo);
        row("system restore", Action::SystemRestore, admin, true, File::System, {});
        row("system restore: cashier", Action::SystemRestore, cashier, true, File::System, denied);
        // The reverse case: a company's backup offered to the system restore.
        row("system restore: a company's backup", Action::SystemRestore, admin, true, File::Company,
            QStringLiteral("nem rendszermentés!"));
        row("system restore: no information file", Action::SystemRestore, admin, true, File::NoInfo, noInfo);
    }
    void answers()
    {
        QFETCH(Action, action);
        QFETCH(Who, who);
        QFETCH(bool, knownCompany);
        QFETCH(File, file);
        QFETCH(QString, refusal);
        QFETCH(QString, field);

        // A fresh SQLite fixture with one company filled with the sample, so every row starts from
        // the same book.
        BackupFixture fx(DbEngine::Sqlite);
        const int companyId = fx.addCompany(QStringLiteral("Példa Kft."));
        BackupFixture::fillSample(*fx.open(companyId));
        const QString companyFile = fx.file(QStringLiteral("pelda.grm"));
        const QString systemFile = fx.file(kSystemBackupFileName);
        // Restores need both kinds of backup on disk first; they are written with the same calls
        // the backup rows test, and neither may be refused.
        const bool backup = action == Action::CompanyBackup || action == Action::SystemBackup;
        if (!backup) {
            QVERIFY(
                !BackUpCompany(fx.ctx(), PlanCompanyBackup(fx.ctx(), companyId), companyFile).isRefused());
            QVERIFY(!BackUpSystem(fx.ctx(), PlanSystemBackup(fx.ctx()), systemFile).isRefused());
        }
        // System rows get the system file; every other kind starts from the company file and may
        // be damaged below.
        QString given = file == File::System ? systemFile : companyFile;
        // A plain file is created, and the target path is placed under it as if it were a folder,
        // so writing the backup must fail.
        if (file == File::Unwritable) {
            QFile plain(fx.file(QStringLiteral("nem mappa")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            given = plain.fileName() + QStringLiteral("/mentes.grm"); // inside a plain file
        } else if (file == File::NoInfo) {
            // Only the information file is removed, so the data file alone is left; NoData below
            // does the opposite.
            QVERIFY(QFile::remove(InfoFilePath(companyFile)));
        } else if (file == File::NoData) {
            QVERIFY(QFile::remove(companyFile));
        }
        // The cashier logs in only after the backups above, which therefore were made as the
        // administrator.
        if (who == Who::Cashier) {
            fx.loginAs(fx.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna")));
        }
        // The company's tables just before the action, compared after a refused restore to show
        // nothing changed.
        const QMap<QString, QStringList> before = DumpTables(*fx.open(companyId));
        // Messages from the preparation are cleared so the check below sees only what the action
        // itself showed.
        fx.messages().clear();

        const ActionAnswer a = answerOf(fx, action, knownCompany ? companyId : kUnknownCompany, given);
        // The core must show nothing; on failure the shown texts are joined with '|' into the
        // failure message.
        QVERIFY2(fx.messages().texts().isEmpty(), qPrintable(fx.messages().texts().join(QLatin1Char('|'))));
        // An empty refusal means the action must be done, and a backup must also have left its
        // file.
        if (refusal.isEmpty()) {
            QVERIFY2(a.isDone(), qPrintable(a.message));
            if (backup) {
                QVERIFY(QFile::exists(given));
            }
            return;
        }
        // A refusal must contain the expected text and name the expected field; a backup must
        // leave no file, a restore must leave the company's tables as they were.
        QVERIFY(a.isRefused());
        QVERIFY2(a.message.contains(refusal), qPrintable(a.message));
        QCOMPARE(a.field, field);
        if (backup) {
            QVERIFY(!QFile::exists(given));
        } else {
            // The system database must still be set after any refused restore, including a refused
            // system restore.
            QVERIFY(fx.ctx().systemDb);
            QCOMPARE(DumpTables(*fx.open(companyId)), before);
        }
    }

    // The window asks each plan's question with the caption and default it gives, and offers
    // its file in the dialog it describes.
    void plansSayWhatToConfirm()
    {
        BackupFixture fx(DbEngine::Sqlite);
        const int companyId = fx.addCompany(QStringLiteral("Példa Kft."));
        // The expected opening of a plan's question, its default answer, and the mode and suffix
        // of its file dialog.
        struct Case {
            BackupPlan plan;
            QString question;
            MessageInterface::Answer defaultAnswer;
            BackupFileOffer::Mode mode;
            QString suffix;
        };
        // Backups default to Yes and offer a save dialog, restores default to No and offer an open
        // dialog; company files use grm, system files grs.
        const QList<Case> cases{
            {PlanCompanyBackup(fx.ctx(), companyId),
             QStringLiteral("Ön a(z) Példa Kft. adatainak elmentésére"), MessageInterface::Answer::Yes,
             BackupFileOffer::Mode::Save, QStringLiteral("grm")},
            {PlanSystemBackup(fx.ctx()), QStringLiteral("Ön a teljes rendszer elmentésére készül!"),
             MessageInterface::Answer::Yes, BackupFileOffer::Mode::Save, QStringLiteral("grs")},
            {PlanCompanyRestore(fx.ctx(), companyId),
             QStringLiteral("Ön a(z) Példa Kft. adatainak fájlból történő visszatöltésére"),
             MessageInterface::Answer::No, BackupFileOffer::Mode::Open, QStringLiteral("grm")},
            {PlanSystemRestore(fx.ctx()), QStringLiteral("Ön egy korábbi rendszerállapot helyreállítására"),
             MessageInterface::Answer::No, BackupFileOffer::Mode::Open, QStringLiteral("grs")},
        };
        for (const Case& c : cases) {
            QVERIFY(!c.plan.answer.isRefused());
            // The question must begin with the fixed heading and two carriage returns, then the
            // plan's own opening text.
            QVERIFY2(c.plan.question.text.startsWith(QStringLiteral("FIGYELEM!\r\r") + c.question),
                     qPrintable(c.plan.question.text));
            QCOMPARE(c.plan.question.caption, captions::attention);
            QCOMPARE(c.plan.question.defaultAnswer, c.defaultAnswer);
            QCOMPARE(c.plan.file.mode, c.mode);
            QCOMPARE(c.plan.file.suffix, c.suffix);
            // The dialog's filter must list the same suffix as a wildcard pattern.
            QVERIFY(c.plan.file.filter.contains(QStringLiteral("*.") + c.suffix));
        }
    }

    // The compacting offer: whether to start, then whether everyone has left, whose No is told.
    void optimisationOffer()
    {
        const QList<Question> questions = OptimisationQuestions();
        // Two questions, and only the second carries a warning shown when it is answered No.
        QCOMPARE(questions.size(), 2);
        QVERIFY(questions.at(0).warningOnNo.isEmpty());
        QVERIFY(questions.at(1).warningOnNo.startsWith(
            QStringLiteral("A naplófájl optimalizálását Ön megszakította!")));
        // Each pair holds the queued answers and the number of messages that must appear: No at
        // once stops after 1; Yes then No shows both questions plus the warning, 3; Yes twice
        // shows 2 and is the one case AskAll returns true.
        for (const auto& [answers, said] :
             {std::pair{QList{MessageInterface::Answer::No}, 1},
              std::pair{QList{MessageInterface::Answer::Yes, MessageInterface::Answer::No}, 3},
              std::pair{QList{MessageInterface::Answer::Yes, MessageInterface::Answer::Yes}, 2}}) {
            ScriptedMessages messages;
            for (MessageInterface::Answer a : answers) {
                messages.queueAnswer(a);
            }
            // AskAll must be true exactly when both questions got Yes, the only pair expecting two
            // messages.
            QCOMPARE(AskAll(questions, messages), said == 2);
            QCOMPARE(messages.messages().size(), said);
        }
        // A newly added company that was never filled, so its database file is small.
        BackupFixture fx(DbEngine::Sqlite);
        const int companyId = fx.addCompany(QStringLiteral("Példa Kft."));
        QVERIFY(!WorthOptimising(fx.ctx(), fx.databaseOf(companyId))); // a small file is left alone
    }
};

// Runs the test class with a core application object and no GUI.
QTEST_GUILESS_MAIN(TestBackupActions)
#include "tst_backupactions.moc"
