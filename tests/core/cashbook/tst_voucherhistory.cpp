#include "cashbook/numbering.h"
#include "cashbook/voucherhistory.h"
#include "cashbook/voucherstore.h"
#include "cashbookfixture.h"
#include "registers/registersettings.h"

#include <QTest>

using namespace kasszel;
using test::CashbookFixture;
using test::d;
using test::ft;

namespace {
using A = HistoryAction;

// The request the editor hands to the store when it saves a loaded voucher.
VoucherSaveRequest modification(Database& db, qint64 id)
{
    VoucherSaveRequest r;
    r.voucher = *LoadVoucher(db, id);
    r.registerBuildNo = OpenRegisterSettings(db, r.voucher.registerId).buildNo;
    r.oldDate = r.voucher.date;
    r.oldNumber = r.voucher.number;
    r.loadedBuildNo = r.voucher.buildNo;
    r.today = d(2024, 12, 31);
    return r;
}

QList<A> actions(const QList<HistoryEntry>& entries)
{
    QList<A> list;
    for (const HistoryEntry& e : entries) {
        list << e.action;
    }
    return list;
}

QList<HistoryEntry> registerHistory(Database& db, int registerId)
{
    HistoryCriteria c;
    c.registerId = registerId;
    QList<HistoryEntry> entries;
    for (const HistoryEntry& e : ReadHistory(db, c)) {
        if (e.action != A::Started) {
            entries << e;
        }
    }
    return entries;
}
} // namespace

