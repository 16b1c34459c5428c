/*
 * Checks SettingsWindow against a fresh SQLite CompanyContext per test: which page is open, which
 * buttons and captions show, and how values typed into the controls found by control(key) are
 * refused, focused, saved and read back from user or company settings. Windows are shown and
 * exposed before any clicks or typing; the page-structure test needs no window at all. Rights come
 * from a user added, denied and logged in on the same fixture before the window is built.
 */
#include "companycontext.h"
#include "db/companysettings.h"
#include "gui/settings/colourfield.h"
#include "gui/settings/pagegroups.h"
#include "gui/settings/settingswindow.h"
#include "settings/settingkeys.h"
#include "settingspages/settingspages.h"
#include "users/permissions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kasszel;
namespace keys = settingkeys;

// The settings window's wiring: its pages and buttons, a refused value focused, the voucher
// page's paper rule, rights, and closing only from the main page.
class TestSettingsWindow : public QObject {
    Q_OBJECT

    struct Fixture : test::CompanyContext {
        // Every test uses its own Fixture, so settings written by one test never reach another.
        Fixture() : CompanyContext(DbEngine::Sqlite) {}
    };

  private Q_SLOTS:
    // Every option of a page has one place in the page's groups.
    void everyPageOptionHasOnePlace()
    {
        // The group lists and the page's options must match in size, and each option must be
        // counted exactly once; size alone would let a duplicate hide a missing option.
        for (const SettingsPageInfo& info : SettingsPages()) {
            QList<const Option*> placed;
            for (const PageGroup& g : PageGroups(info.page)) {
                placed += g.options;
            }
            const QList<const Option*> options = OptionsOfPage(info.page);
            QCOMPARE(placed.size(), options.size());
            for (const Option* o : options) {
                QVERIFY2(placed.count(o) == 1, qPrintable(o->key));
            }
        }
    }

