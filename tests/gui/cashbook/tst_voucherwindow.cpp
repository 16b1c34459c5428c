// The voucher editor window driven by keyboard: its controls reach the editor's rules and show
// their answers (number, balance, totals), and a refused save focuses the field it names.
#include "cashbook/numbering.h"
#include "cashbook/vouchereditor.h"
#include "cashbook/vouchereditorsettings.h"
#include "cashbook/voucherstore.h"
#include "cashbookwindowfixture.h"
#include "db/companysettings.h"
#include "gui/cashbook/voucherlayout.h"
#include "gui/cashbook/voucherwindow.h"
#include "gui/common/amountedit.h"
#include "gui/common/dateedit.h"
#include "gui/common/lookupedit.h"
#include "gui/masterdata/masterrecordwindow.h"
#include "registers/rates.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>

using namespace kasszel;
using test::ft;
using Answer = MessageInterface::Answer;

namespace {

// Builds a register setup from only the opening balance and the closing date; every other field
// keeps its default. The tests that use it expect balance texts in Ft and no rate row. A default
// `closedUntil` is a null QDate, passed through as is.
test::RegisterSetup forint(Money opening, const QDate& closedUntil = QDate())
{
    test::RegisterSetup setup;
    setup.opening = opening;
    setup.closedUntil = closedUntil;
    return setup;
}

// An editor window shown and active, as the user gets it.
struct OpenEditor {
    // Declared before `opened` and built in the initializer list, so the window exists before the
    // constructor body loads and shows it.
    VoucherWindow form;
    bool opened = false;

    // An `id` of 0 opens a new voucher. A saved voucher's id opens that voucher for editing, as
    // `leaveQuestionOnlyForNewVouchers` shows by the changed window title. `copy` is passed
    // through to the window unchanged.
    OpenEditor(RuntimeContext& ctx, int reg, VoucherType type, qint64 id = 0, qint64 copy = 0)
        : form(ctx, reg, type, id, copy)
    {
        // The result of `load()` goes to `ShowWhenPrepared`. `opened` records whether the window
        // really came up, and each test checks it before it touches the layout.
        opened = test::ShowWhenPrepared(form, form.load());
    }
    // Dereferences `view()` without a check, so call it only after `opened` has been verified.
    VoucherLayout& v() { return *form.view(); }
};

// Types into whatever holds the focus after `setFocus`, not into `field` itself. For composite
// fields such as lookups the focus lands on an inner line edit, and the keys must go where a
// user's keys would go.
void typeInto(QWidget* field, const QString& text)
{
    field->setFocus();
    test::TypeText(QApplication::focusWidget(), text);
}

// Fills the four fields of the first line that a save requires, in tab order. Each `typeInto`
// moves the focus on, so every field is left, and its leave handling runs before the next one is
// typed. Payment tests use it too, despite the name.
void fillReceipt(VoucherLayout& v, const QString& amount)
{
    typeInto(v.nameEdit, QStringLiteral("Kovács Béla"));
    typeInto(v.titleEdits[0], QStringLiteral("Bérleti díj"));
    typeInto(v.documentEdits[0], QStringLiteral("SZ-1"));
    typeInto(v.amountEdits[0], amount);
}

} // namespace

// Each slot builds its own fixture and register, so no database state carries over from one test
// to the next.
class TestVoucherWindow : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // One data row per database engine. Only this slot runs on every engine; the others use Sqlite
    // alone.
    void receiptByKeyboard_data() { test::addEngineRows(); }
    void receiptByKeyboard();
    void refusedSaveFocusesItsField_data();
    void refusedSaveFocusesItsField();
    void closingDateIsRefused();
    void leavingTheDateRenumbers();
    void viewToggleAsksBeforeDroppingLines();
    void leaveQuestionOnlyForNewVouchers();
    void continuousRecordingStartsTheNextVoucher();
    void rateRowFollowsTheCompanySetting();
    void typedRateIsRecordedOnce();
    void typingKeepsTheWindowsWidth_data();
    void typingKeepsTheWindowsWidth();
    void typedAmountIsSavedAsShown_data();
    void typedAmountIsSavedAsShown();
    void lookupSavesWhatItShows();

  private:
    // Held for the whole test object. The expected texts, with space-grouped thousands and a
    // decimal comma, are compared against what the widgets show under this locale.
    test::HungarianLocale m_locale;
};

