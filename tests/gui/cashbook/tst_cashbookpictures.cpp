// Pictures of the cash-book windows for looking at them: written to pictures/ in the build.
#include "common/runtimecontext.h"
#include "gui/cashbook/closingwindow.h"
#include "gui/cashbook/journalfilterdialog.h"
#include "gui/cashbook/voucherlayout.h"
#include "gui/common/amountedit.h"
#include "gui/common/dateedit.h"
#include "gui/common/lookupedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kasszel;

class TestCashbookPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void filterDialog();
    void voucherLayouts();
    void closingWindow();

private:
    void save(QWidget& w, const QString& name);

    test::HungarianLocale m_locale;
    QTemporaryDir m_settingsDir;
    std::unique_ptr<SettingsStore> m_settings;
    ScriptedMessages m_messages;
    RuntimeContext m_ctx;
    QDir m_out;
};

void TestCashbookPictures::initTestCase()
{
    m_settings = std::make_unique<SettingsStore>(m_settingsDir.path());
    m_ctx.settings = m_settings.get();
    m_ctx.messages = &m_messages;
    m_out = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    QVERIFY(m_out.mkpath(QStringLiteral(".")));
}

void TestCashbookPictures::save(QWidget& w, const QString& name)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString path = m_out.filePath(name + QStringLiteral(".png"));
    QVERIFY(w.grab().save(path));
    qInfo("%s", qPrintable(QDir::cleanPath(path)));
}

void TestCashbookPictures::filterDialog()
{
    JournalCriteria criteria;
    criteria.users = {{QStringLiteral("NULL"), QStringLiteral("Rendszergazda"), false},
                      {QStringLiteral("kata"), QStringLiteral("Kovács Kata"), true}};
    criteria.applyInitialPeriod(*m_settings, QDate(2024, 5, 14));
    TKasszelSzuresForm dialog(m_ctx, criteria);
    dialog.setRegister(2, QStringLiteral("EUR"), true);
    save(dialog, QStringLiteral("cashbook-filter"));
    dialog.reject();
}

void TestCashbookPictures::voucherLayouts()
{
    for (bool three : {false, true}) {
        VoucherLayout v;
        v.resize(three ? 900 : 640, three ? 430 : 400);
        v.heading->setText(QStringLiteral("Új bevétel rögzítése"));
        v.numberLabel->setText(QStringLiteral("Sorszám: 2024-00012"));
        v.registerName->setText(QStringLiteral("Házipénztár (EUR)"));
        v.dateCaption->setText(QStringLiteral("Befizetés dátuma:"));
        v.DBDatum->setDate(QDate(2024, 5, 14));
        v.balanceLabel->setText(QStringLiteral("napi záróegyenleg: 1 200,00 EUR, befizetés után: 1 350,00 EUR."));
        v.nameCaption->setText(QStringLiteral("Összeg befizetője:"));
        v.EditUgyfelnev->setText(QStringLiteral("Kovács Béla"));
        v.EditJogcim[0]->setText(QStringLiteral("Áruértékesítés"));
        v.DBBizonylatszam[0]->setText(QStringLiteral("SZ-2024/118"));
        v.EditSzoveg[0]->setText(QStringLiteral("Készpénzes számla"));
        for (AmountEdit* a : v.osszeg) {
            a->setDecimals(2);
            a->setCurrency(QStringLiteral("EUR"));
        }
        v.osszeg[0]->setValue(Money::fromWhole(150));
        v.totalLabel->setText(QStringLiteral("150,00 EUR"));
        v.rateCaption->setText(QStringLiteral("EUR árfolyam:"));
        v.EditArfolyam->setValue(Money::fromUnits(3925100));
        v.forintLabel->setText(QStringLiteral("(58 877 Ft)"));
        v.setRoundingVisible(false);
        v.NezetBtn->setText(three ? QStringLiteral("1 soros nézet") : QStringLiteral("3 soros nézet"));
        v.setThreeLines(three);
        save(v, three ? QStringLiteral("cashbook-voucher-3lines") : QStringLiteral("cashbook-voucher-1line"));
    }
}

void TestCashbookPictures::closingWindow()
{
    TKasszelZarasForm w(m_ctx, 1);
    w.registerName->setText(QStringLiteral("Házipénztár"));
    save(w, QStringLiteral("cashbook-closing"));
    w.reject();
}

QTEST_MAIN(TestCashbookPictures)
#include "tst_cashbookpictures.moc"