class TestVoucherHistory : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every change a user makes to a voucher leaves its row, with the user, what it was and
    // what it became; a renumbering leaves one row per range, not one per voucher.
    void everyActionLeavesItsRow_data() { test::addEngineRows(); }
    void everyActionLeavesItsRow()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        f.db().setActor(QStringLiteral("kata"));
        const int reg = f.addRegister({});
        const qint64 first = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), ft(1000));
        const qint64 second = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 5), ft(2000));
        const qint64 third = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 9), ft(3000));
        QCOMPARE(actions(registerHistory(f.db(), reg)), (QList<A>{A::Recorded, A::Recorded, A::Recorded}));

        // A back-dated voucher takes number 2: the two after it move up, in one range row.
        const qint64 backdated = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 2), ft(500));
        QList<HistoryEntry> h = registerHistory(f.db(), reg);
        QCOMPARE(actions(h.mid(3)), (QList<A>{A::Recorded, A::Renumbered}));
        QCOMPARE(h[4].numberFrom, 2);
        QCOMPARE(h[4].numberTo, 0);
        QCOMPARE(h[4].shift, 1);
        QCOMPARE(h[4].user, QStringLiteral("kata"));

        // A modification keeps each changed field, before and after, as the journal shows it.
        VoucherSaveRequest r = modification(f.db(), second);
        r.voucher.partner = QStringLiteral("Új Partner Kft.");
        r.voucher.lines[0].amount = ft(2500);
        r.voucher.receipt = ft(2500);
        QVERIFY(SaveVoucher(f.db(), r).saved);
        QList<HistoryEntry> own = ReadVoucherHistory(f.db(), second);
        QCOMPARE(actions(own), (QList<A>{A::Recorded, A::Modified}));
        QCOMPARE(own[1].changes,
                 (QList<FieldChange>{
                     {QStringLiteral("Név"), QStringLiteral("Partner"), QStringLiteral("Új Partner Kft.")},
                     {QStringLiteral("Bevétel"), QStringLiteral("2 000"), QStringLiteral("2 500")},
                     {QStringLiteral("Összeg (1)"), QStringLiteral("2 000"), QStringLiteral("2 500")}}));
        // Saving it unchanged records nothing.
        QVERIFY(SaveVoucher(f.db(), modification(f.db(), second)).saved);
        QCOMPARE(ReadVoucherHistory(f.db(), second).size(), 2);

        // Moved within its day? Not possible here (one a day): moved to another day, its number
        // change is part of the modification and the shifted range has its own row.
        r = modification(f.db(), first);
        r.voucher.date = d(2024, 3, 10);
        QVERIFY(SaveVoucher(f.db(), r).saved);
        own = ReadVoucherHistory(f.db(), first);
        QCOMPARE(own.last().action, A::Modified);
        QCOMPARE(own.last().changes.at(0).field, QStringLiteral("Dátum"));
        QCOMPARE(own.last().changes.at(1),
                 (FieldChange{QStringLiteral("Sorszám"), QStringLiteral("2024-00001"),
                              QStringLiteral("2024-00004")}));
        QCOMPARE(registerHistory(f.db(), reg).last().action, A::Renumbered);

        QVERIFY(VoidVoucherRow(f.db(), third, f.buildNo(third)).done);
        QCOMPARE(ReadVoucherHistory(f.db(), third).last().action, A::Voided);

        // A deleted voucher's whole content stays in its history.
        QVERIFY(DeleteVoucherRow(f.db(), backdated, f.buildNo(backdated)).done);
        own = ReadVoucherHistory(f.db(), backdated);
        QCOMPARE(actions(own), (QList<A>{A::Recorded, A::Deleted}));
        const QList<FieldChange>& content = own.last().changes;
        QVERIFY(std::any_of(content.begin(), content.end(), [](const FieldChange& c) {
            return c.field == QStringLiteral("Bevétel") && c.before == QStringLiteral("500") &&
                   c.after.isEmpty();
        }));
        QCOMPARE(registerHistory(f.db(), reg).last().action, A::Renumbered); // the gap closed
    }

    // Two vouchers of one day swap numbers: each has its row, with its old and new number.
    void movingWithinTheDay_data() { test::addEngineRows(); }
    void movingWithinTheDay()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        const qint64 a = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), ft(1000));
        const qint64 b = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), ft(2000));
        QVERIFY(MoveVoucherRowWithinDay(f.db(), b, true, f.buildNo(b)).done);
        const HistoryEntry moved = ReadVoucherHistory(f.db(), b).last();
        const HistoryEntry other = ReadVoucherHistory(f.db(), a).last();
        QCOMPARE(moved.action, A::MovedEarlier);
        QCOMPARE(moved.changes, (QList<FieldChange>{{QStringLiteral("Sorszám"), QStringLiteral("2024-00002"),
                                                     QStringLiteral("2024-00001")}}));
        QCOMPARE(other.action, A::MovedLater);
        QCOMPARE(ChangedVoucherIds(f.db(), reg), (QSet<qint64>{a, b}));
    }

    // A repair of the numbering (as a closing makes it) records each run of numbers that moved
    // by the same step once.
    void renumberingRecordsRanges_data() { test::addEngineRows(); }
    void renumberingRecordsRanges()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        for (int n : {1, 2, 5, 6, 7, 9}) {
            f.insertRawVoucher(reg, VoucherType::Receipt, d(2024, 4, n), n, ft(100));
        }
        QVERIFY(RenumberRegister(f.db(), reg));
        QCOMPARE(f.numbers(reg), (QList<int>{1, 2, 3, 4, 5, 6}));
        const QList<HistoryEntry> h = registerHistory(f.db(), reg);
        QCOMPARE(h.size(), 2);
        QCOMPARE((QList<int>{h[0].numberFrom, h[0].numberTo, h[0].shift}), (QList<int>{5, 7, -2}));
        QCOMPARE((QList<int>{h[1].numberFrom, h[1].numberTo, h[1].shift}), (QList<int>{9, 9, -3}));
    }

    // A user who may see only her own vouchers sees only their history (a deleted voucher's
    // recorder is known from its history), and the register's rows without a voucher.
    void ownerSeesHerVouchersOnly_data() { test::addEngineRows(); }
    void ownerSeesHerVouchersOnly()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        const auto saveAs = [&](const QString& login, int day) {
            f.db().setActor(login);
            const qint64 id = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 5, day), ft(100 * day));
            f.db().exec(QStringLiteral("update penzmozgasok set felhasznalonev=? where id=?"), {login, id});
            return id;
        };
        const qint64 kata = saveAs(QStringLiteral("kata"), 1);
        const qint64 zoli = saveAs(QStringLiteral("zoli"), 2);
        saveAs(QStringLiteral("zoli"), 3);
        QVERIFY(DeleteVoucherRow(f.db(), zoli, f.buildNo(zoli)).done); // renumbers the third

        const auto seen = [&](const QString& owner) {
            HistoryCriteria c;
            c.registerId = reg;
            c.owner = owner;
            QList<QPair<qint64, A>> rows;
            for (const HistoryEntry& h : ReadHistory(f.db(), c)) {
                if (h.action != A::Started) {
                    rows << qMakePair(h.voucherId, h.action);
                }
            }
            return rows;
        };
        QCOMPARE(seen(QStringLiteral("KATA")),
                 (QList<QPair<qint64, A>>{{kata, A::Recorded}, {0, A::Renumbered}}));
        const QList<QPair<qint64, A>> zolis = seen(QStringLiteral("zoli"));
        QVERIFY(zolis.contains(qMakePair(zoli, A::Deleted)));
        QVERIFY(!zolis.contains(qMakePair(kata, A::Recorded)));
        QCOMPARE(seen(QString()).size(), zolis.size() + 1);
    }

    // The change and its history are one: a save whose history cannot be written stores
    // nothing.
    void aChangeWithoutItsHistoryIsNotStored_data() { test::addEngineRows(); }
    void aChangeWithoutItsHistoryIsNotStored()
    {
        KASSZEL_FETCH_ENGINE(e);
        CashbookFixture f(e);
        const int reg = f.addRegister({});
        const qint64 id = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), ft(1000));
        f.db().exec(QStringLiteral("drop table penzmozgasnaplo"));
        VoucherSaveRequest r = modification(f.db(), id);
        r.voucher.partner = QStringLiteral("Más");
        QVERIFY(!SaveVoucher(f.db(), r).saved);
        QCOMPARE(LoadVoucher(f.db(), id)->partner, QStringLiteral("Partner"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 2), ft(5)));
        QCOMPARE(f.numbers(reg), (QList<int>{1}));
    }

    // A closing seals the history before it: a row changed or removed behind the program's
    // back is found, rows written after it are not the seal's business.
    void sealedHistoryFindsTampering_data() { test::addEngineRows(); }
    void sealedHistoryFindsTampering()
    {
        KASSZEL_FETCH_ENGINE(e);
        const QList<std::pair<const char*, QString>> tamperings{
            {"changed",
             QStringLiteral("update penzmozgasnaplo set valtozasok='Név\tA\tB' where muvelet='M'")},
            {"removed", QStringLiteral("delete from penzmozgasnaplo where muvelet='R'")},
            {"user rewritten",
             QStringLiteral("update penzmozgasnaplo set felhasznalonev='más' where muvelet='M'")},
        };
        for (const auto& [name, sql] : tamperings) {
            CashbookFixture f(e);
            const int reg = f.addRegister({});
            const qint64 id = f.saveVoucher(reg, VoucherType::Receipt, d(2024, 3, 1), ft(1000));
            VoucherSaveRequest r = modification(f.db(), id);
            r.voucher.partner = QStringLiteral("Más");
            QVERIFY(SaveVoucher(f.db(), r).saved);
            SealHistory(f.db(), reg, d(2024, 3, 31));
            f.saveVoucher(reg, VoucherType::Receipt, d(2024, 4, 1), ft(5)); // after the closing
            QVERIFY2(!VerifyHistorySeals(f.db(), reg).isValid(), name);

            f.db().exec(sql);
            QCOMPARE(VerifyHistorySeals(f.db(), reg), d(2024, 3, 31));
        }
    }

    // The changes survive any text: separators inside values are escaped.
    void changesRoundTrip()
    {
        const QList<FieldChange> changes{
            {QStringLiteral("Szöveg (1)"), QStringLiteral("a\tb\\n"), QStringLiteral("sor1\nsor2\\")},
            {QStringLiteral("Név"), QString(), QStringLiteral("x")}};
        QCOMPARE(DecodeFieldChanges(EncodeFieldChanges(changes)), changes);
        QVERIFY(DecodeFieldChanges(QString()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestVoucherHistory)
#include "tst_voucherhistory.moc"