// Opening 10 000 plus a typed 1 233, cash-rounded to 1 235, gives the 11 235 balance. The saved
// voucher keeps the typed 1 233 on its line and only the receipt total is rounded. The first
// voucher of a register gets number 1, shown as year-00001.
void TestVoucherWindow::receiptByKeyboard()
{
    KASSZEL_FETCH_ENGINE(e);
    test::CashbookWindowFixture f(e);
    const int reg = f.book.addRegister(forint(ft(10000)));
    const QDate today = QDate::currentDate();
    OpenEditor ed(f.ctx(), reg, VoucherType::Receipt);
    QVERIFY(ed.opened);
    VoucherLayout& v = ed.v();
    QCOMPARE(ed.form.windowTitle(), QStringLiteral("Új bevétel rögzítése"));
    QCOMPARE(v.dateCaption->text(), QStringLiteral("Befizetés dátuma:"));
    QCOMPARE(v.dateEdit->date(), today);
    // A new voucher opens with the cursor in the date's line edit, ready for typing.
    QVERIFY(v.dateEdit->lineEdit()->hasFocus());
    QCOMPARE(v.numberLabel->text(), QStringLiteral("Sorszám: %1-00001").arg(today.year()));
    // A forint register has no rate row.
    QVERIFY(!v.rateEdit->isVisibleTo(&ed.form));

    fillReceipt(v, QStringLiteral("1233"));
    // 1 233 Ft is cash-rounded to 1 235; the one-line layout says so beside the amount.
    QCOMPARE(v.singleRounding->text(), QStringLiteral("(Kerekítés: 2)"));
    QCOMPARE(v.balanceLabel->text(),
             QStringLiteral("napi záróegyenleg: 10 000 Ft, befizetés után: 11 235 Ft."));

    // F10 goes to the window, not to a field, and saves. A successful save without continuous
    // recording closes the dialog as Accepted.
    QTest::keyClick(&ed.form, Qt::Key_F10);
    QCOMPARE(ed.form.result(), int(QDialog::Accepted));
    QVERIFY(ed.form.lastSavedId() > 0);
    const std::optional<Voucher> saved = LoadVoucher(f.db(), ed.form.lastSavedId());
    QVERIFY(saved);
    QCOMPARE(saved->receipt, ft(1235));
    QCOMPARE(saved->lines[0].amount, ft(1233));
    QCOMPARE(saved->partner, QStringLiteral("Kovács Béla"));
    QCOMPARE(saved->date, today);
    QCOMPARE(saved->number, 1);
    // A save that succeeds shows no message at all.
    QVERIFY(f.messages().messages().isEmpty());
}

// `focused` holds the objectName of the widget that must end up holding or containing the focus
// after the refused save.
void TestVoucherWindow::refusedSaveFocusesItsField_data()
{
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");

    QTest::addRow("no name") << ""
                             << "SZ-1"
                             << "100" << editormessages::fillName << "EditUgyfelnev";
    QTest::addRow("no document number") << "Kis Anna"
                                        << ""
                                        << "100" << editormessages::fillDocument << "DBBizonylatszam1";
    QTest::addRow("no amount") << "Kis Anna"
                               << "SZ-1"
                               << "" << editormessages::fillAmount << "osszeg1";
    QTest::addRow("negative amount") << "Kis Anna"
                                     << "SZ-1"
                                     << "-5" << editormessages::negativeAmount << "osszeg1";
    // Two forints cash-round to 0, so the total is zero even though the typed amount is positive.
    QTest::addRow("2 Ft rounds to nothing") << "Kis Anna"
                                            << "SZ-1"
                                            << "2" << editormessages::zeroTotal << "osszeg1";
}

