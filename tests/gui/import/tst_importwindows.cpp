// The spreadsheet windows driven by keyboard: the journal's export and imports, the import
// wizards' steps, their warnings and the master data window's buttons.
#include "../modalhelper.h"
#include "cashbook/voucherimport.h"
#include "gui/cashbook/journalgridmodel.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/common/workbookexport.h"
#include "gui/import/masterimportwindow.h"
#include "gui/import/voucherimportwindow.h"
#include "gui/masterdata/masterdatawindow.h"
#include "importwindowfixture.h"
#include "settings/settingkeys.h"
#include "spreadsheet/importfile.h"
#include "spreadsheet/sheetreader.h"
#include "spreadsheet/workbookwriter.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kasszel;
using test::daysAgo;
using test::ft;
using Answer = MessageInterface::Answer;

namespace {
// Counts the rows of penzmozgasok, the stored vouchers.
int vouchers(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from penzmozgasok")).toInt();
}

// Alt+T is the wizard's forward key. The same key press moves every wizard here on to its next
// step.
void next(ImportWizard* w)
{
    QTest::keyClick(w, Qt::Key_T, Qt::AltModifier);
}

// Maps the four columns to the letters A to D, the order in which WriteInvoices writes date,
// partner, document and amount.
void chooseColumns(VoucherImportWindow* w)
{
    const QList<std::pair<ImportColumn, QString>> columns{{ImportColumn::Date, QStringLiteral("A")},
                                                          {ImportColumn::Partner, QStringLiteral("B")},
                                                          {ImportColumn::Document, QStringLiteral("C")},
                                                          {ImportColumn::Amount, QStringLiteral("D")}};
    for (const auto& [column, letters] : columns) {
        w->columnCombo(column)->setCurrentText(letters);
    }
}
} // namespace

