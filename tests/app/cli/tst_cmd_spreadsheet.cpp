/*
 * Runs the CLI export and import commands on every database engine through RunOnEveryEngine, which
 * runs this class once per engine. initTestCase creates the company and a second user with two
 * rights denied. The slots then share that company in declaration order: importVouchers stores
 * three vouchers, importRefusals checks that nothing more is stored, exportJournal counts rows
 * against those vouchers, and names imports and lists partners. Workbooks come from the fixture
 * folder or are written into a temporary folder, and are read back with SheetReader.
 */
#include "clicompany.h"
#include "spreadsheet/sheetreader.h"
#include "ziptestfiles.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

namespace {
// The fixture path comes from the source directory the build passes in, not from the working
// folder.
const QString kFixtures = QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/fixtures/spreadsheet/");
} // namespace

// kasszel-cli export and import on each engine: the journal and the name lists into .xlsx,
// vouchers and names from workbooks, with the windows' rights, nothing written on a
// refused reading.
class TestCmdSpreadsheet : public QObject {
    Q_OBJECT

  public:
    // The engine chosen by main reaches the shared company, so each run of the slots has its own
    // database.
    explicit TestCmdSpreadsheet(DbEngine engine) : m_company(engine) {}

  private:
    // Shared by every slot, so vouchers stored by one slot are still there in the next.
    test::CliCompany m_company;
    QTemporaryDir m_dir;

    // Counts every stored voucher. Tests compare it before and after a command to prove that a
    // refused import wrote nothing.
    int vouchers()
    {
        return m_company.companyDb()->scalar(QStringLiteral("select count(*) from penzmozgasok")).toInt();
    }
    // Imports rows 2 to 7 of a fixture as receipts into the named register. The column list is
    // positional: a position left empty maps no column. In importRefusals, leaving the second
    // position empty is refused as a missing partner column.
    test::CliResult importInvoices(const QString& file, const QStringList& more = {},
                                   const QString& login = QStringLiteral("Rendszergazda"),
                                   const QString& password = QString())
    {
        return m_company.run(
            QStringList{QStringLiteral("import"), QStringLiteral("vouchers"), QStringLiteral("Főpénztár"),
                        QStringLiteral("--kind"), QStringLiteral("receipts"), kFixtures + file,
                        QStringLiteral("--first-row"), QStringLiteral("2"), QStringLiteral("--last-row"),
                        QStringLiteral("7"), QStringLiteral("--columns"), QStringLiteral("A,B,C,D,,E,,F")} +
                more,
            login, password);
    }

