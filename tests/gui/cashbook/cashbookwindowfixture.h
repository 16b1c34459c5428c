#pragma once

#include "../typing.h"
#include "cashbookfixture.h"
#include "settings/settingkeys.h"
#include "settings/settingsstore.h"
#include "systemfixture.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kasszel::test {

// The date n days before today.
inline QDate daysAgo(int n)
{
    return QDate::currentDate().addDays(-n);
}

// Shows a window whose preparing step succeeded and waits until it is active; false otherwise.
inline bool ShowWhenPrepared(QWidget& window, bool prepared)
{
    if (!prepared) {
        return false;
    }
    window.show();
    return QTest::qWaitForWindowActive(&window);
}

// A logged-in administrator with a company database holding the cash book tables: what the
// cash-book windows need to run.
struct CashbookWindowFixture {
    SystemFixture sys;
    CashbookFixture book;

    explicit CashbookWindowFixture(DbEngine e) : sys(e), book(e)
    {
        sys.ctx().companyDb = book.scratch().openAnother();
        sys.ctx().currentCompanyId = sys.addCompany(QStringLiteral("Teszt Kft."));
        sys.ctx().enterNavigation = false;
        // A saved voucher is offered for printing, printer or not (to the preview without one):
        // tests that save vouchers answer no such question unless they ask for it.
        sys.settings().write(settingkeys::printQuestion, QStringLiteral("0"));
    }
    RuntimeContext& ctx() { return sys.ctx(); }
    ScriptedMessages& messages() { return sys.messages(); }
    Database& db() { return book.db(); }
};

// Runs `step` on the modal window of type W that an exec() about to run opens, once shown.
template <typename W> void WhenModalShown(const std::function<void(W*)>& step)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        auto* modal = qobject_cast<W*>(QApplication::activeModalWidget());
        if (modal && modal->isVisible() && modal->isActiveWindow()) {
            timer->stop();
            timer->deleteLater();
            step(modal);
        }
    });
    timer->start();
}

} // namespace kasszel::test