    void mainPageAndCategoryPage()
    {
        Fixture f;
        SettingsWindow w(f.sys.ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.currentPage(), OptionPage::None);
        QVERIFY(!w.saveButton()->isVisible());
        QCOMPARE(w.cancelButton()->text(), QStringLiteral("Bezárás"));
        // Opening on the main page puts focus on the CompanyAddress button.
        QCOMPARE(QApplication::focusWidget(), w.categoryButton(OptionPage::CompanyAddress));

        w.categoryButton(OptionPage::Handling)->click();
        QCOMPARE(w.currentPage(), OptionPage::Handling);
        QVERIFY(w.saveButton()->isVisible());
        QCOMPARE(w.cancelButton()->text(), QStringLiteral("Mégse"));
        // Each category page has its own help topic.
        QCOMPARE(w.helpTopic(), QStringLiteral("beallitasok_kezeles.htm"));
        // Esc returns to the main page without saving; the window stays open.
        auto* exitQuestion = qobject_cast<QCheckBox*>(w.control(keys::askOnExit).focus);
        // The exit question starts checked; the click unchecks it only on screen.
        QVERIFY(exitQuestion && exitQuestion->isChecked());
        exitQuestion->click();
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.currentPage(), OptionPage::None);
        QVERIFY(w.isVisible());
        // Esc discarded the change, so the stored value is still "1".
        QCOMPARE(f.sys.settings().read(keys::askOnExit), QStringLiteral("1"));
        // From the main page, closing is allowed.
        w.close();
        QVERIFY(!w.isVisible());
    }

    void refusedFontSizeIsFocusedThenSaved()
    {
        Fixture f;
        SettingsWindow w(f.sys.ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.openPage(OptionPage::Colours));
        // control(key).focus is the field's widget; the cast gives null if it is of another type.
        auto* size = qobject_cast<QLineEdit*>(w.control(keys::gridFontSize).focus);
        QVERIFY(size);
        QCOMPARE(size->text(), QStringLiteral("8"));
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("1x5"));
        // "x" is refused, so "1x5" leaves "15".
        QCOMPARE(size->text(), QStringLiteral("15")); // digits only
        QTest::keyClick(&w, Qt::Key_F10);
        // F10 tries to save, and 15 is outside 7 to 14, so the message appears.
        QCOMPARE(f.sys.messages().lastText(),
                 QStringLiteral("A táblázat betűméretének 7 és 14 között kell lennie!"));
        QCOMPARE(w.currentPage(), OptionPage::Colours);
        QCOMPARE(QApplication::focusWidget(), size);
        // Closing is refused while a page is open.
        w.close();
        QVERIFY(w.isVisible());
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("10"));
        w.saveButton()->click();
        QCOMPARE(w.currentPage(), OptionPage::None);
        // A value in range saves, returns to the main page and updates both the live context and
        // the stored setting.
        QCOMPARE(f.sys.ctx().gridFontSize, 10);
        QCOMPARE(f.sys.settings().read(keys::gridFontSize), QStringLiteral("10"));
    }

    void a5PaperTakesOneVoucherPerSheet()
    {
        Fixture f;
        SettingsWindow w(f.sys.ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.openPage(OptionPage::Voucher));
        auto* paper = qobject_cast<QComboBox*>(w.control(keys::paperType).focus);
        auto* perSheet = qobject_cast<QComboBox*>(w.control(keys::vouchersPerSheet).focus);
        QVERIFY(paper && perSheet);
        QCOMPARE(perSheet->currentText(), QStringLiteral("3"));
        QVERIFY(perSheet->isEnabled());
        paper->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // window's handler.
        Q_EMIT paper->activated(1);
        QCOMPARE(perSheet->currentText(), QStringLiteral("1"));
        // Index 1 forces one voucher per sheet and disables the choice.
        QVERIFY(!perSheet->isEnabled());
        paper->setCurrentIndex(0);
        Q_EMIT paper->activated(0);
        // Back on index 0 the choice is enabled again, but its value stays "1", which is what gets
        // saved below.
        QVERIFY(perSheet->isEnabled());
        // The colour presets fill both colour fields.
        w.findChild<QPushButton*>(QStringLiteral("SzinesBtn"))->click();
        QCOMPARE(w.control(keys::receiptColour).value(), QStringLiteral("235"));
        QCOMPARE(w.control(keys::paymentColour).value(), QStringLiteral("9532226"));
        // save() is called directly; the payment colour goes to the user settings and the
        // per-sheet count to the company database.
        QVERIFY(w.save());
        QCOMPARE(f.sys.settings().read(keys::paymentColour), QStringLiteral("9532226"));
        QCOMPARE(ReadCompanySetting(*f.sys.ctx().companyDb, keys::vouchersPerSheet), QStringLiteral("1"));
    }

    void deniedPageStaysClosed()
    {
        Fixture f;
        const int user = f.sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        // Only the colours page right is denied, and only for the current company.
        f.sys.deny(user, f.sys.ctx().currentCompanyId, QStringLiteral("BEALLIT_SZINEK"));
        f.sys.loginAs(user);
        SettingsWindow w(f.sys.ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.categoryButton(OptionPage::Colours)->click();
        // The refused click leaves the window on the main page.
        QCOMPARE(w.currentPage(), OptionPage::None);
        QCOMPARE(f.sys.messages().lastText(), permissionmessages::denied);
        w.categoryButton(OptionPage::Printer)->click();
        // A page without a denied right opens as usual.
        QCOMPARE(w.currentPage(), OptionPage::Printer);
    }

    // Options that would change nothing here are not offered: the PDF fonts are always
    // embedded, and wheel routing is a switch of another system.
    void deadOptionsAreNotOffered_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addRow("PDF fonts") << int(OptionPage::Printer) << QStringLiteral("PDF exportálás");
        QTest::addRow("wheel routing") << int(OptionPage::Handling) << QStringLiteral("görgetés");
    }
    void deadOptionsAreNotOffered()
    {
        QFETCH(int, page);
        QFETCH(QString, caption);
        Fixture f;
        SettingsWindow w(f.sys.ctx());
        // The window is never shown; openPage alone builds the page's controls.
        QVERIFY(w.openPage(OptionPage(page)));
        int texts = 0;
        // Every label and button on the window is checked for the caption, case-insensitively.
        for (const QWidget* child : w.findChildren<QWidget*>()) {
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(child)) {
                text = label->text();
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
                text = button->text();
            }
            texts += text.isEmpty() ? 0 : 1;
            QVERIFY2(!text.contains(caption, Qt::CaseInsensitive), qPrintable(text));
        }
        // Counting non-empty texts keeps an empty page from passing the caption check.
        QVERIFY(texts > 5); // the page itself is there
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
