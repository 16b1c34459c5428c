// The cash-book windows reached with the main window's keys, as a cashier works: what is
// recorded shows in the journal and in the main window's balance.
#include "../typing.h"
#include "cashbook/journal.h"
#include "cashbook/vouchereditor.h"
#include "cashbook/vouchereditorsettings.h"
#include "db/companyschema.h"
#include "desktopfixture.h"
#include "gui/cashbook/closingwindow.h"
#include "gui/cashbook/journalfilterdialog.h"
#include "gui/cashbook/journalgridmodel.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/cashbook/voucherlayout.h"
#include "gui/cashbook/voucherwindow.h"
#include "gui/common/amountedit.h"
#include "gui/common/lookupedit.h"
#include "gui/users/loginwindow.h"
#include "settings/settingkeys.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace kasszel;

namespace {

// Types into a field as the user does: focus, replace what is there, type.
void typeInto(QWidget* field, const QString& text)
{
    // If the field has a focus proxy, Qt passes the focus on to it, so the keys go to whichever
    // widget QApplication reports as focused rather than to the field itself.
    field->setFocus();
    QWidget* target = QApplication::focusWidget();
    // Only a line edit has its old text selected first, so the typed text replaces it; any other
    // focused widget gets the keys on top of what it already holds.
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
        line->selectAll();
    }
    test::TypeText(target, text);
}

// Fills the editor's one-line layout; the title may already hold the default entry.
void fill(VoucherWindow* form, const QString& partner, const QString& amount)
{
    // Only row 0 of the layout's title, document and amount lists is filled: the partner, a title
    // if none is set, the document "SZ-1", and then the amount.
    VoucherLayout* v = form->view();
    typeInto(v->nameEdit, partner);
    // The title is typed only when it is empty, because typing into a prefilled title would select
    // and overwrite the entry already there.
    if (v->titleEdits[0]->text().isEmpty()) {
        typeInto(v->titleEdits[0], QStringLiteral("Egyéb"));
    }
    typeInto(v->documentEdits[0], QStringLiteral("SZ-1"));
    typeInto(v->amountEdits[0], amount);
}

// For year Y, `type` 'B' and `n` 1, this gives "Y-B00001": the year, the type letter, then `n`
// padded with zeros to five digits.
QString thisYearsNumber(QChar type, int n)
{
    // The first company's register numbers receipts and payments apart.
    return QStringLiteral("%1-%2%3")
        .arg(QDate::currentDate().year())
        .arg(type)
        .arg(n, 5, 10, QLatin1Char('0'));
}

} // namespace

// Drives the cash-book windows through the main window's Alt keys and checks the balance label,
// register numbers, journal rows and messages that result.
class TestCashbookFromMain : public QObject {
    Q_OBJECT
  private:
    // This is recreated in init() for every test function, so each one starts on its own empty
    // temporary machine.
    std::unique_ptr<test::DesktopFixture> m_fx;
    // This stays alive for the whole test object, so the Hungarian texts compared below, such as
    // "1 235 Ft", are produced under it.
    test::HungarianLocale m_locale;

    MainWindow& main() { return m_fx->main(); }

    // A key to the main window, active again as the window manager leaves it when a modal
    // window closes (offscreen, nothing does it).
    void mainKey(Qt::Key key)
    {
        // A failed QVERIFY here only returns from mainKey; the calling test is already marked
        // failed but goes on to its next line.
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        QTest::keyClick(&main(), key, Qt::AltModifier);
    }

    // Opens the editor with `key` from the main window, fills it and saves it with F10; gives
    // the number the editor showed before saving.
    QString record(Qt::Key key, const QString& partner, const QString& amount)
    {
        // The handler is registered before the key is pressed because the editor runs modally, and
        // the key click does not return until the editor closes.
        QString number;
        bool seen = false;
        test::WhenModal<VoucherWindow>(
            [&](VoucherWindow* form) {
                // The number is read before saving, since after a save in continuous recording the
                // label already shows the next number.
                number = form->view()->numberLabel->text();
                fill(form, partner, amount);
                QTest::keyClick(form, Qt::Key_F10);
            },
            &seen);
        mainKey(key);
        // This placeholder makes any number comparison fail with readable output if the editor
        // never opened.
        return seen ? number : QStringLiteral("(no editor)");
    }

