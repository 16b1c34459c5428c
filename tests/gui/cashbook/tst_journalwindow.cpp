// The cash journal window driven by keyboard: the grid shows the journal (numbers, running
// balance, colours, totals) and every operation reaches its guard and the editor.
#include "cashbook/periodclosing.h"
#include "cashbook/periodseal.h"
#include "cashbook/voucheractions.h"
#include "cashbook/vouchereditorsettings.h"
#include "cashbook/voucherstore.h"
#include "cashbookwindowfixture.h"
#include "common/listconventions.h"
#include "gui/cashbook/journalfilterdialog.h"
#include "gui/cashbook/journalgridmodel.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/cashbook/sealcheckdialog.h"
#include "gui/cashbook/voucherlayout.h"
#include "gui/cashbook/voucherwindow.h"
#include "gui/common/amountedit.h"
#include "gui/common/linklabel.h"
#include "gui/common/lookupedit.h"
#include "gui/common/palette.h"
#include "settings/settingkeys.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace kasszel;
using test::daysAgo;
using test::ft;
using Answer = MessageInterface::Answer;

namespace {

// Builds a register with the given opening balance; strict registers void rather than delete and
// allow no modification, as the tests below show. closedUntil defaults to an invalid date, and the
// other fields keep RegisterSetup's defaults.
test::RegisterSetup setup(Money opening, bool strict = false, const QDate& closedUntil = QDate())
{
    test::RegisterSetup s;
    s.opening = opening;
    s.strictMode = strict;
    s.closedUntil = closedUntil;
    return s;
}

// A journal window shown and active over one register.
struct OpenJournal {
    JournalWindow window;
    bool opened = false;

    // opened records what ShowWhenPrepared makes of prepare's result; every test checks it before
    // touching the window.
    OpenJournal(RuntimeContext& ctx, int reg) : window(ctx, reg)
    {
        opened = test::ShowWhenPrepared(window, window.prepare());
    }
    QTableView* grid() { return window.grid(); }
    // Maps the field to its column through columnOf, so the checks still hold when the layout
    // moves or hides columns.
    QString cell(int row, JournalField field)
    {
        return window.model()->index(row, window.model()->columnOf(field)).data().toString();
    }
    int rows() { return window.model()->rowCount(); }
    // Gives -1 when the grid has no current index.
    int currentRow() { return grid()->currentIndex().row(); }
    void selectId(qint64 id) { window.setCurrentId(id); }
    // Reads column 0's background; a row with no colour gives an invalid QColor, which
    // closedPeriodIsColouredAndRefused relies on.
    QColor background(int row)
    {
        return window.model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
    }
};

// The expected colour is the setting's default, converted from the Windows colour value, so the
// tests assume the fixture leaves these colours at their defaults.
QColor settingColour(const SettingKey& key)
{
    return FromWindowsColour(key.defaultValue.toInt());
}

// A refused save leaves the editor open: close it so that the test can report what was said.
void saveOrGiveUp(VoucherWindow* form)
{
    QTest::keyClick(form, Qt::Key_F10);
    if (form->isVisible()) {
        // Rejecting ends the modal loop; without it the key that opened the editor would never
        // return.
        form->done(QDialog::Rejected);
    }
}

// Fills the editor that the next key opens and saves it with F10.
void fillAndSaveWhenShown(const QString& partner, const QString& amount)
{
    // Arms a handler for the next modal VoucherWindow, so it must run before the key that opens
    // the editor.
    test::WhenModalShown<VoucherWindow>([partner, amount](VoucherWindow* form) {
        VoucherLayout* v = form->view();
        // A null text leaves the field alone. The target is taken from focusWidget, because
        // focusing an edit can pass focus on to an inner widget; selectAll makes the typing
        // replace any text already there.
        const auto type = [](QWidget* w, const QString& text) {
            if (text.isNull()) {
                return;
            }
            w->setFocus();
            QWidget* target = QApplication::focusWidget();
            if (auto* line = qobject_cast<QLineEdit*>(target)) {
                line->selectAll();
            }
            test::TypeText(target, text);
        };
        type(v->nameEdit, partner);
        // The seeded default title may already be there.
        if (v->titleEdits[0]->text().isEmpty()) {
            type(v->titleEdits[0], QStringLiteral("Posta"));
        }
        // Document number and amount are typed every time; the partner may be skipped by passing a
        // null string.
        type(v->documentEdits[0], QStringLiteral("SZ-9"));
        type(v->amountEdits[0], amount);
        saveOrGiveUp(form);
    });
}

} // namespace

