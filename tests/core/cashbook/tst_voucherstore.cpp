#include "cashbook/voucherstore.h"
#include "cashbookfixture.h"
#include "registers/registerlock.h"
#include "registers/registersettings.h"

#include <QTest>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;

namespace {
// A new voucher of one line as the editor hands it to the store.
VoucherSaveRequest newVoucher(Database& db, int registerId, Money amount, double rate = 1.0)
{
    VoucherSaveRequest r;
    r.voucher.type = VoucherType::Receipt;
    r.voucher.registerId = registerId;
    r.voucher.date = d(2024, 3, 1);
    r.voucher.partner = QStringLiteral("Partner");
    r.voucher.lines[0] = {QStringLiteral("Jogcím"), QStringLiteral("SZ-1"), QString(), amount};
    r.voucher.receipt = amount;
    r.voucher.rate = rate;
    r.registerBuildNo = OpenRegisterSettings(db, registerId).buildNo;
    r.today = d(2024, 3, 1);
    return r;
}

// Another workstation saves the voucher: its row version goes up.
void changeElsewhere(CashbookFixture& f, qint64 id)
{
    f.scratch().openAnother()->exec(
        QStringLiteral("update penzmozgasok set ugyfelnev='Más Név',buildno=buildno+1 where id=?"), {id});
}
} // namespace

class TestVoucherStore : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Delete and void act only on the version the user saw; a change made elsewhere since the
    // list was read is refused and left as it is.
    void deleteAndVoidRefuseAnUnseenChange_data() { test::addEngineRows(); }
    void deleteAndVoidRefuseAnUnseenChange()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        const qint64 id = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), ft(1000));
        const int listed = f.buildNo(id);
        changeElsewhere(f, id);

        QCOMPARE(DeleteVoucherRow(f.db(), id, listed).message, vouchermessages::deleteChanged);
        QCOMPARE(VoidVoucherRow(f.db(), id, listed).message, vouchermessages::voidChanged);
        const std::optional<Voucher> kept = LoadVoucher(f.db(), id);
        QVERIFY(kept);
        QVERIFY(!kept->voided);
        QCOMPARE(kept->partner, QStringLiteral("Más Név"));

        // Once the user has seen the new version, both go ahead.
        QVERIFY(VoidVoucherRow(f.db(), id, f.buildNo(id)).done);
        QVERIFY(DeleteVoucherRow(f.db(), id, f.buildNo(id)).done);
        QVERIFY(!LoadVoucher(f.db(), id));
    }

    // A failed read of the stored row version is a failed save, not "deleted by another user",
    // and nothing is written.
    void aFailedRowVersionReadFailsTheSave_data() { test::addEngineRows(); }
    void aFailedRowVersionReadFailsTheSave()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        const qint64 id = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), ft(1000));
        VoucherSaveRequest r = newVoucher(f.db(), reg, ft(2000));
        r.voucher = *LoadVoucher(f.db(), id);
        r.voucher.partner = QStringLiteral("Új név");
        r.oldDate = r.voucher.date;
        r.oldNumber = r.voucher.number;
        r.loadedBuildNo = r.voucher.buildNo;
        r.today = r.voucher.date;
        // The row version column can no longer be read; everything the save needs before it can.
        f.db().exec(QStringLiteral("alter table penzmozgasok rename column buildno to buildno_old"));

        const VoucherSaveResult result = SaveVoucher(f.db(), r);
        QVERIFY(!result.saved);
        QCOMPARE(result.message, vouchermessages::saveFailed);
        f.db().exec(QStringLiteral("alter table penzmozgasok rename column buildno_old to buildno"));
        QCOMPARE(LoadVoucher(f.db(), id)->partner, QStringLiteral("Partner"));
    }

    // Amounts beyond the bound are refused by name before anything is written, so no sum over
    // the register can overflow; the bound itself is accepted.
    void amountsBeyondTheBoundAreRefused_data()
    {
        QTest::addColumn<QList<Money>>("lines");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<VoucherField>("field");
        const Money max = kMaxAmount;
        const Money over = kMaxAmount + Money::fromUnits(1);
        QTest::addRow("line 1 at the bound") << QList<Money>{max} << 1.0 << QString() << VoucherField::None;
        QTest::addRow("line 1 above")
            << QList<Money>{over} << 1.0 << "A(z) 1. sor összege legfeljebb 99 999 999 lehet!"
            << VoucherField::Amount1;
        QTest::addRow("line 3 above")
            << QList<Money>{ft(1), ft(1), over} << 1.0 << "A(z) 3. sor összege legfeljebb 99 999 999 lehet!"
            << VoucherField::Amount3;
        QTest::addRow("lines adding up above")
            << QList<Money>{max, ft(1)} << 1.0
            << "A(z) bizonylat összesen értéke legfeljebb 99 999 999 lehet!" << VoucherField::Amount1;
        QTest::addRow("forint value above")
            << QList<Money>{ft(300'000)} << 400.0
            << "A(z) bizonylat forintértéke legfeljebb 99 999 999 lehet!" << VoucherField::Rate;
    }
    void amountsBeyondTheBoundAreRefused()
    {
        QFETCH(QList<Money>, lines);
        QFETCH(double, rate);
        QFETCH(QString, message);
        QFETCH(VoucherField, field);
        Voucher v;
        Money sum;
        for (int i = 0; i < lines.size(); ++i) {
            v.lines[i] = {QStringLiteral("Jogcím"), QStringLiteral("SZ"), QString(), lines[i]};
            sum += lines[i];
        }
        v.receipt = sum;
        v.rate = rate;
        const std::optional<AmountProblem> problem = CheckVoucherAmounts(v);
        QCOMPARE(problem ? problem->message : QString(), message);
        QCOMPARE(problem ? problem->field : VoucherField::None, field);
    }

    void theStoreRefusesAnAmountBeyondTheBound_data() { test::addEngineRows(); }
    void theStoreRefusesAnAmountBeyondTheBound()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        const VoucherSaveResult result =
            SaveVoucher(f.db(), newVoucher(f.db(), reg, Money::fromWhole(922'337'203'685'477)));
        QVERIFY(!result.saved);
        QCOMPARE(result.focus, VoucherField::Amount1);
        QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from penzmozgasok")).toInt(), 0);
    }

    // A register another workstation holds is waited for only as long as the lock timeout,
    // then the save says so in words the user can act on; nothing is written.
    void aHeldRegisterIsReportedAfterTheLockTimeout_data() { test::addEngineRows(); }
    void aHeldRegisterIsReportedAfterTheLockTimeout()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        const qint64 id = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 1, 10), ft(1000));
        std::unique_ptr<Database> other = f.scratch().openAnother();
        other->setLockTimeout(300);
        {
            RegisterWriteTransaction held(f.db(), reg);
            const VoucherSaveResult result = SaveVoucher(*other, newVoucher(*other, reg, ft(1000)));
            QVERIFY(!result.saved);
            QCOMPARE(result.message, RegisterBusyText());
            QCOMPARE(VoidVoucherRow(*other, id, 0).message, RegisterBusyText());
        }
        QCOMPARE(f.db().scalar(QStringLiteral("select count(*) from penzmozgasok")).toInt(), 1);
        QVERIFY(SaveVoucher(*other, newVoucher(*other, reg, ft(1000))).saved);
        QVERIFY(VoidVoucherRow(*other, id, 0).done);
    }
};

QTEST_GUILESS_MAIN(TestVoucherStore)
#include "tst_voucherstore.moc"
