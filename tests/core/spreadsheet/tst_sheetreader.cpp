#include "spreadsheet/sheetreader.h"
#include "spreadsheet/workbookwriter.h"
#include "ziptestfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace kasszel;

namespace {
const QString kFixtures = QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/fixtures/spreadsheet/");

QByteArray fixture(const QString& name)
{
    QFile f(kFixtures + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// An OLE container that holds an encrypted package, as a password-protected .xlsx is saved.
QByteArray encryptedStandIn()
{
    QByteArray bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.append(QByteArray(504, '\0'));
    for (const char c : QByteArrayLiteral("EncryptedPackage")) {
        bytes.append(c);
        bytes.append('\0');
    }
    bytes.append(QByteArray(4000, '\0'));
    return bytes;
}

QString describe(const SheetCell& c)
{
    switch (c.kind) {
    case SheetCell::Kind::Empty:
        return QStringLiteral("empty");
    case SheetCell::Kind::Number:
        return QStringLiteral("number ") + QString::number(c.number, 'g', 15);
    case SheetCell::Kind::Text:
        return QStringLiteral("text ") + c.text;
    case SheetCell::Kind::Boolean:
        return QStringLiteral("bool ") + QString::number(c.number);
    case SheetCell::Kind::Error:
        return QStringLiteral("error");
    }
    return QString();
}
} // namespace

class TestSheetReader : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

  private Q_SLOTS:
    // The same sheet saved by a spreadsheet program in both formats reads alike: dates as
    // day serials, a formula's cached value, a merged range's value in its first cell only.
    void fixtureCells_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addRow("xls") << "invoices.xls";
        QTest::addRow("xlsx") << "invoices.xlsx";
        QTest::addRow("xls under another extension") << "copy-of-xls.xlsx";
    }
    void fixtureCells()
    {
        QFETCH(QString, file);
        QString name = kFixtures + file;
        if (file.startsWith(QLatin1String("copy"))) {
            name = path(file);
            QVERIFY(writeFile(name, fixture(QStringLiteral("invoices.xls"))));
        }
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(name, &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(sheet->lastRow(), 7);
        QCOMPARE(describe(sheet->cell(QStringLiteral("A"), 1)), QStringLiteral("text Kelte"));
        QCOMPARE(sheet->cell(QStringLiteral("A"), 2).toDateSerial(), SerialFromDate(QDate(2024, 3, 4)));
        QCOMPARE(describe(sheet->cell(QStringLiteral("b"), 3)), QStringLiteral("text Őrlő Malom Kft."));
        QCOMPARE(describe(sheet->cell(QStringLiteral("D"), 3)), QStringLiteral("number 24600"));
        QCOMPARE(describe(sheet->cell(QStringLiteral("D"), 4)), QStringLiteral("number -500"));
        QCOMPARE(describe(sheet->cell(QStringLiteral("B"), 7)), QStringLiteral("text Szöveges Dátum Zrt."));
        QCOMPARE(describe(sheet->cell(QStringLiteral("C"), 7)), QStringLiteral("empty"));
        QCOMPARE(sheet->cell(QStringLiteral("D"), 7).toNumber(), 7500.0);
        QCOMPARE(sheet->cell(QStringLiteral("A"), 7).toDateSerial(), SerialFromDate(QDate(2024, 3, 7)));
        QCOMPARE(describe(sheet->cell(QStringLiteral("Z"), 99)), QStringLiteral("empty"));
        QCOMPARE(describe(sheet->cell(QStringLiteral("1A"), 2)), QStringLiteral("empty"));
    }

    // Cells written in the ways .xlsx allows: shared, inline and formula strings, booleans,
    // errors, cells and rows without references, the first sheet found through the
    // workbook's relationships (not by its part name).
    void xlsxCellKinds()
    {
        const QString file = path(QStringLiteral("kinds.xlsx"));
        QVERIFY(test::WriteXlsx(
            file,
            "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c t=\"inlineStr\"><is><t>inline </t></is></c>"
            "<c r=\"C2\" t=\"str\"><f>A1&amp;\"x\"</f><v>képlet</v></c><c r=\"D2\" t=\"b\"><v>1</v></c>"
            "<c r=\"E2\" t=\"e\"><v>#N/A</v></c><c r=\"F2\" s=\"3\"/><c r=\"G2\"><v>1.5E3</v></c></row>"
            "<row><c r=\"A3\" t=\"s\"><v>0</v></c></row>",
            "<si><t>első</t></si><si><r><t>má</t></r><r><t>sodik</t></r><rPh><t>X</t></rPh></si>"));
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(describe(sheet->cell(QStringLiteral("A"), 2)), QStringLiteral("text második"));
        QCOMPARE(describe(sheet->cell(QStringLiteral("B"), 2)), QStringLiteral("text inline "));
        QCOMPARE(describe(sheet->cell(QStringLiteral("C"), 2)), QStringLiteral("text képlet"));
        QCOMPARE(describe(sheet->cell(QStringLiteral("D"), 2)), QStringLiteral("bool 1"));
        QCOMPARE(describe(sheet->cell(QStringLiteral("E"), 2)), QStringLiteral("error"));
        QVERIFY(!sheet->cell(QStringLiteral("E"), 2).toText());
        QCOMPARE(describe(sheet->cell(QStringLiteral("F"), 2)), QStringLiteral("empty"));
        QCOMPARE(describe(sheet->cell(QStringLiteral("G"), 2)), QStringLiteral("number 1500"));
        QCOMPARE(describe(sheet->cell(QStringLiteral("A"), 3)), QStringLiteral("text első"));
        QCOMPARE(describe(sheet->cell(QStringLiteral("A"), 1)),
                 QStringLiteral("empty")); // the second sheet's
    }

    // A workbook of the 1904 date system (date1904 "1" or "true") counts its day serials from
    // 1 January 1904: its serials and ISO date cells read as the right dates, while amounts and
    // dates typed as text stay what they are. The 1900 system reads as it always did.
    void dateSystems_data()
    {
        QTest::addColumn<QByteArray>("properties");
        // The serials of 5 March 2024 and of 1 January 1904 as the workbook keeps them.
        QTest::addColumn<QByteArray>("march5");
        QTest::addColumn<QByteArray>("jan1904");
        const QByteArray in1900[] = {"45356", "1462"};
        const QByteArray in1904[] = {"43894", "0"};
        QTest::addRow("1900, no properties") << QByteArray() << in1900[0] << in1900[1];
        QTest::addRow("1900, other properties")
            << QByteArray("<workbookPr defaultThemeVersion=\"124226\"/>") << in1900[0] << in1900[1];
        QTest::addRow("1900, date1904 false")
            << QByteArray("<workbookPr date1904=\"false\"/>") << in1900[0] << in1900[1];
        QTest::addRow("1900, date1904 0")
            << QByteArray("<workbookPr date1904=\"0\"/>") << in1900[0] << in1900[1];
        QTest::addRow("1904, date1904 1")
            << QByteArray("<workbookPr date1904=\"1\"/>") << in1904[0] << in1904[1];
        QTest::addRow("1904, date1904 true")
            << QByteArray("<workbookPr date1904=\"true\" defaultThemeVersion=\"124226\"/>") << in1904[0]
            << in1904[1];
    }
    void dateSystems()
    {
        QFETCH(QByteArray, properties);
        QFETCH(QByteArray, march5);
        QFETCH(QByteArray, jan1904);
        const QString file = path(QStringLiteral("dates.xlsx"));
        QVERIFY(test::WriteXlsx(file,
                                "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>" + march5 +
                                    "</v></c><c r=\"B1\" t=\"d\"><v>2024-03-05T00:00:00</v></c>"
                                    "<c r=\"C1\" t=\"inlineStr\"><is><t>2024.03.05.</t></is></c>"
                                    "<c r=\"D1\"><v>45356.5</v></c><c r=\"E1\" s=\"1\"><v>" +
                                    jan1904 + "</v></c></row>",
                                QByteArray(), properties));
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY2(sheet, qPrintable(error));
        const auto dateIn = [&](const char* column) {
            const std::optional<double> serial = sheet->cell(QLatin1String(column), 1).toDateSerial();
            return serial ? DateFromSerial(*serial) : QDate();
        };
        QCOMPARE(dateIn("A"), QDate(2024, 3, 5));
        QCOMPARE(dateIn("B"), QDate(2024, 3, 5));
        QCOMPARE(dateIn("C"), QDate(2024, 3, 5));
        QCOMPARE(dateIn("E"), QDate(1904, 1, 1));
        // The numbers themselves are kept as stored: an amount is not a date.
        QCOMPARE(sheet->cell(QStringLiteral("A"), 1).toNumber(), march5.toDouble());
        QCOMPARE(sheet->cell(QStringLiteral("D"), 1).toNumber(), 45356.5);
    }

    // An .xls saved in the 1904 date system: the cell formatted as a date and the plain number
    // read as a date both give 5 March 2024; an amount stays as stored. A 1900 workbook's
    // plain numbers are not moved.
    void xlsDateSystems()
    {
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(kFixtures + "dates1904.xls", &error);
        QVERIFY2(sheet, qPrintable(error));
        const auto dateIn = [&](const SheetReader& s, const char* column, int row) {
            const std::optional<double> serial = s.cell(QLatin1String(column), row).toDateSerial();
            return serial ? DateFromSerial(*serial) : QDate();
        };
        QCOMPARE(dateIn(*sheet, "A", 1), QDate(2024, 3, 5));
        QCOMPARE(dateIn(*sheet, "B", 1), QDate(2024, 3, 5));
        QCOMPARE(sheet->cell(QStringLiteral("B"), 1).toNumber(), 43894.0);
        QCOMPARE(sheet->cell(QStringLiteral("C"), 1).toNumber(), 1234.5);

        const std::unique_ptr<SheetReader> in1900 = SheetReader::open(kFixtures + "invoices.xls", &error);
        QVERIFY2(in1900, qPrintable(error));
        const SheetCell amount = in1900->cell(QStringLiteral("D"), 2);
        QVERIFY(amount.toNumber());
        QCOMPARE(amount.toDateSerial(), amount.toNumber());
    }

    // Files that are not whole, readable workbooks are refused with their message.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addRow("empty") << "empty.xlsx" << sheetmessages::emptyFile;
        QTest::addRow("text under .xls") << "text.xls" << sheetmessages::notWorkbook;
        QTest::addRow("truncated xlsx") << "truncated.xlsx" << sheetmessages::damaged;
        QTest::addRow("truncated xls") << "truncated.xls" << sheetmessages::damaged;
        QTest::addRow("zip without a workbook") << "plain.xlsx" << sheetmessages::notWorkbook;
        QTest::addRow("shared string past the table") << "sst.xlsx" << sheetmessages::damaged;
        QTest::addRow("sheet cut short") << "cut.xlsx" << sheetmessages::damaged;
        QTest::addRow("cell reference beyond the sheet") << "ref.xlsx" << sheetmessages::damaged;
        QTest::addRow("decompression bomb") << "bomb.xlsx" << sheetmessages::tooLarge;
        QTest::addRow("password protected") << "encrypted.xlsx" << sheetmessages::encrypted;
        QTest::addRow("missing") << "missing.xls" << sheetmessages::unreadable;
    }
    void refusedFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString file = path(name);
        const QMap<QString, std::function<bool()>> makers{
            {"empty.xlsx", [&] { return writeFile(file, QByteArray()); }},
            {"text.xls", [&] { return writeFile(file, "Dátum;Partner\n2024.03.05.;Kovács\n"); }},
            {"truncated.xlsx",
             [&] {
                 const QByteArray whole = fixture(QStringLiteral("invoices.xlsx"));
                 return writeFile(file, whole.left(whole.size() / 2));
             }},
            {"truncated.xls",
             [&] { return writeFile(file, fixture(QStringLiteral("invoices.xls")).left(1500)); }},
            {"plain.xlsx",
             [&] {
                 return test::WriteZip(file, {{QStringLiteral("readme.txt"), "nem munkafüzet"}});
             }},
            {"sst.xlsx",
             [&] {
                 return test::WriteXlsx(file, "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>",
                                        "<si><t>a</t></si>");
             }},
            {"cut.xlsx",
             [&] {
                 return test::WriteZip(
                     file,
                     {{QStringLiteral("xl/workbook.xml"), "<workbook><sheets><sheet name=\"a\" r:id=\"rId1\" "
                                                          "xmlns:r=\"urn:r\"/></sheets></workbook>"},
                      {QStringLiteral("xl/worksheets/sheet1.xml"),
                       "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>"}});
             }},
            {"ref.xlsx",
             [&] { return test::WriteXlsx(file, "<row r=\"1\"><c r=\"ZZZZ1\"><v>1</v></c></row>"); }},
            {"bomb.xlsx",
             [&] { return test::WriteXlsx(file, "<row r=\"1\">" + QByteArray(20 << 20, ' ') + "</row>"); }},
            {"encrypted.xlsx", [&] { return writeFile(file, encryptedStandIn()); }},
            {"missing.xls", [&] { return true; }},
        };
        QVERIFY(makers.value(name)());
        QString error;
        QVERIFY(!SheetReader::open(file, &error));
        QCOMPARE(error, message);
    }

    // Sheets beyond the old format's 65,536 rows are read whole.
    void beyondOldRowLimit()
    {
        const QString file = path(QStringLiteral("long.xlsx"));
        WorkbookWriter out(file);
        QVERIFY(out.start());
        for (int row = 0; row < 70000; ++row) {
            out.number(row, 0, row + 1);
            out.text(row, 1, QStringLiteral("sor %1").arg(row + 1));
        }
        QVERIFY(out.finish());
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(sheet->lastRow(), 70000);
        QCOMPARE(sheet->cell(QStringLiteral("A"), 65537).toNumber(), 65537.0);
        QCOMPARE(describe(sheet->cell(QStringLiteral("B"), 70000)), QStringLiteral("text sor 70000"));
    }

    // Texts and numbers as the imports read them.
    void cellConversions_data()
    {
        QTest::addColumn<QVariant>("value"); // a QString for a text cell, else a number
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QString>("text");
        const QVariant none;
        const double march5 = SerialFromDate(QDate(2024, 3, 5));
        QTest::addRow("whole number")
            << QVariant(12345.0) << QVariant(12345.0) << QVariant(12345.0) << "12345";
        QTest::addRow("fraction") << QVariant(1234.5) << QVariant(1234.5) << QVariant(1234.5) << "1234,5";
        QTest::addRow("grouped comma decimal")
            << QVariant("1 234,50") << QVariant(1234.5) << QVariant(1234.5) << "1 234,50";
        QTest::addRow("point decimal")
            << QVariant("-12.25") << QVariant(-12.25) << QVariant(-12.25) << "-12.25";
        QTest::addRow("grouping and decimals mixed") << QVariant("1.234,5") << none << none << "1.234,5";
        QTest::addRow("Hungarian date")
            << QVariant("2024.03.05.") << none << QVariant(march5) << "2024.03.05.";
        QTest::addRow("ISO date") << QVariant("2024-03-05") << none << QVariant(march5) << "2024-03-05";
        QTest::addRow("impossible date") << QVariant("2024.02.30.") << none << none << "2024.02.30.";
        QTest::addRow("word") << QVariant("sok") << none << none << "sok";
    }
    void cellConversions()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, number);
        QFETCH(QVariant, date);
        QFETCH(QString, text);
        const SheetCell c = value.typeId() == QMetaType::QString ? SheetCell::fromText(value.toString())
                                                                 : SheetCell::fromNumber(value.toDouble());
        QCOMPARE(c.toNumber().has_value(), number.isValid());
        if (number.isValid()) {
            QCOMPARE(*c.toNumber(), number.toDouble());
        }
        QCOMPARE(c.toDateSerial().has_value(), date.isValid());
        if (date.isValid()) {
            QCOMPARE(*c.toDateSerial(), date.toDouble());
        }
        QCOMPARE(*c.toText(), text);
    }

    void columnLetters()
    {
        for (const auto& [letters, index] : QList<std::pair<QString, int>>{{"A", 0},
                                                                           {"z", 25},
                                                                           {"AA", 26},
                                                                           {"IV", 255},
                                                                           {"XFD", 16383},
                                                                           {"XFE", -1},
                                                                           {"", -1},
                                                                           {"A1", -1}}) {
            QCOMPARE(ColumnIndex(letters), index);
            if (index >= 0) {
                QCOMPARE(ColumnLetters(index), letters.toUpper());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSheetReader)
#include "tst_sheetreader.moc"