// Each slot builds its own fixture and register over a fresh database, so the tests share no data.
class TestJournalWindow : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs once on each database engine.
    void paymentShowsRunningBalance_data() { test::addEngineRows(); }
    void paymentShowsRunningBalance();
    void modifyAndCopyFromTheJournal();
    void closedPeriodIsColouredAndRefused();
    void voidInStrictMode_data() { test::addEngineRows(); }
    void voidInStrictMode();
    void deleteInFreeMode();
    void reorderWithinADay();
    void reorderKeysSayWhyTheyDoNothing_data();
    void reorderKeysSayWhyTheyDoNothing();
    void filterByNameAndClearIt();
    void filterByAmountOnAnyLocale_data();
    void filterByAmountOnAnyLocale();
    void sortingAndIncrementalSearch();
    void columnsFollowTheLayoutAndAreRemembered();
    void failedRebuildLeavesAnEmptyList();
    void brokenSealIsShown();
    void criterionTheListCannotApplyShowsNoOldRows();
    void longListIsReadWhileTheWindowAnswers();

  private:
    // Kept alive for the whole test, so amounts are formatted the Hungarian way, as in "11 000
    // Ft".
    test::HungarianLocale m_locale;
};

void TestJournalWindow::paymentShowsRunningBalance()
{
    KASSZEL_FETCH_ENGINE(e);
    test::CashbookWindowFixture f(e);
    // Opening balance 10 000; the receipt of 1 000 makes the first row's balance 11 000.
    const int reg = f.book.addRegister(setup(ft(10000)));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(2), ft(1000), QStringLiteral("Kis Anna"));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    QCOMPARE(j.rows(), 1);
    QCOMPARE(j.cell(0, JournalField::Balance), QStringLiteral("11 000 Ft"));
    int changes = 0;
    // Counts the signals, so the single save can be checked to report one change.
    QObject::connect(&j.window, &JournalWindow::vouchersChanged, [&changes] { ++changes; });

    fillAndSaveWhenShown(QStringLiteral("Nagy Éva"), QStringLiteral("300"));
    // Alt+K opens the editor for a new payment, which the handler armed above fills with 300.
    QTest::keyClick(&j.window, Qt::Key_K, Qt::AltModifier);

    // An empty join means the save said nothing.
    QCOMPARE(f.messages().texts().join(QLatin1Char('|')), QString());
    QCOMPARE(j.rows(), 2);
    QCOMPARE(changes, 1);
    // The list stands on the payment just saved, with its number and balance.
    QCOMPARE(j.currentRow(), 1);
    // Numbers run per year: if the receipt two days back falls in this year the payment is its
    // second voucher, otherwise the first; e.g. on 1 January the receipt is last year's, so the
    // payment gets "YYYY-00001".
    const int year = QDate::currentDate().year();
    const QString secondNumber = daysAgo(2).year() == year ? QStringLiteral("%1-00002").arg(year)
                                                           : QStringLiteral("%1-00001").arg(year);
    QCOMPARE(j.cell(1, JournalField::Number), secondNumber);
    QCOMPARE(j.cell(1, JournalField::Partner), QStringLiteral("Nagy Éva"));
    QCOMPARE(j.cell(1, JournalField::Payment), QStringLiteral("300 Ft"));
    // 11 000 - 300 = 10 700.
    QCOMPARE(j.cell(1, JournalField::Balance), QStringLiteral("10 700 Ft"));
    QCOMPARE(j.window.openingValue->text(), QStringLiteral("10 000 Ft"));
    QCOMPARE(j.window.closingValue->text(), QStringLiteral("10 700 Ft"));
    QCOMPARE(j.window.receiptsValue->text(), QStringLiteral("1 000 Ft"));
    QCOMPARE(j.window.paymentsValue->text(), QStringLiteral("300 Ft"));
    // Receipts 1 000 less payments 300 leave 700.
    QCOMPARE(j.window.netValue->text(), QStringLiteral("700 Ft"));
    // The title carries the number of rows listed.
    QCOMPARE(j.window.windowTitle(), QStringLiteral("Kasszel áttekintése - Teszt pénztár (2 tétel)"));
}

