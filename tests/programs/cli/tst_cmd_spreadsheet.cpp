#include "clicompany.h"
#include "spreadsheet/sheetreader.h"
#include "ziptestfiles.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace kasszel;

namespace {
const QString kFixtures = QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/fixtures/spreadsheet/");
} // namespace

// kasszel-cli export and import on each engine: the journal and the name lists into .xlsx,
// vouchers and names from workbooks, with the windows' rights, nothing written on a
// refused reading.
class TestCmdSpreadsheet : public QObject {
    Q_OBJECT

  public:
    explicit TestCmdSpreadsheet(DbEngine engine) : m_company(engine) {}

  private:
    test::CliCompany m_company;
    QTemporaryDir m_dir;

    int vouchers()
    {
        return m_company.companyDb()->scalar(QStringLiteral("select count(*) from penzmozgasok")).toInt();
    }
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
        test::CliResult r = importInvoices(QStringLiteral("invoices.xls"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Hibás cella (C7): hiányzó bizonylatszám!")),
                 qPrintable(r.err));
        QCOMPARE(vouchers(), 0);

        r = importInvoices(QStringLiteral("invoices.xls"), {QStringLiteral("--yes")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out.trimmed(), QStringLiteral("3"));
        QCOMPARE(vouchers(), 3);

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
        test::CliResult r = importInvoices(QStringLiteral("invoices.xlsx"), {QStringLiteral("--yes")},
                                           QStringLiteral("anna"), QStringLiteral("titok"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(!r.err.isEmpty(), "a denied import says why");

        const QString damaged = m_dir.filePath(QStringLiteral("sérült.xlsx"));
        QFile f(damaged);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QFile whole(kFixtures + QStringLiteral("invoices.xlsx"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        f.write(whole.readAll().left(2000));
        f.close();
        r = m_company.run({QStringLiteral("import"), QStringLiteral("vouchers"), QStringLiteral("1"),
                           QStringLiteral("--kind"), QStringLiteral("payments"), damaged,
                           QStringLiteral("--columns"), QStringLiteral("A,B,C,D"), QStringLiteral("--yes")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(sheetmessages::damaged), qPrintable(r.err));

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
        QCOMPARE(sheet->lastRow(), vouchers() + 2);
        QCOMPARE(sheet->cell(QStringLiteral("A"), 1).text, QStringLiteral("Dátum"));
        QCOMPARE(sheet->cell(QStringLiteral("C"), 2).text, QStringLiteral("Kovács és Társa Bt."));
        QCOMPARE(*sheet->cell(QStringLiteral("G"), vouchers() + 2).toNumber(), 1235.0 + 24600.0);
    }

    // Names: imported once with their offer place, refused without the right, listed back.
    void names()
    {
        const QString file = m_dir.filePath(QStringLiteral("partnerek.xlsx"));
        QVERIFY(test::WriteXlsx(
            file, "<row r=\"1\"><c r=\"C1\" t=\"inlineStr\"><is><t>Név</t></is></c></row>"
                  "<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>Import Elek</t></is></c></row>"
                  "<row r=\"3\"><c r=\"C3\" t=\"inlineStr\"><is><t>IMPORT ELEK</t></is></c></row>"));
        const QStringList args{QStringLiteral("import"),     QStringLiteral("names"),
                               QStringLiteral("partners"),   file,
                               QStringLiteral("--column"),   QStringLiteral("C"),
                               QStringLiteral("--last-row"), QStringLiteral("3"),
                               QStringLiteral("--offer"),    QStringLiteral("K")};
        test::CliResult r = m_company.run(args, QStringLiteral("anna"), QStringLiteral("titok"));
        QCOMPARE(r.exitCode, 1);
        r = m_company.run(args + QStringList{QStringLiteral("--yes")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out.trimmed(), QStringLiteral("1"));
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

    // Both imports under a memory and time bound: a range typed far beyond a short sheet is
    // read only as far as the sheet goes and its empty rest is told once (it once ended in
    // std::bad_alloc); a crafted .xls container is refused (it once took 24 GB). Nothing is
    // written.
    void hostileInputsWithinBounds_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected"); // once on standard error
        const QString invoices = kFixtures + QStringLiteral("invoices.xlsx");
        QString error;
        const int sheetEnd = SheetReader::open(invoices, &error)->lastRow();
        const QString emptyTail =
            QStringLiteral("A táblázat %1–2000000000. sora üres, kihagyva!").arg(sheetEnd + 1);
        const QString looping = m_dir.filePath(QStringLiteral("hurok.xls"));
        QVERIFY(writeLoopingXls(looping));
        QTest::addRow("vouchers, last row 2000000000")
            << QStringList{QStringLiteral("import"),     QStringLiteral("vouchers"),
                           QStringLiteral("1"),          QStringLiteral("--kind"),
                           QStringLiteral("receipts"),   invoices,
                           QStringLiteral("--last-row"), QStringLiteral("2000000000"),
                           QStringLiteral("--columns"),  QStringLiteral("A,B,C,D")}
            << emptyTail;
        QTest::addRow("names, last row 2000000000")
            << QStringList{QStringLiteral("import"),     QStringLiteral("names"),
                           QStringLiteral("partners"),   invoices,
                           QStringLiteral("--column"),   QStringLiteral("B"),
                           QStringLiteral("--last-row"), QStringLiteral("2000000000")}
            << emptyTail;
        QTest::addRow("vouchers, looping .xls container")
            << QStringList{QStringLiteral("import"),    QStringLiteral("vouchers"), QStringLiteral("1"),
                           QStringLiteral("--kind"),    QStringLiteral("payments"), looping,
                           QStringLiteral("--columns"), QStringLiteral("A,B,C,D"),  QStringLiteral("--yes")}
            << sheetmessages::damaged;
        QTest::addRow("names, looping .xls container")
            << QStringList{QStringLiteral("import"),   QStringLiteral("names"),
                           QStringLiteral("partners"), looping,
                           QStringLiteral("--column"), QStringLiteral("A"),
                           QStringLiteral("--yes")}
            << sheetmessages::damaged;
    }
    void hostileInputsWithinBounds()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        const int vouchersBefore = vouchers();
        const int namesBefore =
            m_company.companyDb()->scalar(QStringLiteral("select count(*) from ugyfel")).toInt();
        test::CliLimits limits;
        limits.memoryBytes = qint64(1) << 30;
        limits.timeoutMs = 30000;
        const test::CliResult r = m_company.runWithin(args, limits);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err.count(expected), 1);
        QVERIFY2(r.err.count(QLatin1Char('\n')) < 40, qPrintable(r.err.left(2000)));
        QCOMPARE(vouchers(), vouchersBefore);
        QCOMPARE(m_company.companyDb()->scalar(QStringLiteral("select count(*) from ugyfel")).toInt(),
                 namesBefore);
    }

  private:
    // A compound file whose DIFAT sector names itself as its successor, four billion times.
    static bool writeLoopingXls(const QString& path)
    {
        QByteArray bytes(512 * 4, '\0');
        bytes.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
        const auto put16 = [&](qint64 at, quint16 v) { qToLittleEndian(v, bytes.data() + at); };
        const auto put32 = [&](qint64 at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
        put16(0x1A, 3);
        put16(0x1C, 0xFFFE);
        put16(0x1E, 9);
        put16(0x20, 6);
        put32(0x2C, 1);
        put32(0x30, 1);
        put32(0x38, 4096);
        put32(0x3C, 0xFFFFFFFE);
        for (int i = 0; i < 109; ++i) {
            put32(0x4C + 4 * i, 0xFFFFFFFF);
        }
        put32(0x4C, 0);
        put32(0x44, 2);
        put32(0x48, 0xFFFFFFFF);
        for (int i = 0; i < 127; ++i) {
            put32(3 * 512 + 4 * i, 0); // every entry names the FAT sector again
        }
        put32(3 * 512 + 508, 2);
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return test::RunOnEveryEngine<TestCmdSpreadsheet>(argc, argv);
}
#include "tst_cmd_spreadsheet.moc"
