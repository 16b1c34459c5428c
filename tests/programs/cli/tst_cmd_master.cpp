/*
 * Drives the command-line program's "master" command through test::CliCompany, which runs each
 * command on one company database under a login and password and returns the exit code, standard
 * output and standard error. Every test goes through run(), which puts "master" before the
 * arguments and defaults to the Rendszergazda login with an empty password. Exit code 0 means
 * success and 1 a refusal reported on standard error; the code checks for 2 where the command
 * itself is not accepted. All slots share the company set up by initTestCase, and the registers
 * check relies on it still having only the register it was created with.
 */
#include "clicompany.h"

#include <QTest>

using namespace kasszel;

// "master" lists every category as the master data window does and keeps the names, titles and
// texts, with the window's rights and deletion guards.
class TestCmdMaster : public QObject {
    Q_OBJECT

  public:
    explicit TestCmdMaster(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;

    // Puts the command name in front of every argument list, so callers pass only the subcommand,
    // the category and the options.
    test::CliResult run(const QStringList& args, const QString& login = QStringLiteral("Rendszergazda"),
                        const QString& password = QString())
    {
        return m_company.run(QStringList{QStringLiteral("master")} + args, login, password);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // Every later slot works on this company; a failed init stops the run and shows the error
        // text it returned.
        QVERIFY2(m_company.init(QStringLiteral("Minta Kft."), &error), qPrintable(error));
    }

    // A title offered for receipts is added, listed with its offer place, made the default and
    // then kept from deletion until the mark goes.
    void namesAreAddedListedAndGuarded()
    {
        const test::CliResult added =
            run({QStringLiteral("add"), QStringLiteral("titles"), QStringLiteral("--name"),
                 QStringLiteral("Pénztárba befizetés"), QStringLiteral("--offer"), QStringLiteral("B")});
        QCOMPARE(added.exitCode, 0);
        // The add command prints only the new item's ID, so trimming the newline leaves a number
        // that the later edit and delete calls use.
        const QString id = added.out.trimmed();
        QVERIFY(id.toInt() > 0);
        test::CliResult listed = run({QStringLiteral("list"), QStringLiteral("titles")});
        QCOMPARE(listed.exitCode, 0);
        // A row is the ID, the name, the offer place and an empty default column, tab-separated
        // and ending in a newline; the --offer value B is listed under the text this check
        // expects.
        QVERIFY2(listed.out.contains(id + QStringLiteral("\tPénztárba befizetés\tbevételnél\t\n")),
                 qPrintable(listed.out));
        QVERIFY(
            listed.out.startsWith(QStringLiteral("ID\tJogcím neve\tFelajánlás helye\tAlapértelmezett\n")));

        QCOMPARE(
            run({QStringLiteral("edit"), QStringLiteral("titles"), id, QStringLiteral("--default")}).exitCode,
            0);
        // While the title is the default, deletion is refused with exit code 1 even with --yes,
        // and the reason goes to standard error.
        const test::CliResult refused =
            run({QStringLiteral("delete"), QStringLiteral("titles"), id, QStringLiteral("--yes")});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("Alapértelmezettnek kijelölt tétel")),
                 qPrintable(refused.err));
        QCOMPARE(run({QStringLiteral("edit"), QStringLiteral("titles"), id, QStringLiteral("--no-default")})
                     .exitCode,
                 0);
        QCOMPARE(
            run({QStringLiteral("delete"), QStringLiteral("titles"), id, QStringLiteral("--yes")}).exitCode,
            0);
        QVERIFY(!run({QStringLiteral("list"), QStringLiteral("titles")})
                     .out.contains(QStringLiteral("Pénztárba")));
        // Deleting the same ID a second time finds nothing and is refused with exit code 1.
        const test::CliResult gone =
            run({QStringLiteral("delete"), QStringLiteral("titles"), id, QStringLiteral("--yes")});
        QCOMPARE(gone.exitCode, 1);
        QVERIFY(gone.err.contains(QStringLiteral("Nincs ilyen tétel")));
    }

    // The record window's checks and the rights hold here too.
    void refusalsOfTheWindowsHold()
    {
        const auto add = [this](const QString& name, const QString& login = QStringLiteral("Rendszergazda")) {
            // Only the kata login gets the password titok; Rendszergazda runs with an empty one.
            return run({QStringLiteral("add"), QStringLiteral("partners"), QStringLiteral("--name"), name},
                       login, login == QLatin1String("kata") ? QStringLiteral("titok") : QString());
        };
        QCOMPARE(add(QStringLiteral("Kovács Béla")).exitCode, 0);
        // The same name in capitals, accented letters included, counts as a duplicate, so the name
        // check ignores case.
        const test::CliResult twice = add(QStringLiteral("KOVÁCS BÉLA"));
        QCOMPARE(twice.exitCode, 1);
        QVERIFY2(twice.err.contains(QStringLiteral("Ilyen nevű partner már szerepel a nyilvántartásban!")),
                 qPrintable(twice.err));
        // The fourth argument lists rights taken from the user; without UGYFEL_UJ, kata's attempt
        // to add a partner is refused.
        m_company.addUser(QStringLiteral("kata"), QStringLiteral("titok"), QStringLiteral("Kiss Kata"),
                          {QStringLiteral("UGYFEL_UJ")});
        const test::CliResult denied = add(QStringLiteral("Nagy Éva"), QStringLiteral("kata"));
        QCOMPARE(denied.exitCode, 1);
        QVERIFY(denied.err.contains(QStringLiteral("Nincs jogosultsága")));
        // The only register stays.
        const test::CliResult registers = run({QStringLiteral("list"), QStringLiteral("registers")});
        // The first output line is the header, so the ID is the first tab-separated field of the
        // second line; value() gives an empty string rather than failing if the list is short.
        const QString registerId =
            registers.out.split(QLatin1Char('\n')).value(1).section(QLatin1Char('\t'), 0, 0);
        QVERIFY(registers.out.contains(QStringLiteral("\tFőpénztár\tFt\tKikapcsolva\tigen")));
        // Deleting the company's only register is refused with exit code 1.
        const test::CliResult last =
            run({QStringLiteral("delete"), QStringLiteral("registers"), registerId, QStringLiteral("--yes")});
        QCOMPARE(last.exitCode, 1);
        // Adding a register with nothing but a name ends with exit code 2, not the refusal code 1
        // of the checks above.
        QCOMPARE(run({QStringLiteral("add"), QStringLiteral("registers"), QStringLiteral("--name"),
                      QStringLiteral("X")})
                     .exitCode,
                 2);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The test class takes its engine in the constructor and RunOnEveryEngine is given the class,
    // so the tests run once per engine; the QCoreApplication exists for the whole run.
    return test::RunOnEveryEngine<TestCmdMaster>(argc, argv);
}
#include "tst_cmd_master.moc"