void TestVoucherWindow::refusedSaveFocusesItsField()
{
    QFETCH(QString, partner);
    QFETCH(QString, document);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, focused);

    // Validation happens before anything is written, so one engine is enough here.
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(forint(ft(1000)));
    OpenEditor ed(f.ctx(), reg, VoucherType::Payment);
    QVERIFY(ed.opened);
    VoucherLayout& v = ed.v();
    // An empty `partner` or `document` only moves the focus there and types nothing, leaving the
    // field empty.
    typeInto(v.nameEdit, partner);
    typeInto(v.titleEdits[0], QStringLiteral("Posta"));
    typeInto(v.documentEdits[0], document);
    typeInto(v.amountEdits[0], amount);

    QTest::keyClick(&ed.form, Qt::Key_F10);

    QCOMPARE(f.messages().lastText(), message);
    QVERIFY(ed.form.isVisible());
    QVERIFY(QApplication::focusWidget());
    // The focus is on the field or inside it (the line edit of a lookup field).
    QWidget* w = QApplication::focusWidget();
    // Walks up from the focused widget, for example from a lookup's inner line edit to the lookup
    // itself. A null `w` means the focus is outside the expected field.
    while (w && w->objectName() != focused) {
        w = w->parentWidget();
    }
    // On failure, reports the objectName that actually has the focus.
    QVERIFY2(w, qPrintable(QApplication::focusWidget()->objectName()));
    // A refused save writes nothing, so no id is recorded.
    QCOMPARE(ed.form.lastSavedId(), qint64(0));
}

// The closing date itself is refused and the next day is accepted, so the boundary is inclusive of
// the closed day.
void TestVoucherWindow::closingDateIsRefused()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const QDate closed = QDate::currentDate().addDays(-3);
    const int reg = f.book.addRegister(forint(ft(1000), closed));
    OpenEditor ed(f.ctx(), reg, VoucherType::Receipt);
    QVERIFY(ed.opened);
    VoucherLayout& v = ed.v();
    // Select all so the typed digits replace the whole date. The date is typed as bare yyyyMMdd
    // digits without separators.
    v.dateEdit->lineEdit()->setFocus();
    v.dateEdit->lineEdit()->selectAll();
    QTest::keyClicks(v.dateEdit->lineEdit(), closed.toString(QStringLiteral("yyyyMMdd")));
    fillReceipt(v, QStringLiteral("500"));
    QTest::keyClick(&ed.form, Qt::Key_F10);
    QCOMPARE(f.messages().lastText(), vouchermessages::closedDate);
    // After the refusal, the focus goes back to the date's line edit.
    QVERIFY(v.dateEdit->lineEdit()->hasFocus());

    // The day after the closing date is open.
    v.dateEdit->lineEdit()->selectAll();
    // Only the date changes. The other fields filled earlier are still there, so the second F10
    // can succeed.
    QTest::keyClicks(v.dateEdit->lineEdit(), closed.addDays(1).toString(QStringLiteral("yyyyMMdd")));
    QTest::keyClick(&ed.form, Qt::Key_F10);
    QCOMPARE(ed.form.result(), int(QDialog::Accepted));
    // The returned optional is dereferenced directly; the Accepted check above implies a saved id.
    QCOMPARE(LoadVoucher(f.db(), ed.form.lastSavedId())->date, closed.addDays(1));
}

