// Pictures of the cash-book windows with sample data, for looking at them: written to
// pictures/ beside the test programs. Each picture must come out non-empty.
#include "../picturefolder.h"
#include "cashbook/voucherstore.h"
#include "cashbookwindowfixture.h"
#include "gui/cashbook/closingwindow.h"
#include "gui/cashbook/historywindow.h"
#include "gui/cashbook/journalfilterdialog.h"
#include "gui/cashbook/journalwindow.h"
#include "gui/cashbook/voucherlayout.h"
#include "gui/cashbook/voucherwindow.h"
#include "gui/common/amountedit.h"
#include "gui/common/lookupedit.h"
#include "gui/common/palette.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace kasszel;
using test::daysAgo;

namespace {

// Saves 14 vouchers, one a day from 20 days ago to 7 days ago. Every third one (i = 2, 5, 8, 11)
// is a payment, and partners cycle through the four names. For example, i = 2 is a 15466 Ft
// payment to "Posta Zrt." 18 days ago (12000 + 2·1733).
void fillSampleRegister(test::CashbookFixture& book, int reg, bool foreign)
{
    const QStringList names{QStringLiteral("Kovács Béla"), QStringLiteral("Nagy Éva"),
                            QStringLiteral("Posta Zrt."), QStringLiteral("Kis Anna")};
    for (int i = 0; i < 14; ++i) {
        const VoucherType type = i % 3 == 2 ? VoucherType::Payment : VoucherType::Receipt;
        const Money amount =
            foreign ? Money::fromUnits(125000 + i * 3725) : Money::fromWhole(12000 + i * 1733);
        const qint64 id = book.saveVoucher(reg, type, daysAgo(20 - i), amount, names[i % names.size()]);
        if (foreign) {
            // Each foreign voucher gets its own exchange rate, 392.51 plus i, written straight
            // into its row.
            book.db().exec(QStringLiteral("update penzmozgasok set arfolyam=? where id=?"), {392.51 + i, id});
        }
    }
}

} // namespace

// Each slot builds a fresh SQLite company, fills one window with sample data and saves a picture
// of it.
class TestCashbookPictures : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void voucherEditor_data();
    void voucherEditor();
    void journal_data();
    void journal();
    void filterDialog();
    void closingWindow();
    void historyWindow();

  private:
    test::HungarianLocale m_locale;
    test::PictureFolder m_pictures;
};

// The application look is applied before any window exists, so every picture shows it.
void TestCashbookPictures::initTestCase()
{
    ApplyApplicationLook(*qApp);
    QVERIFY(m_pictures.make());
}

void TestCashbookPictures::voucherEditor_data()
{
    QTest::addColumn<bool>("threeLines");
    QTest::addRow("one line") << false;
    QTest::addRow("three lines") << true;
}

// Draws the voucher editor with one filled line, or with a second line added after toggleView.
void TestCashbookPictures::voucherEditor()
{
    QFETCH(bool, threeLines);
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    test::RegisterSetup setup;
    setup.name = QStringLiteral("Házipénztár");
    setup.opening = Money::fromWhole(250000);
    const int reg = f.book.addRegister(setup);
    fillSampleRegister(f.book, reg, false);
    VoucherWindow form(f.ctx(), reg, VoucherType::Receipt);
    QVERIFY(form.load());
    VoucherLayout* v = form.view();
    v->nameEdit->setText(QStringLiteral("Kovács Béla"));
    // Typing in the name field alone does not reach the editor, so the partner is handed to it as
    // well.
    form.editor().setPartner(v->nameEdit->text());
    form.editor().setLine(1, {QStringLiteral("Áruértékesítés"), QStringLiteral("SZ-2024/118"),
                              QStringLiteral("Készpénzes számla"), Money::fromWhole(12343)});
    if (threeLines) {
        form.editor().toggleView();
        form.editor().setLine(
            2, {QStringLiteral("Kaució"), QStringLiteral("SZ-2024/119"), QString(), Money::fromWhole(5000)});
    }
    // Two attachments are set so the picture shows attachments too.
    form.editor().setAttachments(2);
    // The window shows what the editor holds, as after loading a copy.
    form.fillFields();
    QVERIFY(m_pictures.save(form, threeLines ? QStringLiteral("cashbook-voucher-3lines")
                                             : QStringLiteral("cashbook-voucher-1line")));
    // Closed as rejected, so the sample voucher is not saved.
    form.done(QDialog::Rejected);
}

