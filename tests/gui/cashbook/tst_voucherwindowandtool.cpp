// The journal window and kasszel-cli give the same answer to the same voucher action asked by
// the same user: the warning the window shows is the tool's message on standard error.
#include "clicompany.h"
#include "common/messages.h"
#include "context/runtimecontext.h"
#include "gui/cashbook/journalwindow.h"
#include "settings/settingkeys.h"
#include "settings/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kasszel;

namespace {
// The one password every test user gets; the window side names the user by login only, while the
// tool run passes this password so it signs in as that same user.
const QString kPassword = QStringLiteral("jelszo");

} // namespace

// Each data row creates a fresh user, triggers one journal window action as that user and keeps
// the last warning shown, then runs the matching kasszel-cli command as the same user. The row
// passes only if the tool exits with 1, prints that warning as its message and leaves no output
// file. RunOnEveryEngine builds one instance per database engine.
class TestVoucherWindowAndTool : public QObject {
    Q_OBJECT

  public:
    // The engine goes to the company, so every row of this instance runs against that database
    // engine.
    explicit TestVoucherWindowAndTool(DbEngine engine) : m_company(engine) {}

  private:
    // Created through the tool; the window context reads its system and company databases, and
    // every CLI run goes through it, so both sides see the same data.
    test::CliCompany m_company;
    // Holds the files a print command would write; each row's file is named after its login, so
    // rows never share a path.
    QTemporaryDir m_out;
    QString m_free;   // "Kassza 2": free mode, joint numbering; two vouchers of one day
    QString m_strict; // "Kassza 3": strict mode; one voucher of today
    QString m_date;   // the day of the free register's vouchers (last year)
    // Numbers the logins u1, u2, …; users stay in the shared company between rows, so each row
    // needs a login no earlier row used.
    int m_users = 0;

    // Runs "voucher add" with a fixed partner, title, document and an amount of 100; `more` is
    // appended last, e.g. {"--date", m_date}. sameAnswer_data's add command repeats these fixed
    // arguments.
    test::CliResult add(const QString& registerName, const QString& type, const QStringList& more = {})
    {
        return m_company.run(QStringList{QStringLiteral("voucher"), QStringLiteral("add"),
                                         QStringLiteral("--register"), registerName, QStringLiteral("--type"),
                                         type, QStringLiteral("--partner"), QStringLiteral("Partner"),
                                         QStringLiteral("--title"), QStringLiteral("Egyéb"),
                                         QStringLiteral("--document"), QStringLiteral("D-1"),
                                         QStringLiteral("--amount"), QStringLiteral("100")} +
                             more);
    }
    // Reads the register's id from the company database by its name and returns it as a string.
    QString registerId(const QString& name)
    {
        return m_company.companyDb()
            ->scalar(QStringLiteral("select id from penztarak where megnevezes=?"), {name})
            .toString();
    }
    // The ID of the register's voucher of that number.
    QString voucherId(const QString& registerId, int number)
    {
        // A missing voucher yields a null value whose string is empty, which sameAnswer rejects
        // before creating its user.
        return m_company.companyDb()
            ->scalar(QStringLiteral("select id from penzmozgasok where penztarid=? and sorszam=?"),
                     {registerId, number})
            .toString();
    }