class TestImportWindows : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;
    QTemporaryDir m_dir;

  private Q_SLOTS:
    // "Kimenő számlák (bevételek) beemelése" from the journal: the four steps, then the
    // list shows the new vouchers.
    void voucherImportFromJournal()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister();
        const QString file = m_dir.filePath(QStringLiteral("szamlak.xlsx"));
        // The two entries, one of them negative, are both imported, so two vouchers are expected
        // afterwards.
        QVERIFY(test::WriteInvoices(
            file, {{daysAgo(3), "Kovács Béla", "SZ-1", 1233}, {daysAgo(2), "Nagy Éva", "SZ-2", -50}}));
        JournalWindow journal(f.ctx(), reg);
        QVERIFY(test::ShowWhenPrepared(journal, journal.prepare()));
        QCOMPARE(journal.model()->rowCount(), 0);

        bool driven = false;
        // The single queued answer is used by the question asked when the final next is pressed on
        // the preview, so the import goes through.
        f.messages().queueAnswers({Answer::Yes});
        test::WhenModal<VoucherImportWindow>([&](VoucherImportWindow* w) {
            QCOMPARE(w->windowTitle(), VoucherImportCaption(VoucherImportKind::Receipts));
            QVERIFY(!w->backButton->isVisible());
            // Without a file the first step says so and stays.
            next(w);
            QCOMPARE(f.messages().lastText(), importmessages::noFile);
            QCOMPARE(w->step(), 1);
            w->fileEdit->setText(file);
            // Rows 2 to 3 are read because row 1 holds the header.
            w->firstRowEdit->setText(QStringLiteral("2"));
            w->lastRowEdit->setText(QStringLiteral("3"));
            next(w);
            QCOMPARE(w->step(), 2);
            // A missing required column gets the focus.
            next(w);
            QCOMPARE(f.messages().lastText(), importmessages::noColumn);
            QCOMPARE(QApplication::focusWidget(), w->columnCombo(ImportColumn::Date));
            chooseColumns(w);
            next(w);
            // A clean reading goes on to the preview by itself.
            QCOMPARE(w->step(), 4);
            QCOMPARE(w->previewLabel->text(), QStringLiteral("2 sor megtekintése:"));
            QCOMPARE(w->previewGrid->model()->rowCount(), 2);
            next(w);
            driven = true;
        });
        // The action opens the wizard modally. The watch above drives it to the end before
        // trigger() returns.
        journal.action(VoucherImportCaption(VoucherImportKind::Receipts))->trigger();
        QVERIFY(driven);
        QCOMPARE(f.messages().lastText(), importmessages::importDone);
        QCOMPARE(vouchers(f.db()), 2);
        QCOMPARE(journal.model()->rowCount(), 2);
        // The choices are remembered for the next import of the kind.
        const VoucherImportOptions o =
            ReadVoucherImportOptions(f.sys.settings(), VoucherImportKind::Receipts);
        QCOMPARE(o.file, file);
        QCOMPARE(o.lastRow, 3);
        QCOMPARE(o.columns[ImportColumn::Amount], QStringLiteral("D"));
    }

    // Problems found in the reading stay on step 3 with the log; going on asks first.
    void readingWithProblems()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister();
        const QString file = m_dir.filePath(QStringLiteral("hibas.xlsx"));
        // Row 2 has amount 0 and row 3 has the text "tegnap" as its date, so both are skipped.
        // Three rows are read, but only row 4 reaches the preview.
        QVERIFY(test::WriteInvoices(file, {{daysAgo(3), "Kovács Béla", "SZ-1", 0},
                                           {"tegnap", "Nagy Éva", "SZ-2", 10},
                                           {daysAgo(1), "Szabó", "SZ-3", 20}}));
        VoucherImportWindow w(f.ctx(), reg, VoucherImportKind::Payments);
        QVERIFY(test::ShowWhenPrepared(w, w.prepare()));
        w.fileEdit->setText(file);
        w.lastRowEdit->setText(QStringLiteral("4"));
        next(&w);
        chooseColumns(&w);
        next(&w);
        QCOMPARE(w.step(), 3);
        QCOMPARE(w.logView->toPlainText(), QStringLiteral("A táblázat 2. sora 0-ás összeg miatt kihagyva!\n"
                                                          "Hibás cella (A3): hiányzó/érvénytelen dátum!\n"
                                                          "A táblázat 3. sora hiba miatt kihagyva!"));
        QCOMPARE(w.progressLabel->text(), QStringLiteral("Sorok beolvasása kész (3 db)"));
        // No answers continueDespite, whose default is No, and the wizard stays on step 3.
        f.messages().queueAnswer(Answer::No);
        next(&w);
        QCOMPARE(f.messages().messages().last().text, importmessages::continueDespite);
        QCOMPARE(f.messages().messages().last().defaultAnswer, Answer::No);
        QCOMPARE(w.step(), 3);
        f.messages().queueAnswer(Answer::Yes);
        next(&w);
        QCOMPARE(w.step(), 4);
        QCOMPARE(w.previewLabel->text(), QStringLiteral("1 sor megtekintése:"));
        // Back to the columns, and forward again reads the workbook anew.
        QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
        QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);
        QCOMPARE(w.step(), 2);
        // Declining the import stores nothing and stays on the preview.
        f.messages().queueAnswers({Answer::Yes, Answer::No});
        next(&w);
        next(&w);
        QCOMPARE(w.step(), 4);
        next(&w);
        QCOMPARE(w.step(), 4);
        QVERIFY(w.isVisible());
        QCOMPARE(vouchers(f.db()), 0);
    }

    // A damaged workbook is refused when read: the wizard stays on the column step.
    void damagedWorkbook()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister();
        // The file has an .xls name but text content. Step 1 accepts it, and the refusal only
        // comes when step 2 reads it.
        const QString file = m_dir.filePath(QStringLiteral("sérült.xls"));
        QFile bad(file);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("ez nem munkafüzet");
        bad.close();
        VoucherImportWindow w(f.ctx(), reg, VoucherImportKind::Receipts);
        QVERIFY(test::ShowWhenPrepared(w, w.prepare()));
        w.fileEdit->setText(file);
        next(&w);
        chooseColumns(&w);
        next(&w);
        QCOMPARE(f.messages().lastText(), sheetmessages::notWorkbook);
        QCOMPARE(w.step(), 2);
    }

    // Strict mode refuses the import before the wizard opens.
    void strictRegisterRefused()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        test::RegisterSetup strict;
        strict.strictMode = true;
        const int reg = f.book.addRegister(strict);
        JournalWindow journal(f.ctx(), reg);
        QVERIFY(test::ShowWhenPrepared(journal, journal.prepare()));
        // The register was made in strict mode, and triggering the action reports strictMode.
        journal.action(VoucherImportCaption(VoucherImportKind::Payments))->trigger();
        QCOMPARE(f.messages().lastText(), voucherimportmessages::strictMode);
    }

    // "Excelbe ment" (Alt+X): the file dialog proposes the register's name; the workbook holds
    // the list; the open question comes after.
    void journalExport()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister();
        f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(2), ft(1000), QStringLiteral("Kis Anna"));
        JournalWindow journal(f.ctx(), reg);
        QVERIFY(test::ShowWhenPrepared(journal, journal.prepare()));
        // The dialog starts in the folder of the last export.
        QTemporaryDir folder;
        // xlsPath is the folder the export dialog starts in. The proposed name joins
        // "Pénztárforgalom - " with the register's name.
        f.sys.settings().write(settingkeys::xlsPath, folder.path());
        QString proposed;
        // The watch reads the file the dialog preselects and accepts it unchanged, so the export
        // writes to the proposed path.
        test::WhenModal<QFileDialog>([&](QFileDialog* d) {
            proposed = d->selectedFiles().value(0);
            QMetaObject::invokeMethod(d, "accept");
        });
        // This No answers the open question that follows the export.
        f.messages().queueAnswer(Answer::No);
        QTest::keyClick(&journal, Qt::Key_X, Qt::AltModifier);
        const QString file = folder.filePath(QStringLiteral("Pénztárforgalom - Teszt pénztár.xlsx"));
        QCOMPARE(proposed, file);
        QCOMPARE(f.messages().lastText(), workbookmessages::openQuestion);
        QString error;
        const std::unique_ptr<SheetReader> sheet = SheetReader::open(file, &error);
        QVERIFY2(sheet, qPrintable(error));
        // With one saved voucher, the sheet's last row is 3 and the voucher's partner is in cell
        // C2.
        QCOMPARE(sheet->lastRow(), 3);
        QCOMPARE(sheet->cell(QStringLiteral("C"), 2).text, QStringLiteral("Kis Anna"));
        // The folder is stored with a trailing slash and in native separators.
        QCOMPARE(f.sys.settings().read(settingkeys::xlsPath),
                 QDir::toNativeSeparators(folder.path() + QLatin1Char('/')));
    }

    // The master data window's buttons belong to the name lists; the import adds the names.
    void masterDataImport()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        const QString file = m_dir.filePath(QStringLiteral("nevek.xlsx"));
        // The names are in column B and A is left empty. With the header, the last row is 3.
        QVERIFY(test::WriteInvoices(file, {{QVariant(), "Import Elek"}, {QVariant(), "Második Név"}}));
        MasterDataWindow window(f.ctx());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        bool driven = false;
        test::WhenModal<MasterImportWindow>([&](MasterImportWindow* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Partnerek beemelése Excel-ből"));
            w->fileEdit->setText(file);
            w->lastRowEdit->setText(QStringLiteral("3"));
            next(w);
            // Column B is where the names are.
            w->columnCombo->setCurrentText(QStringLiteral("B"));
            w->offerCombo->setCurrentIndex(1);
            next(w);
            QCOMPARE(w->step(), 4);
            // Queued just before the last next, so the Yes answers the question asked on the
            // preview.
            f.messages().queueAnswer(Answer::Yes);
            next(w);
            driven = true;
        });
        window.chooseCategory(MasterTable::Partners);
        QTest::keyClick(&window, Qt::Key_I, Qt::AltModifier);
        QVERIFY(driven);
        QCOMPARE(f.messages().lastText(), importmessages::importDone);
        // Both names are added and come back sorted by megnevezes, each with tipus B.
        QCOMPARE(test::QueryRows(f.db(),
                                 QStringLiteral("select megnevezes,tipus from ugyfel order by megnevezes")),
                 (QStringList{"Import Elek|B", "Második Név|B"}));
    }
};

QTEST_MAIN(TestImportWindows)
#include "tst_importwindows.moc"
