/*
 * Checks the settings command of kasszel-cli against a single company that initTestCase sets up
 * once. Each test calls the CLI as a chosen login and then checks the exit code, the text on
 * stdout and stderr, and sometimes the company's beallitasok table read directly. The tests share
 * that company's stored values and run in the order they are declared. So a value changed by one
 * test is what the next one reads. For example, chartOptionsAreListedUnderTheChartRight expects
 * Targyev-3, which the "compared years" row of chartOptions stores.
 */
#include "clicompany.h"
#include "settings/settingkeys.h"

#include <QDir>
#include <QTest>

using namespace kasszel;

// kasszel-cli settings on each engine: the options of the settings window's pages listed,
// read and changed under the pages' rights, limits and questions.
class TestCmdSettings : public QObject {
    Q_OBJECT

  public:
    // Only the engine is given to the company helper here; no database exists until initTestCase
    // calls init.
    explicit TestCmdSettings(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;

    // Every command is sent with an explicit login and password, so each call starts a separate
    // CLI process under that account's rights.
    test::CliResult settings(const QStringList& args, const QString& login = QStringLiteral("Rendszergazda"))
    {
        // The administrator has no password; the other accounts are made with "jelszo".
        const QString password =
            login == QLatin1String("Rendszergazda") ? QString() : QStringLiteral("jelszo");
        // The "settings" verb is put first, so args holds only the subcommand and its operands.
        return m_company.run(QStringList{QStringLiteral("settings")} + args, login, password);
    }
    QString get(const QString& key, const QString& login = QStringLiteral("Rendszergazda"))
    {
        const test::CliResult r = settings({QStringLiteral("get"), key}, login);
        // A failure becomes a "<hiba: …>" string rather than an empty value, so a failed QCOMPARE
        // shows the CLI's error and not just a mismatch.
        return r.exitCode == 0 ? r.out.trimmed() : QStringLiteral("<hiba: %1>").arg(r.err.trimmed());
    }
    QString storedInCompany(const QString& key)
    {
        // Reads the raw stored text under the option's key, bypassing the CLI, to prove that set
        // wrote to the company table.
        return m_company.companyDb()
            ->scalar(QStringLiteral("select ertek from beallitasok where cim=?"), {key})
            .toString();
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
    }

    void listShowsEveryPageOptionWithItsRight()
    {
        const test::CliResult r = settings({QStringLiteral("list")});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
        // The header is tab-separated, like every data line, and the lines that follow are
        // compared whole against this layout.
        QCOMPARE(lines.first(), QStringLiteral("Kulcs\tÉrték\tAlapértelmezés\tHely\tOldal\tJogosultság"));
        // Only options with a page are listed: the bool for page != None adds 0 or 1, and the
        // header makes one line more.
        int pageOptions = 0;
        for (const Option* o : AllOptions()) {
            pageOptions += o->page != OptionPage::None;
        }
        QCOMPARE(lines.size(), pageOptions + 1);
        QVERIFY(lines.contains(QStringLiteral("Beállítások/Táblázat betűméret\t8\t8\tfelhasználó\t"
                                              "Színek testre szabása\tBEALLIT_SZINEK")));
        QVERIFY(lines.contains(QStringLiteral("Kasszel papírtípus\tA4\tA4\tcég\tBizonylat beállításai\t"
                                              "BEALLIT_BIZONYLAT")));
        // SQLPASS has no page, so it is left out of the list; setIsCheckedByTheTable then expects
        // set to reject it as unknown.
        QVERIFY(!r.out.contains(QStringLiteral("SQLPASS")));

        const test::CliResult company = settings({QStringLiteral("list"), QStringLiteral("--company")});
        QCOMPARE(company.exitCode, 0);
        // The leading newline anchors CEG_ORSZAG to the start of a line, so the match cannot fall
        // inside another key.
        QVERIFY(company.out.contains(QStringLiteral("\nCEG_ORSZAG\tMagyarország\t")));
        // With --company no user-scoped option (place "felhasználó") may appear.
        QVERIFY(!company.out.contains(QStringLiteral("felhasználó")));
    }

    // A value set is what get and the company table show; a refused one changes nothing.
    void setIsCheckedByTheTable()
    {
        QCOMPARE(settings({QStringLiteral("set"), QStringLiteral("Kasszel papírtípus"), QStringLiteral("A5")})
                     .exitCode,
                 0);
        QCOMPARE(storedInCompany(QStringLiteral("Kasszel papírtípus")), QStringLiteral("A5"));
        // Changing the paper type to A5 is expected to leave 1 stored for the vouchers-per-page
        // option as well.
        QCOMPARE(storedInCompany(QStringLiteral("Bizonylatok száma egy lapon")), QStringLiteral("1"));
        QCOMPARE(
            settings({QStringLiteral("set"), QStringLiteral("Színek/Kasszel zárás"), QStringLiteral("255")})
                .exitCode,
            0);
        // The key was set with its page prefix "Színek/" and is read back without it, so both
        // forms must name the same option.
        QCOMPARE(get(QStringLiteral("Kasszel zárás")), QStringLiteral("255"));

        const test::CliResult refused =
            settings({QStringLiteral("set"), QStringLiteral("Táblázat betűméret"), QStringLiteral("15")});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("A táblázat betűméretének 7 és 14 között kell lennie!")),
                 qPrintable(refused.err));
        // The refused 15 is outside 7–14, and the value stays at its default 8.
        QCOMPARE(get(QStringLiteral("Táblázat betűméret")), QStringLiteral("8"));

