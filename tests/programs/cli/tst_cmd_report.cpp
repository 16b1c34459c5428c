/*
 * Runs the command-line report command on each engine against one company built in initTestCase.
 * The company holds the Ft register Főpénztár, a EUR register Euró inserted directly with SQL, one
 * stored EUR rate, three Ft vouchers of which the May one is voided, and one EUR receipt. The
 * tab-separated outputs are compared in full or line by line, so every number in the expected
 * strings follows from those vouchers. The slots share this data; missingRate changes the EUR
 * vouchers' rate and puts it back before asserting, so the later workbook and PDF checks see the
 * same figures.
 */
#include "clicompany.h"
#include "spreadsheet/sheetreader.h"
#include "ziptestfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

// kasszel-cli report balances|turnover|monthly-average on each engine: the summaries as
// tab-separated tables with the window's captions, values and totals row, under the user's
// rights, their printouts as PDF and their workbooks.
class TestCmdReport : public QObject {
    Q_OBJECT

  public:
    explicit TestCmdReport(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    QTemporaryDir m_dir;

    // Puts report in front of the arguments and runs it under the given login, Rendszergazda with
    // an empty password by default.
    test::CliResult report(const QStringList& args, const QString& login = QStringLiteral("Rendszergazda"),
                           const QString& password = QString())
    {
        return m_company.run(QStringList{QStringLiteral("report")} + args, login, password);
    }
    // Adds a voucher through the CLI with the title Egyéb and document D-1; on failure QVERIFY2
    // returns from this helper only, but the failure is still recorded for initTestCase.
    void addVoucher(const QString& reg, const QString& type, const QString& date, const QString& partner,
                    const QString& amount, const QString& rate)
    {
        const test::CliResult r = m_company.run({"voucher", "add", "--register", reg, "--type", type,
                                                 "--date", date, "--partner", partner, "--title", "Egyéb",
                                                 "--document", "D-1", "--amount", amount, "--rate", rate});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        int euro = 0;
        {
            const auto db = m_company.companyDb();
            // The register is inserted with two decimals and an opening balance that the reports
            // show as 100,00 EUR worth 39 000 Ft; its id is kept so it can be denied to anna.
            euro = int(db->insertReturningId(
                QStringLiteral("insert into penztarak (megnevezes,penznem,tizedesekszama,nyitoegyenleg,"
                               "nyitoegyenlegbase) values ('Euró','EUR',2,1000000,390000000)")));
            // The only stored EUR rate, 395.5; balances at a cut-off before its date show no rate.
            db->exec(QStringLiteral("insert into arfolyam (devizanem,datum,ertek) values ('EUR',?,395.5)"),
                     {QDate(2024, 3, 10)});
        }
        addVoucher("Főpénztár", "B", "2024-03-15", "Kovács Béla", "10000", "1");
        addVoucher("Főpénztár", "K", "2024-04-02", "Nagy Kft.", "2500", "1");
        addVoucher("Főpénztár", "B", "2024-05-01", "Kovács Béla", "7000", "1");
        // 12.34 EUR is entered at the voucher's own rate of 390.5 rather than the stored 395.5;
        // the monthly averages use this voucher rate.
        addVoucher("Euró", "B", "2024-03-15", "Kovács Béla", "12.34", "390.5");
        // Every voucher on that day is voided, which here is only the 7 000 receipt; none of the
        // reports count it.
        m_company.companyDb()->exec(QStringLiteral("update penzmozgasok set rontott='T' where datum=?"),
                                    {QDate(2024, 5, 1)});
        // anna loses the Euró register by its inserted id; bela loses the balances and average
        // reports.
        m_company.addUser(QStringLiteral("anna"), QStringLiteral("titok"), QStringLiteral("Kiss Anna"),
                          {QStringLiteral("TILTOTT_PENZTARID|%1").arg(euro)});
        m_company.addUser(QStringLiteral("bela"), QStringLiteral("titok"), QStringLiteral("Kis Béla"),
                          {QStringLiteral("EGYENLEG_KIMUTATAS"), QStringLiteral("KASSZELATLAG_NYOMTATAS")});
    }

    void balances()
    {
        test::CliResult r = report({"balances", "--date", "2024-12-31"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // 112.34 EUR at 395.5 is 44 430.47 Ft; the voided receipt is left out.
        QCOMPARE(r.out, QStringLiteral("Pénztár neve\tPénztár egyenleg\tPénznem\tÁrfolyam\tÁrfolyam dátuma\t"
                                       "Átszámolt érték\tPénztár lezárva\n"
                                       "Euró\t112,34\tEUR\t395,5000\t2024.03.10.\t44 430 Ft\t\n"
                                       "Főpénztár\t7 500,00\tFt\t\t\t7 500 Ft\t\n"
                                       "Összesen:\t\t\t\t\t51 930 Ft\t\n"));
        // Before the first voucher and the first rate: the opening balances and forint values.
        r = report({"balances", "--date", "2024-03-01", "--currencies", "eur"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out.split('\n').value(1), QStringLiteral("Euró\t100,00\tEUR\t\t\t39 000 Ft\t"));
        // The currency filter matches eur in lower case, and with a single currency the totals row
        // also sums the own-currency column.
        QCOMPARE(r.out.split('\n').value(2), QStringLiteral("Összesen:\t100,00 EUR\t\t\t\t39 000 Ft\t"));
        // A register denied to the user is left out whatever is asked.
        r = report({"balances", "--date", "2024-12-31", "--registers", "Euró,Főpénztár"}, "anna", "titok");
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Euró is asked for by name, but anna's denial drops it without an error.
        QCOMPARE(r.out.split('\n').value(1), QStringLiteral("Főpénztár\t7 500,00\tFt\t\t\t7 500 Ft\t"));
        QCOMPARE(r.out.split('\n').value(2), QStringLiteral("Összesen:\t7 500,00 Ft\t\t\t\t7 500 Ft\t"));
    }

    void turnover()
    {
        // Főpénztár's 10 000 in and 2 500 out give 7 500, and the voided 7 000 is not counted; the
        // totals row stays empty because the rows have two currencies.
        test::CliResult r = report({"turnover", "--from", "2024-01-01", "--to", "2024-12-31"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("Pénztár neve\tBevétel\tKiadás\tIdőszaki forgalom\tPénznem\n"
                                       "Euró\t12,34\t0,00\t12,34\tEUR\n"
                                       "Főpénztár\t10 000,00\t2 500,00\t7 500,00\tFt\n"
                                       "Összesen:\t\t\t\t\n"));
        // Only Ft registers and partners starting with kovács, in any case, are counted, so the
        // single row also fills the totals.
        r = report({"turnover", "--partner", "kovács", "--partner-match", "starts", "--currencies", "Ft"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("Pénztár neve\tBevétel\tKiadás\tIdőszaki forgalom\tPénznem\n"
                                       "Főpénztár\t10 000,00\t0,00\t10 000,00\tFt\n"
                                       "Összesen:\t10 000,00 Ft\t0,00 Ft\t10 000,00 Ft\t\n"));
        // Nothing matches: a header and an empty totals row.
        r = report({"turnover", "--from", "2025-01-01"});
        // The header, the totals row and the empty string after the final newline make three
        // parts.
        QCOMPARE(r.out.split('\n').size(), 3);
    }

    void monthlyAverage()
    {
        const test::CliResult r = report({"monthly-average", "2024"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QStringList lines = r.out.trimmed().split('\n');
        // A header plus one line per month.
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[0], QStringLiteral("Hónap\tÁtlag napi záró egyenleg"));
        // January holds only the opening balances: nothing in Főpénztár and 39 000 Ft of EUR.
        QCOMPARE(lines[1], QStringLiteral("2024. január\t39 000 Ft"));
        // 14 days of 39 000 and 17 days of 53 819 (10 000 + 12.34 × 390.5 = 4 818.77 -> 4 819).
        QCOMPARE(lines[3], QStringLiteral("2024. március\t47 127 Ft"));
        // One day at 53 819 and 29 days at 51 319 after the 2 500 payment give 1 542 070 / 30 = 51
        // 402.33, shown as 51 402.
        QCOMPARE(lines[4], QStringLiteral("2024. április\t51 402 Ft"));
        // Nothing changes after April because the May receipt is voided, so December stays at 51
        // 319.
        QCOMPARE(lines[12], QStringLiteral("2024. december\t51 319 Ft"));
    }

    // Each row gives the arguments, the login, the expected exit code and a substring of standard
    // error; 2 marks rejected option use, and 1 marks refusals and failures.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addRow("no right") << QStringList{"balances", "--date", "2024-12-31"} << "bela" << 1
                                  << "Nincs jogosultsága";
        QTest::addRow("no right to the averages")
            << QStringList{"monthly-average", "2024"} << "bela" << 1 << "Nincs jogosultsága";
        // Without --date the balances are not run, and the error names the missing option.
        QTest::addRow("no cut-off date") << QStringList{"balances"} << "Rendszergazda" << 2 << "--date";
        QTest::addRow("cut-off after today") << QStringList{"balances", "--date", "2099-01-01"}
                                             << "Rendszergazda" << 1 << "nem lehet későbbi a mai napnál";
        QTest::addRow("unknown register")
            << QStringList{"balances", "--date", "2024-12-31", "--registers", "Nincs"} << "Rendszergazda" << 1
            << "Nincs ilyen pénztár: Nincs";
        QTest::addRow("bad match mode") << QStringList{"turnover", "--title", "x", "--title-match", "like"}
                                        << "Rendszergazda" << 1 << "--title-match";
        QTest::addRow("year without vouchers") << QStringList{"monthly-average", "2023"} << "Rendszergazda"
                                               << 1 << "Nincs a megadott tárgyévnek megfelelő adat!";
        // --xlsx and --pdf exclude each other.
        QTest::addRow("printout and workbook at once")
            << QStringList{"turnover", "--xlsx", "x.xlsx", "--pdf", "x.pdf"} << "Rendszergazda" << 2
            << "csak az egyik";
        QTest::addRow("workbook without a file name")
            << QStringList{"turnover", "--xlsx", ""} << "Rendszergazda" << 2 << "--xlsx";
        // The folder does not exist, so writing the workbook fails with exit code 1.
        QTest::addRow("workbook in a missing folder")
            << QStringList{"monthly-average", "2024", "--xlsx", "/nincs/ilyen/mappa/x.xlsx"}
            << "Rendszergazda" << 1 << "Az Excel fájl mentése nem sikerült!";
        QTest::addRow("workbook without the right")
            << QStringList{"balances", "--date", "2024-12-31", "--xlsx", "x.xlsx"} << "bela" << 1
            << "Nincs jogosultsága";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, login);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const test::CliResult r =
            report(args, login, login == QLatin1String("Rendszergazda") ? QString() : "titok");
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No refusal writes anything to standard output.
        QVERIFY(r.out.isEmpty());
    }

    // A voucher without a rate blocks the averages and names its register.
    void missingRate()
    {
        const auto db = m_company.companyDb();
        // With a zero rate on the EUR vouchers, the average report refuses and names the register
        // after a blank line.
        db->exec(QStringLiteral("update penzmozgasok set arfolyam=0 where penztarid in (select id from "
                                "penztarak where penznem='EUR')"));
        const test::CliResult r = report({"monthly-average", "2024"});
        // The rate is restored before the comparisons, because a failing QCOMPARE returns at once
        // and would leave the later workbook and PDF checks with changed data.
        db->exec(QStringLiteral("update penzmozgasok set arfolyam=390.5 where penztarid in (select id from "
                                "penztarak where penznem='EUR')"));
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err.trimmed(),
                 QStringLiteral("Az alábbi valutás pénztárban 2024, illetve azelőtti időszakban egy "
                                "vagy több tételhez nem lett árfolyam megadva!\n\nEuró"));
    }

    // --xlsx writes what the window's "Excelbe ment" writes: the captions, the rows with real
    // numbers and dates, and the totals row (the balances' forint total as a sum formula; the
    // turnover's totals only for registers of one currency).
    void workbooks()
    {
        // Writes the report to a file in the temporary directory and opens it; a non-zero exit,
        // any standard output or an unreadable file gives a null pointer, which the QVERIFY(s)
        // after each call catches.
        const auto open = [this](const QStringList& args, const QString& name) {
            const QString path = m_dir.filePath(name);
            const test::CliResult r = report(args + QStringList{"--xlsx", path});
            std::unique_ptr<SheetReader> sheet;
            if (r.exitCode != 0 || !r.out.isEmpty()) {
                qWarning() << r.exitCode << r.out << r.err;
                return sheet;
            }
            QString error;
            sheet = SheetReader::open(path, &error);
            if (!sheet) {
                qWarning() << error;
            }
            return sheet;
        };
        // A cell name is split into a one-letter column and a row number, so only columns A to Z
        // can be read this way.
        const auto text = [](const SheetReader& s, const char* cell) {
            return s.cell(QString::fromLatin1(cell, 1), QByteArray(cell + 1).toInt()).text;
        };
        const auto number = [](const SheetReader& s, const char* cell) {
            // A cell without a number reads as -1, which fails any comparison with a real value.
            return s.cell(QString::fromLatin1(cell, 1), QByteArray(cell + 1).toInt()).toNumber().value_or(-1);
        };
        const auto empty = [](const SheetReader& s, const char* cell) {
            return s.cell(QString::fromLatin1(cell, 1), QByteArray(cell + 1).toInt()).isEmpty();
        };

        std::unique_ptr<SheetReader> s = open({"balances", "--date", "2024-12-31"}, "egyenleg.xlsx");
        QVERIFY(s);
        // The header, Euró, Főpénztár and the totals row.
        QCOMPARE(s->lastRow(), 4);
        QStringList captions;
        for (const char* c : {"A1", "B1", "C1", "D1", "E1", "F1", "G1"}) {
            captions << text(*s, c);
        }
        QCOMPARE(captions, (QStringList{"Pénztár neve", "Pénztár egyenleg", "Pénznem", "Árfolyam",
                                        "Árfolyam dátuma", "Átszámolt érték", "Pénztár lezárva"}));
        QCOMPARE(text(*s, "A2"), QStringLiteral("Euró"));
        QCOMPARE(number(*s, "B2"), 112.34);
        QCOMPARE(number(*s, "D2"), 395.5);
        // Dates are stored as spreadsheet serial numbers and turned back with DateFromSerial.
        QCOMPARE(DateFromSerial(number(*s, "E2")), QDate(2024, 3, 10));
        // The converted value of 44 430.47 is stored rounded to whole forints.
        QCOMPARE(number(*s, "F2"), 44430.0);
        QVERIFY(empty(*s, "G2"));
        QCOMPARE(number(*s, "F4"), 51930.0);
        QVERIFY(empty(*s, "B4")); // EUR and Ft: no own-currency total
        const QByteArray sheetXml =
            test::ReadZipEntry(m_dir.filePath("egyenleg.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"));
        // The forint total is a SUM formula over the two register rows, not a fixed value.
        QVERIFY(sheetXml.contains("<f>SUM(F2:F3)</f>"));
        const QByteArray styles =
            test::ReadZipEntry(m_dir.filePath("egyenleg.xlsx"), QStringLiteral("xl/styles.xml"));
        // Each number format the workbook uses must be defined in styles.xml.
        for (const QByteArray format : {"#,##0.00", "#,##0.0000", "#,##0 [$Ft]", "yyyy.mm.dd."}) {
            QVERIFY2(styles.contains("formatCode=\"" + format + "\""), format.constData());
        }

        // One currency: its total too.
        s = open({"balances", "--date", "2024-12-31", "--currencies", "Ft"}, "egyenleg-ft.xlsx");
        QVERIFY(s);
        // With only Főpénztár, the totals move to row 3 and fill the own-currency column as well.
        QCOMPARE(s->lastRow(), 3);
        QCOMPARE(number(*s, "B3"), 7500.0);
        QCOMPARE(number(*s, "F3"), 7500.0);

        s = open({"turnover", "--from", "2024-01-01", "--to", "2024-12-31"}, "forgalom.xlsx");
        QVERIFY(s);
        QCOMPARE(text(*s, "D1"), QStringLiteral("Időszaki forgalom"));
        // Rows follow the text output's order with Euró first, so Főpénztár is row 3.
        QCOMPARE(text(*s, "A3"), QStringLiteral("Főpénztár"));
        QCOMPARE(number(*s, "B3"), 10000.0);
        QCOMPARE(number(*s, "C3"), 2500.0);
        QCOMPARE(number(*s, "D3"), 7500.0);
        QCOMPARE(text(*s, "E3"), QStringLiteral("Ft"));
        // Mixed currencies leave the turnover totals empty.
        QVERIFY(empty(*s, "B4") && empty(*s, "C4") && empty(*s, "D4"));
        s = open({"turnover", "--currencies", "Ft"}, "forgalom-ft.xlsx");
        QVERIFY(s);
        // With Ft only, the totals row 3 repeats Főpénztár's figures.
        QCOMPARE(s->lastRow(), 3);
        QCOMPARE(number(*s, "B3"), 10000.0);
        QCOMPARE(number(*s, "C3"), 2500.0);
        QCOMPARE(number(*s, "D3"), 7500.0);

        s = open({"monthly-average", "2024"}, "haviatlag.xlsx");
        QVERIFY(s);
        QCOMPARE(s->lastRow(), 13);
        QCOMPARE(text(*s, "A1"), QStringLiteral("Hónap"));
        QCOMPARE(text(*s, "B1"), QStringLiteral("Átlag napi záró egyenleg"));
        QCOMPARE(text(*s, "A4"), QStringLiteral("2024. március"));
        // (14 × 39 000 + 17 × 53 819) / 31, to four decimals.
        QCOMPARE(number(*s, "B4"), 47126.5484);
        QCOMPARE(text(*s, "A13"), QStringLiteral("2024. december"));
    }

    void pdf_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addRow("balances") << QStringList{"balances", "--date", "2024-12-31"};
        QTest::addRow("turnover") << QStringList{"turnover"};
        QTest::addRow("monthly average") << QStringList{"monthly-average", "2024"};
    }
    void pdf()
    {
        QFETCH(QStringList, args);
        // The data tag names the file, so each row writes its own PDF.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        const test::CliResult r = report(args + QStringList{"--pdf", path});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file begins with the bytes %PDF-, so the first five bytes show that a PDF was
        // written.
        QVERIFY(f.read(5) == "%PDF-");
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // One TestCmdReport is run for each engine, each with its own company and temporary directory.
    return test::RunOnEveryEngine<TestCmdReport>(argc, argv);
}

#include "tst_cmd_report.moc"