  private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_company.init(QStringLiteral("Teszt Kft."), &error), qPrintable(error));
        m_company.addUser(QStringLiteral("anna"), QStringLiteral("titok"), QStringLiteral("Kiss Anna"),
                          {QStringLiteral("KASSZEL_FOGADASB"), QStringLiteral("UGYFEL_EXCELIMPORT")});
    }

    // A reading with problems writes nothing without --yes; with it the rows that passed are
    // stored; the same workbook again skips them all as duplicates.
    void importVouchers()
    {
        // Row 7 has no document number in column C, so the whole reading is refused without --yes
        // and nothing is stored.
        test::CliResult r = importInvoices(QStringLiteral("invoices.xls"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Hibás cella (C7): hiányzó bizonylatszám!")),
                 qPrintable(r.err));
        QCOMPARE(vouchers(), 0);

        // With --yes the rows that passed are stored, and stdout reports the count, 3.
        r = importInvoices(QStringLiteral("invoices.xls"), {QStringLiteral("--yes")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out.trimmed(), QStringLiteral("3"));
        QCOMPARE(vouchers(), 3);

        // The .xlsx fixture repeats the same rows, so each one is skipped as a duplicate. Having
        // nothing left to import makes the run fail with exit code 1.
        r = importInvoices(QStringLiteral("invoices.xlsx"), {QStringLiteral("--yes")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("A táblázat 2. sora kihagyva: már van ilyen tétel rögzítve!")),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("A táblázat egyetlen beemelhető sort sem tartalmaz!")),
                 qPrintable(r.err));
        QCOMPARE(vouchers(), 3);
    }

    // Refusals before any reading: the right, a damaged file, a missing column.
    void importRefusals()
    {
        const int before = vouchers();
        // The second user was denied rights in initTestCase. Only a non-empty reason is required
        // here, not a particular text.
        test::CliResult r = importInvoices(QStringLiteral("invoices.xlsx"), {QStringLiteral("--yes")},
                                           QStringLiteral("anna"), QStringLiteral("titok"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(!r.err.isEmpty(), "a denied import says why");

        const QString damaged = m_dir.filePath(QStringLiteral("sérült.xlsx"));
        QFile f(damaged);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QFile whole(kFixtures + QStringLiteral("invoices.xlsx"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        // Only the first 2000 bytes of a valid workbook. The truncated zip must be reported with
        // the reader's damaged-file message.
        f.write(whole.readAll().left(2000));
        f.close();
        r = m_company.run({QStringLiteral("import"), QStringLiteral("vouchers"), QStringLiteral("1"),
                           QStringLiteral("--kind"), QStringLiteral("payments"), damaged,
                           QStringLiteral("--columns"), QStringLiteral("A,B,C,D"), QStringLiteral("--yes")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(sheetmessages::damaged), qPrintable(r.err));

        // Without --yes and with the second position empty, the run is refused before reading and
        // names the missing partner column.
        r = m_company.run({QStringLiteral("import"), QStringLiteral("vouchers"), QStringLiteral("1"),
                           QStringLiteral("--kind"), QStringLiteral("payments"), kFixtures + "invoices.xlsx",
                           QStringLiteral("--columns"), QStringLiteral("A,,C,D")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Kérem, adja meg az oszlop betűjelét! (OszlopPartner)")),
                 qPrintable(r.err));
        QCOMPARE(vouchers(), before);
    }

    // The journal's workbook holds the listed vouchers and the totals row.
    void exportJournal()
    {
        const QString file = m_dir.filePath(QStringLiteral("napló.xlsx"));
        const test::CliResult r =
            m_company.run({QStringLiteral("export"), QStringLiteral("journal"), QStringLiteral("Főpénztár"),
                           QStringLiteral("--xlsx"), file});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY2(sheet, qPrintable(error));
        // One header row, one row per voucher and a totals row, hence vouchers() + 2. All imports
        // went into the one register exported here.
        QCOMPARE(sheet->lastRow(), vouchers() + 2);
        QCOMPARE(sheet->cell(QStringLiteral("A"), 1).text, QStringLiteral("Dátum"));
        QCOMPARE(sheet->cell(QStringLiteral("C"), 2).text, QStringLiteral("Kovács és Társa Bt."));
        QCOMPARE(*sheet->cell(QStringLiteral("G"), vouchers() + 2).toNumber(), 1235.0 + 24600.0);
    }

    // Names: imported once with their offer place, refused without the right, listed back.
    void names()
    {
        const QString file = m_dir.filePath(QStringLiteral("partnerek.xlsx"));
        // Row 1 is a header. Rows 2 and 3 hold the same name in different letter case.
        QVERIFY(test::WriteXlsx(
            file, "<row r=\"1\"><c r=\"C1\" t=\"inlineStr\"><is><t>Név</t></is></c></row>"
                  "<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>Import Elek</t></is></c></row>"
                  "<row r=\"3\"><c r=\"C3\" t=\"inlineStr\"><is><t>IMPORT ELEK</t></is></c></row>"));
        const QStringList args{QStringLiteral("import"),     QStringLiteral("names"),
                               QStringLiteral("partners"),   file,
                               QStringLiteral("--column"),   QStringLiteral("C"),
                               QStringLiteral("--last-row"), QStringLiteral("3"),
                               QStringLiteral("--offer"),    QStringLiteral("K")};
        // The second user is refused this import and gets exit code 1.
        test::CliResult r = m_company.run(args, QStringLiteral("anna"), QStringLiteral("titok"));
        QCOMPARE(r.exitCode, 1);
        // The administrator with --yes stores only one name. The upper-case row counts as the same
        // partner, so stdout reports 1.
        r = m_company.run(args + QStringList{QStringLiteral("--yes")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out.trimmed(), QStringLiteral("1"));
        // The --offer value K is stored as the partner's type.
        QCOMPARE(m_company.companyDb()
                     ->scalar(QStringLiteral("select tipus from ugyfel where megnevezes=?"),
                              {QStringLiteral("Import Elek")})
                     .toString(),
                 QStringLiteral("K"));

        const QString list = m_dir.filePath(QStringLiteral("lista.xlsx"));
        r = m_company.run({QStringLiteral("export"), QStringLiteral("names"), QStringLiteral("partners"),
                           QStringLiteral("--xlsx"), list});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(list, &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(sheet->cell(QStringLiteral("A"), 1).text, QStringLiteral("Partner neve"));
    }
};

int main(int argc, char** argv)
{
    // QCoreApplication must exist before the runner creates the test objects. The runner's return
    // value becomes the process exit code.
    QCoreApplication app(argc, argv);
    return test::RunOnEveryEngine<TestCmdSpreadsheet>(argc, argv);
}
#include "tst_cmd_spreadsheet.moc"
