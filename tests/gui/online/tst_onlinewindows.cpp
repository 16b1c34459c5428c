// The online services from the windows: company entry fetching the year's rates, the master
// data window's download button, and the version menu's update check, all against the test's
// own server.
#include "../mainwindow/desktopfixture.h"
#include "../windowlookup.h"
#include "gui/common/linklabel.h"
#include "gui/masterdata/masterdatawindow.h"
#include "online/onlineaddress.h"
#include "online/ratedownload.h"
#include "online/updatecheck.h"
#include "onlinefixture.h"
#include "ratepagefixture.h"
#include "settings/settingkeys.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace kasszel;
using Answer = MessageInterface::Answer;

namespace {
int thisYear()
{
    return QDate::currentDate().year();
}
} // namespace

class TestOnlineWindows : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<test::DesktopFixture> m_fx;

    // The first company's only register becomes a euro register, and the server has the
    // year's euro rates.
    void euroCompany()
    {
        m_fx->ctx().companyDb->exec(QStringLiteral("update penztarak set penznem='EUR', tizedesekszama=2"));
        m_fx->server().answer(
            test::RequestTarget(RatePageUrl(QUrl(m_fx->server().base()), thisYear(), {"EUR"})),
            test::RatePage({"EUR"}, {1}, {{QStringLiteral("%1. január 02.").arg(thisYear()), {"390,5"}}}));
    }

  private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::DesktopFixture>();
        QVERIFY(m_fx->startFresh(QStringLiteral("Valuta Kft.")));
    }
    void cleanup() { m_fx.reset(); }

    // With the company's automatic option on, entering it fetches the year's rates quietly.
    void companyEntryFetchesTheRates()
    {
        euroCompany();
        const int company = m_fx->ctx().currentCompanyId;
        m_fx->settings().writeFlag(settingkeys::automaticRateDownload(company), true);
        QVERIFY(m_fx->startAs(QStringLiteral("Rendszergazda")));
        const QString expected = QStringLiteral("EUR|%1-01-02|390.5").arg(thisYear());
        QCOMPARE(test::StoredRates(*m_fx->ctx().companyDb), QStringList{expected});
        QCOMPARE(m_fx->messages().texts(), QStringList());
    }

    // The button downloads the chosen year and shows the new rate in the list.
    void downloadButton()
    {
        euroCompany();
        MasterDataWindow w(m_fx->ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.chooseCategory(MasterTable::Rates);
        QVERIFY(w.downloadButton()->isEnabled());
        QCOMPARE(w.yearCombo()->currentText(), QString::number(thisYear()));
        m_fx->messages().clear();
        w.downloadButton()->click();
        QCOMPARE(m_fx->messages().texts(), QStringList{ratedownloadmessages::done});
        QCOMPARE(test::ListColumnTexts(w, 1), QStringList{QStringLiteral("%1.01.02.").arg(thisYear())});
        QCOMPARE(test::ListColumnTexts(w, 2), QStringList{"EUR"});
    }

    // "Új verzió keresése az Interneten" runs the check by hand: a newer version is offered.
    void versionMenuChecksForUpdates()
    {
        QVERIFY(m_fx->startAs(QStringLiteral("Rendszergazda")));
        m_fx->server().answer(test::RequestTarget(UpdateIndexUrl(QUrl(m_fx->server().base()))),
                              QByteArray("7|9.0.0.999\r\n"));
        m_fx->messages().queueAnswers({Answer::No, Answer::No});
        QString caption;
        bool enabled = false;
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                return;
            }
            QAction* first = menu->actions().value(0);
            caption = first->text();
            enabled = first->isEnabled();
            first->trigger();
            menu->close();
        });
        Q_EMIT m_fx->main().link(MainWindow::Link::Version)->clicked();
        QCOMPARE(caption, QStringLiteral("Új verzió keresése az Interneten"));
        QVERIFY(enabled);
        QCOMPARE(m_fx->messages().texts(),
                 (QStringList{updatemessages::newVersion("9.0.0.999", {}), updatemessages::keepNotifying}));
        QCOMPARE(m_fx->settings().read(settingkeys::updateCheck), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestOnlineWindows)
#include "tst_onlinewindows.moc"
