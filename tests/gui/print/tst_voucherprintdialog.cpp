/*
 * Drives VoucherPrintDialog and JournalWindow on an SQLite CashbookWindowFixture. Company settings
 * written before the dialog is built set its paper and copy fields. setPreviewFunction replaces
 * the preview with a lambda whose return value tells the dialog whether printing happened, and the
 * dialog closes only on true. WhenModal catches the modal window each journal action opens, and it
 * is registered before the action is triggered.
 */
#include "../cashbook/cashbookwindowfixture.h"
#include "../modalhelper.h"
#include "../picturefolder.h"
#include "db/companysettings.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/print/previewwindow.h"
#include "gui/print/voucherprintdialog.h"
#include "print/output/printjob.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kasszel;
using test::ft;

// The bulk voucher dialog: its starting values, its copy fields, and that it closes only when
// the preview printed; the journal's print actions without a printer.
class TestVoucherPrintDialog : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void startsFromTheStoredOptions()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        // The stored paper type must select the A5 button.
        QVERIFY(WriteCompanySetting(*f.ctx().companyDb, f.messages(), QStringLiteral("Kasszel papírtípus"),
                                    QStringLiteral("A5")));
        QVERIFY(WriteCompanySetting(*f.ctx().companyDb, f.messages(),
                                    QStringLiteral("Kasszel kiadási példány"), QStringLiteral("4")));
        // The receipt copies field shows 3 because no receipt copy count is stored; the payment
        // copy count comes from the stored 4.
        VoucherPrintDialog d(f.ctx(), {});
        QCOMPARE(d.windowTitle(), QStringLiteral("Pénztárbizonylat nyomtatás"));
        QVERIFY(d.a5Button->isChecked());
        QCOMPARE(d.receiptCopiesEdit->text(), QStringLiteral("3"));
        QCOMPARE(d.paymentCopiesEdit->text(), QStringLiteral("4"));

        // One digit 1-9; a field left empty becomes 1.
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.receiptCopiesEdit->setFocus();
        d.receiptCopiesEdit->selectAll();
        // Traced through the field's rule: "0" and "x" are refused, "1" replaces the selection,
        // and "2" would make a second digit, so the text is "1".
        QTest::keyClicks(d.receiptCopiesEdit, QStringLiteral("0x12"));
        QCOMPARE(d.receiptCopiesEdit->text(), QStringLiteral("1"));
        // Backspace empties the field; moving focus away turns the empty field back into 1.
        QTest::keyClick(d.receiptCopiesEdit, Qt::Key_Backspace);
        d.paymentCopiesEdit->setFocus();
        QCOMPARE(d.receiptCopiesEdit->text(), QStringLiteral("1"));
        const VoucherBulkChoice choice = d.choice();
        QVERIFY(!choice.a4);
        // choice() reads the corrected field: receipt 1, payment the stored 4, and A5 means a4 is
        // false.
        QCOMPARE(choice.receiptCopies, 1);
        QCOMPARE(choice.paymentCopies, 4);
    }

    // "&Rendben" shows the listed vouchers; the dialog stays open unless they were printed.
    void closesWhenPrinted()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister();
        const QDate day = QDate::currentDate().addDays(-1);
        const qint64 r = f.book.saveVoucher(reg, VoucherType::Receipt, day, ft(500));
        const qint64 p = f.book.saveVoucher(reg, VoucherType::Payment, day, ft(200));
        // The ids are given payment first, then receipt.
        VoucherPrintDialog d(f.ctx(), {p, r});
        int shown = 0;
        bool printed = false;
        QStringList documents;
        // Each call counts, records the report's band count and returns printed, which tells the
        // dialog whether to close.
        d.setPreviewFunction([&](const ReportDocument& report) {
            ++shown;
            documents << QString::number(report.bands.size());
            return printed;
        });
        d.a4Button->setChecked(true);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // F10 acts as OK: the preview runs once, but printed is still false, so the dialog stays
        // open.
        QTest::keyClick(&d, Qt::Key_F10);
        QCOMPARE(shown, 1);
        QVERIFY(d.isVisible());
        printed = true;
        // This time the preview function returns true, so the same action closes the dialog as
        // accepted.
        d.okButton->click();
        QCOMPARE(shown, 2);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(documents, (QStringList{"5", "5"})); // two payment copies and three receipt copies
    }

    // The journal's print actions lead to the preview (the bulk one through its dialog) with
    // or without a printer: the PDF is made there, and only printing itself needs a printer.
    void journalPrintsToThePreview()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        const int reg = f.book.addRegister();
        // The voucher, dated yesterday, gives the journal a row so that its print actions are
        // enabled.
        f.book.saveVoucher(reg, VoucherType::Receipt, QDate::currentDate().addDays(-1), ft(500));
        JournalWindow journal(f.ctx(), reg);
        QVERIFY(test::ShowWhenPrepared(journal, journal.prepare()));
        // Each action name is paired with whether it opens the bulk dialog first (true) or the
        // preview directly (false).
        for (const auto& [name, bulk] :
             {std::pair{QStringLiteral("Kiválasztott pénztárbizonylat nyomtatása"), false},
              std::pair{QStringLiteral("Táblázatban látható pénztárbizonylatok nyomtatása"), true},
              std::pair{QStringLiteral("Pénztárbizonylat nyomtatása"), false}}) {
            // Cleared for each action, so the check at the end of the loop covers only that
            // action.
            f.messages().clear();
            QAction* action = journal.action(name);
            QVERIFY2(action && action->isEnabled(), qPrintable(name));
            bool seen = false;
            if (bulk) {
                // The handlers do nothing but mark seen; the modal window is caught whatever the
                // printer situation is.
                test::WhenModal<VoucherPrintDialog>([](VoucherPrintDialog*) {}, &seen);
            } else {
                test::WhenModal<PreviewWindow>([](PreviewWindow*) {}, &seen);
            }
            action->trigger();
            QVERIFY2(seen, qPrintable(name));
            // Any message fails the check, and its texts joined by | are shown.
            QVERIFY2(f.messages().messages().isEmpty(), qPrintable(f.messages().texts().join(u'|')));
        }
    }

    void picture()
    {
        test::CashbookWindowFixture f(DbEngine::Sqlite);
        test::PictureFolder folder;
        QVERIFY(folder.make());
        VoucherPrintDialog d(f.ctx(), {});
        // The dialog is saved as a picture without being shown first.
        QVERIFY(folder.save(d, QStringLiteral("voucher-print-dialog")));
    }
};

QTEST_MAIN(TestVoucherPrintDialog)
#include "tst_voucherprintdialog.moc"
