// The journal's filter dialog: what it does to the journal criteria on OK, Cancel and
// "Szűrés KI", and the behaviour of its fields.
#include "cashbookwindowfixture.h"
#include "gui/cashbook/journalfilterdialog.h"
#include "gui/common/amountedit.h"
#include "gui/common/dateedit.h"
#include "gui/common/lookupedit.h"
#include "settings/settingkeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kasszel;

namespace {

// Three users, only the last checked; "NULL" is the key of the administrator entry.
QList<FilterGroupEntry> threeUsers()
{
    return {{QStringLiteral("NULL"), QStringLiteral("Rendszergazda"), false},
            {QStringLiteral("kata"), QStringLiteral("Kovács Kata"), false},
            {QStringLiteral("bela"), QStringLiteral("Nagy Béla"), true}};
}

// Shows the dialog modally and runs `step` on it once it is up; returns the exec() result.
int runDialog(JournalFilterDialog& dialog, const std::function<void(JournalFilterDialog*)>& step)
{
    // The timer is started before exec(), so it fires inside exec()'s event loop once the dialog
    // is up.
    test::WhenModalShown<JournalFilterDialog>(step);
    return dialog.exec();
}

} // namespace

class TestJournalFilterDialog : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void okStoresEverythingCancelRestoresOnlyTheDates();
    void userChecksTakeEffectOnlyOnOk();
    void typeBoxesEnableTheirAmounts();
    void clearAndInitialPeriod();
    void singleDayMode();
    void rateListFollowsTheRegister();
    void refusedCriterionKeepsTheDialogOnItsField();

  private:
    test::HungarianLocale m_locale;
};