void TestVoucherWindow::leavingTheDateRenumbers()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    // Days of last year, so that it runs the same on any day: the editor opens on today, the
    // first voucher of this year, and the date typed moves it between last year's two.
    const QDate today = QDate::currentDate();
    // December 20 of last year lies between the two saved vouchers of December 19 and 21.
    const QDate earlier(today.year() - 1, 12, 20);
    const int reg = f.book.addRegister(forint(ft(1000)));
    // The register's entries made here are two receipts of 100 each, dated around `earlier`.
    f.book.saveVoucher(reg, VoucherType::Receipt, earlier.addDays(-1), ft(100));
    f.book.saveVoucher(reg, VoucherType::Receipt, earlier.addDays(1), ft(100));
    OpenEditor ed(f.ctx(), reg, VoucherType::Receipt);
    QVERIFY(ed.opened);
    VoucherLayout& v = ed.v();
    QCOMPARE(v.numberLabel->text(), QStringLiteral("Sorszám: %1-00001").arg(today.year()));
    v.dateEdit->lineEdit()->selectAll();
    QTest::keyClicks(v.dateEdit->lineEdit(), earlier.toString(QStringLiteral("yyyyMMdd")));
    // While the date is typed its balance is hidden; leaving the field shows the new number.
    QVERIFY(v.balanceLabel->isHidden());
    // Tab leaves the date field, which recomputes the number and shows the balance again.
    QTest::keyClick(v.dateEdit->lineEdit(), Qt::Key_Tab);
    // Only the December 19 voucher comes before the typed day, so the new one becomes number 2 of
    // last year, with that year in its prefix.
    QCOMPARE(v.numberLabel->text(), QStringLiteral("Sorszám: %1-00002").arg(earlier.year()));
    QVERIFY(!v.balanceLabel->isHidden());
    // The closing balance of December 20 is 1000 plus the 100 of December 19, which makes 1 100.
    // The December 21 receipt is later and is not counted. The empty new voucher adds nothing, so
    // the balance after it is also 1 100.
    QCOMPARE(v.balanceLabel->text(),
             QStringLiteral("napi záróegyenleg: 1 100 Ft, befizetés után: 1 100 Ft."));
}

void TestVoucherWindow::viewToggleAsksBeforeDroppingLines()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(forint(ft(1000)));
    OpenEditor ed(f.ctx(), reg, VoucherType::Receipt);
    QVERIFY(ed.opened);
    VoucherLayout& v = ed.v();
    // The button names the layout it would switch to, not the current one.
    QCOMPARE(v.viewButton->text(), QStringLiteral("3 soros nézet"));
    QVERIFY(v.titleEdits[1]->isHidden());

    // Alt+N toggles between the one-line and the three-line layout.
    QTest::keyClick(&ed.form, Qt::Key_N, Qt::AltModifier);
    QVERIFY(v.threeLines());
    QVERIFY(!v.titleEdits[1]->isHidden());
    QCOMPARE(v.viewButton->text(), QStringLiteral("1 soros nézet"));
    // The first empty field takes the focus: the name.
    QVERIFY(v.nameEdit->isAncestorOf(QApplication::focusWidget()));

    fillReceipt(v, QStringLiteral("1000"));
    typeInto(v.titleEdits[1], QStringLiteral("Kaució"));
    typeInto(v.documentEdits[1], QStringLiteral("SZ-2"));
    typeInto(v.amountEdits[1], QStringLiteral("500"));
    // 1000 plus 500 on the second line gives a 1 500 total.
    QCOMPARE(v.totalLabel->text(), QStringLiteral("1 500 Ft"));

    // The answer is queued before the key press because the question is asked during the key
    // handling. The fixture's message object gives the queued answer.
    f.messages().queueAnswer(Answer::No);
    QTest::keyClick(&ed.form, Qt::Key_N, Qt::AltModifier);
    // Going back to one line with filled extra lines asks first. "No" keeps the layout and the
    // second line's text.
    QCOMPARE(f.messages().lastText(), editormessages::dropLines);
    QVERIFY(v.threeLines());
    QCOMPARE(v.documentEdits[1]->text(), QStringLiteral("SZ-2"));

    f.messages().queueAnswer(Answer::Yes);
    QTest::keyClick(&ed.form, Qt::Key_N, Qt::AltModifier);
    QVERIFY(!v.threeLines());
    // "Yes" clears the extra lines, so the total falls back to the first line's 1000.
    QVERIFY(v.documentEdits[1]->text().isEmpty());
    QCOMPARE(ed.form.editor().total(), ft(1000));
}

