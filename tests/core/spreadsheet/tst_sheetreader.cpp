#include "spreadsheet/sheetreader.h"
#include "spreadsheet/workbookwriter.h"
#include "spreadsheet/xlsformulas.h"
#include "ziptestfiles.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <sys/resource.h>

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

// A compound file (the container of an .xls) of 512-byte sectors: sector 0 the FAT, sector 1
// the directory, sectors 2..9 the "Workbook" stream. `tamper` changes it before it is used.
class CompoundFileBuilder {
  public:
    static constexpr quint32 kEnd = 0xFFFFFFFE;
    static constexpr quint32 kFree = 0xFFFFFFFF;
    static constexpr int kSectors = 12;

    CompoundFileBuilder() : m_bytes(512 * (kSectors + 1), '\0')
    {
        m_bytes.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
        put16(0x1A, 3);
        put16(0x1C, 0xFFFE);
        put16(0x1E, 9); // 512-byte sectors
        put16(0x20, 6); // 64-byte mini sectors
        put32(0x2C, 1); // one FAT sector
        put32(0x30, 1); // the directory
        put32(0x38, 4096);
        put32(0x3C, kEnd);
        put32(0x44, kEnd);
        put32(0x48, 0);
        for (int i = 0; i < 109; ++i) {
            put32(0x4C + 4 * i, kFree);
        }
        put32(0x4C, 0);
        for (int i = 0; i < 128; ++i) {
            setFat(quint32(i), kFree);
        }
        setFat(0, 0xFFFFFFFD);
        setFat(1, kEnd);
        for (quint32 n = 2; n < 9; ++n) {
            setFat(n, n + 1);
        }
        setFat(9, kEnd);
        entry(0, u"Root Entry", 5, kEnd, 0);
        entry(1, u"Workbook", 2, 2, 4096);
    }

    void put16(qint64 at, quint16 v) { qToLittleEndian(v, m_bytes.data() + at); }
    void put32(qint64 at, quint32 v) { qToLittleEndian(v, m_bytes.data() + at); }
    // The byte offset of a sector.
    static qint64 sector(quint32 n) { return (qint64(n) + 1) * 512; }
    void setFat(quint32 n, quint32 next) { put32(sector(0) + 4 * n, next); }
    QByteArray bytes() const { return m_bytes; }

  private:
    void entry(int index, std::u16string_view name, quint8 type, quint32 start, quint32 size)
    {
        const qint64 at = sector(1) + 128 * index;
        for (size_t i = 0; i < name.size(); ++i) {
            put16(at + 2 * qint64(i), name[i]);
        }
        put16(at + 0x40, quint16((name.size() + 1) * 2));
        m_bytes[at + 0x42] = char(type);
        put32(at + 0x74, start);
        put32(at + 0x78, size);
    }

    QByteArray m_bytes;
};

using Tamper = std::function<void(CompoundFileBuilder&)>;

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

Q_DECLARE_METATYPE(Tamper)