void TestJournalWindow::modifyAndCopyFromTheJournal()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(setup(ft(10000)));
    const qint64 id =
        f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(3), ft(1000), QStringLiteral("Kis Anna"));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);

    QString caption;
    // The handler replaces the amount with 1500, so the modification's result can be checked in
    // the grid and in the store.
    test::WhenModalShown<VoucherWindow>([&caption](VoucherWindow* form) {
        caption = form->windowTitle();
        form->view()->amountEdits[0]->setFocus();
        form->view()->amountEdits[0]->selectAll();
        QTest::keyClicks(form->view()->amountEdits[0], QStringLiteral("1500"));
        saveOrGiveUp(form);
    });
    // Return on the grid opens the current voucher for modification.
    QTest::keyClick(j.grid(), Qt::Key_Return);
    QCOMPARE(caption, QStringLiteral("Bevétel módosítása"));
    QCOMPARE(j.rows(), 1);
    QCOMPARE(j.cell(0, JournalField::Receipt), QStringLiteral("1 500 Ft"));
    // The store itself holds the new amount, not just the grid.
    QCOMPARE(LoadVoucher(f.db(), id)->receipt, ft(1500));

    // A copy takes the content; it is dated like its source in free mode.
    QString copiedName;
    test::WhenModalShown<VoucherWindow>([&](VoucherWindow* form) {
        caption = form->windowTitle();
        copiedName = form->view()->nameEdit->text();
        saveOrGiveUp(form);
    });
    // Ctrl+Insert opens a new voucher filled from the current one.
    QTest::keyClick(j.grid(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(caption, QStringLiteral("Új bevétel rögzítése"));
    QCOMPARE(copiedName, QStringLiteral("Kis Anna"));
    QCOMPARE(j.rows(), 2);
    // The copy lands after its source and the grid stands on it.
    QCOMPARE(j.currentRow(), 1);
    QCOMPARE(j.cell(1, JournalField::Date), j.cell(0, JournalField::Date));
    // 10 000 + 1 500 + 1 500 = 13 000.
    QCOMPARE(j.cell(1, JournalField::Balance), QStringLiteral("13 000 Ft"));
}

void TestJournalWindow::closedPeriodIsColouredAndRefused()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(setup(ft(1000)));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(5), ft(100));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(1), ft(100));
    // The period is closed up to five days back straight in the table, so the first voucher falls
    // inside it and the second does not.
    f.db().exec(QStringLiteral("update penztarak set lezartidoszak=? where id=?"), {daysAgo(5), reg});
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    QCOMPARE(
        j.window.closedLabel->text(),
        QStringLiteral("Pénztár lezárva %1-ig!").arg(daysAgo(5).toString(QStringLiteral("yyyy.MM.dd."))));
    // Only the voucher in the closed period takes the closed colour.
    QCOMPARE(j.background(0), settingColour(settingkeys::colourClosed));
    QVERIFY(!j.background(1).isValid());

    // Selects the closed voucher by its id, taken from row 0.
    j.selectId(j.window.model()->idAt(0));
    QTest::keyClick(j.grid(), Qt::Key_Return);
    QCOMPARE(f.messages().lastText(), voucheractionmessages::closedNoModify);
    // A Yes is queued so that a question, if asked, cannot be what stops the delete; the refusal
    // has to come from the closed period.
    f.messages().queueAnswer(Answer::Yes);
    QTest::keyClick(&j.window, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.messages().lastText(), vouchermessages::closedNoDelete);
    // Both rows are still there after the refusals.
    QCOMPARE(j.rows(), 2);
}

void TestJournalWindow::voidInStrictMode()
{
    KASSZEL_FETCH_ENGINE(e);
    test::CashbookWindowFixture f(e);
    // Opening 0 in strict mode: the receipt of 1 000 carries the later payment of 600.
    const int reg = f.book.addRegister(setup(ft(0), true));
    const qint64 receipt = f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(2), ft(1000));
    const qint64 payment = f.book.saveVoucher(reg, VoucherType::Payment, daysAgo(1), ft(600));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    // In strict mode the delete button voids rather than deletes, and its caption says so.
    QCOMPARE(j.window.deleteButton->text(), QStringLiteral("Rontás\n[Ctrl+Del]"));

    // Voiding the receipt would take the later payment below zero.
    j.selectId(receipt);
    f.messages().queueAnswer(Answer::Yes);
    QTest::keyClick(&j.window, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.messages().lastText(), vouchermessages::voidWouldGoNegative);

    j.selectId(payment);
    // This time the Yes answers the void question for the payment.
    f.messages().queueAnswer(Answer::Yes);
    QTest::keyClick(&j.window, Qt::Key_Delete, Qt::ControlModifier);
    const ScriptedMessages::Message question = f.messages().messages().last();
    QCOMPARE(question.text, voucheractionmessages::voidQuestion);
    // The question defaults to No, so a stray Return does not void.
    QCOMPARE(question.defaultAnswer, Answer::No);
    QVERIFY(question.caption.startsWith(QStringLiteral("Rontás (")));
    // The store marks the voucher voided; it is not removed.
    QVERIFY(LoadVoucher(f.db(), payment)->voided);
    QCOMPARE(j.rows(), 2);
    QCOMPARE(j.window.model()->idAt(j.currentRow()), payment);
    // The voided row takes the voided colour, from the default setting.
    QCOMPARE(j.background(1), settingColour(settingkeys::colourVoided));
    // A voided payment keeps its row but no longer counts.
    QCOMPARE(j.cell(1, JournalField::Balance), QStringLiteral("1 000 Ft"));
    // With the payment voided, the payments total falls to 0.
    QCOMPARE(j.window.paymentsValue->text(), QStringLiteral("0 Ft"));

    // Voiding the same voucher again is refused.
    f.messages().queueAnswer(Answer::Yes);
    QTest::keyClick(&j.window, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.messages().lastText(), vouchermessages::alreadyVoided);
    // Strict mode allows no modification.
    QTest::keyClick(j.grid(), Qt::Key_Return);
    QCOMPARE(f.messages().lastText(), vouchermessages::strictModeOnly);
}

