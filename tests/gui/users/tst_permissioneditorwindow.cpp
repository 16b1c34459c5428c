// The permission editor window bound to its model: a box per code, the register list, the
// company switch question and the copy group.
#include "../modalhelper.h"
#include "cashbookfixture.h"
#include "companies/companyeditor.h"
#include "gui/users/permissioneditorwindow.h"
#include "scratchcompanydatabases.h"
#include "systemfixture.h"
#include "users/permissioncodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace kasszel;

namespace {
struct Fixture {
    test::SystemFixture sys{DbEngine::Sqlite};
    test::CashbookFixture book{DbEngine::Sqlite};
    test::ScratchCompanyDatabases dbs{sys.ctx()};
    int alfa = 0;
    int kata = 0;
    Fixture()
    {
        sys.ctx().companyDb = book.scratch().openAnother();
        alfa = sys.addCompany(QStringLiteral("Alfa Kft."));
        sys.ctx().currentCompanyId = alfa;
        kata = sys.addUser(QStringLiteral("kata"), QStringLiteral("Kiss Kata"));
    }
    int addCompany(const QString& name) { return test::CreateCompany(sys.ctx(), dbs, name); }
};

void showWindow(QWidget& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}
} // namespace

class TestPermissionEditorWindow : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every code of the table has its box named after it, on its page; a user without rows
    // sees all granted; taking company entry away writes exactly that row.
    void everyCodeHasItsBoxAndSavingWritesTheUnchecked()
    {
        Fixture f;
        PermissionEditorWindow w(f.sys.ctx(), f.dbs, f.kata, QStringLiteral("Kiss Kata"));
        QVERIFY(w.load());
        showWindow(w);
        QCOMPARE(w.pages()->tabText(0), QStringLiteral("Főbb funkciók [ Alt+F ]"));
        QCOMPARE(w.pages()->tabText(1), QStringLiteral("Törzsadatok, beállítások [ Alt+B ]"));
        for (const PermissionCodeInfo& info : EditorPermissionCodes()) {
            QCheckBox* box = w.codeBox(info.code);
            QVERIFY2(box && box->objectName() == info.code, qPrintable(info.code));
            QVERIFY2(box->isChecked(), qPrintable(info.code));
        }
        // The voucher functions: receipts in the first column, payments in the second.
        QVERIFY(w.codeBox(QStringLiteral("KASSZEL_UJB"))->x() <
                w.codeBox(QStringLiteral("KASSZEL_UJK"))->x());
        QCOMPARE(w.codeBox(QStringLiteral("KASSZEL_UJB"))->x(),
                 w.codeBox(QStringLiteral("KASSZEL_TOROLB"))->x());
        QCOMPARE(w.companyCombo()->currentText(), QStringLiteral("Alfa Kft."));
        QCOMPARE(w.registerList()->count(), 1);
        QCOMPARE(w.registerList()->item(0)->checkState(), Qt::Checked);
        // Only kata and one company: the sources are preset and the copy group hidden.
        QVERIFY(!w.copyGroup()->isVisible());

        QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(w.pages()->currentIndex(), 1);
        w.codeBox(permcodes::companyEntry)->click();
        QTest::keyClick(&w, Qt::Key_F10);
        QVERIFY(!w.isVisible());
        QCOMPARE(f.sys.deniedCodes(f.kata, f.alfa), QStringList{permcodes::companyEntry});
    }

    // A changed company asks to save on switching; No drops the change. "&Teljes jog" and the
    // register buttons mark the settings changed too.
    void switchingCompanyAsksForUnsavedChanges()
    {
        Fixture f;
        const int beta = f.addCompany(QStringLiteral("Beta Bt."));
        f.sys.deny(f.kata, f.alfa, QStringLiteral("KASSZEL_UJB"));
        PermissionEditorWindow w(f.sys.ctx(), f.dbs, f.kata, QStringLiteral("Kiss Kata"));
        QVERIFY(w.load());
        showWindow(w);
        QVERIFY(w.copyGroup()->isVisible());
        QVERIFY(!w.codeBox(QStringLiteral("KASSZEL_UJB"))->isChecked());
        QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
        QVERIFY(w.codeBox(QStringLiteral("KASSZEL_UJB"))->isChecked());
        QVERIFY(w.model().isModified());

        f.sys.messages().queueAnswer(MessageInterface::Answer::No);
        w.companyCombo()->setCurrentIndex(w.companyCombo()->findData(beta));
        QCOMPARE(f.sys.messages().lastText(),
                 QStringLiteral("Szeretné elmenteni az eddig megadott beállításokat?"));
        QCOMPARE(w.model().editedCompanyId(), beta);
        QCOMPARE(f.sys.deniedCodes(f.kata, f.alfa), QStringList{QStringLiteral("KASSZEL_UJB")});
        // The other company's registers come from its own database.
        QCOMPARE(w.registerList()->count(), 1);
        QCOMPARE(w.registerList()->item(0)->text(), QStringLiteral("Főpénztár"));

        w.registerList()->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(w.model().isModified());
        f.sys.messages().queueAnswer(MessageInterface::Answer::Yes);
        w.companyCombo()->setCurrentIndex(w.companyCombo()->findData(f.alfa));
        QCOMPARE(f.sys.deniedCodes(f.kata, beta).size(), 1);
        QVERIFY(f.sys.deniedCodes(f.kata, beta).first().startsWith(QStringLiteral("TILTOTT_PENZTARID|")));
    }
};

QTEST_MAIN(TestPermissionEditorWindow)
#include "tst_permissioneditorwindow.moc"
