/*
 * Writes small workbooks through WorkbookWriter and SaveGridWorkbook, then checks them two ways:
 * SheetReader reads the cells back, and test::ReadZipEntry pulls raw XML parts out of the package
 * to look for exact markup. A writer is used as start, then cell calls, then finish, and failure
 * and failureText report why start or finish returned false. The last tests check that a failed or
 * abandoned write leaves an existing target as it was, with no stray file beside it.
 */
#include "spreadsheet/gridworkbook.h"
#include "spreadsheet/sheetreader.h"
#include "spreadsheet/workbookwriter.h"
#include "ziptestfiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

namespace {
// Reads a whole file for comparison; a file that cannot be opened yields an empty array, so a
// missing target fails the comparison instead of aborting the test.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The tests that use m_dir share one temporary directory, which is removed with its files when the
// test object is destroyed.
class TestWorkbookWriter : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

  private Q_SLOTS:
    // What is written reads back the same; text that looks like a formula stays text.
    void roundTrip()
    {
        const QString file = m_dir.filePath(QStringLiteral("round.xlsx"));
        // Writer coordinates are zero-based row then column, while the reader addresses cells by
        // column letter and one-based row, so (0, 0) reads back as A1 and (1, 1) as B2.
        WorkbookWriter out(file);
        QVERIFY(out.start());
        CellFormat bold;
        bold.bold = true;
        out.text(0, 0, QStringLiteral("Név"), bold);
        out.text(0, 1, QStringLiteral("Összeg"), bold);
        // A string starting with an equals sign goes through text, so it must come back as a Text
        // cell and not as a formula.
        out.text(1, 0, QStringLiteral("=HYPERLINK(\"http://x\")"));
        out.number(1, 1, -1234.5);
        // The byte-view overload carries UTF-8 text with quotes, angle brackets and an ampersand,
        // which must survive XML escaping unchanged.
        out.text(2, 0, QByteArrayView("Őrlő \"Malom\" <Kft.> & társa"));
        // The formula is stored without its leading equals sign inside the f element, and the last
        // argument is the cached value the reader returns for B3.
        out.formula(2, 1, QStringLiteral("=SUM(B2:B2)"), -1234.5);
        QVERIFY(out.finish());

        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(sheet->cell(QStringLiteral("A"), 1).text, QStringLiteral("Név"));
        QCOMPARE(sheet->cell(QStringLiteral("A"), 2).kind, SheetCell::Kind::Text);
        QCOMPARE(sheet->cell(QStringLiteral("A"), 2).text, QStringLiteral("=HYPERLINK(\"http://x\")"));
        QCOMPARE(*sheet->cell(QStringLiteral("B"), 2).toNumber(), -1234.5);
        QCOMPARE(sheet->cell(QStringLiteral("A"), 3).text, QStringLiteral("Őrlő \"Malom\" <Kft.> & társa"));
        QCOMPARE(*sheet->cell(QStringLiteral("B"), 3).toNumber(), -1234.5);
        QVERIFY(test::ReadZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"))
                    .contains("<f>SUM(B2:B2)</f>"));
    }

    // Number formats, bold rows, colours, alignment and column widths reach the file.
    void formats()
    {
        const QString file = m_dir.filePath(QStringLiteral("formats.xlsx"));
        const QList<GridColumn> columns{
            {QStringLiteral("Pénztár"), Qt::AlignLeft, QString()},
            {QStringLiteral("Egyenleg"), Qt::AlignRight, QStringLiteral("#,##0.00 [$EUR]")},
            {QStringLiteral("Dátum"), Qt::AlignHCenter, QString()}};
        const QList<QVariantList> rows{
            {QStringLiteral("Főpénztár, ami igen hosszú nevű"), 10.5, QDate(2024, 3, 5)},
            {QStringLiteral("Valuta"), 20.25, QDate(2024, 3, 6)}};
        QString failure;
        // The cell callback indexes the row list directly, so the row count passed beside it must
        // match the list size.
        QVERIFY(SaveGridWorkbook(
            file, columns, int(rows.size()), [&](int r, int c) { return rows[r][c]; },
            {GridTotal{1, std::nullopt, true}}, &failure));
        const QByteArray styles = test::ReadZipEntry(file, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains("formatCode=\"#,##0.00 [$EUR]\""));
        // No column names this format, so it is expected to come from the date values in the third
        // column.
        QVERIFY(styles.contains("formatCode=\"yyyy.mm.dd.\""));
        QVERIFY(styles.contains("<b/>"));
        QVERIFY(styles.contains("horizontal=\"right\""));
        QVERIFY(styles.contains("horizontal=\"center\""));
        const QByteArray sheetXml = test::ReadZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        // The header is row 1 and the data rows are 2 and 3, so the total of column index 1 lands
        // in row 4 as SUM(B2:B3) with the cached sum 10.5 + 20.25 = 30.75.
        QVERIFY(sheetXml.contains("<f>SUM(B2:B3)</f><v>30.75</v>"));
        // Only the leading digits of the first column's width are matched, leaving the rest of the
        // computed width free.
        QVERIFY(sheetXml.contains("<col min=\"1\" max=\"1\" width=\"33"));
        QVERIFY(test::ReadZipEntry(file, QStringLiteral("xl/workbook.xml")).contains("name=\"Munka1\""));

        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY(sheet);
        // Dates are stored as serial numbers, so the check goes through SerialFromDate rather than
        // comparing text.
        QCOMPARE(*sheet->cell(QStringLiteral("C"), 2).toDateSerial(), SerialFromDate(QDate(2024, 3, 5)));
        QCOMPARE(*sheet->cell(QStringLiteral("B"), 4).toNumber(), 30.75);
    }

    // A failed workbook leaves the file it was to replace as it was and no half file beside.
    void failureLeavesTargetAlone()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("meglévő.xlsx"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("régi tartalom");
        }
        {
            WorkbookWriter out(file);
            QVERIFY(out.start());
            out.text(0, 0, QStringLiteral("új"));
            // A sheet ends at row 1 048 576, so this cell cannot be placed and finish must fail at
            // the Build stage.
            out.number(2000000, 0, 1); // beyond the last row of a sheet
            QVERIFY(!out.finish());
            QCOMPARE(out.failure(), WorkbookWriter::Failure::Build);
            QCOMPARE(out.failureText(), workbookmessages::buildFailed);
        }
        // The target keeps its old bytes, and the listing, hidden files included, shows no
        // temporary file left next to it.
        QCOMPARE(contentOf(file), QByteArray("régi tartalom"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("meglévő.xlsx")});

        // Abandoned half-way: nothing is left either.
        {
            WorkbookWriter out(file);
            QVERIFY(out.start());
            // The writer leaves scope without finish; its destruction must discard the partial
            // output.
            out.text(0, 0, QStringLiteral("új"));
        }
        QCOMPARE(contentOf(file), QByteArray("régi tartalom"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void folderMissing()
    {
        WorkbookWriter out(m_dir.filePath(QStringLiteral("nincs/ilyen/mappa.xlsx")));
        // start fails when the target's folder does not exist, before any cell is written, and
        // reports the save message rather than the build one.
        QVERIFY(!out.start());
        QCOMPARE(out.failureText(), workbookmessages::saveFailed);
    }
};

QTEST_GUILESS_MAIN(TestWorkbookWriter)
#include "tst_workbookwriter.moc"
