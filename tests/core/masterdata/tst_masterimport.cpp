/*
 * Checks the master-data import and list export. MasterImport reads a column range of a sheet into
 * a sorted, de-duplicated staged list with a log of the skipped, faulty and cut cells, then
 * store() asks for confirmation and inserts only the new names. The import options are saved per
 * table in two steps and read back. The list export writes the rows to a workbook that is opened
 * again with SheetReader. All cases run under a Hungarian locale, which sets the sort order of the
 * names.
 */
#include "cashbookfixture.h"
#include "masterdata/masterimport.h"
#include "masterdata/masterlistworkbook.h"
#include "memorysheet.h"
#include "settings/settingsstore.h"
#include "spreadsheet/importfile.h"
#include "spreadsheet/sheetreader.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;
using test::MemorySheet;
using Answer = MessageInterface::Answer;

namespace {
// Options for reading one column from first to last row; offer is the offer place and is 0 when
// not given.
MasterImportOptions column(const QString& letters, int first, int last, int offer = 0)
{
    MasterImportOptions o;
    o.column = letters;
    o.firstRow = first;
    o.lastRow = last;
    o.offerPlace = offer;
    return o;
}

// One line per partner joining name, type and default mark, with '-' for a null mark, in insert
// order.
QStringList partners(Database& db)
{
    return test::QueryRows(db,
                           QStringLiteral("select megnevezes,tipus,coalesce(alapertelmezett,'-') from ugyfel "
                                          "order by id"));
}
} // namespace