void TestVoucherWindow::leaveQuestionOnlyForNewVouchers()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(forint(ft(1000)));
    // The saved voucher is used below to open the editor on an existing voucher.
    const qint64 id = f.book.saveVoucher(reg, VoucherType::Receipt, QDate::currentDate(), ft(100));
    {
        // Even a new voucher left untouched asks before closing on Escape, and "No" is its default
        // answer. The block destroys this window before the second one opens.
        OpenEditor ed(f.ctx(), reg, VoucherType::Receipt);
        QVERIFY(ed.opened);
        f.messages().queueAnswer(Answer::No);
        QTest::keyClick(&ed.form, Qt::Key_Escape);
        QCOMPARE(f.messages().lastText(), editormessages::leaveUnsaved);
        QCOMPARE(f.messages().messages().last().defaultAnswer, Answer::No);
        QVERIFY(ed.form.isVisible());
        // A "Yes" answer closes the window as Rejected.
        f.messages().queueAnswer(Answer::Yes);
        QTest::keyClick(&ed.form, Qt::Key_Escape);
        QVERIFY(!ed.form.isVisible());
        QCOMPARE(ed.form.result(), int(QDialog::Rejected));
    }
    // Clears the recorded messages so the last check sees only those from the modify window.
    f.messages().clear();
    OpenEditor modify(f.ctx(), reg, VoucherType::Receipt, id);
    QVERIFY(modify.opened);
    QCOMPARE(modify.form.windowTitle(), QStringLiteral("Bevétel módosítása"));
    // Editing an existing voucher closes on Escape without any question.
    QTest::keyClick(&modify.form, Qt::Key_Escape);
    QVERIFY(!modify.form.isVisible());
    QVERIFY(f.messages().messages().isEmpty());
}

void TestVoucherWindow::continuousRecordingStartsTheNextVoucher()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    // Both keys are set to "1" before the window opens: one keeps the window open after a save,
    // the other shows the `savedNext` message.
    f.sys.settings().write(vouchereditorkeys::continuousRecording, QStringLiteral("1"));
    f.sys.settings().write(vouchereditorkeys::continuousMessage, QStringLiteral("1"));
    const int reg = f.book.addRegister(forint(ft(1000)));
    OpenEditor ed(f.ctx(), reg, VoucherType::Payment);
    QVERIFY(ed.opened);
    VoucherLayout& v = ed.v();
    // A payment of 300 from an opening balance of 1000.
    fillReceipt(v, QStringLiteral("300"));
    QTest::keyClick(&ed.form, Qt::Key_F10);

    QVERIFY(ed.form.isVisible());
    QCOMPARE(f.messages().lastText(), editormessages::savedNext);
    QVERIFY(ed.form.lastSavedId() > 0);
    // After the save, the fields are emptied for the next voucher, and the number moves to 2.
    QVERIFY(v.nameEdit->text().isEmpty());
    QCOMPARE(v.amountEdits[0]->value(), Money());
    QCOMPARE(v.numberLabel->text(), QStringLiteral("Sorszám: %1-00002").arg(QDate::currentDate().year()));
    // The day's closing balance already includes the saved 300 payment: 1000 minus 300 is 700. The
    // empty next voucher leaves it unchanged at 700.
    QCOMPARE(v.balanceLabel->text(), QStringLiteral("napi záróegyenleg: 700 Ft, kiadás után: 700 Ft."));
}