void TestJournalWindow::deleteInFreeMode()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(setup(ft(1000)));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(3), ft(100));
    const qint64 second = f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(2), ft(200));
    const qint64 third = f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(1), ft(300));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    QCOMPARE(j.window.deleteButton->text(), QStringLiteral("Törlés\n[Ctrl+Del]"));
    j.selectId(second);

    // Answering No to the delete question leaves all three rows.
    f.messages().queueAnswer(Answer::No);
    QTest::keyClick(&j.window, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(j.rows(), 3);
    QVERIFY(f.messages().messages().last().caption.startsWith(QStringLiteral("Törlés (")));

    // Yes deletes the selected second voucher.
    f.messages().queueAnswer(Answer::Yes);
    QTest::keyClick(&j.window, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(j.rows(), 2);
    QVERIFY(!LoadVoucher(f.db(), second));
    // The next voucher takes the place and the number of the deleted one.
    QCOMPARE(j.window.model()->idAt(j.currentRow()), third);
    // The third voucher moves up to number 2 when all three dates fall in one year; if a year
    // boundary lies between them it is the first of its year.
    QCOMPARE(LoadVoucher(f.db(), third)->number, daysAgo(3).year() == daysAgo(1).year() ? 2 : 1);
    // 1 000 + 100 + 300 = 1 400, now on row 1.
    QCOMPARE(j.cell(1, JournalField::Balance), QStringLiteral("1 400 Ft"));
}

void TestJournalWindow::reorderWithinADay()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(setup(ft(1000)));
    const QDate day = daysAgo(1);
    const qint64 first = f.book.saveVoucher(reg, VoucherType::Receipt, day, ft(100), QStringLiteral("Első"));
    const qint64 second =
        f.book.saveVoucher(reg, VoucherType::Payment, day, ft(50), QStringLiteral("Második"));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);

    // The day's first voucher cannot move up, and the window says so.
    j.selectId(first);
    QTest::keyClick(&j.window, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(f.messages().lastText(), vouchermessages::reorderFirst);

    j.selectId(second);
    // Moving the second voucher up swaps the two numbers within the day.
    QTest::keyClick(&j.window, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(LoadVoucher(f.db(), second)->number, 1);
    QCOMPARE(LoadVoucher(f.db(), first)->number, 2);
    QCOMPARE(j.cell(0, JournalField::Partner), QStringLiteral("Második"));
    QCOMPARE(j.window.model()->idAt(j.currentRow()), second);
    // The payment of 50 now comes first: 1 000 - 50 = 950, then + 100 = 1 050.
    QCOMPARE(j.cell(0, JournalField::Balance), QStringLiteral("950 Ft"));
    QCOMPARE(j.cell(1, JournalField::Balance), QStringLiteral("1 050 Ft"));

    // Ctrl+PgDown moves it back to number 2.
    QTest::keyClick(&j.window, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(LoadVoucher(f.db(), second)->number, 2);
}

void TestJournalWindow::reorderKeysSayWhyTheyDoNothing_data()
{
    QTest::addColumn<bool>("separateNumbering");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QString>("reason");
    // Separate numbering over a free-mode register.
    QTest::addRow("separate numbering")
        << true << false << "A napon belüli sorrend csak folytonos sorszámozású pénztárban állítható!";
    // Strict mode over a continuously numbered register.
    QTest::addRow("strict mode") << false << true << vouchermessages::strictModeOnly;
}

// Where reordering within a day does not exist the keys say why, and neither the numbers nor
// the selected row change.
void TestJournalWindow::reorderKeysSayWhyTheyDoNothing()
{
    QFETCH(bool, separateNumbering);
    QFETCH(bool, strict);
    QFETCH(QString, reason);
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    test::RegisterSetup s = setup(ft(1000), strict);
    s.separateNumbering = separateNumbering;
    const int reg = f.book.addRegister(s);
    const QDate day = daysAgo(1);
    f.book.saveVoucher(reg, VoucherType::Receipt, day, ft(100), QStringLiteral("Első"));
    const qint64 second =
        f.book.saveVoucher(reg, VoucherType::Receipt, day, ft(50), QStringLiteral("Második"));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    j.selectId(second);
    // Messages are cleared for each key, so each key must give the reason alone.
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown}) {
        f.messages().clear();
        QTest::keyClick(j.grid(), key, Qt::ControlModifier);
        QCOMPARE(f.messages().texts(), QStringList{reason});
        QCOMPARE(j.window.currentId(), second);
        // The number stays 2 after either key.
        QCOMPARE(LoadVoucher(f.db(), second)->number, 2);
    }
}

