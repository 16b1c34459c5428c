#include "cashbook/journal.h"
#include "cashbook/voucherstore.h"
#include "cashbookfixture.h"
#include "systemfixture.h"
#include "testsupport.h"
#include "users/permissions.h"

#include <QTest>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;
using test::RegisterSetup;

namespace {
const int kCompany = 3;

// A company database with one register and a system database with the user "anna", who is
// logged in; the journal is built unfiltered.
struct Setup {
    explicit Setup(DbEngine e, const RegisterSetup& setup = {}) : cash(e), sys(e)
    {
        reg = cash.addRegister(setup);
        anna = sys.addUser(QStringLiteral("anna"), QStringLiteral("Kiss Anna"));
        sys.loginAs(anna);
        sys.ctx().currentCompanyId = kCompany;
        journal = std::make_unique<Journal>(cash.db(), reg);
        journal->setRetryWait([](int) {});
    }
    void rebuild(const JournalCriteria& c = {}) { journal->rebuild(c, messages); }
    JournalRow row(int position) { return journal->rowAt(position); }
    void setUser(qint64 id, const QString& login)
    {
        cash.db().exec(QStringLiteral("update penzmozgasok set felhasznalonev=? where id=?"), {login, id});
    }

    CashbookFixture cash;
    test::SystemFixture sys;
    int reg = 0;
    int anna = 0;
    std::unique_ptr<Journal> journal;
    ScriptedMessages messages;
};
} // namespace

class TestJournalOwnVouchers : public QObject {
    Q_OBJECT
    test::HungarianLocale m_locale;

  private Q_SLOTS:
    // Without the right to view other users' vouchers the journal lists only one's own: the
    // restriction survives clearing the filter and makes the list a filtered one.
    void othersVouchersHiddenWithoutViewRight_data() { test::addEngineRows(); }
    void othersVouchersHiddenWithoutViewRight()
    {
        KASSZEL_FETCH_ENGINE(e);
        Setup s(e);
        const qint64 own = s.cash.insertRawVoucher(s.reg, VoucherType::Receipt, d(2024, 3, 1), 1, ft(100));
        const qint64 others = s.cash.insertRawVoucher(s.reg, VoucherType::Receipt, d(2024, 3, 2), 2, ft(20));
        const qint64 ownUpper = s.cash.insertRawVoucher(s.reg, VoucherType::Payment, d(2024, 3, 3), 3, ft(5));
        const qint64 nobody = s.cash.insertRawVoucher(s.reg, VoucherType::Payment, d(2024, 3, 4), 4, ft(1));
        s.setUser(own, QStringLiteral("anna"));
        s.setUser(others, QStringLiteral("kata"));
        s.setUser(ownUpper, QStringLiteral(" ANNA "));
        s.cash.db().exec(QStringLiteral("update penzmozgasok set felhasznalonev=null where id=?"), {nobody});
        RuntimeContext& ctx = s.sys.ctx();
        QCOMPARE(ViewableVouchersOwner(ctx), QString());

        s.sys.deny(s.anna, kCompany, permcodes::ownView);
        JournalCriteria c;
        c.ownerOnly = ViewableVouchersOwner(ctx);
        QCOMPARE(c.ownerOnly, QStringLiteral("anna"));
        c.texts.partner.text = QStringLiteral("Partner");
        c.clear();
        QCOMPARE(c.ownerOnly, QStringLiteral("anna"));
        s.rebuild(c);
        QCOMPARE(s.journal->rowCount(), 2);
        QCOMPARE(s.row(0).id, own);
        QCOMPARE(s.row(1).id, ownUpper);
        QVERIFY(s.journal->isFiltered());
        // Summed from 0 as any filtered list: nothing of the hidden vouchers shows in it.
        QCOMPARE(s.journal->totals().receipts, ft(100));
        QCOMPARE(s.row(1).balance, ft(95));

        // The administrator sees every voucher whatever rows exist.
        s.sys.loginAs(1);
        QCOMPARE(ViewableVouchersOwner(ctx), QString());
    }
};

QTEST_GUILESS_MAIN(TestJournalOwnVouchers)
#include "tst_journalownvouchers.moc"
