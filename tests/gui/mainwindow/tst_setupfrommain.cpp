// An administrator sets up a company from the windows alone: registers, partners, a second
// company taken over from the first, and a cashier's rights.
#include "../typing.h"
#include "desktopfixture.h"
#include "gui/cashbook/voucherlayout.h"
#include "gui/cashbook/voucherwindow.h"
#include "gui/common/linklabel.h"
#include "gui/common/lookupedit.h"
#include "gui/companies/companyeditwindow.h"
#include "gui/companies/companylistwindow.h"
#include "gui/masterdata/masterdatawindow.h"
#include "gui/masterdata/masterrecordwindow.h"
#include "gui/users/loginwindow.h"
#include "gui/users/permissioneditorwindow.h"
#include "gui/users/userlistwindow.h"
#include "mainscreen/mainscreen.h"
#include "users/permissions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

using namespace kasszel;

namespace {
// Returns the chooser's item texts in their display order, so callers can compare the exact order
// as well as the contents.
QStringList chooserItems(MainWindow& main)
{
    QStringList out;
    for (int i = 0; i < main.registerChooser()->count(); ++i) {
        out << main.registerChooser()->itemText(i);
    }
    return out;
}

// Clicks at (2,2) near the top-left corner instead of the centre, which QTest uses when no
// position is given.
void clickLink(LinkLabel* link)
{
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
}
} // namespace

class TestSetupFromMain : public QObject {
    Q_OBJECT
  private:
    // A new fixture is made for each test function in init() and dropped in cleanup(), so no test
    // sees another test's companies, users or settings.
    std::unique_ptr<test::DesktopFixture> m_fx;
    // The id of the cashier "kata", which the permission test uses to find her row in the user
    // list.
    int m_kata = 0;

    MainWindow& main() { return m_fx->main(); }

    void startAs(const QString& login) { QVERIFY(m_fx->startAs(login)); }

    void mainKey(Qt::Key key)
    {
        // The main window is made active first, so the Alt shortcut reaches it and not a window
        // left active by an earlier step. If the wait fails, QVERIFY returns from this helper
        // without sending the key and marks the test failed.
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        QTest::keyClick(&main(), key, Qt::AltModifier);
    }

    // Closes a new voucher's editor, answering its leave question Yes.
    void leaveEditor(VoucherWindow* editor)
    {
        // The answer is queued before reject() because the leave question is asked while the
        // editor closes.
        m_fx->messages().queueAnswer(MessageInterface::Answer::Yes);
        editor->reject();
    }

    // In the master data window: the category, then a new record filled by `fill` and saved.
    void addMasterRecord(MasterTable table, const std::function<void(MasterRecordWindow*)>& fill)
    {
        // The record window's handler is registered inside the master data handler, before Insert
        // opens it. The outer handler is registered before Alt+T, and `seen` reports whether it
        // ran. Escape then closes the master data window, so mainKey can return.
        bool seen = false;
        test::WhenModal<MasterDataWindow>(
            [&](MasterDataWindow* w) {
                // The category is picked by its top-level index in the tree. This relies on the
                // tree listing the categories in the order of the MasterTable values.
                w->tree()->setCurrentItem(w->tree()->topLevelItem(int(table)));
                test::WhenModal<MasterRecordWindow>([&](MasterRecordWindow* r) {
                    fill(r);
                    // F10 saves the new record and closes its window. Control then returns to the
                    // Insert key press in the outer handler.
                    QTest::keyClick(r, Qt::Key_F10);
                });
                QTest::keyClick(w->grid(), Qt::Key_Insert);
                QTest::keyClick(w->grid(), Qt::Key_Escape);
            },
            &seen);
        mainKey(Qt::Key_T);
        QVERIFY(seen);
    }