void TestJournalWindow::filterByNameAndClearIt()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(setup(ft(1000)));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(3), ft(100), QStringLiteral("Kis Anna"));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(2), ft(200), QStringLiteral("Nagy Éva"));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(1), ft(300), QStringLiteral("Kis Anna"));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    QVERIFY(j.window.filteredLabel->isHidden());
    QVERIFY(!j.window.openingValue->isHidden());

    // Types the partner name into the filter dialog and accepts it with F10.
    test::WhenModalShown<JournalFilterDialog>([](JournalFilterDialog* dialog) {
        dialog->texts->partnerEdit->setFocus();
        test::TypeText(QApplication::focusWidget(), QStringLiteral("Kis Anna"));
        QTest::keyClick(dialog, Qt::Key_F10);
    });
    // F4 opens the filter dialog armed above.
    QTest::keyClick(&j.window, Qt::Key_F4);

    QCOMPARE(j.rows(), 2);
    QVERIFY(!j.window.filteredLabel->isHidden());
    QVERIFY(!j.window.filterOffLink->isHidden());
    QCOMPARE(j.window.filteredLabel->toolTip(), QStringLiteral("Szűrőfeltételek:\na név: \"Kis Anna\" ."));
    // A list filtered by name has no period balances; its balance column sums from zero.
    QVERIFY(j.window.openingValue->isHidden());
    QVERIFY(j.window.closingValue->isHidden());
    // The balance column sums only the listed rows: 100, then 100 + 300 = 400.
    QCOMPARE(j.cell(0, JournalField::Balance), QStringLiteral("100 Ft"));
    QCOMPARE(j.cell(1, JournalField::Balance), QStringLiteral("400 Ft"));
    QCOMPARE(j.window.receiptsValue->text(), QStringLiteral("400 Ft"));

    // The link removes the filter and rebuilds the full list.
    QTest::mouseClick(j.window.filterOffLink, Qt::LeftButton);
    QCOMPARE(j.rows(), 3);
    QVERIFY(j.window.filteredLabel->isHidden());
    // 1 000 + 100 + 200 + 300 = 1 600.
    QCOMPARE(j.window.closingValue->text(), QStringLiteral("1 600 Ft"));
    // Clearing the filter also empties the partner criterion, so a later F5 does not filter again.
    QVERIFY(j.window.criteria().texts.partner.text.isEmpty());
}

void TestJournalWindow::filterByAmountOnAnyLocale_data()
{
    // The locales differ in decimal and group separators, so the amount must not be read through
    // the default locale.
    QTest::addColumn<QLocale>("locale");
    QTest::addRow("C") << QLocale::c();
    QTest::addRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::addRow("German") << QLocale(QLocale::German, QLocale::Germany);
    QTest::addRow("Hungarian") << QLocale(QLocale::Hungarian, QLocale::Hungary);
}

// The amount typed into the filter is shown the Hungarian way and read back the same on any
// machine: the journal lists the receipts from 1 000 Ft with no complaint.
void TestJournalWindow::filterByAmountOnAnyLocale()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    // Restores the Hungarian locale on any return, including one left by a failed QCOMPARE.
    const auto restore =
        qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); });
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    // Receipts of 500, 1 000 and 2 500, and one payment of 1 500 on the same day as the 1 000.
    const int reg = f.book.addRegister(setup(ft(5000)));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(3), ft(500), QStringLiteral("Kis Anna"));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(2), ft(1000), QStringLiteral("Nagy Éva"));
    f.book.saveVoucher(reg, VoucherType::Payment, daysAgo(2), ft(1500), QStringLiteral("Posta"));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(1), ft(2500), QStringLiteral("Kis Anna"));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);

    QString shown;
    test::WhenModalShown<JournalFilterDialog>([&shown](JournalFilterDialog* dialog) {
        // Checking the box turns on the receipt-amount criterion.
        dialog->receiptBox->setChecked(true);
        dialog->receiptFrom->setFocus();
        test::TypeText(QApplication::focusWidget(), QStringLiteral("1000"));
        // Focus leaves the from field before its text is read, so shown is what the field displays
        // once the user has moved on.
        dialog->receiptTo->setFocus();
        shown = dialog->receiptFrom->text();
        QTest::keyClick(dialog, Qt::Key_F10);
    });
    QTest::keyClick(&j.window, Qt::Key_F4);

    QCOMPARE(shown, QStringLiteral("1 000 Ft"));
    QVERIFY2(f.messages().messages().isEmpty(), qPrintable(f.messages().lastText()));
    // Only the receipts of 1 000 and 2 500 meet the criterion; the receipt of 500 and the payment
    // drop out.
    QCOMPARE(j.rows(), 2);
    QCOMPARE(j.cell(0, JournalField::Partner), QStringLiteral("Nagy Éva"));
    QCOMPARE(j.cell(0, JournalField::Receipt), QStringLiteral("1 000 Ft"));
    QCOMPARE(j.cell(0, JournalField::Date), daysAgo(2).toString(QStringLiteral("yyyy.MM.dd.")));
    QVERIFY(j.window.filteredLabel->toolTip().contains(
        QStringLiteral("a bevétel összege nagyobb egyenlő, mint 1 000")));

    // F5 rebuilds the same list without a word.
    QTest::keyClick(&j.window, Qt::Key_F5);
    QCOMPARE(j.rows(), 2);
    QVERIFY(f.messages().messages().isEmpty());
}