void TestVoucherWindow::rateRowFollowsTheCompanySetting()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    test::RegisterSetup euro;
    euro.currency = QStringLiteral("EUR");
    euro.decimals = 2;
    // This EUR register has two decimals and no opening balance set. The rate of 392.51 is stored
    // for today.
    const int reg = f.book.addRegister(euro);
    f.book.addRate(QStringLiteral("EUR"), QDate::currentDate(), 392.51);
    {
        OpenEditor ed(f.ctx(), reg, VoucherType::Receipt);
        QVERIFY(ed.opened);
        VoucherLayout& v = ed.v();
        QVERIFY(!v.rateEdit->isHidden());
        QCOMPARE(v.rateCaption->text(), QStringLiteral("EUR árfolyam:"));
        // Money counts 10 000 units per unit, so 392.51 is 3 925 100 units.
        QCOMPARE(v.rateEdit->value(), Money::fromUnits(3925100));
        fillReceipt(v, QStringLiteral("10,5"));
        // 10.5 EUR times 392.51 is 4 121.355, shown as 4 121 Ft.
        QCOMPARE(v.forintLabel->text(), QStringLiteral("(4 121 Ft)"));
        QCOMPARE(v.amountEdits[0]->decimals(), 2);
        QCOMPARE(v.amountEdits[0]->currency(), QStringLiteral("EUR"));
        // Closed with `done()` rather than a key press, so no answer has to be queued.
        ed.form.done(QDialog::Rejected);
    }
    // The company setting is written to the database. The next window reads it when it opens and
    // hides both the rate and the forint value.
    QVERIFY(WriteCompanySetting(f.db(), f.messages(), settingkeys::recordRates, QStringLiteral("0")));
    OpenEditor ed(f.ctx(), reg, VoucherType::Receipt);
    QVERIFY(ed.opened);
    QVERIFY(ed.v().rateEdit->isHidden());
    QVERIFY(ed.v().forintLabel->isHidden());
}

void TestVoucherWindow::typedRateIsRecordedOnce()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    test::RegisterSetup euro;
    euro.currency = QStringLiteral("EUR");
    euro.decimals = 2;
    const int reg = f.book.addRegister(euro);
    // The EUR register has no rate stored for any day.
    OpenEditor ed(f.ctx(), reg, VoucherType::Payment);
    QVERIFY(ed.opened);
    VoucherLayout& v = ed.v();
    // No rate is stored for the day: the field shows 0 and saving is refused.
    QCOMPARE(v.rateEdit->value(), Money());
    fillReceipt(v, QStringLiteral("20"));
    QTest::keyClick(&ed.form, Qt::Key_F10);
    // Saving without a rate is refused, and the focus goes to the rate field.
    QCOMPARE(f.messages().lastText(), editormessages::fillRate);
    QVERIFY(v.rateEdit->hasFocus());

    // Typing a rate and leaving the field opens the rate recording with it filled in.
    int shown = 0;
    QString caption;
    // The handler is registered before the rate is typed because the rate recording window opens
    // modally and would block the test. It saves with F10 and closes the window itself if the save
    // leaves it open, so the test cannot hang.
    test::WhenModalShown<MasterRecordWindow>([&](MasterRecordWindow* w) {
        ++shown;
        caption = w->windowTitle();
        QCOMPARE(w->currencyCombo->currentText(), QStringLiteral("EUR"));
        // 395.1 is 3 951 000 units.
        QCOMPARE(w->rateValueEdit->value(), Money::fromUnits(3951000));
        QTest::keyClick(w, Qt::Key_F10);
        if (w->isVisible()) {
            w->done(QDialog::Rejected);
        }
    });
    QTest::keyClicks(v.rateEdit, QStringLiteral("395,1"));
    QTest::keyClick(v.rateEdit, Qt::Key_Tab);
    QCOMPARE(shown, 1);
    QCOMPARE(caption, QStringLiteral("Új árfolyam rögzítése"));
    // The rate recording window stored the typed rate as today's EUR rate.
    QCOMPARE(ExchangeRateFor(f.db(), QStringLiteral("EUR"), false, QDate::currentDate()), 395.1);
    // 20 EUR times 395.1 is 7 902 Ft.
    QCOMPARE(v.forintLabel->text(), QStringLiteral("(7 902 Ft)"));
    // Leaving it again does not ask twice.
    v.rateEdit->setFocus();
    // Leaving the field with the same rate, now stored, does not open the recording again.
    QTest::keyClick(v.rateEdit, Qt::Key_Tab);
    QCOMPARE(shown, 1);

    f.messages().clear();
    // Reactivates the editor, since the modal window took the activation. Otherwise the F10 below
    // would not reach the editor.
    ed.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ed.form));
    QTest::keyClick(&ed.form, Qt::Key_F10);
    // Joining the message texts makes the failure output list any unexpected message.
    QCOMPARE(f.messages().texts().join(QLatin1Char('|')), QString());
    QCOMPARE(ed.form.result(), int(QDialog::Accepted));
    QCOMPARE(LoadVoucher(f.db(), ed.form.lastSavedId())->rate, 395.1);
}

