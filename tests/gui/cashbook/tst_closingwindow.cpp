// The period closing window: the day typed, the answers of the closing rule shown, and the
// closed days coloured in the journal afterwards.
#include "../modalhelper.h"
#include "cashbook/periodclosing.h"
#include "cashbook/periodseal.h"
#include "cashbookwindowfixture.h"
#include "gui/cashbook/closingwindow.h"
#include "gui/cashbook/journalgridmodel.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/common/dateedit.h"
#include "gui/common/palette.h"
#include "gui/print/cashreportdialog.h"
#include "print/output/printjob.h"
#include "registers/registersettings.h"
#include "settings/settingkeys.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace kasszel;
using test::daysAgo;
using test::ft;
using Answer = MessageInterface::Answer;

namespace {

// Builds the closing window and shows it at once; opened is false when preparing or activating it
// failed.
struct OpenClosing {
    ClosingWindow window;
    bool opened = false;

    OpenClosing(RuntimeContext& ctx, int reg) : window(ctx, reg)
    {
        opened = test::ShowWhenPrepared(window, window.prepare());
    }
    // Types a date as a user would: it selects the field, types the digits (5 March 2024 becomes
    // "20240305") or presses Delete for no date, then presses Tab so the window reacts to leaving
    // the field.
    void typeDate(const QDate& date)
    {
        QLineEdit* edit = window.closingDate->lineEdit();
        edit->setFocus();
        edit->selectAll();
        if (date.isValid()) {
            QTest::keyClicks(edit, date.toString(QStringLiteral("yyyyMMdd")));
        } else {
            QTest::keyClick(edit, Qt::Key_Delete);
        }
        QTest::keyClick(edit, Qt::Key_Tab);
    }
};

} // namespace

// Drives the closing window through the keyboard and checks what it writes to the register.
class TestClosingWindow : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Gives the first test one row for each database engine.
    void closeAndSeeClosedRowsColoured_data() { test::addEngineRows(); }
    void closeAndSeeClosedRowsColoured();
    void negativeDayIsRefused();
    void reportAfterClosing();
    void reopenWithoutADate();

  private:
    test::HungarianLocale m_locale;
};

void TestClosingWindow::closeAndSeeClosedRowsColoured()
{
    KASSZEL_FETCH_ENGINE(e);
    test::CashbookWindowFixture f(e);
    test::RegisterSetup setup;
    // With 1000 opening, +100, −50 and +20 the balance runs 1100, 1050, 1070, so no day is
    // negative and the closing passes.
    setup.opening = ft(1000);
    setup.name = QStringLiteral("Házipénztár");
    const int reg = f.book.addRegister(setup);
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(6), ft(100));
    f.book.saveVoucher(reg, VoucherType::Payment, daysAgo(4), ft(50));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(1), ft(20));

    OpenClosing c(f.ctx(), reg);
    QVERIFY(c.opened);
    QCOMPARE(c.window.registerName->text(), QStringLiteral("Házipénztár"));
    // The window opens on today's date, with the focus already in the date field.
    QCOMPARE(c.window.closingDate->date(), QDate::currentDate());
    QVERIFY(c.window.closingDate->lineEdit()->hasFocus());
    // The cash report is offered; this closing goes without it.
    QVERIFY(c.window.reportBox->isChecked());
    QVERIFY(c.window.reportBox->isEnabled());
    c.window.reportBox->setChecked(false);

    // Closes up to 4 days ago, between the second and third vouchers.
    c.typeDate(daysAgo(4));
    QCOMPARE(c.window.reportTo->date(), daysAgo(4));
    // The report period runs from the first of the closing day's month to the closing day.
    QCOMPARE(c.window.reportFrom->date(), QDate(daysAgo(4).year(), daysAgo(4).month(), 1));

    f.messages().queueAnswer(Answer::Yes);
    QTest::keyClick(&c.window, Qt::Key_F10);
    // Exactly two messages are expected: the confirmation question, then the notice that the
    // register is closed.
    QCOMPARE(f.messages().texts(), QStringList({closingmessages::confirmClose, closingmessages::closed}));
    QCOMPARE(c.window.result(), int(QDialog::Accepted));
    QCOMPARE(OpenRegisterSettings(f.db(), reg).closedUntil, daysAgo(4));

    JournalWindow journal(f.ctx(), reg);
    QVERIFY(journal.prepare());
    // The expected colour is the default of the closed-days setting, converted from its stored
    // Windows colour.
    const QColor closed = FromWindowsColour(settingkeys::colourClosed.defaultValue.toInt());
    // The rows dated 6 and 4 days ago are on or before the closing day, so they are coloured; the
    // row from yesterday has no background at all.
    QCOMPARE(journal.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), closed);
    QCOMPARE(journal.model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), closed);
    QVERIFY(!journal.model()->index(2, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(journal.closedLabel->text().startsWith(QStringLiteral("Pénztár lezárva ")));
}

// With the report box checked the closing is followed by the cash report of its period,
// printer or not: the report is shown in the preview, which also makes its PDF.
void TestClosingWindow::reportAfterClosing()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister();
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(6), ft(100));
    OpenClosing c(f.ctx(), reg);
    QVERIFY(c.opened);
    // Closes up to yesterday, leaving the report box at its default, checked.
    c.typeDate(daysAgo(1));
    QVERIFY(c.window.reportBox->isChecked());
    f.messages().queueAnswer(Answer::Yes);
    bool seen = false;
    QString title;
    // Records whether the report dialog appeared, and its title, while F10 is being handled.
    test::WhenModal<CashReportDialog>([&title](CashReportDialog* d) { title = d->windowTitle(); }, &seen);
    QTest::keyClick(&c.window, Qt::Key_F10);
    QCOMPARE(c.window.result(), int(QDialog::Accepted));
    QVERIFY(seen);
    // The report runs from the first of the month to yesterday. When yesterday is the first (e.g.
    // today is 2 March), that is one day and the daily title is expected.
    QCOMPARE(title, daysAgo(1).day() == 1 ? QStringLiteral("Napi pénztárjelentés nyomtatása")
                                          : QStringLiteral("Időszaki pénztárjelentés nyomtatása"));
    QCOMPARE(f.messages().texts(), QStringList({closingmessages::confirmClose, closingmessages::closed}));
}

