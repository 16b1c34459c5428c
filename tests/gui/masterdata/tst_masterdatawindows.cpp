// The master data window and the record window bound to their core rules: what each
// category shows, where refusals come from, and which register fields lock.
#include "../modalhelper.h"
#include "../windowlookup.h"
#include "cashbook/voucher.h"
#include "cashbookfixture.h"
#include "gui/common/amountedit.h"
#include "gui/masterdata/masterdatawindow.h"
#include "gui/masterdata/masterrecordwindow.h"
#include "masterdata/masterdeletion.h"
#include "settings/settingkeys.h"
#include "systemfixture.h"
#include "users/permissions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace kasszel;

namespace {
struct Fixture {
    test::SystemFixture sys{DbEngine::Sqlite};
    test::CashbookFixture book{DbEngine::Sqlite};
    Fixture()
    {
        sys.ctx().companyDb = book.scratch().openAnother();
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
    }
    RuntimeContext& ctx() { return sys.ctx(); }
    ScriptedMessages& messages() { return sys.messages(); }
    QString registerCurrency(int id)
    {
        return book.db().scalar(QStringLiteral("select penznem from penztarak where id=?"), {id}).toString();
    }
};

void showWindow(QWidget& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}
} // namespace

class TestMasterDataWindows : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each category shows its own list, header, help page and extra controls: the rates their
    // download panel, the name lists their (not yet available) spreadsheet buttons.
    void categoriesShowTheirOwnLists()
    {
        Fixture f;
        f.book.addRate(QStringLiteral("EUR"), QDate(2024, 3, 1), 390.5);
        MasterDataWindow w(f.ctx());
        showWindow(w);
        QVERIFY(w.tree()->hasFocus());
        QCOMPARE(w.headerCaption(), QStringLiteral("Válasszon kategóriát!"));
        QCOMPARE(w.model()->rowCount(), 0);

        w.tree()->setCurrentItem(w.tree()->topLevelItem(1));
        QCOMPARE(w.category(), MasterTable::Rates);
        QCOMPARE(w.headerCaption(), QStringLiteral("Törzsadatok karbantartása (Árfolyamok)"));
        QCOMPARE(w.helpTopic(), QStringLiteral("torzsadat_arfolyam.htm"));
        QVERIFY(w.ratePanel()->isVisible());
        QCOMPARE(test::ListColumnTexts(w, 2), QStringList{"EUR"});
        // The rate stands right-aligned, as amounts and rates do in every list.
        QCOMPARE(w.model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Árfolyam"));
        QCOMPARE(w.model()->index(0, 3).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(w.yearCombo()->currentText(), QString::number(QDate::currentDate().year()));
        QCOMPARE(w.yearCombo()->count(), 3);
        QVERIFY(!w.exportButton()->isVisible());
        // The automatic download option is the company's, kept per user.
        w.automaticRates()->click();
        QVERIFY(f.sys.settings().readFlag(settingkeys::automaticRateDownload(f.ctx().currentCompanyId)));

        w.tree()->setCurrentItem(w.tree()->topLevelItem(3));
        QCOMPARE(w.category(), MasterTable::Titles);
        QVERIFY(!w.ratePanel()->isVisible());
        QCOMPARE(w.helpTopic(), QStringLiteral("torzsadatok.htm"));
        QVERIFY(w.exportButton()->isVisible());
        QVERIFY(w.exportButton()->isEnabled());
        QVERIFY(w.importButton()->isEnabled());
        QCOMPARE(w.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Jogcím neve"));
        w.reject();
        QVERIFY(!f.sys.settings()
                     .ReadSetting(SettingScope::User, settingkeys::kGridLayouts,
                                  QStringLiteral("Torzsadatok_JogcimQ"))
                     .isEmpty());
    }

    // Tab from the category list goes to its records, before the buttons.
    void tabFromTheCategoriesReachesTheRecords()
    {
        Fixture f;
        MasterDataWindow w(f.ctx());
        showWindow(w);
        QVERIFY(w.tree()->hasFocus());
        w.tree()->setCurrentItem(w.tree()->topLevelItem(0));
        QTest::keyClick(w.tree(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.grid()));
    }

    // The default register is bold and its deletion refused with the core's message; the
    // register denied to the user cannot be opened or deleted.
    void defaultRecordIsBoldAndKeptFromDeletion()
    {
        Fixture f;
        const int other = f.book.addRegister({});
        MasterDataWindow w(f.ctx());
        showWindow(w);
        w.chooseCategory(MasterTable::Registers);
        const int main = w.model()->idAt(0) == other ? w.model()->idAt(1) : w.model()->idAt(0);
        const QModelIndex mainName = w.model()->index(w.model()->rowOfId(main), 1);
        QVERIFY(mainName.data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!w.model()->index(w.model()->rowOfId(other), 1).data(Qt::FontRole).value<QFont>().bold());

        w.grid()->setCurrentIndex(mainName);
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.messages().texts(), QStringList{masterdeletionmessages::isDefault});
        QCOMPARE(w.model()->rowCount(), 2);

        f.messages().clear();
        const int kata = f.sys.addUser(QStringLiteral("kata"), QStringLiteral("Kiss Kata"));
        f.sys.deny(kata, f.ctx().currentCompanyId, RegisterPermissionCode(other));
        f.sys.loginAs(kata);
        w.grid()->setCurrentIndex(w.model()->index(w.model()->rowOfId(other), 1));
        // A record window opened by mistake is closed again and noted.
        bool opened = false;
        QTimer::singleShot(0, &w, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget();
                modal && modal->inherits("kasszel::MasterRecordWindow")) {
                opened = true;
                modal->close();
            }
        });
        QTest::keyClick(w.grid(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(!opened);
        QCOMPARE(f.messages().texts(),
                 (QStringList{permissionmessages::registerDenied, permissionmessages::registerDenied}));

        // Confirmed, an ordinary partner goes.
        f.sys.loginAs(1);
        f.messages().clear();
        const int partner = int(f.book.db().insertReturningId(
            QStringLiteral("insert into ugyfel (tipus, megnevezes) values ('B', 'Régi partner')")));
        w.chooseCategory(MasterTable::Partners);
        w.grid()->setCurrentIndex(w.model()->index(w.model()->rowOfId(partner), 1));
        f.messages().queueAnswer(MessageInterface::Answer::Yes);
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.messages().texts(), QStringList{masterdeletionmessages::confirm});
        QCOMPARE(w.model()->rowOfId(partner), -1);
    }

    // A register with vouchers shows its currency, prefix and numbering locked; when vouchers
    // arrive while the window is open, the currency change is refused on saving.
    void registerWithVouchersKeepsItsCurrency()
    {
        Fixture f;
        const int reg = f.book.addRegister({});
        {
            MasterRecordWindow w(f.ctx(), MasterTable::Registers, reg, QStringLiteral("Pénztár"));
            QVERIFY(w.load());
            QCOMPARE(w.windowTitle(), QStringLiteral("Pénztár módosítása"));
            QVERIFY(w.currencyEdit->isEnabled());
            showWindow(w);
            f.book.saveVoucher(reg, VoucherType::Receipt, QDate::currentDate(), Money::fromWhole(100));
            w.currencyEdit->setFocus();
            w.currencyEdit->selectAll();
            QTest::keyClicks(w.currencyEdit, QStringLiteral("EUR"));
            QTest::keyClick(&w, Qt::Key_F10);
            QVERIFY(w.isVisible());
            QVERIFY2(f.messages().lastText().contains(QStringLiteral("már nem módosítható")),
                     qPrintable(f.messages().lastText()));
            QCOMPARE(f.registerCurrency(reg), QStringLiteral("Ft"));
        }
        MasterRecordWindow w(f.ctx(), MasterTable::Registers, reg, QStringLiteral("Pénztár"));
        QVERIFY(w.load());
        for (QWidget* locked :
             {static_cast<QWidget*>(w.currencyEdit), static_cast<QWidget*>(w.prefixEdit),
              static_cast<QWidget*>(w.numberingCombo), static_cast<QWidget*>(w.startReceiptEdit)}) {
            QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
        }
        QVERIFY(w.nameEdit->isEnabled());
    }

    // The register panel follows its combos and currency: the payment number row, the
    // forint opening balance, small change and the proposed denominations.
    // Every panel opens centred over its opener, not where a panel of another size was left:
    // a rate window moved to the bottom leaves no register window with its buttons off screen.
    void recordWindowOpensCentredEachTime()
    {
        Fixture f;
        QWidget opener;
        opener.setGeometry(100, 100, 600, 400);
        showWindow(opener);
        {
            MasterRecordWindow names(f.ctx(), MasterTable::Titles, 0, QStringLiteral("Jogcím"), &opener);
            QVERIFY(names.load());
            showWindow(names);
            names.move(40, 300);
            names.reject();
        }
        MasterRecordWindow w(f.ctx(), MasterTable::Registers, 0, QStringLiteral("Pénztár"), &opener);
        QVERIFY(w.load());
        showWindow(w);
        const QPoint offset = w.frameGeometry().center() - opener.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
        w.reject();
    }

    void registerPanelFollowsNumberingAndCurrency()
    {
        Fixture f;
        MasterRecordWindow w(f.ctx(), MasterTable::Registers, 0, QStringLiteral("Pénztár"));
        QVERIFY(w.load());
        showWindow(w);
        auto* receiptLabel = w.findChild<QLabel*>(QStringLiteral("IndSorszamBevLabel"));
        QVERIFY(receiptLabel);
        QCOMPARE(receiptLabel->text(), QStringLiteral("Első bevételi bizonylat sorszáma:"));
        QVERIFY(w.startPaymentEdit->isVisible());
        QVERIFY(!w.openingBaseEdit->isVisible());
        QVERIFY(!w.smallChangeBox->isEnabled());
        w.numberingCombo->setCurrentIndex(0);
        QVERIFY(!w.startPaymentEdit->isVisible());
        QCOMPARE(receiptLabel->text(), QStringLiteral("Első bizonylat sorszáma:"));

        w.currencyEdit->setFocus();
        w.currencyEdit->selectAll();
        QTest::keyClicks(w.currencyEdit, QStringLiteral("eur"));
        // The proposal is what the register's settings accept: the coins below one euro only
        // with small change.
        const QString whole = QStringLiteral("500,200,100,50,20,10,5,2,1");
        QCOMPARE(w.denominationsEdit->text(), whole);
        QVERIFY(w.openingBaseEdit->isVisible());
        QVERIFY(w.smallChangeBox->isEnabled());
        w.smallChangeBox->click();
        QCOMPARE(w.denominationsEdit->text(), whole + QStringLiteral(",0.5,0.2,0.1,0.05,0.02,0.01"));
        QCOMPARE(w.openingEdit->decimals(), 2);
        QCOMPARE(w.maxDailyEdit->decimals(), 2);
        w.smallChangeBox->click();
        QCOMPARE(w.denominationsEdit->text(), whole);

        // A decimal point typed while small change is off is refused, focused on the list.
        w.denominationsEdit->setText(QStringLiteral("100,0.5"));
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(f.messages().lastText(), QStringLiteral("Kérem, adja meg a pénztár nevét!"));
        QVERIFY(w.nameEdit->hasFocus());
        QTest::keyClicks(w.nameEdit, QStringLiteral("Euro"));
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(f.messages().lastText(),
                 QStringLiteral("Nem használhat tizedespontot a címletek felsorolásánál, mert "
                                "a váltópénz kezelése nincs engedélyezve!"));
        QVERIFY(w.denominationsEdit->hasFocus());
        QVERIFY(w.isVisible());
    }

    // A name saved as default for both voucher types asks first; No keeps the window open.
    void nameDefaultForBothAsksFirst()
    {
        Fixture f;
        MasterRecordWindow w(f.ctx(), MasterTable::Texts, 0, QStringLiteral("Szöveg"));
        QVERIFY(w.load());
        showWindow(w);
        QCOMPARE(w.panel()->objectName(), QStringLiteral("SzovegtorzsPanel"));
        QCOMPARE(w.offerCombo->currentText(), QStringLiteral("Bevétel és kiadás esetén is látható"));
        QTest::keyClicks(w.nameEdit, QStringLiteral("Napi bevetel"));
        w.defaultBox->click();
        f.messages().queueAnswer(MessageInterface::Answer::No);
        QTest::keyClick(&w, Qt::Key_F10);
        QVERIFY(w.isVisible());
        f.messages().queueAnswer(MessageInterface::Answer::Yes);
        QTest::keyClick(&w, Qt::Key_F10);
        QVERIFY(!w.isVisible());
        QVERIFY(w.savedId() > 0);
        QCOMPARE(
            f.book.db()
                .scalar(QStringLiteral("select alapertelmezett from szovegtorzs where id=?"), {w.savedId()})
                .toString(),
            QStringLiteral("T"));
    }

    // Without a foreign-currency register the rate window warns and does not open.
    void rateWindowNeedsAForeignRegister()
    {
        Fixture f;
        MasterRecordWindow w(f.ctx(), MasterTable::Rates, 0, QStringLiteral("Árfolyam"));
        QVERIFY(!w.load());
        QCOMPARE(f.messages().lastText(),
                 QStringLiteral("Árfolyam rögzítése előtt vigyen fel legalább egy valutás "
                                "pénztárt!"));
    }
};

QTEST_MAIN(TestMasterDataWindows)
#include "tst_masterdatawindows.moc"