void TestJournalWindow::sortingAndIncrementalSearch()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(setup(ft(1000)));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(3), ft(100), QStringLiteral("Zoltán"));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(2), ft(200), QStringLiteral("Ádám"));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(1), ft(300), QStringLiteral("Kovács"));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    QCOMPARE(j.window.sortLabel->text(), QStringLiteral("Sorrend: Dátum szerint növekvő"));

    QHeaderView* header = j.grid()->horizontalHeader();
    const int nameColumn = j.window.model()->columnOf(JournalField::Partner);
    // Clicks inside the name column's header, 5 pixels from its left edge and halfway down.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(nameColumn) + 5, header->height() / 2));
    QCOMPARE(j.window.sortLabel->text(), QStringLiteral("Sorrend: Név szerint növekvő"));
    QCOMPARE(j.cell(0, JournalField::Partner), QStringLiteral("Ádám"));
    QCOMPARE(j.cell(2, JournalField::Partner), QStringLiteral("Zoltán"));
    // The balance stays the chronological running balance whatever the order.
    QCOMPARE(j.cell(0, JournalField::Balance), QStringLiteral("1 300 Ft"));
    // A second click on the same header reverses the order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(nameColumn) + 5, header->height() / 2));
    QCOMPARE(j.window.sortLabel->text(), QStringLiteral("Sorrend: Név szerint csökkenő"));
    QCOMPARE(j.cell(0, JournalField::Partner), QStringLiteral("Zoltán"));

    // Typing in the grid searches the current column; it is already the sort field here, so
    // its direction stays.
    j.grid()->setFocus();
    j.grid()->setCurrentIndex(j.window.model()->index(0, nameColumn));
    // The first key typed in the grid moves focus to the search field and starts the search.
    QTest::keyClick(j.grid(), Qt::Key_K);
    QVERIFY(j.window.searchEdit->hasFocus());
    QCOMPARE(j.window.searchEdit->text(), QStringLiteral("k"));
    QCOMPARE(j.window.searchInfo->text(), QStringLiteral("(Keresés Név szerint.)"));
    QCOMPARE(j.window.sortLabel->text(), QStringLiteral("Sorrend: Név szerint csökkenő"));
    QCOMPARE(j.cell(j.currentRow(), JournalField::Partner), QStringLiteral("Kovács"));
    QTest::keyClick(j.window.searchEdit, Qt::Key_Escape);
    // Another column becomes the sort field, ascending.
    j.grid()->setCurrentIndex(j.window.model()->index(0, j.window.model()->columnOf(JournalField::Receipt)));
    QTest::keyClick(j.grid(), Qt::Key_3);
    QCOMPARE(j.window.sortLabel->text(), QStringLiteral("Sorrend: Bevétel szerint növekvő"));
    QCOMPARE(j.cell(j.currentRow(), JournalField::Partner), QStringLiteral("Kovács"));
    // Esc leaves the search, not the window.
    QTest::keyClick(j.window.searchEdit, Qt::Key_Escape);
    QVERIFY(j.window.isVisible());
    QVERIFY(j.grid()->hasFocus());
    QCOMPARE(j.window.searchInfo->text(), listtexts::searchHint);

    // End and Home reach the last and first rows.
    QTest::keyClick(j.grid(), Qt::Key_End);
    QCOMPARE(j.currentRow(), 2);
    QTest::keyClick(j.grid(), Qt::Key_Home);
    QCOMPARE(j.currentRow(), 0);
    // F5 rebuilds and stays on the voucher.
    QTest::keyClick(j.grid(), Qt::Key_Down);
    const qint64 id = j.window.currentId();
    QTest::keyClick(&j.window, Qt::Key_F5);
    QCOMPARE(j.window.currentId(), id);
    // Esc in the grid, with no search going on, closes the window.
    QTest::keyClick(j.grid(), Qt::Key_Escape);
    QVERIFY(!j.window.isVisible());
}

void TestJournalWindow::columnsFollowTheLayoutAndAreRemembered()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int forint = f.book.addRegister(setup(ft(1000)));
    // A foreign-currency register with two decimals, which gives another journal layout.
    test::RegisterSetup euro;
    euro.name = QStringLiteral("Valuta");
    euro.currency = QStringLiteral("EUR");
    euro.decimals = 2;
    const int foreign = f.book.addRegister(euro);
    // Lists the visible columns in screen order by field name, so moved and hidden columns both
    // show in the result.
    const auto shownFields = [](OpenJournal& j) {
        QStringList names;
        QHeaderView* header = j.grid()->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical)) {
                names << JournalFieldInfoOf(j.window.model()->fieldOf(logical)).name;
            }
        }
        return names;
    };
    {
        OpenJournal j(f.ctx(), forint);
        QVERIFY(j.opened);
        QCOMPARE(JournalLayoutCode(j.window.journalLayout()), QStringLiteral("SIMPLE-KEREK"));
        QCOMPARE(shownFields(j),
                 QStringList({"DATUM", "CALCSORSZAM", "UGYFELNEV", "JOGCIM1", "BIZONYLATSZAM1", "SZOVEG1",
                              "BEVETEL", "KIADAS", "EGYENLEG", "KEREKITES", "MELLEKLET"}));
        QVERIFY(!j.window.roundingValue->isHidden());
        // Moving a column is remembered for the layout.
        QHeaderView* header = j.grid()->horizontalHeader();
        // Moves the balance column to the front; the next window over the same register must show
        // it first.
        header->moveSection(header->visualIndex(j.window.model()->columnOf(JournalField::Balance)), 0);
    }
    {
        OpenJournal j(f.ctx(), forint);
        QVERIFY(j.opened);
        QCOMPARE(shownFields(j).first(), QStringLiteral("EGYENLEG"));
    }
    // The three-line editor layout is switched on before the foreign register is opened.
    f.sys.settings().write(vouchereditorkeys::threeLineLayout, QStringLiteral("1"));
    OpenJournal j(f.ctx(), foreign);
    QVERIFY(j.opened);
    QCOMPARE(JournalLayoutCode(j.window.journalLayout()), QStringLiteral("FULL-ARFOLYAM"));
    const QStringList shown = shownFields(j);
    QVERIFY(shown.contains(QStringLiteral("ARFOLYAM")));
    QVERIFY(shown.contains(QStringLiteral("OSSZEG3BASE")));
    // The foreign register shows neither the rounding column nor the rounding total.
    QVERIFY(!shown.contains(QStringLiteral("KEREKITES")));
    QVERIFY(!shown.contains(QStringLiteral("OSSZEGFULLBASE")));
    QVERIFY(j.window.roundingValue->isHidden());
    QCOMPARE(j.window.model()
                 ->headerData(j.window.model()->columnOf(JournalField::Title1), Qt::Horizontal)
                 .toString(),
             QStringLiteral("Jogcím (1)"));
}