  private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::DesktopFixture>();
        // Each test starts from a new company with two users: the administrator and "kata".
        // Because there are two users, startAs has to name which one logs in.
        QVERIFY(m_fx->startFresh(QStringLiteral("Proba Kft.")));
        m_kata = m_fx->addUser(QStringLiteral("kata"), QStringLiteral("Kiss Kata"));
        startAs(QStringLiteral("Rendszergazda"));
    }
    void cleanup() { m_fx.reset(); }

    // A register made in the master data window is offered in the main window's chooser at
    // once; opening master data also puts the first-use notice away for good.
    void newRegisterReachesTheChooser()
    {
        QVERIFY(main().firstUseNoticeShown());
        addMasterRecord(MasterTable::Registers, [](MasterRecordWindow* r) {
            QCOMPARE(r->windowTitle(), QStringLiteral("Új Pénztár rögzítése"));
            r->nameEdit->setFocus();
            test::TypeText(r->nameEdit, QStringLiteral("Bolti pénztár"));
            // New registers number receipts and payments apart unless told otherwise.
            QCOMPARE(r->numberingCombo->currentText(), QStringLiteral("bevétel és kiadás külön sorszámon"));
            QVERIFY(r->startPaymentEdit->isVisibleTo(r));
        });
        // An empty list shows that saving the register raised no warning or question.
        QCOMPARE(m_fx->messages().texts(), QStringList());
        QCOMPARE(chooserItems(main()), (QStringList{"Bolti pénztár", "Főpénztár"}));
        QVERIFY(!main().firstUseNoticeShown());
        // The flag is read back from the company database, so the notice stays away in later runs
        // as well, not only in this window.
        QVERIFY(!FirstUseNoticeWanted(*m_fx->ctx().companyDb));
        // The stored separate-numbering flag matches the numbering that the record window proposed
        // by default.
        QCOMPARE(m_fx->ctx()
                     .companyDb
                     ->scalar(QStringLiteral("select bkkulonsorszam from penztarak where megnevezes=?"),
                              {QStringLiteral("Bolti pénztár")})
                     .toBool(),
                 true);
    }

    // A partner offered for receipts shows in the receipt editor's name list, not in the
    // payment editor's.
    void newPartnerIsOfferedInTheVoucherEditor()
    {
        const QString partner = QStringLiteral("Zöld Kert Bt.");
        addMasterRecord(MasterTable::Partners, [&](MasterRecordWindow* r) {
            r->nameEdit->setFocus();
            test::TypeText(r->nameEdit, partner);
            // The partner is limited to receipts, so the two editors opened below should differ in
            // whether they offer it.
            r->offerCombo->setCurrentIndex(
                r->offerCombo->findText(QStringLiteral("Csak bevétel esetén látható")));
        });
        QStringList receiptNames;
        QStringList paymentNames;
        // Each editor's handler copies its name list and leaves the editor. Alt+B opens the
        // receipt editor and Alt+K the payment editor.
        test::WhenModal<VoucherWindow>([&](VoucherWindow* f) {
            receiptNames = f->view()->nameEdit->entries();
            leaveEditor(f);
        });
        mainKey(Qt::Key_B);
        test::WhenModal<VoucherWindow>([&](VoucherWindow* f) {
            paymentNames = f->view()->nameEdit->entries();
            leaveEditor(f);
        });
        mainKey(Qt::Key_K);
        QVERIFY2(receiptNames.contains(partner), qPrintable(receiptNames.join(QLatin1Char('|'))));
        QVERIFY(!paymentNames.contains(partner));
    }

    // A second company takes the registers of the first over (their IDs included), and the
    // main window offers switching to it, where they are.
    void newCompanyCopiesRegistersAndIsEntered()
    {
        Database& first = *m_fx->ctx().companyDb;
        // The register gets the fixed id 5, so the copy can be checked afterwards to keep the same
        // id and not only the same name.
        first.exec(
            QStringLiteral("insert into penztarak (id, megnevezes, penznem, tizedesekszama, bkkulonsorszam, "
                           "indsorszambev, indsorszamkia, szigorumod, nyitoegyenleg, nyitoegyenlegbase, "
                           "maxnapizaro, cimletek) values (5, 'Bolt', 'Ft', 0, 1, 1, 1, 0, 0, 0, 0, '')"));
        QVERIFY(!main().link(MainWindow::Link::CompanyChoice)->isVisibleTo(&main()));
        bool seen = false;
        QStringList listed;
        test::WhenModal<CompanyListWindow>(
            [&](CompanyListWindow* w) {
                test::WhenModal<CompanyEditWindow>([&](CompanyEditWindow* e) {
                    QVERIFY(e->copyGroup());
                    // The register table box stays disabled until the copy box is checked. For
                    // that reason copyBox is clicked before the table box.
                    QVERIFY(!e->tableBox(CompanyTable::Registers)->isEnabled());
                    e->nameBox()->insert(QStringLiteral("Második Kft."));
                    e->copyBox()->click();
                    e->tableBox(CompanyTable::Registers)->click();
                    QTest::keyClick(e->nameBox(), Qt::Key_F10);
                });
                QTest::keyClick(w->grid(), Qt::Key_Insert);
                // The list is read after Insert returns from the edit window, so it already holds
                // the new company.
                for (int r = 0; r < w->model()->rowCount(); ++r) {
                    listed << w->model()->valueAt(r, 1).toString();
                }
                QTest::keyClick(w->grid(), Qt::Key_Escape);
            },
            &seen);
        clickLink(main().link(MainWindow::Link::CompanyMaintenance));
        QVERIFY(seen);
        QCOMPARE(m_fx->messages().texts(), QStringList());
        QCOMPARE(listed, (QStringList{"Második Kft.", "Proba Kft."}));
        QVERIFY(main().link(MainWindow::Link::CompanyChoice)->isVisibleTo(&main()));

        test::WhenModal<LoginWindow>([](LoginWindow* w) {
            const QList<QListWidgetItem*> items =
                w->companyList()->findItems(QStringLiteral("Második Kft."), Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            w->companyList()->setCurrentItem(items.first());
            QTest::keyClick(w->companyList(), Qt::Key_F10);
        });
        clickLink(main().link(MainWindow::Link::CompanyChoice));
        QCOMPARE(m_fx->ctx().currentCompanyName, QStringLiteral("Második Kft."));
        QCOMPARE(chooserItems(main()), (QStringList{"Bolt", "Főpénztár"}));
        QCOMPARE(m_fx->ctx()
                     .companyDb->scalar(QStringLiteral("select id from penztarak where megnevezes='Bolt'"))
                     .toInt(),
                 5);
    }

    // The administrator denies new receipts to a cashier in the permission editor; the
    // cashier's Alt+B is then refused.
    void deniedReceiptsAreRefusedForTheCashier()
    {
        bool seen = false;
        test::WhenModal<UserListWindow>(
            [&](UserListWindow* w) {
                w->grid()->setCurrentIndex(w->model()->index(w->model()->rowOfId(m_kata), 1));
                test::WhenModal<PermissionEditorWindow>([](PermissionEditorWindow* p) {
                    QCOMPARE(p->windowTitle(), QStringLiteral("Jogosultságok"));
                    // A checked box means the function is allowed. Clicking it once takes away new
                    // receipts, and F10 saves that.
                    QVERIFY(p->codeBox(QStringLiteral("KASSZEL_UJB"))->isChecked());
                    p->codeBox(QStringLiteral("KASSZEL_UJB"))->click();
                    QTest::keyClick(p, Qt::Key_F10);
                });
                QTest::keyClick(w->grid(), Qt::Key_J, Qt::AltModifier);
                QTest::keyClick(w->grid(), Qt::Key_Escape);
            },
            &seen);
        clickLink(main().link(MainWindow::Link::UserAccounts));
        QVERIFY(seen);

        // The denial is stored in the system database as the function code against kata's user id.
        QCOMPARE(m_fx->ctx()
                     .systemDb
                     ->scalar(QStringLiteral("select letiltottfunkcio from jogosultsagok where "
                                             "felhasznaloid=?"),
                              {m_kata})
                     .toString(),
                 QStringLiteral("KASSZEL_UJB"));

        // From here on the cashier is logged in, and the main window's shortcuts are checked
        // against her rights.
        startAs(QStringLiteral("kata"));
        mainKey(Qt::Key_B);
        QCOMPARE(m_fx->messages().texts(), QStringList{permissionmessages::denied});
        // No modal window is left open after the refusal, so the receipt editor was never shown.
        QVERIFY(!QApplication::activeModalWidget());
        m_fx->messages().clear();
        bool opened = false;
        // `this` is captured because leaveEditor is a member function.
        test::WhenModal<VoucherWindow>([this](VoucherWindow* f) { leaveEditor(f); }, &opened);
        mainKey(Qt::Key_K); // payments stay allowed
        QVERIFY(opened);
        QVERIFY(!m_fx->messages().texts().contains(permissionmessages::denied));
    }
};

QTEST_MAIN(TestSetupFromMain)
#include "tst_setupfrommain.moc"