  private Q_SLOTS:
    // The first start creates the company; newRun then starts the program again, and this second
    // start asks for a login, answered as the administrator with no password.
    void init()
    {
        m_fx = std::make_unique<test::DesktopFixture>();
        QVERIFY(m_fx->startFresh(QStringLiteral("Proba Kft.")));
        m_fx->newRun();
        test::WhenModal<LoginWindow>([](LoginWindow* w) {
            w->nameBox()->setText(QStringLiteral("Rendszergazda"));
            w->okButton()->click();
        });
        QVERIFY(m_fx->start());
        main().show();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        // Clearing here means each test sees only the messages its own actions raised.
        m_fx->messages().clear();
    }
    // Resetting destroys the windows, the context and the temporary folder before the next init()
    // builds new ones.
    void cleanup() { m_fx.reset(); }

    void receiptFromTheMainWindow()
    {
        // The fresh company's register has no vouchers, so the balance starts at zero.
        QCOMPARE(main().balanceText(), QStringLiteral("0 Ft"));
        const QString number = record(Qt::Key_B, QStringLiteral("Kovács Béla"), QStringLiteral("1233"));
        QCOMPARE(number, QStringLiteral("Sorszám: ") + thisYearsNumber(QLatin1Char('B'), 1));
        // The first voucher of a register opened at 0 reminds where the opening balance is set.
        QCOMPARE(m_fx->messages().texts(), QStringList{editormessages::noOpeningBalance});
        // 1 233 Ft is stored cash-rounded.
        QCOMPARE(main().balanceText(), QStringLiteral("1 235 Ft"));
        // No modal window is left open, so F10 both saved the voucher and closed the editor.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void balanceFollowsEachSaveOfContinuousRecording()
    {
        // With continuous recording the editor stays open after each save and offers the next
        // number.
        m_fx->settings().write(vouchereditorkeys::continuousRecording, QStringLiteral("1"));
        QStringList shownWhileOpen;
        QStringList numbers;
        bool seen = false;
        test::WhenModal<VoucherWindow>(
            [&](VoucherWindow* form) {
                // There are two saves, 500 and then 250; the main window's balance is read while
                // the editor is still open, giving 500 Ft and then 500 + 250 = 750 Ft.
                for (const QString& amount : {QStringLiteral("500"), QStringLiteral("250")}) {
                    fill(form, QStringLiteral("Nagy Éva"), amount);
                    QTest::keyClick(form, Qt::Key_F10);
                    numbers << form->view()->numberLabel->text();
                    shownWhileOpen << main().balanceText();
                }
                m_fx->messages().queueAnswer(MessageInterface::Answer::Yes); // leave without the third
                QTest::keyClick(form, Qt::Key_Escape);
            },
            &seen);
        // This returns only after the handler's Escape and the queued Yes have closed the editor.
        mainKey(Qt::Key_B);
        QVERIFY(seen);
        QCOMPARE(shownWhileOpen, (QStringList{QStringLiteral("500 Ft"), QStringLiteral("750 Ft")}));
        // After each save the editor offers the next number.
        QCOMPARE(numbers, (QStringList{QStringLiteral("Sorszám: ") + thisYearsNumber(QLatin1Char('B'), 2),
                                       QStringLiteral("Sorszám: ") + thisYearsNumber(QLatin1Char('B'), 3)}));
        QCOMPARE(main().balanceText(), QStringLiteral("750 Ft"));
    }

    // A receipt of 1000 and a payment of 300 give 1000 − 300 = 700. Payments are numbered under
    // 'K' from 1, apart from receipts.
    void paymentShowsInTheJournal()
    {
        record(Qt::Key_B, QStringLiteral("Kovács Béla"), QStringLiteral("1000"));
        const QString number = record(Qt::Key_K, QStringLiteral("Nagy Éva"), QStringLiteral("300"));
        QCOMPARE(number, QStringLiteral("Sorszám: ") + thisYearsNumber(QLatin1Char('K'), 1));
        QCOMPARE(main().balanceText(), QStringLiteral("700 Ft"));

        // The journal's contents are copied inside the handler because the window is gone once
        // mainKey returns; a rows value of -1 shows that the handler never ran.
        struct Seen {
            QString title;
            int rows = -1;
            QStringList names, numbers, balances;
            QString closing;
        } j;
        bool seen = false;
        test::WhenModal<JournalWindow>(
            [&j](JournalWindow* w) {
                j.title = w->windowTitle();
                j.rows = w->model()->rowCount();
                for (int r = 0; r < j.rows; ++r) {
                    // Columns are found through columnOf, so the test does not depend on the order
                    // of the grid's columns.
                    const auto cell = [&](JournalField f) {
                        return w->model()->index(r, w->model()->columnOf(f)).data().toString();
                    };
                    j.names << cell(JournalField::Partner);
                    j.numbers << cell(JournalField::Number);
                    j.balances << cell(JournalField::Balance);
                }
                j.closing = w->closingValue->text();
                QTest::keyClick(w->grid(), Qt::Key_Escape);
            },
            &seen);
        mainKey(Qt::Key_H);
        QVERIFY(seen);
        QCOMPARE(j.title, QStringLiteral("Kasszel áttekintése - %1 (2 tétel)").arg(kMainRegisterName));
        QCOMPARE(j.rows, 2);
        QCOMPARE(j.names, (QStringList{QStringLiteral("Kovács Béla"), QStringLiteral("Nagy Éva")}));
        QCOMPARE(j.numbers,
                 (QStringList{thisYearsNumber(QLatin1Char('B'), 1), thisYearsNumber(QLatin1Char('K'), 1)}));
        // This is the running balance after each row: 1000, then 1000 − 300 = 700.
        QCOMPARE(j.balances, (QStringList{QStringLiteral("1 000 Ft"), QStringLiteral("700 Ft")}));
        QCOMPARE(j.closing, QStringLiteral("700 Ft"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void filterFirstWhenTheOptionAsks()
    {
        record(Qt::Key_B, QStringLiteral("Kovács Béla"), QStringLiteral("1000"));
        record(Qt::Key_B, QStringLiteral("Nagy Éva"), QStringLiteral("300"));
        // The option is set only after both receipts are recorded, so only the journal below goes
        // through the filter dialog.
        m_fx->settings().write(settingkeys::filterBeforeLists, QStringLiteral("1"));

        // OK: the journal opens over the criteria chosen.
        int rows = -1;
        bool filterSeen = false;
        bool journalSeen = false;
        // The journal handler is registered inside the filter handler, so it waits for the journal
        // that opens after F10 accepts the dialog; with the partner set to Nagy Éva, one of the
        // two rows is left.
        test::WhenModal<JournalFilterDialog>(
            [&](JournalFilterDialog* dialog) {
                test::WhenModal<JournalWindow>([&rows](JournalWindow* w) { rows = w->model()->rowCount(); },
                                               &journalSeen);
                typeInto(dialog->texts->partnerEdit, QStringLiteral("Nagy Éva"));
                QTest::keyClick(dialog, Qt::Key_F10);
            },
            &filterSeen);
        mainKey(Qt::Key_H);
        QVERIFY(filterSeen);
        QVERIFY(journalSeen);
        QCOMPARE(rows, 1);

        // Cancel: nothing opens. A journal opened by mistake is closed here, and seen.
        journalSeen = false;
        // A timer polling every 10 ms rejects any journal that becomes the active modal, so a
        // journal opened by mistake cannot block the test, and it records that one was seen.
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&journalSeen] {
            if (auto* w = qobject_cast<JournalWindow*>(QApplication::activeModalWidget())) {
                journalSeen = true;
                w->reject();
            }
        });
        watch.start(10);
        test::WhenModal<JournalFilterDialog>(
            [](JournalFilterDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, &filterSeen);
        mainKey(Qt::Key_H);
        QVERIFY(filterSeen);
        // Waiting 100 ms gives the timer about ten ticks to catch a journal that opens late.
        QTest::qWait(100);
        QVERIFY(!journalSeen);
    }

    void closingFromTheMainWindow()
    {
        bool seen = false;
        QString name;
        // The closing window shows the register selected at start, which is the main register.
        test::WhenModal<ClosingWindow>([&name](ClosingWindow* w) { name = w->registerName->text(); }, &seen);
        mainKey(Qt::Key_Z);
        QVERIFY(seen);
        QCOMPARE(name, kMainRegisterName);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init() and cleanup() around
// every test function.
QTEST_MAIN(TestCashbookFromMain)
#include "tst_cashbookfrommain.moc"