void TestJournalWindow::failedRebuildLeavesAnEmptyList()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(setup(ft(1000)));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(2), ft(100), QStringLiteral("Zoltán"));
    const qint64 id =
        f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(1), ft(200), QStringLiteral("Ádám"));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    // Sorts by name first, so the grid holds a reordered list when the rebuild fails.
    j.window.model()->sort(j.window.model()->columnOf(JournalField::Partner));
    QCOMPARE(j.cell(0, JournalField::Partner), QStringLiteral("Ádám"));

    // The list cannot be read (a lost connection does the same): the error goes on to the
    // program's handler, and the window shows no rows rather than rows it no longer holds.
    f.db().exec(QStringLiteral("alter table penzmozgasok rename to penzmozgasok_el"));
    // The rebuild passes the database error on, and the checks below show it leaves the list
    // empty.
    QVERIFY_THROWS_EXCEPTION(DbError, j.window.rebuild(id));
    QCOMPARE(j.rows(), 0);
    QCOMPARE(j.grid()->verticalHeader()->count(), 0);
    QCOMPARE(j.window.journal().positionOfId(id), -1);
    QCOMPARE(j.window.windowTitle(), QStringLiteral("Kasszel áttekintése - Teszt pénztár (0 tétel)"));
    QCOMPARE(j.window.receiptsValue->text(), QStringLiteral("0 Ft"));
    // The grid repaints over the emptied model; painting must not reach rows that are gone.
    j.grid()->viewport()->repaint();
    QTest::keyClick(j.grid(), Qt::Key_End);
    // With no rows, End leaves no current voucher, and currentId gives 0.
    QCOMPARE(j.window.currentId(), qint64(0));

    // With the table's name restored, F5 reads both rows again.
    f.db().exec(QStringLiteral("alter table penzmozgasok_el rename to penzmozgasok"));
    QTest::keyClick(&j.window, Qt::Key_F5);
    QCOMPARE(j.rows(), 2);
}

// A sealed period changed behind the program's back: the journal says so in a line, and the
// "Egyéb" menu's check names the voucher.
void TestJournalWindow::brokenSealIsShown()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(setup(ft(1000)));
    const qint64 first = f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(5), ft(100));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(1), ft(100));
    // Closing up to three days back seals the first voucher and leaves the second outside.
    PeriodClosing closing(f.db(), reg, QDate::currentDate());
    closing.setClosingDate(daysAgo(3));
    closing.setPrintReport(false);
    // The Yes answers the closing's confirmation.
    f.messages().queueAnswer(Answer::Yes);
    QVERIFY(test::ConfirmPeriodClosing(f.db(), reg, closing.request(), f.messages()));
    {
        OpenJournal j(f.ctx(), reg);
        QVERIFY(j.opened);
        // While the sealed data is untouched, no warning shows.
        QVERIFY(j.window.sealWarning->isHidden());
    }
    // Changes the sealed voucher straight in the table, outside the program.
    f.db().exec(QStringLiteral("update penzmozgasok set ugyfelnev='Más' where id=?"), {first});
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    QVERIFY(!j.window.sealWarning->isHidden());
    // Row 0 is the changed voucher, and the warning must name its number.
    const QString number = j.cell(0, JournalField::Number);
    QVERIFY2(j.window.sealWarning->text().contains(number), qPrintable(j.window.sealWarning->text()));
    // The check window: without a code every seal, with the printed code that one seal; a text
    // that is no code keeps the window open.
    const auto check = [&](const QString& code) {
        f.messages().clear();
        bool stayedOpen = false;
        test::WhenModalShown<SealCheckDialog>([&](SealCheckDialog* d) {
            d->codeEdit->setText(code);
            QTest::keyClick(d, Qt::Key_F10);
            stayedOpen = d->isVisible();
            d->reject();
        });
        j.window.action(QStringLiteral("Lezárt időszakok ellenőrzése"))->trigger();
        return stayedOpen;
    };
    // With no code the check covers every seal and says what VerifySeals says.
    QVERIFY(!check(QString()));
    QCOMPARE(f.messages().lastText(), sealmessages::warningLine.arg(VerifySeals(f.db(), reg).message()));
    // The short code printed for the register's first seal.
    const QString code = ShortSealValue(ListSeals(f.db(), reg).first().chain);
    QVERIFY(!check(code));
    QVERIFY2(f.messages().lastText().contains(number), qPrintable(f.messages().lastText()));
    // A text that is no code keeps the dialog open, and the message is the one VerifySealCode
    // gives for a text that is no code.
    QVERIFY(check(QStringLiteral("nem kód")));
    QCOMPARE(f.messages().lastText(), VerifySealCode(f.db(), reg, QStringLiteral("x")).message());
}