void TestVoucherWindow::typingKeepsTheWindowsWidth_data()
{
    // The width check runs in both layouts.
    QTest::addColumn<bool>("threeLines");
    QTest::addRow("one line") << false;
    QTest::addRow("three lines") << true;
}

// The balance, total and rounding texts follow every keystroke; the window stays as wide as
// it opened, also with the longest amounts a line takes.
void TestVoucherWindow::typingKeepsTheWindowsWidth()
{
    QFETCH(bool, threeLines);
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    // The layout setting is written before the window opens, so the window starts in that layout.
    f.ctx().settings->write(vouchereditorkeys::threeLineLayout,
                            threeLines ? QStringLiteral("1") : QStringLiteral("0"));
    // 123 456 789 plus the typed 98 765 432 103, cash-rounded to 98 765 432 105, gives 98 888 888
    // 894.
    const int reg = f.book.addRegister(forint(ft(123456789)));
    OpenEditor ed(f.ctx(), reg, VoucherType::Receipt);
    QVERIFY(ed.opened);
    const int width = ed.form.width();
    fillReceipt(ed.v(), QStringLiteral("98765432103"));
    // Moving the focus away commits the amount, as a user's Tab would.
    ed.v().attachmentsEdit->setFocus();
    QVERIFY(ed.v().balanceLabel->text().contains(QStringLiteral("befizetés után: 98 888 888 894 Ft.")));
    // Lets pending layout and resize events run before the width is compared.
    QCoreApplication::processEvents();
    QCOMPARE(ed.form.width(), width);
}

void TestVoucherWindow::typedAmountIsSavedAsShown_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint64>("savedUnits");

    // Money units are 1/10 000: 1234.5 forint is rounded to 1 235, which is 12 350 000 units. With
    // two decimals, 1234.5 EUR stays 12 345 000 units.
    QTest::addRow("forint, decimal comma") << 0 << "1234,50"
                                           << "1 235 Ft" << qint64(12350000);
    QTest::addRow("forint, decimal point") << 0 << "1234.5"
                                           << "1 235 Ft" << qint64(12350000);
    QTest::addRow("forint, grouped") << 0 << "1 234"
                                     << "1 234 Ft" << qint64(12340000);
    QTest::addRow("euro, decimal comma") << 2 << "1234,5"
                                         << "1 234,50 EUR" << qint64(12345000);
}