// The locale member holds for every slot, so sorting and number texts are Hungarian throughout.
class TestMasterImport : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    // The checks of the reading: cut, empty and repeated cells, in Hungarian order.
    void reading()
    {
        test::CashbookFixture book(DbEngine::Sqlite);
        MemorySheet sheet;
        sheet.set(QStringLiteral("B2"), "Zsák Kft.");
        sheet.set(QStringLiteral("B3"), "  Alma\nBt. ");
        sheet.set(QStringLiteral("B4"), "ZSÁK KFT.");
        sheet.set(QStringLiteral("B6"), QString(25, QLatin1Char('j')));
        sheet.set(QStringLiteral("B7"), 12345);
        sheet.set(QStringLiteral("B8"), MemorySheet::errorCell());
        sheet.set(QStringLiteral("B9"), "Cukor");
        sheet.set(QStringLiteral("B10"), "Csak");
        MasterImport import(book.db(), MasterTable::Titles);
        import.read(sheet, column(QStringLiteral("B"), 2, 10, 2), {});
        // B4 repeats B2 regardless of case and is only skipped; B5 is empty and B8 holds an error
        // value, so both are logged as faulty with their row skipped; B6 is cut to 20 letters.
        QCOMPARE(import.log(),
                 (QStringList{"Kihagyott cella (B4): a tartományban duplán szereplő megnevezés!",
                              "Hibás cella (B5): hiányzó/érvénytelen megnevezés!",
                              "A táblázat 5. sora hiba miatt kihagyva!",
                              "Csonkított cella (B6): 20 betűnél hosszabb megnevezés!",
                              "Hibás cella (B8): hiányzó/érvénytelen megnevezés!",
                              "A táblázat 8. sora hiba miatt kihagyva!"}));
        // Names are trimmed, the inner line break becomes a space, the number is taken as text,
        // and the list is sorted in Hungarian order, where Cs follows C, so Cukor precedes Csak.
        QCOMPARE(import.staged(), (QStringList{"12345", "Alma Bt.", "Cukor", "Csak",
                                               QString(20, QLatin1Char('j')), "Zsák Kft."}));
        // Offer place 2 stages type 'K'.
        QCOMPARE(import.stagedType(), QLatin1Char('K'));

        import.read(sheet, column(QStringLiteral("B"), 3, 2), {});
        // A first row after the last row gives an empty range: no log, nothing staged, and the
        // earlier reading is replaced.
        QVERIFY(import.log().isEmpty());
        QVERIFY(import.staged().isEmpty());
        ScriptedMessages messages;
        // Storing with nothing staged fails and says there is nothing to import.
        QVERIFY(!import.store(messages, {}));
        QCOMPARE(messages.lastText(), importmessages::nothingToImport);
    }

    // Names already stored keep their offer place and default mark; new ones come in once,
    // never as the default; nothing before the confirmation.
    void storing_data() { test::addEngineRows(); }
    void storing()
    {
        KASSZEL_FETCH_ENGINE(e);
        test::CashbookFixture book(e);
        // An existing default partner of type B.
        book.db().exec(QStringLiteral("insert into ugyfel (megnevezes,tipus,alapertelmezett,buildno) values "
                                      "('Kovács Béla','B','T',0)"));
        MemorySheet sheet;
        sheet.set(QStringLiteral("A2"), "KOVÁCS BÉLA");
        sheet.set(QStringLiteral("A3"), "Új Partner");
        sheet.set(QStringLiteral("A4"), "Kovacs Bela");
        MasterImport import(book.db(), MasterTable::Partners);
        import.read(sheet, column(QStringLiteral("A"), 2, 4), {});
        // No log: a name already stored is not a cell fault, and Kovacs Bela without accents
        // counts as a different name.
        QVERIFY(import.log().isEmpty());

        ScriptedMessages messages;
        messages.queueAnswer(Answer::No);
        // No to the confirmation writes nothing.
        QVERIFY(!import.store(messages, {}));
        QCOMPARE(messages.messages().last().text, masterimportmessages::confirm);
        QCOMPARE(partners(book.db()).size(), 1);

        messages.queueAnswer(Answer::Yes);
        // Yes stores the new names and reports the import as done.
        QVERIFY(import.store(messages, {}));
        QCOMPARE(messages.lastText(), importmessages::importDone);
        // Two new partners; the stored one keeps type B and its mark, the new ones get type M and
        // no mark.
        QCOMPARE(import.storedCount(), 2);
        QCOMPARE(partners(book.db()), (QStringList{"Kovács Béla|B|T", "Kovacs Bela|M|-", "Új Partner|M|-"}));
    }

    // The offer place and the column are remembered per table.
    void settings()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        // Defaults for a table never written: first row 2, offer place 0, no column.
        MasterImportOptions o = ReadMasterImportOptions(store, MasterTable::Texts);
        QCOMPARE(o.firstRow, 2);
        QCOMPARE(o.offerPlace, 0);
        QVERIFY(o.column.isEmpty());
        o = column(QStringLiteral("AB"), 3, 9, 1);
        o.file = QStringLiteral("/tmp/szovegek.xls");
        // The file and the column are written by separate steps; the read back below checks values
        // from both.
        WriteMasterImportFileStep(store, MasterTable::Texts, o);
        WriteMasterImportColumnStep(store, MasterTable::Texts, o);
        // The offer place is kept in the user scope, under a group named after the table, as text.
        QCOMPARE(store.ReadSetting(SettingScope::User, QStringLiteral("Törzsimport Szovegtorzs"),
                                   QStringLiteral("Felajanlastipus"), QString()),
                 QStringLiteral("1"));
        const MasterImportOptions back = ReadMasterImportOptions(store, MasterTable::Texts);
        QCOMPARE(back.column, QStringLiteral("AB"));
        QCOMPARE(back.lastRow, 9);
        QCOMPARE(back.file, o.file);
        // Another table's options stay empty, so nothing is shared between tables.
        QVERIFY(ReadMasterImportOptions(store, MasterTable::Partners).column.isEmpty());
    }

    // The name list exported and read back.
    void listExport()
    {
        test::CashbookFixture book(DbEngine::Sqlite);
        book.db().exec(
            QStringLiteral("insert into ugyfel (megnevezes,tipus,buildno) values ('Őrlő Kft.','K',0)"));
        QTemporaryDir dir;
        // The workbook file name is derived from the table.
        const QString file = dir.filePath(MasterListWorkbookName(MasterTable::Partners));
        QVERIFY(file.endsWith(QStringLiteral("Törzsadatok - Partnerek.xlsx")));
        QString failure;
        const QList<MasterListRow> rows =
            MasterListRows(book.db(), MasterTable::Partners, MasterListSort(MasterTable::Partners));
        QVERIFY(SaveMasterListWorkbook(MasterTable::Partners, rows, file, &failure));
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY2(sheet, qPrintable(error));
        // The one partner sits on row 2, which is the last row.
        QCOMPARE(sheet->lastRow(), 2);
        QCOMPARE(sheet->cell(QStringLiteral("A"), 2).text, QStringLiteral("Őrlő Kft."));
        // Column B holds the offer place in words for type K.
        QCOMPARE(sheet->cell(QStringLiteral("B"), 2).text, OfferPlaceText(QLatin1Char('K')));
    }
};

QTEST_GUILESS_MAIN(TestMasterImport)
#include "tst_masterimport.moc"