// A criterion the list cannot apply is refused with its message, and the grid then shows no
// rows rather than those of the last list.
void TestJournalWindow::criterionTheListCannotApplyShowsNoOldRows()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(setup(ft(1000)));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(1), ft(100), QStringLiteral("Kis Anna"));
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    QCOMPARE(j.rows(), 1);

    // "1a" is not a number, so the rebuild refuses the criterion.
    j.window.criteria().numberFrom = QStringLiteral("1a");
    QTest::keyClick(&j.window, Qt::Key_F5);
    QCOMPARE(f.messages().lastText(), QStringLiteral("Hibás szűrőfeltétel (a sorszám): \"1a\" nem szám!"));
    // The old row is not left in the grid.
    QCOMPARE(j.rows(), 0);
    QCOMPARE(j.window.currentId(), qint64(0));

    // Once the criterion is cleared, F5 lists the voucher again.
    j.window.criteria().numberFrom.clear();
    QTest::keyClick(&j.window, Qt::Key_F5);
    QCOMPARE(j.rows(), 1);
}

// A long list shows its first rows at once and reads the rest while the window answers: the
// status line shows the reading, keys move among the rows already there, the totals come
// with the whole list; a sort asked for meanwhile first reads the rest.
void TestJournalWindow::longListIsReadWhileTheWindowAnswers()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister(setup(ft(1000)));
    // Enough rows for the window to show part of the list before the rest is read.
    const int count = 700;
    for (int i = 0; i < count; ++i) {
        // Three vouchers a day from 1 January 2024 (i / 3 gives days 0, 0, 0, 1, ...); voucher i
        // takes number i + 1 and amount i + 1 Ft.
        f.book.insertRawVoucher(reg, VoucherType::Receipt, QDate(2024, 1, 1).addDays(i / 3), i + 1,
                                ft(i + 1));
    }
    // 700 × 701 / 2 = 245 350.
    const QString total = QStringLiteral("245 350 Ft"); // 1 + 2 + ... + 700
    {
        JournalWindow window(f.ctx(), reg);
        QVERIFY(window.prepare());
        // Not shown yet: only the first rows are there.
        QVERIFY(window.journal().isLoading());
        const int first = window.model()->rowCount();
        QVERIFY2(first > 0 && first < count, qPrintable(QString::number(first)));
        QVERIFY(window.loadingBar->isVisibleTo(&window));
        QCOMPARE(window.receiptsValue->text(), QString());
        QCOMPARE(window.closingValue->text(), QString());
        // End stops at the last row read so far.
        QTest::keyClick(window.grid(), Qt::Key_End);
        QCOMPARE(window.grid()->currentIndex().row(), first - 1);
        // Sorting needs every row: the rest is read first (the title clicked, as a hidden
        // window's header takes no mouse).
        QHeaderView* header = window.grid()->horizontalHeader();
        // Asking for a sort makes the window read the rest of the list first.
        Q_EMIT header->sectionClicked(window.model()->columnOf(JournalField::Receipt));
        QVERIFY(!window.journal().isLoading());
        QCOMPARE(window.model()->rowCount(), count);
        QCOMPARE(window.sortLabel->text(), QStringLiteral("Sorrend: Bevétel szerint növekvő"));
        QVERIFY(!window.loadingBar->isVisibleTo(&window));
        QCOMPARE(window.receiptsValue->text(), total);
        QCOMPARE(window.windowTitle(), QStringLiteral("Kasszel áttekintése - Teszt pénztár (700 tétel)"));
    }
    // Shown, the window reads the rest by itself and keeps the row the user stands on.
    OpenJournal j(f.ctx(), reg);
    QVERIFY(j.opened);
    QTest::keyClick(j.grid(), Qt::Key_Down);
    const qint64 standing = j.window.currentId();
    // QTRY_VERIFY runs the event loop until the shown window has read every row.
    QTRY_VERIFY(!j.window.journal().isLoading());
    QCOMPARE(j.rows(), count);
    QCOMPARE(j.window.currentId(), standing);
    // The opening 1 000 plus 245 350 in receipts gives 246 350.
    QCOMPARE(j.window.closingValue->text(), QStringLiteral("246 350 Ft"));
    // The last row's running balance equals the closing balance.
    QCOMPARE(j.cell(count - 1, JournalField::Balance), QStringLiteral("246 350 Ft"));
    QVERIFY(f.messages().messages().isEmpty());
}

// QTEST_MAIN creates the application and runs every slot of the class.
QTEST_MAIN(TestJournalWindow)
#include "tst_journalwindow.moc"