  private Q_SLOTS:
    // Registers must exist before their ids are read. Vouchers are added by register name, with no
    // login given.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        // Each list is a register name followed by its mode flag; both registers open with 1000.
        for (const QStringList& reg :
             {QStringList{QStringLiteral("Kassza 2"), QStringLiteral("--joint-numbering")},
              QStringList{QStringLiteral("Kassza 3"), QStringLiteral("--strict")}}) {
            const test::CliResult r = m_company.run(
                QStringList{QStringLiteral("register"), QStringLiteral("add"), QStringLiteral("--name")} +
                reg + QStringList{QStringLiteral("--opening"), QStringLiteral("1000")});
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        }
        m_free = registerId(QStringLiteral("Kassza 2"));
        m_strict = registerId(QStringLiteral("Kassza 3"));
        // One year before today, in ISO form, passed to the tool as --date.
        m_date = QDate::currentDate().addYears(-1).toString(Qt::ISODate);
        // B is added before K, so on the joint-numbered register the receipt is number 1 and the K
        // voucher number 2, which "reorder typed" addresses.
        for (const QString& type : {QStringLiteral("B"), QStringLiteral("K")}) {
            const test::CliResult r =
                add(QStringLiteral("Kassza 2"), type, {QStringLiteral("--date"), m_date});
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        }
        // Given no --date, so the strict register's only voucher is number 1 and has today's date.
        const test::CliResult strict = add(QStringLiteral("Kassza 3"), QStringLiteral("B"));
        QVERIFY2(strict.exitCode == 0, qPrintable(strict.err));
    }

    // Each row: a user with one denial (or none, for a rule of the register) asks the journal
    // window's action on a voucher, then the tool's command for it. The first voucher of each
    // register is the administrator's receipt.
    void sameAnswer_data()
    {
        QTest::addColumn<QString>("denied");      // %1: the register's ID
        QTest::addColumn<bool>("strict");         // on Kassza 3, else Kassza 2
        QTest::addColumn<int>("number");          // the voucher's number in its register
        QTest::addColumn<QString>("action");      // the journal window's action
        QTest::addColumn<QStringList>("command"); // %1: the register, %2: the voucher, %3: a file
        // A denial of one register; sameAnswer puts the row's register id in place of %1 before
        // creating the user.
        const QString reg = QStringLiteral("TILTOTT_PENZTARID|%1");
        const QStringList add{"voucher",    "add",       "--register", "%1",      "--type",
                              "B",          "--partner", "Partner",    "--title", "Egyéb",
                              "--document", "D-1",       "--amount",   "100"};
        const QStringList edit{"voucher", "edit", "%2", "--partner", "Más"};
        const QStringList del{"voucher", "delete", "%2"};
        const QStringList voidIt{"voucher", "void", "%2"};
        const QStringList earlier{"voucher", "move-earlier", "%2"};
        const QStringList print{"print", "voucher", "%2", "--pdf", "%3"};
        const QString newReceipt = QStringLiteral("Új bevétel rögzítése");
        const QString modify = QStringLiteral("Módosítás");
        const QString remove = QStringLiteral("Törlés");
        const QString moveEarlier = QStringLiteral("Időrendben eggyel korábbi");
        const QString printSelected = QStringLiteral("Kiválasztott pénztárbizonylat nyomtatása");
        // Rows with an empty denial give the user no denial at all, so the refusal has to come
        // from the register itself: its strict mode, or voucher 1 having no earlier voucher to
        // move before. The "void" rows use the window's remove action on the strict register,
        // where the tool's counterpart is the void command.
        QTest::addRow("new typed") << "KASSZEL_UJB" << false << 1 << newReceipt << add;
        QTest::addRow("new register") << reg << false << 1 << newReceipt << add;
        QTest::addRow("modify typed") << "KASSZEL_MODOSITASB" << false << 1 << modify << edit;
        QTest::addRow("modify own") << "USER_OWNEDIT" << false << 1 << modify << edit;
        QTest::addRow("modify register") << reg << false << 1 << modify << edit;
        QTest::addRow("modify strict") << "" << true << 1 << modify << edit;
        QTest::addRow("delete typed") << "KASSZEL_TOROLB" << false << 1 << remove << del;
        QTest::addRow("delete own") << "USER_OWNDELETE" << false << 1 << remove << del;
        QTest::addRow("void typed") << "KASSZEL_TOROLB" << true << 1 << remove << voidIt;
        QTest::addRow("void own") << "USER_OWNDELETE" << true << 1 << remove << voidIt;
        QTest::addRow("reorder typed") << "KASSZEL_MODOSITASK" << false << 2 << moveEarlier << earlier;
        QTest::addRow("reorder strict") << "" << true << 1 << moveEarlier << earlier;
        QTest::addRow("reorder first") << "" << false << 1 << moveEarlier << earlier;
        QTest::addRow("print typed") << "KASSZELBIZONYLAT_NYOMTATASB" << false << 1 << printSelected << print;
        QTest::addRow("print register") << reg << false << 1 << printSelected << print;
    }
    void sameAnswer()
    {
        QFETCH(QString, denied);
        QFETCH(bool, strict);
        QFETCH(int, number);
        QFETCH(QString, action);
        QFETCH(QStringList, command);
        // The strict flag only picks which register the row acts on; all of them were created in
        // initTestCase.
        const QString reg = strict ? m_strict : m_free;
        const QString voucher = voucherId(reg, number);
        QVERIFY(!voucher.isEmpty());
        // The pre-increment makes the first login u1.
        const QString login = QStringLiteral("u%1").arg(++m_users);
        // An empty denial gives an empty list; otherwise the %1 in the denial becomes this
        // register's id.
        const qint64 userId = m_company.addUser(
            login, kPassword, login.toUpper(),
            denied.isEmpty() ? QStringList{}
                             : QStringList{QString(denied).replace(QLatin1String("%1"), reg)});

        // The window, as the user logged in to the company.
        QTemporaryDir settingsDir;
        // Settings live in a throwaway folder, so no row's stored choices carry over into the next
        // row's window.
        SettingsStore settings(settingsDir.path());
        settings.write(settingkeys::printQuestion, QStringLiteral("0"));
        // Collects the texts the window would show, so the test reads the warning instead of a
        // dialog waiting for input.
        ScriptedMessages messages;
        RuntimeContext ctx;
        ctx.settings = &settings;
        ctx.messages = &messages;
        ctx.enterNavigation = false;
        ctx.systemDb = m_company.systemDb();
        ctx.companyDb = m_company.companyDb();
        ctx.currentUserId = int(userId);
        ctx.currentLoginName = login;
        ctx.currentFullName = login.toUpper();
        // scalar takes the first row; initTestCase creates only one company.
        ctx.currentCompanyId = ctx.systemDb->scalar(QStringLiteral("select id from cegek")).toInt();
        ctx.selectedRegisterId = reg.toInt();
        QString warning;
        {
            // Scoped, so the window is destroyed before the tool runs against the same databases.
            JournalWindow window(ctx, reg.toInt());
            QVERIFY(window.prepare());
            window.show();
            window.setCurrentId(voucher.toLongLong());
            // Drops any message from preparing or showing, so lastText below can only come from
            // the triggered action.
            messages.clear();
            // Should the action be allowed by mistake, the window it opens is closed again.
            QTimer closer;
            // If the action wrongly opens a modal window, trigger would not return until it
            // closes; after 3000 ms this closes it, the message list stays empty and QVERIFY2
            // fails instead of the test hanging.
            closer.setSingleShot(true);
            connect(&closer, &QTimer::timeout, [] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    modal->close();
                }
            });
            closer.start(3000);
            window.action(action)->trigger();
            QVERIFY2(!messages.texts().isEmpty(), "the window refused nothing");
            warning = messages.lastText();
        }

        // The tool, as the same user.
        const QString file = m_out.filePath(login + QStringLiteral(".pdf"));
        // Fills the placeholders in place; %3 appears only in the print command, and a word
        // without a placeholder is left as it is.
        for (QString& word : command) {
            word.replace(QLatin1String("%1"), reg)
                .replace(QLatin1String("%2"), voucher)
                .replace(QLatin1String("%3"), file);
        }
        // Runs as the row's user with the shared password, not as the administrator who created
        // the vouchers.
        const test::CliResult r = m_company.run(command, login, kPassword);
        QCOMPARE(r.exitCode, 1);
        // The tool's messages must match the window's warning, turned into the line form the tool
        // prints.
        QCOMPARE(test::ToolMessages(r), test::AsToolLines(warning));
        // A refused print must not have written its PDF.
        QVERIFY(!QFile::exists(file));
    }
};

int main(int argc, char** argv)
{
    // The window tests need a QApplication before any widget is built; RunOnEveryEngine then runs
    // the test class once per engine.
    QApplication app(argc, argv);
    return test::RunOnEveryEngine<TestVoucherWindowAndTool>(argc, argv);
}
#include "tst_voucherwindowandtool.moc"