void TestJournalFilterDialog::okStoresEverythingCancelRestoresOnlyTheDates()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    JournalCriteria criteria;
    criteria.from = QDate(2024, 1, 1);
    criteria.to = QDate(2024, 12, 31);
    JournalFilterDialog dialog(f.ctx(), criteria);

    // OK stores every field: the new from-date, the title match and the voucher number.
    int result = runDialog(dialog, [](JournalFilterDialog* d) {
        QCOMPARE(d->dateFrom->date(), QDate(2024, 1, 1));
        QVERIFY(d->dateFrom->lineEdit()->hasFocus());
        d->dateFrom->setDate(QDate(2024, 3, 1));
        d->texts->titleMode->setCurrentIndex(int(TextMatch::Contains));
        d->texts->titleEdit->setText(QStringLiteral("bér"));
        d->numberFrom->setFocus();
        // The validator drops the 'a', so "1a2" is stored as "12".
        QTest::keyClicks(d->numberFrom, QStringLiteral("1a2"));
        QTest::keyClick(d, Qt::Key_F10);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(criteria.from, QDate(2024, 3, 1));
    QCOMPARE(criteria.texts.title.text, QStringLiteral("bér"));
    QCOMPARE(criteria.texts.title.mode, TextMatch::Contains);
    // Voucher numbers take digits only.
    QCOMPARE(criteria.numberFrom, QStringLiteral("12"));

    // Changes the dates and the partner text, then cancels with Escape.
    result = runDialog(dialog, [](JournalFilterDialog* d) {
        d->dateFrom->setDate(QDate(2023, 1, 1));
        d->dateTo->clear();
        d->texts->partnerEdit->setText(QStringLiteral("Kis"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    // Cancel gives back the dates; what else was typed stays for the next rebuild.
    QCOMPARE(criteria.from, QDate(2024, 3, 1));
    QCOMPARE(criteria.to, QDate(2024, 12, 31));
    QCOMPARE(criteria.texts.partner.text, QStringLiteral("Kis"));
}

void TestJournalFilterDialog::userChecksTakeEffectOnlyOnOk()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    JournalCriteria criteria;
    JournalFilterDialog dialog(f.ctx(), criteria);
    dialog.setUsers(threeUsers());
    QVERIFY(!dialog.usersGroup->isHidden());
    // The buttons are found by object name; both must exist.
    auto* checkAll = dialog.findChild<QPushButton*>(QStringLiteral("MindKijelolBtn"));
    auto* invert = dialog.findChild<QPushButton*>(QStringLiteral("InverzBtn"));
    QVERIFY(checkAll && invert);
    QCOMPARE(invert->toolTip(), QStringLiteral("Fordított kijelölés"));

    // Checks every user, then cancels, so the criteria keep their marks: false, false, true.
    runDialog(dialog, [checkAll](JournalFilterDialog* d) {
        QTest::mouseClick(checkAll, Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(criteria.users[0].checked, false);
    QCOMPARE(criteria.users[2].checked, true);

    // Inverting the restored marks false, false, true gives true, true, false on OK.
    runDialog(dialog, [invert](JournalFilterDialog* d) {
        // The marks come from the criteria again, not from the cancelled edit.
        QCOMPARE(d->userList->item(0)->checkState(), Qt::Unchecked);
        QTest::mouseClick(invert, Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_F10);
    });
    QCOMPARE(criteria.users[0].checked, true);
    QCOMPARE(criteria.users[1].checked, true);
    QCOMPARE(criteria.users[2].checked, false);

    // A single user leaves nothing to choose.
    dialog.setUsers({threeUsers().first()});
    QVERIFY(dialog.usersGroup->isHidden());
}

void TestJournalFilterDialog::typeBoxesEnableTheirAmounts()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    JournalCriteria criteria;
    JournalFilterDialog dialog(f.ctx(), criteria);
    // Two decimals and EUR; the third argument enables the rate list.
    dialog.setRegister(2, QStringLiteral("EUR"), true);
    QVERIFY(!dialog.receiptFrom->isEnabled());
    dialog.receiptBox->setChecked(true);
    QVERIFY(dialog.receiptFrom->isEnabled());
    QCOMPARE(dialog.receiptFrom->currency(), QStringLiteral("EUR"));
    dialog.receiptFrom->setValue(Money::fromWhole(50));
    dialog.receiptBox->setChecked(false);
    // Unchecking the box clears its amount as well as disabling it.
    QCOMPARE(dialog.receiptFrom->value(), Money());
    dialog.paymentBox->setChecked(true);
    // 123500 units, i.e. 12.35 EUR.
    dialog.paymentTo->setValue(Money::fromUnits(123500));
    // done(Accepted) stores the criteria as OK would, without showing the dialog.
    dialog.done(QDialog::Accepted);
    QVERIFY(!criteria.receipts);
    QVERIFY(criteria.payments);
    QCOMPARE(criteria.paymentTo, Money::fromUnits(123500));
}

void TestJournalFilterDialog::clearAndInitialPeriod()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    // "HO" selects the month of the given day: 14 February 2024 gives 1 to 29 February, a
    // leap-year February.
    f.sys.settings().WriteSetting(SettingScope::User, settingkeys::kGeneral,
                                  QStringLiteral("Szűrés dátum intervallum"), QStringLiteral("HO"));
    JournalCriteria criteria;
    criteria.users = threeUsers();
    criteria.texts.partner.text = QStringLiteral("Kis");
    criteria.applyInitialPeriod(f.sys.settings(), QDate(2024, 2, 14));
    QCOMPARE(criteria.from, QDate(2024, 2, 1));
    QCOMPARE(criteria.to, QDate(2024, 2, 29));
    JournalFilterDialog dialog(f.ctx(), criteria);
    QCOMPARE(dialog.dateTo->date(), QDate(2024, 2, 29));

    runDialog(dialog, [](JournalFilterDialog* d) {
        // Shift+F4 is the "Szűrés KI" key.
        QTest::keyClick(d, Qt::Key_F4, Qt::ShiftModifier);
        // "Szűrés KI" leaves the dialog open, every field empty.
        QVERIFY(d->isVisible());
        QVERIFY(d->dateFrom->isEmpty());
        QVERIFY(d->texts->partnerEdit->text().isEmpty());
        QCOMPARE(d->texts->partnerMode->currentIndex(), int(TextMatch::Equals));
        QCOMPARE(d->texts->documentMode->currentIndex(), int(TextMatch::StartsWith));
        QCOMPARE(d->stateCombo->currentIndex(), 2);
        QCOMPARE(d->userList->item(2)->checkState(), Qt::Unchecked);
        QTest::keyClick(d, Qt::Key_F10);
    });
    QVERIFY(!criteria.from.isValid());
    QVERIFY(!criteria.to.isValid());
    QVERIFY(criteria.texts.partner.text.isEmpty());
    // Clearing keeps all three user entries but removes their marks.
    QCOMPARE(criteria.users.size(), 3);
    QVERIFY(!criteria.users[2].checked);
}

void TestJournalFilterDialog::singleDayMode()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    JournalCriteria criteria;
    criteria.texts.partner.text = QStringLiteral("Kis");
    JournalFilterDialog dialog(f.ctx(), criteria);
    // Set before showing: both dates start at today, and the partner text is not shown.
    dialog.setSingleDay(true);
    runDialog(dialog, [](JournalFilterDialog* d) {
        QCOMPARE(d->dateFrom->date(), QDate::currentDate());
        QCOMPARE(d->dateTo->date(), QDate::currentDate());
        QVERIFY(d->texts->partnerEdit->text().isEmpty());
        // Leaving the from-date copies it into the to-date.
        d->dateFrom->lineEdit()->selectAll();
        QTest::keyClicks(d->dateFrom->lineEdit(), QStringLiteral("20240305"));
        QTest::keyClick(d->dateFrom->lineEdit(), Qt::Key_Tab);
        QCOMPARE(d->dateTo->date(), QDate(2024, 3, 5));
        QTest::keyClick(d, Qt::Key_F10);
    });
    QCOMPARE(criteria.from, QDate(2024, 3, 5));
    QCOMPARE(criteria.to, QDate(2024, 3, 5));
    // The mode lasts for one showing.
    runDialog(dialog, [](JournalFilterDialog* d) {
        d->dateFrom->lineEdit()->selectAll();
        QTest::keyClicks(d->dateFrom->lineEdit(), QStringLiteral("20240301"));
        QTest::keyClick(d->dateFrom->lineEdit(), Qt::Key_Tab);
        QCOMPARE(d->dateTo->date(), QDate(2024, 3, 5));
        QTest::keyClick(d, Qt::Key_F10);
    });
    QCOMPARE(criteria.from, QDate(2024, 3, 1));
}

void TestJournalFilterDialog::rateListFollowsTheRegister()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    JournalCriteria criteria;
    JournalFilterDialog dialog(f.ctx(), criteria);
    dialog.setRegister(0, QStringLiteral("Ft"), false);
    QVERIFY(!dialog.rateCombo->isEnabled());
    // Forint has no decimals, so the amount fields take none.
    QCOMPARE(dialog.paymentFrom->decimals(), 0);
    dialog.setRegister(2, QStringLiteral("EUR"), true);
    QVERIFY(dialog.rateCombo->isEnabled());
}

// A bound the journal cannot read keeps the dialog open on its field with what was typed;
// Cancel then stores none of the typed criteria, so no later rebuild meets the bad one.
void TestJournalFilterDialog::refusedCriterionKeepsTheDialogOnItsField()
{
    test::CashbookWindowFixture f(DbEngine::Sqlite);
    JournalCriteria criteria;
    JournalFilterDialog dialog(f.ctx(), criteria);
    bool stayed = false;
    const int result = runDialog(dialog, [&](JournalFilterDialog* d) {
        d->texts->titleEdit->setText(QStringLiteral("bér"));
        // The field's validator takes digits only; a value set from outside is still checked.
        d->numberTo->setText(QStringLiteral("1a"));
        QTest::keyClick(d, Qt::Key_F10);
        // Records whether F10 left the dialog open with focus and text unchanged, before Escape
        // closes it.
        stayed = d->isVisible() && d->numberTo->hasFocus() && d->numberTo->text() == QLatin1String("1a");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QVERIFY(stayed);
    QCOMPARE(result, int(QDialog::Rejected));
    // One warning names the field and repeats the text typed.
    QCOMPARE(f.messages().texts(),
             QStringList{QStringLiteral("Hibás szűrőfeltétel (a sorszám): \"1a\" nem szám!")});
    // Neither the valid title nor the bad number reaches the criteria after Cancel.
    QVERIFY(criteria.texts.title.text.isEmpty());
    QVERIFY(criteria.numberTo.isEmpty());
}

QTEST_MAIN(TestJournalFilterDialog)
#include "tst_journalfilterdialog.moc"