class TestSheetReader : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

  private Q_SLOTS:
    // Crafted files must be refused within bounds: past this the test fails instead of taking
    // the machine's memory.
    void initTestCase()
    {
        const rlimit limit{rlim_t(3) << 30, rlim_t(3) << 30};
        QCOMPARE(setrlimit(RLIMIT_AS, &limit), 0);
    }

    // The .xls container's tables and chains are bounded by what the file can hold: a chain
    // that loops or strays, or a count of sectors the file does not have, makes the reader
    // refuse the file at once (a 6.6 KB file with a looping chain once took 24 GB).
    void craftedXlsContainers_data()
    {
        using B = CompoundFileBuilder;
        QTest::addColumn<Tamper>("tamper");
        QTest::addColumn<bool>("refused");
        QTest::addRow("sound") << Tamper([](B&) {}) << false;
        QTest::addRow("DIFAT sector chained to itself, four billion of them") << Tamper([](B& b) {
            b.put32(0x44, 10);
            b.put32(0x48, 0xFFFFFFFF);
            b.put32(B::sector(10) + 508, 10);
        }) << true;
        QTest::addRow("DIFAT chain of two sectors that loop") << Tamper([](B& b) {
            b.put32(0x44, 10);
            b.put32(0x48, 5);
            for (int i = 0; i < 127; ++i) {
                b.put32(B::sector(10) + 4 * i, B::kFree);
                b.put32(B::sector(11) + 4 * i, B::kFree);
            }
            b.put32(B::sector(10) + 508, 11);
            b.put32(B::sector(11) + 508, 10);
        }) << true;
        QTest::addRow("FAT sector listed twice") << Tamper([](B& b) { b.put32(0x50, 0); }) << true;
        QTest::addRow("FAT sector beyond the file") << Tamper([](B& b) { b.put32(0x4C, 100000); }) << true;
        QTest::addRow("directory chained to itself") << Tamper([](B& b) { b.setFat(1, 1); }) << true;
        QTest::addRow("workbook stream looping back to its start")
            << Tamper([](B& b) { b.setFat(9, 2); }) << true;
        QTest::addRow("workbook stream leaving the table")
            << Tamper([](B& b) { b.setFat(5, 0x7FFFFFF0); }) << true;
        QTest::addRow("workbook stream longer than its chain")
            << Tamper([](B& b) { b.put32(B::sector(1) + 128 + 0x78, 0x7FFFFFFF); }) << true;
    }
    void craftedXlsContainers()
    {
        QFETCH(Tamper, tamper);
        QFETCH(bool, refused);
        CompoundFileBuilder builder;
        tamper(builder);
        const QByteArray bytes = builder.bytes();
        QCOMPARE(!sheetformats::ReadXlsFormulaResults(bytes).has_value(), refused);
        // Through the sheet reader (the imports of vouchers and of names) a crafted container
        // is refused as damaged; the sound one, holding no real workbook, for that.
        const QString file = path(QStringLiteral("crafted.xls"));
        QVERIFY(writeFile(file, bytes));
        QString error;
        QVERIFY(!SheetReader::open(file, &error));
        if (refused) {
            QCOMPARE(error, sheetmessages::damaged);
        } else {
            QCOMPARE(error, sheetmessages::noSheet);
        }
    }

    // A sheet beyond the stated cell limit is refused as such, and its cells are not kept
    // while it is read.
    void tooManyCells()
    {
        QByteArray cells;
        const qint64 count = sheetlimits::kMaxCells + 1;
        cells.reserve(count * 15 + (count / 1000) * 20);
        for (qint64 i = 0; i < count; ++i) {
            if (i % 1000 == 0) {
                cells += i == 0 ? "<row>" : "</row><row>";
            }
            cells += "<c><v>1</v></c>";
        }
        cells += "</row>";
        // Random bytes do not pack, so the file is large enough that its unpacked size is
        // not what refuses it.
        QByteArray noise(2 << 20, Qt::Uninitialized);
        QRandomGenerator generator(7);
        generator.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        const QString file = path(QStringLiteral("cells.xlsx"));
        QVERIFY(test::WriteXlsx(file, cells, QByteArray(), QByteArray(),
                                {{QStringLiteral("xl/media/noise.bin"), noise}}));
        cells.clear();
        QString error;
        QVERIFY(!SheetReader::open(file, &error));
        QCOMPARE(error, sheetmessages::tooManyCells);
    }

    // A cell's text is kept up to what a cell holds in the spreadsheet programs.
    void longCellText()
    {
        const QString file = path(QStringLiteral("long-text.xlsx"));
        QVERIFY(test::WriteXlsx(file, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" +
                                          QByteArray(100000, 'x') + "</t></is></c></row>"));
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(sheet->cell(QStringLiteral("A"), 1).text.size(), 32767);
    }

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