void TestCashbookPictures::journal_data()
{
    QTest::addColumn<bool>("foreign");
    QTest::addRow("forint") << false;
    QTest::addRow("euro") << true;
}

// Draws the journal of a forint or a euro register, with closed days and a spoiled voucher among
// the rows.
void TestCashbookPictures::journal()
{
    QFETCH(bool, foreign);
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    test::RegisterSetup setup;
    setup.name = foreign ? QStringLiteral("Valutapénztár") : QStringLiteral("Házipénztár");
    setup.currency = foreign ? QStringLiteral("EUR") : QStringLiteral("Ft");
    setup.decimals = foreign ? 2 : 0;
    setup.opening = foreign ? Money::fromWhole(500) : Money::fromWhole(250000);
    // Only the forint register gets a daily closing limit; the euro one gets an empty Money.
    setup.maxDailyClosing = foreign ? Money() : Money::fromWhole(330000);
    const int reg = f.book.addRegister(setup);
    fillSampleRegister(f.book, reg, foreign);
    // Closed until 17 days ago: the four vouchers dated 20 to 17 days ago fall in the closed
    // period.
    f.db().exec(QStringLiteral("update penztarak set lezartidoszak=? where id=?"), {daysAgo(17), reg});
    // Marks as spoiled the voucher saved 12 days ago, which is i = 8 of the sample, a payment.
    f.db().exec(QStringLiteral("update penzmozgasok set rontott='T' where penztarid=? and datum=?"),
                {reg, daysAgo(12)});
    JournalWindow window(f.ctx(), reg);
    QVERIFY(window.prepare());
    // A fixed size keeps the picture the same from run to run.
    window.resize(1280, 560);
    QVERIFY(m_pictures.save(window, foreign ? QStringLiteral("cashbook-journal-euro")
                                            : QStringLiteral("cashbook-journal-forint")));
    window.done(QDialog::Rejected);
}

// Draws the filter dialog without preparing the journal window, filling it the way the journal
// would.
void TestCashbookPictures::filterDialog()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    test::RegisterSetup setup;
    setup.currency = QStringLiteral("EUR");
    setup.decimals = 2;
    const int reg = f.book.addRegister(setup);
    JournalWindow window(f.ctx(), reg);
    // Two users are given because a single user hides the users group.
    window.filterDialog()->setUsers({{QStringLiteral("NULL"), QStringLiteral("Rendszergazda"), false},
                                     {QStringLiteral("kata"), QStringLiteral("Kovács Kata"), true}});
    // The dates come from the initial-period setting, counted from today.
    window.criteria().applyInitialPeriod(f.sys.settings(), QDate::currentDate());
    PrepareJournalFilter(f.ctx(), reg, *window.filterDialog());
    QVERIFY(m_pictures.save(*window.filterDialog(), QStringLiteral("cashbook-filter")));
    window.filterDialog()->done(QDialog::Rejected);
}

void TestCashbookPictures::closingWindow()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    test::RegisterSetup setup;
    setup.name = QStringLiteral("Házipénztár");
    const int reg = f.book.addRegister(setup);
    ClosingWindow w(f.ctx(), reg);
    QVERIFY(w.prepare());
    QVERIFY(m_pictures.save(w, QStringLiteral("cashbook-closing")));
    w.done(QDialog::Rejected);
}

void TestCashbookPictures::historyWindow()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    test::RegisterSetup setup;
    setup.name = QStringLiteral("Házipénztár");
    const int reg = f.book.addRegister(setup);
    fillSampleRegister(f.book, reg, false);
    // The newest voucher is deleted and the one before it is voided, so the history lists both
    // kinds of change.
    const qint64 id = f.db().scalar(QStringLiteral("select max(id) from penzmozgasok")).toLongLong();
    VoidVoucherRow(f.db(), id - 1, f.book.buildNo(id - 1));
    DeleteVoucherRow(f.db(), id, f.book.buildNo(id));
    HistoryWindow window(f.ctx(), reg, 0, QString());
    window.resize(1100, 520);
    QVERIFY(m_pictures.save(window, QStringLiteral("cashbook-history")));
    window.done(QDialog::Rejected);
}

// Runs with a plain QApplication, as the windows need one.
QTEST_MAIN(TestCashbookPictures)
#include "tst_cashbookpictures.moc"