void TestClosingWindow::negativeDayIsRefused()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    const int reg = f.book.addRegister();
    // The 105 paid out three days ago exceeds the 100 taken in before it; the closing rule must
    // name that day.
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(5), ft(100));
    f.book.insertRawVoucher(reg, VoucherType::Payment, daysAgo(3), 2, ft(105));
    f.book.saveVoucher(reg, VoucherType::Receipt, daysAgo(2), ft(100));

    OpenClosing c(f.ctx(), reg);
    QVERIFY(c.opened);
    c.typeDate(daysAgo(1));
    f.messages().queueAnswer(Answer::Yes);
    QTest::keyClick(&c.window, Qt::Key_F10);
    // The refusal is the prefix followed by the day in yyyy.MM.dd. form, e.g. "2024.03.05.".
    QCOMPARE(f.messages().lastText(),
             closingmessages::negativePrefix + daysAgo(3).toString(QStringLiteral("yyyy.MM.dd.")));
    // A refused closing leaves the window open for another try.
    QVERIFY(c.window.isVisible());
    QVERIFY(!OpenRegisterSettings(f.db(), reg).closedUntil.isValid());

    // Answering No to the question changes nothing either.
    f.messages().clear();
    f.messages().queueAnswer(Answer::No);
    // 4 days ago lies before the negative day, so the rule passes and only the No answer stops the
    // closing.
    c.typeDate(daysAgo(4));
    QTest::keyClick(&c.window, Qt::Key_F10);
    QCOMPARE(f.messages().texts(), QStringList{closingmessages::confirmClose});
    QVERIFY(!OpenRegisterSettings(f.db(), reg).closedUntil.isValid());
}

// An empty date means reopening; the reason is asked for in an input dialog.
void TestClosingWindow::reopenWithoutADate()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    test::RegisterSetup setup;
    setup.closedUntil = daysAgo(10);
    const int reg = f.book.addRegister(setup);
    OpenClosing c(f.ctx(), reg);
    QVERIFY(c.opened);
    // Without a date there is no report period, so the report box is unchecked.
    c.typeDate(QDate());
    QVERIFY(c.window.reportFrom->isEmpty());
    QVERIFY(!c.window.reportBox->isChecked());
    // Cancelling the reason leaves the register closed, without a question.
    test::WhenModal<QInputDialog>([](QInputDialog* d) { d->reject(); });
    QTest::keyClick(&c.window, Qt::Key_F10);
    QVERIFY(f.messages().texts().isEmpty());
    QCOMPARE(OpenRegisterSettings(f.db(), reg).closedUntil, daysAgo(10));

    f.messages().queueAnswer(Answer::Yes);
    // The window is activated again after the cancelled input dialog, so the second F10 reaches
    // it.
    c.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&c.window));
    test::WhenModal<QInputDialog>([](QInputDialog* d) {
        d->setTextValue(QStringLiteral("Elírt tétel javítása"));
        d->accept();
    });
    QTest::keyClick(&c.window, Qt::Key_F10);
    QCOMPARE(f.messages().texts(), QStringList({closingmessages::confirmReopen, closingmessages::reopened}));
    // The reason typed is stored with the reopening.
    QCOMPARE(ListReopenings(f.db(), reg).first().reason, QStringLiteral("Elírt tétel javítása"));
    QCOMPARE(c.window.result(), int(QDialog::Accepted));
    // After reopening the register has no closed-until date.
    QVERIFY(!OpenRegisterSettings(f.db(), reg).closedUntil.isValid());
}

QTEST_MAIN(TestClosingWindow)
#include "tst_closingwindow.moc"