        const test::CliResult unknown =
            settings({QStringLiteral("set"), QStringLiteral("SQLPASS"), QStringLiteral("titok")});
        QCOMPARE(unknown.exitCode, 1);
        QVERIFY(unknown.err.contains(QStringLiteral("Ismeretlen beállítás: SQLPASS")));
        // A get with no key is a usage error and exits 2, unlike the exit 1 of a refused or
        // unknown option.
        QCOMPARE(settings({QStringLiteral("get")}).exitCode, 2);
    }

    // The chart window's options under their stored keys: a value set is read back, a value
    // the window would not take is refused and changes nothing.
    void chartOptions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Each row's stored key is tried both with a page prefix (such as "Grafikon/") and without
        // one.
        QTest::addColumn<QString>("error"); // empty: taken
        QTest::addRow("style") << "Grafikon/Stilus NORMAL"
                               << "KOR" << QString();
        QTest::addRow("style unknown") << "Stilus NORMAL"
                                       << "PONT"
                                       << "A(z) „Stilus NORMAL” beállítás értéke csak ezek egyike lehet: "
                                          "\"OSZLOP\", \"VONAL\", \"TERULET\", \"KOR\"";
        QTest::addRow("3D off") << "Grafikon/3D NORMAL"
                                << "0" << QString();
        QTest::addRow("3D yes") << "3D NORMAL"
                                << "igen"
                                << "A(z) „3D NORMAL” beállítás értéke csak 1 vagy 0 lehet!";
        QTest::addRow("percentages") << "Mark NORMAL"
                                     << "smsPercent" << QString();
        QTest::addRow("colour of the year") << "Targyev Color"
                                            << "255" << QString();
        QTest::addRow("marks of two years back") << "Targyev-2 MarkOn NORMAL"
                                                 << "0" << QString();
        QTest::addRow("one colour") << "ColorEachPoint NORMAL"
                                    << "0" << QString();
        QTest::addRow("kind") << "Lista NORMAL"
                              << "Egyenlegek" << QString();
        QTest::addRow("breakdown") << "Bontás NORMAL"
                                   << "Negyedéves" << QString();
        QTest::addRow("quick filter") << "Villamszures NORMAL"
                                      << "PARTNER NEVE" << QString();
        QTest::addRow("compared years") << "Hason targyevek NORMAL"
                                        << "Targyev-3" << QString();
        QTest::addRow("picture folder") << "Grafikon path" << QDir::tempPath() << QString();
        // The folder is checked for existence, so the same key takes tempPath but refuses a
        // subfolder that is not there.
        QTest::addRow("picture folder missing")
            << "Grafikon path" << QDir::tempPath() + "/nincs-ilyen-mappa"
            << "A megadott mappa nem létezik: " + QDir::tempPath() + "/nincs-ilyen-mappa";
        QTest::addRow("print margin") << "Nyomtatás/Grafikon margó bal"
                                      << "0" << QString();
        QTest::addRow("print copies") << "Grafikon példányszám"
                                      << "12" << QString();
        // Copies must be whole numbers from 1 to 999, so 0 is refused while 12 is taken.
        QTest::addRow("print no copies")
            << "Grafikon példányszám"
            << "0"
            << "A(z) „Grafikon példányszám” beállítás értékének 1 és 999 közötti egész számnak kell lennie!";
        QTest::addRow("print upright") << "Grafikon fekvo"
                                       << "0" << QString();
    }
    void chartOptions()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, error);
        // The value is read before the set so that a refused row can prove nothing changed.
        const QString before = get(key);
        const test::CliResult set = settings({QStringLiteral("set"), key, value});
        if (error.isEmpty()) {
            QVERIFY2(set.exitCode == 0, qPrintable(set.err));
            // A taken value must come back exactly as given, so the CLI stores it as-is, with no
            // case change or translation.
            QCOMPARE(get(key), value);
        } else {
            QCOMPARE(set.exitCode, 1);
            QVERIFY2(set.err.contains(error), qPrintable(set.err));
            QCOMPARE(get(key), before);
        }
    }

    void chartOptionsAreListedUnderTheChartRight()
    {
        const QString line =
            QStringLiteral("Grafikon/Hason targyevek NORMAL\tTargyev-3\tTargyev\tfelhasználó\t"
                           "Grafikonos kimutatások\tGRAFIKON_BELEP");
        // The list line's default column shows Targyev while the value is Targyev-3, which
        // chartOptions stored earlier.
        QVERIFY(settings({QStringLiteral("list")}).out.split(QLatin1Char('\n')).contains(line));
        // The checks below expect csaba to be refused the chart options, although GRAFIKON_BELEP
        // is the right named here.
        m_company.addUser(QStringLiteral("csaba"), QStringLiteral("jelszo"), QStringLiteral("Nagy Csaba"),
                          {QStringLiteral("GRAFIKON_BELEP")});
        const test::CliResult set =
            settings({QStringLiteral("set"), QStringLiteral("Stilus NORMAL"), QStringLiteral("VONAL")},
                     QStringLiteral("csaba"));
        QCOMPARE(set.exitCode, 1);
        QVERIFY2(set.err.contains(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")),
                 qPrintable(set.err));
        // Options on a page the user may not use are left out of that user's list, not shown
        // read-only.
        QVERIFY(!settings({QStringLiteral("list")}, QStringLiteral("csaba"))
                     .out.contains(QStringLiteral("Grafikon/")));
    }

    // The wide-margin question is answered No unless --yes is given.
    void questionsNeedYes()
    {
        const QStringList args{QStringLiteral("set"), QStringLiteral("Margó felső"), QStringLiteral("95")};
        const test::CliResult asked = settings(args);
        QCOMPARE(asked.exitCode, 1);
        QVERIFY2(asked.err.contains(QStringLiteral("A szélsőséges margó beállítás")), qPrintable(asked.err));
        // Without --yes the question counts as answered No, so the top margin keeps its default of
        // 8.
        QCOMPARE(get(QStringLiteral("Margó felső")), QStringLiteral("8"));
        // The same arguments with --yes answer the question Yes, and 95 is stored.
        QCOMPARE(settings(args + QStringList{QStringLiteral("--yes")}).exitCode, 0);
        QCOMPARE(get(QStringLiteral("Margó felső")), QStringLiteral("95"));
    }

    // A user denied a page can neither read nor change its options, nor sees them listed.
    void deniedPageIsRefused()
    {
        // The checks below expect bea to be refused the page guarded by BEALLIT_SZINEK, the right
        // named here.
        m_company.addUser(QStringLiteral("bea"), QStringLiteral("jelszo"), QStringLiteral("Kiss Bea"),
                          {QStringLiteral("BEALLIT_SZINEK")});
        const QString denied = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");
        const test::CliResult read =
            settings({QStringLiteral("get"), QStringLiteral("Táblázat betűméret")}, QStringLiteral("bea"));
        QCOMPARE(read.exitCode, 1);
        QVERIFY2(read.err.contains(denied), qPrintable(read.err));
        // A denied get prints nothing on stdout, so no value leaks alongside the error.
        QVERIFY(read.out.isEmpty());
        const test::CliResult set =
            settings({QStringLiteral("set"), QStringLiteral("Táblázat betűméret"), QStringLiteral("10")},
                     QStringLiteral("bea"));
        QCOMPARE(set.exitCode, 1);
        QVERIFY(set.err.contains(denied));
        // Options on other pages stay readable to bea: Navigálás still returns its value Enter.
        QCOMPARE(get(QStringLiteral("Navigálás"), QStringLiteral("bea")), QStringLiteral("Enter"));
        const test::CliResult list = settings({QStringLiteral("list")}, QStringLiteral("bea"));
        QCOMPARE(list.exitCode, 0);
        // The list still succeeds for bea. It drops the denied page's rows, keeps other pages such
        // as BEALLIT_KEZELES, and names the hidden page with its right on stderr.
        QVERIFY(!list.out.contains(QStringLiteral("BEALLIT_SZINEK")));
        QVERIFY(list.out.contains(QStringLiteral("BEALLIT_KEZELES")));
        QVERIFY(list.err.contains(QStringLiteral("Színek testre szabása (BEALLIT_SZINEK)")));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The class, whose constructor takes a DbEngine, is handed to RunOnEveryEngine with the
    // command-line arguments.
    return test::RunOnEveryEngine<TestCmdSettings>(argc, argv);
}
#include "tst_cmd_settings.moc"