// The amount typed is saved as the field shows it once left: a decimal separator is one on
// any register, and a forint register rounds the decimals away instead of taking them as
// more forints.
void TestVoucherWindow::typedAmountIsSavedAsShown()
{
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(qint64, savedUnits);

    test::CashbookWindowFixture f(DbEngine::Sqlite);
    test::RegisterSetup setup = forint(ft(1000));
    if (decimals > 0) {
        setup.currency = QStringLiteral("EUR");
        setup.decimals = decimals;
        // A stored rate is needed because saving on a currency register without one is refused.
        f.book.addRate(QStringLiteral("EUR"), QDate::currentDate(), 390);
    }
    const int reg = f.book.addRegister(setup);
    OpenEditor ed(f.ctx(), reg, VoucherType::Receipt);
    QVERIFY(ed.opened);
    VoucherLayout& v = ed.v();
    fillReceipt(v, typed);
    // Leaving the amount field formats its text to what is then saved.
    v.attachmentsEdit->setFocus();
    QCOMPARE(v.amountEdits[0]->text(), shown);

    QTest::keyClick(&ed.form, Qt::Key_F10);
    QCOMPARE(ed.form.result(), int(QDialog::Accepted));
    const std::optional<Voucher> saved = LoadVoucher(f.db(), ed.form.lastSavedId());
    QVERIFY(saved);
    QCOMPARE(saved->lines[0].amount, Money::fromUnits(savedUnits));
    // A forint register's receipt is the cash-rounded line amount, computed with the same
    // `CashRound`. On a currency register the receipt equals the line amount.
    QCOMPARE(saved->receipt,
             decimals ? Money::fromUnits(savedUnits) : CashRound(Money::fromUnits(savedUnits)));
}

// The title saved is the one the field shows: the default offered, typed over with a prefix
// and completed from the list with Down and Enter. Nothing half-typed reaches the voucher or the
// master data.
void TestVoucherWindow::lookupSavesWhatItShows()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(forint(ft(1000)));
    // The payments' default title of a new company is "Bejövő számla kiegy.".
    OpenEditor ed(f.ctx(), reg, VoucherType::Payment);
    QVERIFY(ed.opened);
    VoucherLayout& v = ed.v();
    LookupEdit* title = v.titleEdits[0];
    // The default title is filled in when the new payment opens.
    QCOMPARE(title->text(), QStringLiteral("Bejövő számla kiegy."));

    typeInto(v.nameEdit, QStringLiteral("Kovács Béla"));
    title->setFocus();
    // Select all so the typed prefix replaces the default title, leaving "Bej" in the field.
    title->lineEdit()->selectAll();
    // Types into the title's focused inner line edit, which opens its completer.
    test::TypeText(QApplication::focusWidget(), QStringLiteral("Bej"));
    QAbstractItemView* list = title->typingCompleter()->popup();
    QVERIFY(list->isVisible());
    // Down selects the first match in the popup, and Return takes it into the field.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(title->text(), QStringLiteral("Bejövő számla kiegy."));
    typeInto(v.documentEdits[0], QStringLiteral("SZ-1"));
    typeInto(v.amountEdits[0], QStringLiteral("100"));

    QTest::keyClick(&ed.form, Qt::Key_F10);
    QCOMPARE(ed.form.result(), int(QDialog::Accepted));
    const std::optional<Voucher> saved = LoadVoucher(f.db(), ed.form.lastSavedId());
    QVERIFY(saved);
    QCOMPARE(saved->lines[0].title, QStringLiteral("Bejövő számla kiegy."));
    // Counts `jogcim` rows whose `megnevezes` is just the typed prefix. Zero means the half-typed
    // text was not stored as a new title.
    QSqlQuery typedOnly = f.db().exec(QStringLiteral("select count(*) from jogcim where megnevezes='Bej'"));
    QVERIFY(typedOnly.next());
    QCOMPARE(typedOnly.value(0).toInt(), 0);
}

// Creates the application and runs every private slot. The moc include is needed because this
// `Q_OBJECT` class is declared in the .cpp file.
QTEST_MAIN(TestVoucherWindow)
#include "tst_voucherwindow.moc"
